// Activity coefficients of dissolved species.
//
// Debye-Hückel constants at the absolute temperature T (kelvin), with the dielectric
// constant of water taken as 80.3:
//   A = 1820000 (80.3 T)^-1.5        B = 50.3 (80.3 T)^-0.5
// (A = 0.491299 and B = 0.325082 at 298.15 K).
//
// log10 of the activity coefficient of an ion of charge z, ion size a and linear
// coefficient b, at the ionic strength I (mol/L), s = sqrt(I):
//   WATEQ Debye-Hückel     -A z² s / (1 + B a s) + b I
//   Debye-Hückel simple    -A z² s
//   Debye-Hückel           -A z² s / (1 + B a s)
//   Güntelberg             -A z² s / (1 + s)
//   Davies                 -A z² (s / (1 + s) - 0.3 I)
#pragma once

#include <array>
#include <string_view>

namespace ionaras {

/// The five models of the "Approximation" choice, in the order of its list.
enum class ModeleActivite { WateqDebyeHuckel, DebyeHuckelSimple, DebyeHuckel, Guntelberg, Davies };

/// Names as the "Approximation" list shows them: "WATEQ Debye-Hückel" (default),
/// "Debye-Hückel simple", "Debye-Hückel", "Güntelberg", "Davies".
const std::array<std::string_view, 5>& noms_modeles_activite();
/// The model of a list text (one of the names above); the default for anything else.
ModeleActivite modele_depuis_nom(std::string_view nom);

/// The two texts of the help panel that show the models (each followed by 32 blanks
/// and message 241 there).
const std::array<std::string_view, 2>& textes_aide_modeles();

struct ConstantesDebyeHuckel {
  double A = 0, B = 0;
};
/// A and B at Tk (kelvin).
ConstantesDebyeHuckel constantes_debye_huckel(double Tk);

/// log10 of the activity coefficient (see the formulas above). I in mol/L, sqrtI its
/// square root (kept apart: the engine stores it only when I >= 0).
double gamma_log(ModeleActivite modele, int z, double a, double b, double I, double sqrtI,
                 const ConstantesDebyeHuckel& k);

}  // namespace ionaras
