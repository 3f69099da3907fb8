# R peer of the table-file benchmark: read.delim of the table file the benchmark wrote.
# Prints one line: R, job key, processor seconds (user and system) and what was timed,
# separated by TABs (bench_tablefile reads it by key).
# Run: Rscript bench/tablefile/peers.R file
file <- commandArgs(trailingOnly = TRUE)[1]
t <- system.time(x <- read.delim(file, header = FALSE))
cat(sprintf("R\tread\t%.4f\tread.delim\n", t[["user.self"]] + t[["sys.self"]]))
