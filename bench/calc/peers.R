# R peers of the statistics benchmark on data of the same shape: 20,000 relevés, 3,000 species
# rows with 3 % of their cells filled (extended Braun-Blanquet class means), 20 numeric header
# rows and two categorisations of 12 and 7 classes. Each line: job, elapsed and processor seconds.
set.seed(12345)
relevees <- 20000; species <- 3000
means <- c(0.025, 0.21, 1.4, 3.2, 8.7, 19.4, 35.4, 61.2, 86.6)
m <- matrix(0, species, relevees)
filled <- sample(species * relevees, round(0.03 * species * relevees))
m[filled] <- sample(means, length(filled), replace = TRUE)
x <- matrix(rnorm(relevees * 20), relevees, 20)
typ <- paste0("T", sample(0:11, relevees, replace = TRUE))
zone <- paste0("Z", (seq_len(relevees) %/% 7 + sample(0:2, relevees, replace = TRUE)) %% 7)

timed <- function(job, expr) {
  t <- system.time(expr)
  cat(sprintf("R %-60s %8.1f ms wall %8.1f ms cpu\n", job, 1000 * t[["elapsed"]],
              1000 * (t[["user.self"]] + t[["sys.self"]])))
}
timed("row summaries of all species rows (6 statistics)",
      s <- cbind(rowMeans(m), apply(m, 1, sd), apply(m, 1, median), apply(m, 1, min),
                 apply(m, 1, max), rowSums(m > 0)))
timed("PCA of 20 header rows (prcomp, scores)", p <- prcomp(x, center = TRUE))
timed("cross table of two categorisations (table)", k <- table(typ, zone))
timed("cover transformation of the whole table: square root", r <- sqrt(m))
timed("cover transformation of the whole table: ranks", r <- apply(m, 2, function(v) {
  v[v > 0] <- rank(v[v > 0]); v }))
