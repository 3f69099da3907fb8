# R peers of the statistics benchmark on data of the same shape: 20,000 relevés, 3,000 species
# rows with 3 % of their cells filled (extended Braun-Blanquet codes as class numbers 1-9, their
# class means in percent), 15 numeric header rows. Each line: R, job key, processor seconds
# (user and system) and what was timed, separated by TABs (bench_calc reads them by key; a key
# ending in "-warm" is R's further calls of the job before it, which its figure's note gives).
# Run: Rscript bench/calc/peers.R [table file]; with the table file of the regression and the
# discriminant analysis (bench_calc --write-models) those two read its header rows, the same
# data the program fits; without it they fit data of the same shape.
set.seed(12345)
relevees <- 20000; species <- 3000
means <- c(0.025, 0.21, 1.4, 3.2, 8.7, 19.4, 35.4, 61.2, 86.6)
k <- matrix(0L, species, relevees)
filled <- sample(species * relevees, round(0.03 * species * relevees))
k[filled] <- sample(1:9, length(filled), replace = TRUE)
m <- matrix(c(0, means)[k + 1], species, relevees)
h <- matrix(round(runif(15 * relevees, 0, 10000), 2), 15, relevees)

timed <- function(job, what, expr) {
  t <- system.time(expr)
  cat(sprintf("R\t%s\t%.4f\t%s\n", job, t[["user.self"]] + t[["sys.self"]], what))
}
six <- function(v) c(mean(v), median(v), sd(v), min(v), max(v), length(v))
# Row summaries as an R user writes them: one apply of the six statistics over the rows.
timed("rowsummaries", "apply(h, 1, six)", s <- apply(h, 1, six))
# The same called again in this session: R's first call above pays for readying apply and its
# functions once, which a user who has run it before does not; the median of nine further calls.
warm <- sapply(1:9, function(i) {
  t <- system.time(apply(h, 1, six))
  t[["user.self"]] + t[["sys.self"]]
})
cat(sprintf("R\trowsummaries-warm\t%.4f\tthe same called again, median of 9\n", median(warm)))
timed("columnstatistics", "apply", s <- apply(h, 2, six))
# Without vegan the Shannon line is left out (bench/readme_table.sh says so).
if (requireNamespace("vegan", quietly = TRUE))
  timed("shannon", "vegan::diversity", s <- vegan::diversity(k, MARGIN = 2))
timed("occurrence", "colSums", s <- cbind(colSums(m > 0), colSums(m)))
timed("sqrt", "sqrt(X)", r <- sqrt(m))
timed("recode", "class means by index", r <- c(0, means)[k + 1])
# Species scores: per species the mean of each numeric row over the relevés holding it.
timed("speciesscores", "presences %*% the rows", s <- ((m > 0) %*% t(h)) / rowSums(m > 0))

# The linear regression and the discriminant analysis on the header rows of the table file, as
# the program reads them: the numeric rows (types F and I) and the categorical row "Typ".
args <- commandArgs(trailingOnly = TRUE)
if (length(args) > 0 && file.exists(args[1])) {
  lines <- strsplit(readLines(args[1], n = 40), "\t", fixed = TRUE)
  heads <- sapply(lines, `[`, 1)
  labels <- sapply(lines, `[`, 2)
  cells <- function(l) l[-(1:3)]
  numeric <- lines[heads %in% c("F", "I")]
  v <- sapply(numeric, function(l) as.numeric(cells(l)))
  colnames(v) <- make.names(sapply(numeric, `[`, 2), unique = TRUE)
  typ <- factor(cells(lines[[which(labels == "Typ")[1]]]))
} else {
  v <- t(h)
  colnames(v) <- paste0("v", seq_len(ncol(v)))
  typ <- factor(paste0("T", sample(0:11, nrow(v), replace = TRUE)))
}
# The second numeric row on all the others, with the summary's standard errors, t and p.
d <- as.data.frame(v)
response <- colnames(d)[2]
form <- as.formula(paste(response, "~ ."))
timed("regression", "summary(lm())", s <- summary(lm(form, data = d)))
# Called again: the first call above readies lm's functions once; the median of nine further calls.
again <- function(expr) median(sapply(1:9, function(i) {
  t <- system.time(eval(expr))
  t[["user.self"]] + t[["sys.self"]]
}))
cat(sprintf("R\tregression-warm\t%.4f\tthe same called again, median of 9\n",
            again(quote(summary(lm(form, data = d))))))
# The first five numeric rows in the groups of "Typ", and the relevés' scores on the axes.
if (requireNamespace("MASS", quietly = TRUE))
  timed("lda", "MASS::lda and predict", {
    fit <- MASS::lda(v[, 1:5], typ)
    s <- predict(fit)$x
  })
if (requireNamespace("MASS", quietly = TRUE))
  cat(sprintf("R\tlda-warm\t%.4f\tthe same called again, median of 9\n",
              again(quote(predict(MASS::lda(v[, 1:5], typ))$x))))
