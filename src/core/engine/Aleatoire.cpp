#include "core/engine/Aleatoire.h"

#include <chrono>
#include <cmath>

namespace ionaras {

GenerateurAleatoire::GenerateurAleatoire()
    : moteur_(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

void GenerateurAleatoire::graine(std::uint64_t seed) {
  moteur_.seed(seed);
  reserve_ = false;
}

double GenerateurAleatoire::uniforme() {
  // 53 random bits: exactly representable, never 1.
  return static_cast<double>(moteur_() >> 11) * (1.0 / 9007199254740992.0);
}

double GenerateurAleatoire::normale(double moyenne, double ecart) {
  double z;
  if (reserve_) {
    z = valeurReserve_;
    reserve_ = false;
  } else {
    double u1 = 0;
    while (u1 <= 0) u1 = uniforme();
    const double u2 = uniforme();
    const double r = std::sqrt(-2 * std::log(u1));
    const double t = 2 * 3.14159265358979323846 * u2;
    z = r * std::cos(t);
    valeurReserve_ = r * std::sin(t);
    reserve_ = true;
  }
  return moyenne + ecart * z;
}

GenerateurAleatoire& generateur_aleatoire() {
  static GenerateurAleatoire g;
  return g;
}

}  // namespace ionaras
