# Cover tables of the shape the benchmarks generate, shared by the R peers: 3,000 species
# rows with 3 % of their cells filled (extended Braun-Blanquet class means in percent).
species <- 3000
means <- c(0.025, 0.21, 1.4, 3.2, 8.7, 19.4, 35.4, 61.2, 86.6)
coverTable <- function(relevees) {
  m <- matrix(0, species, relevees)
  filled <- sample(species * relevees, round(0.03 * species * relevees))
  m[filled] <- sample(means, length(filled), replace = TRUE)
  m
}
