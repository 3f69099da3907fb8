# R peers of the statistics benchmark on data of the same shape: 20,000 relevés, 3,000 species
# rows with 3 % of their cells filled (extended Braun-Blanquet codes as class numbers 1-9, their
# class means in percent), 15 numeric header rows. Each line: R, job key, elapsed and processor
# milliseconds, separated by TABs (bench_calc reads them by key).
suppressMessages(library(vegan))
set.seed(12345)
relevees <- 20000; species <- 3000
means <- c(0.025, 0.21, 1.4, 3.2, 8.7, 19.4, 35.4, 61.2, 86.6)
k <- matrix(0L, species, relevees)
filled <- sample(species * relevees, round(0.03 * species * relevees))
k[filled] <- sample(1:9, length(filled), replace = TRUE)
m <- matrix(c(0, means)[k + 1], species, relevees)
h <- matrix(round(runif(15 * relevees, 0, 10000), 2), 15, relevees)

timed <- function(job, expr) {
  t <- system.time(expr)
  cat(sprintf("R\t%s\t%.1f\t%.1f\n", job, 1000 * t[["elapsed"]],
              1000 * (t[["user.self"]] + t[["sys.self"]])))
}
six <- function(v) c(mean(v), median(v), sd(v), min(v), max(v), length(v))
timed("rowsummaries", s <- cbind(rowMeans(h), apply(h, 1, median), apply(h, 1, sd), apply(h, 1, min),
                                 apply(h, 1, max), rowSums(!is.na(h))))
timed("columnstatistics", s <- apply(h, 2, six))
timed("shannon", s <- diversity(k, MARGIN = 2))
timed("occurrence", s <- cbind(colSums(m > 0), colSums(m)))
timed("sqrt", r <- sqrt(m))
timed("recode", r <- c(0, means)[k + 1])
# Species scores: per species the mean of each numeric row over the relevés holding it.
timed("speciesscores", s <- ((m > 0) %*% t(h)) / rowSums(m > 0))
