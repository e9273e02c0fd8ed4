// The program's one random generator (the noise of the precipitation correction).
// Seedable, so that a test or a user who wants repeatable corrected values can have
// them; seeded from the clock at start-up otherwise.
#pragma once

#include <cstdint>
#include <random>

namespace ionaras {

class GenerateurAleatoire {
 public:
  GenerateurAleatoire();
  void graine(std::uint64_t seed);
  /// A normally distributed number of mean `moyenne` and standard deviation `ecart`
  /// (Box-Muller on a 64-bit Mersenne Twister: the same sequence on every platform).
  double normale(double moyenne, double ecart);
  /// Uniform in [0, 1).
  double uniforme();

 private:
  std::mt19937_64 moteur_;
  bool reserve_ = false;
  double valeurReserve_ = 0;
};

GenerateurAleatoire& generateur_aleatoire();

}  // namespace ionaras
