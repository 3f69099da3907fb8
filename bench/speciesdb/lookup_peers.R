# R peer of the species-name look-up: match() of the benchmark's texts against one field of
# every record of the same list. Arguments: keys file, texts file (UTF-8, one a line), number
# of look-ups, "fold" to compare in lower case (as names are searched) or "exact" (as IDs are).
# Prints one line: R, the job key, processor seconds (user and system) and what was timed with
# how many were found, separated by TABs (bench_speciesdb reads it by key).
args <- commandArgs(trailingOnly = TRUE)
keys <- readLines(args[1], encoding = "UTF-8")
texts <- rep_len(readLines(args[2], encoding = "UTF-8"), as.integer(args[3]))
fold <- args[4] == "fold"
if (fold) keys <- tolower(keys)
t <- system.time(at <- match(if (fold) tolower(texts) else texts, keys))
cat(sprintf("R\tlookup\t%.4f\tmatch()%s, %d found\n", t[["user.self"]] + t[["sys.self"]],
            if (fold) " in lower case" else "", sum(!is.na(at))))
