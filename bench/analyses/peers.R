# R peers of the analyses benchmark on data of the same shape: 3,000 species rows with 3 % of
# their cells filled (extended Braun-Blanquet class means in percent), 5,000 relevés for the
# synoptic table (labdsv's indval and base R), 20,000 for the diversity, two tables of 5,000
# relevés for the determination, 500 relevés x 300 species for the PCA (prcomp).
# Each line: R, job key, processor seconds (user and system) and what was timed, separated by
# TABs (bench_analyses reads them by key).
# Run: Rscript bench/analyses/peers.R [part], part one of synoptic, fisher, diversity,
# determination, pca.
args <- commandArgs(trailingOnly = TRUE)
part <- if (length(args) > 0) args[1] else "all"
set.seed(12345)
# The shared table generator lies beside the peers folders.
script <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])
source(file.path(dirname(script), "..", "peerdata.R"))
line <- function(job, seconds, what) cat(sprintf("R\t%s\t%.4f\t%s\n", job, seconds, what))
cpu <- function(t) t[["user.self"]] + t[["sys.self"]]
timed <- function(job, what, expr) line(job, cpu(system.time(expr)), what)

if (part %in% c("all", "synoptic")) {
  m <- coverTable(5000)
  group <- seq_len(ncol(m)) %% 50 + 1
  if (requireNamespace("labdsv", quietly = TRUE)) {
    x <- as.data.frame(t(m))
    timed("synoptic-labdsv", "labdsv::indval without permutations, 50 groups of 5000 x 3000",
          iv <- labdsv::indval(x, group, numitr = 1))
    rm(x, iv)
  }
  rm(m)
  invisible(gc())
}

if (part %in% c("all", "synoptic", "diversity")) {
  m <- coverTable(20000)
  if (part %in% c("all", "synoptic")) {
    group <- factor(paste0("G", seq_len(ncol(m)) %% 50))
    # IndVal as labdsv's indval: relative mean cover times relative frequency per group;
    # phi of presence against group membership; both for every species and group.
    timed("synoptic-base", "IndVal and phi in base R, 50 groups of 20000 x 3000", {
      tm <- t(m)
      size <- as.vector(table(group))
      sums <- rowsum(tm, group)                  # groups x species
      present <- rowsum((tm > 0) * 1, group)
      meanCover <- sums / size
      a <- sweep(meanCover, 2, colSums(meanCover), "/")
      b <- present / size
      indval <- a * b
      best <- apply(indval, 2, which.max)
      n <- ncol(m); np <- colSums(present)
      phi <- (n * present - outer(size, np)) /
        sqrt(outer(size * (n - size), np * (n - np)))
      bestPhi <- apply(phi, 2, which.max)
    })
  }
  if (part %in% c("all", "diversity")) {
    # Shannon as vegan's diversity computes it, here column-wise.
    timed("diversity", "Shannon diversity of 20000 relevés x 3000 species", {
      p <- sweep(m, 2, colSums(m), "/")
      h <- -colSums(p * log(p), na.rm = TRUE)
    })
  }
  rm(m)
  invisible(gc())
}

if (part %in% c("all", "fisher")) {
  m <- coverTable(20000)
  group <- factor(paste0("G", seq_len(ncol(m)) %% 50))
  present <- rowsum(t(m > 0) * 1, group)       # groups x species: a
  size <- as.vector(table(group)); N <- ncol(m)
  np <- colSums(present)
  # Fisher's test of every species and group to the side of its association, as
  # fisher.test(..., alternative = "greater" / "less") gives it, vectorised through phyper.
  t <- system.time({
    a <- as.vector(present); k <- rep(size, ncol(present)); n <- rep(np, each = length(size))
    upper <- a * N >= n * k
    p <- ifelse(upper, phyper(a - 1, n, N - n, k, lower.tail = FALSE), phyper(a, n, N - n, k))
  })
  line("fisher", cpu(t), sprintf("Fisher's test of 150000 species and groups (phyper), %.2f %% of p below 0.05",
                                 100 * mean(p < 0.05)))
  rm(m)
  invisible(gc())
}

if (part %in% c("all", "determination")) {
  x <- coverTable(5000)
  r <- coverTable(5000)
  units <- paste0("G", seq_len(ncol(r)) %% 50)
  # Jaccard of every relevé against every reference from the shared counts (one matrix
  # product), and the best reference of each relevé.
  timed("determination-jaccard", "determination 5000 x 5000, Jaccard by crossprod, best rank", {
    px <- (x > 0) * 1; pr <- (r > 0) * 1
    shared <- crossprod(px, pr)                 # relevés x references
    jac <- shared / (outer(colSums(px), colSums(pr), "+") - shared)
    best <- apply(jac, 1, which.max)
  })
  timed("determination-text", "the 25 million Jaccard values as text (as.character)",
        txt <- as.character(round(jac, 10)))
  rm(txt)
  # Bray-Curtis needs the minimum of each pair of covers: a loop over the relevés, timed
  # for 250 of them and scaled to 5000.
  k <- 250
  t <- system.time(for (i in seq_len(k)) {
    bc <- 2 * colSums(pmin(r, x[, i])) / (sum(x[, i]) + colSums(r))
  })
  line("determination-bray", 20 * cpu(t), "determination 5000 x 5000, Bray-Curtis loop (250 timed, x 20)")
}

if (part %in% c("all", "pca")) {
  set.seed(12345)
  means <- c(0.025, 0.21, 1.4, 3.2, 8.7, 19.4, 35.4, 61.2, 86.6)
  m <- matrix(0, 300, 500)
  filled <- sample(300 * 500, round(0.03 * 300 * 500))
  m[filled] <- sample(means, length(filled), replace = TRUE)
  x <- t(m)
  timed("pca", "PCA of 500 relevés x 300 species (prcomp, 5 axes and shares)", {
    p <- prcomp(x, center = TRUE)
    shares <- p$sdev[1:5]^2 / sum(p$sdev^2)
    scores <- p$x[, 1:5]
  })
}
