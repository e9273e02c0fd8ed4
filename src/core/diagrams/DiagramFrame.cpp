#include "core/diagrams/DiagramFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/table/NumberText.h"

namespace ionaras {

int arrondi(double v) {
  if (!std::isfinite(v)) return 0;
  v = std::clamp(v, -1.0e9, 1.0e9);
  return static_cast<int>(std::nearbyint(v));
}

void texte_canvas(Canvas& canvas, int x, int y, MixMode mix, bool fondOpaque, Rgb fond, Rgb couleur, int angle,
                  std::string_view texte) {
  if (texte.empty()) return;
  const Brush brush = canvas.brush();
  const MixMode savedMix = canvas.mixMode();
  const Rgb savedColour = canvas.textColour();
  const bool savedOpaque = canvas.textOpaque();
  const Rgb savedBackground = canvas.textBackground();
  canvas.setMixMode(mix);
  canvas.setBrush(Brush{fond, fondOpaque});
  canvas.setTextBackground(fondOpaque, fond);
  canvas.setTextColour(couleur);
  canvas.text(x, y, texte, angle);
  canvas.setBrush(brush);
  canvas.setMixMode(savedMix);
  canvas.setTextColour(savedColour);
  canvas.setTextBackground(savedOpaque, savedBackground);
}

std::vector<Pt> sommets_polygone(int n, int cx, double rotation, int r, int cy) {
  std::vector<Pt> p;
  if (n < 1) return p;
  p.reserve(static_cast<std::size_t>(n));
  const double pi = std::numbers::pi;
  for (int k = 0; k < n; ++k) {
    double t = k * 2 * pi / n + pi / 2 + pi / n + rotation;
    p.push_back(Pt{cx + arrondi(r * std::cos(t)), cy + arrondi(r * std::sin(t))});
  }
  return p;
}

void polygone_regulier(Canvas& canvas, int n, int cx, double rotation, int r, int cy) {
  auto p = sommets_polygone(n, cx, rotation, r, cy);
  if (!p.empty()) canvas.polygon(p);
}

int dessiner_marqueur(Canvas& canvas, const Page& page, const Symbole& s, const GroupColours& couleurs, int cx,
                      int cy) {
  int r = page.dim(s.taille);
  canvas.setPen(Pen{couleurs.border, std::max(1, page.dim(s.epaisseur)), PenStyle::Solid});
  canvas.setBrush(Brush{couleurs.fill, true});
  canvas.setMixMode(s.plein ? MixMode::Copy : MixMode::Mask);
  int n = s.polygone;
  if (n <= 2 || n >= 50)
    canvas.ellipse(cx - r, cy - r, cx + r, cy + r);
  else
    polygone_regulier(canvas, n, cx, s.penche ? std::numbers::pi / n : 0.0, r, cy);
  if (s.croix) {
    canvas.line({cx - r, cy}, {cx + r, cy});
    canvas.line({cx, cy - r}, {cx, cy + r});
  }
  return r;
}

void dessiner_titre(Canvas& canvas, const Page& page, std::string_view texte, int taille, bool gras, int y,
                    ModeCouleur mode) {
  if (texte.empty()) return;
  Font f = canvas.font();
  f.height = page.dim(taille);
  f.bold = gras;
  canvas.setFont(f);
  int w = canvas.textWidth(texte);
  texte_canvas(canvas, (page.W - w) / 2, page.dim(y), MixMode::Copy, false, Rgb{255, 255, 255},
               couleur_mode(Rgb{0, 0, 0}, mode), 0, texte);
  f.bold = false;
  canvas.setFont(f);
}

void prologue_dessin(Canvas& canvas, const Page& page, ModeSortie mode, ModeCouleur couleurs, std::string_view fonte) {
  if (couleurs != ModeCouleur::Transparent) canvas.fill(Rgb{255, 255, 255});
  Font f;
  f.face = fonte.empty() ? std::string("ARIAL") : std::string(fonte);
  f.height = page.dim(12);
  canvas.setFont(f);
  canvas.setTextColour(Rgb{0, 0, 0});
  canvas.setTextBackground(false, Rgb{255, 255, 255});
  canvas.setPen(Pen{Rgb{0, 0, 0}, 1, PenStyle::Solid});
  canvas.setMixMode(MixMode::Mask);
  if (mode == ModeSortie::Ecran) {
    canvas.setBrush(Brush{Rgb{255, 255, 255}, false});
    canvas.rectangle(0, 0, page.dim(1000), page.dim(page.hauteurUnites()));
  }
  canvas.setBrush(Brush{Rgb{255, 255, 255}, true});
}

void dessiner_legende(Canvas& canvas, const Page& page, const GrilleSymboles& grille, const GroupTable& groupes,
                      ModeCouleur mode, const OptionsLegende& o) {
  Font f = canvas.font();
  f.face = o.fonte;
  f.height = page.dim(o.taille);
  f.bold = false;
  int k = 0;
  for (int r = 1; r <= kMaxGroupes; ++r) {
    Symbole s = grille.symbole(r);
    if (!s.affiche || enlever_blancs(s.legende).empty()) continue;
    GroupColours c = couleurs_groupe(mode, s.numeroGroupe, groupes);
    long long yTexte = static_cast<long long>(o.y0) + static_cast<long long>(k) * o.taille + o.D;
    long long yMarqueur = static_cast<long long>(o.y0) + o.taille / 2 + static_cast<long long>(k) * o.taille + o.D;
    dessiner_marqueur(canvas, page, s, c, page.dim(static_cast<long long>(o.x0) + o.decalageMarqueur),
                      page.dim(yMarqueur));
    canvas.setFont(f);
    Rgb t = o.couleurTexte ? couleur_mode(*o.couleurTexte, mode) : couleur_mode(c.border, mode);
    texte_canvas(canvas, page.dim(static_cast<long long>(o.x0) + o.decalageTexte), page.dim(yTexte), MixMode::Copy,
                 false, Rgb{255, 255, 255}, t, 0, s.legende);
    ++k;
  }
}

Rgb colorer_zone_groupe(Canvas& canvas, const Page& page, int x, int y, Rgb couleurLot) {
  int r = std::max(1, page.dim(20) / 2);
  canvas.setPen(Pen{couleurLot, 1, PenStyle::Solid});
  canvas.setBrush(Brush{couleurLot, true});
  canvas.setMixMode(MixMode::Copy);
  canvas.ellipse(x - r, y - r, x + r, y + r);
  return canvas.pixel(x, y).value_or(couleurLot);
}

std::vector<int> echantillons_sous_couleur(const Canvas& image, std::span<const TablePoints* const> tables, int n,
                                           Rgb couleurLot) {
  std::vector<int> out;
  n = std::clamp(n, 0, TablePoints::taille() - 1);
  for (int i = 1; i <= n; ++i) {
    for (const TablePoints* t : tables) {
      const PointEchantillon& p = (*t)[i];
      auto c = image.pixel(p.px, p.py);
      if (c && *c == couleurLot) {
        out.push_back(i);
        break;
      }
    }
  }
  return out;
}

}  // namespace ionaras
