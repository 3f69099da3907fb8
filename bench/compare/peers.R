# R peers of the 5,000 x 5,000 determination on data of the same shape: 3,000 species rows
# with 3 % of their cells filled (extended Braun-Blanquet class means in percent). Each line:
# R, job key, processor seconds (user and system; on a busy machine they vary far less than the
# elapsed time) and what was timed, separated by TABs (bench_compare reads them by key).
# Run: Rscript bench/compare/peers.R
set.seed(12345)
# The shared table generator lies beside the peers folders.
script <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])
source(file.path(dirname(script), "..", "peerdata.R"))
line <- function(key, seconds, what) cat(sprintf("R\t%s\t%.4f\t%s\n", key, seconds, what))
cpu <- function(t) t[["user.self"]] + t[["sys.self"]]

# vegdist gives every pair of one set: 500 + 500 relevés timed, scaled by the number of
# pairs to 5,000 + 5,000 (all of them at once took 338 s).
# Without vegan these lines are left out (bench/readme_table.sh says so).
if (requireNamespace("vegan", quietly = TRUE)) {
  x <- coverTable(500)
  r <- coverTable(500)
  t <- cpu(system.time(d <- vegan::vegdist(t(cbind(x, r)), method = "bray")))
  scale <- (10000 * 9999) / (1000 * 999)
  line("brayall", t * scale, "vegan::vegdist, 500 + 500 timed, scaled to 5,000 + 5,000")
  line("braybest", t * scale, "vegan::vegdist (all values), scaled as above")
}

# Jaccard from the shared counts by one matrix product, 1,000 of the 5,000 relevés timed:
# the best reference of each relevé, and all values as texts.
x <- coverTable(1000)
r <- coverTable(5000)
t <- cpu(system.time({
  px <- (x > 0) * 1; pr <- (r > 0) * 1
  shared <- crossprod(px, pr)
  jac <- shared / (outer(colSums(px), colSums(pr), "+") - shared)
  best <- apply(jac, 1, which.max)
}))
line("jaccardbest", t * 5, "Jaccard alone by crossprod, the best of each relevé, 1,000 relevés timed, x 5")
t <- cpu(system.time({
  px <- (x > 0) * 1; pr <- (r > 0) * 1
  shared <- crossprod(px, pr)
  jac <- shared / (outer(colSums(px), colSums(pr), "+") - shared)
  txt <- as.character(round(jac, 10))
}))
line("jaccardall", t * 5, "Jaccard by crossprod and as.character, 1,000 relevés timed, x 5")
