// Page units, the drawing size, zoom, output modes and picture sizes.
//
// Every position and size inside a drawing is an integer in page units, 1000 page
// units being the width W of the target in pixels. Both axes use W:
//   dim(a) = a x W / 1000   (page units -> pixels)
//   mid(p) = p x 1000 / W   (pixels -> page units; 0 when W is 0)
// both in integer arithmetic truncating toward zero. The page is H x 1000 / W page
// units high. Font heights, pen widths and symbol sizes typed by the user are page
// units too and go through dim when drawn.
#pragma once

#include <string>
#include <string_view>

namespace ionaras {

/// The pixel size of a target and the two conversions.
struct Page {
  int W = 1000;
  int H = 1000;

  int dim(long long a) const;
  int mid(long long p) const;
  /// Height of the page in page units (H x 1000 / W).
  int hauteurUnites() const { return mid(H); }
};

/// The conversions for a width W (free forms).
int dim(long long a, int W);
int mid(long long p, int W);

/// Output mode of a drawing: the letter of the draw entries.
enum class ModeSortie : char {
  Ecran = 'E',         // the screen image (and the preview of the export dialog)
  Imprimante = 'P',    // the printer page
  PressePapier = 'C',  // a vector picture for the clipboard
  Fichier = 'F',       // a picture file
  Rien = '-',          // any other letter: nothing is drawn
};
ModeSortie mode_sortie(char letter);

/// The process-wide drawing size shared by the diagram windows: the current pair,
/// a saved copy (while printing or exporting) and the base pair.
struct TailleDessin {
  int W = 0, H = 0;
  int sauveW = 0, sauveH = 0;
  int baseW = 0, baseH = 0;

  /// Base drawing size for a screen height: screen height x 27 / 30 (integer);
  /// W, H, the base pair and the saved pair all take it.
  void initialiser(int hauteurEcran);
  /// W and H both set to max(W, H) (Piper, Schoeller, XY and other-graphs windows).
  void rendreCarre();
  /// One zoom-in step (x 12 / 10). Refused (false, nothing changed) when the new
  /// width or height would exceed 2500 pixels.
  bool zoomAvant();
  /// One zoom-out step (x 10 / 12). Refused (false) when W is already 150 or less.
  bool zoomArriere();
  void sauver() { sauveW = W, sauveH = H; }
  void restaurer() { W = sauveW, H = sauveH; }
  void base() { W = baseW, H = baseH; }
};

inline constexpr int kZoomMax = 2500;  // pixels
inline constexpr int kZoomMin = 150;   // pixels

/// The process-wide drawing size.
TailleDessin& taille_dessin();

/// Pixel size of an exported picture for a percentage p (10..200; below 1 counts as
/// 10; above 200 counts as 200). A = 39720 for a square diagram, so that 100 % gives
/// 1502 x 1502: width = p x (A x 100 / 2643) / 100, height = p x 1502 / 100.
struct TailleImage {
  int largeur = 0, hauteur = 0;
};
inline constexpr int kReferenceExport = 39720;
TailleImage taille_export(int pourcentage, int A = kReferenceExport);
/// A of the Stiff and Stabler pictures: (39720 / page height) x page width.
int reference_export_page(int largeurPage, int hauteurPage);

/// The picture formats of the export.
enum class FormatImage { Emf, Wmf, Jpeg, Bmp, Png, Svg, Pdf, Inconnu };
/// The format named by a file extension ("emf", ".EMF", "jpeg"...).
FormatImage format_depuis_extension(std::string_view extension);
/// The format of a file name (by its extension).
FormatImage format_du_fichier(std::string_view nom);
/// The usual extension of a format, with its dot (".emf", ".jpg"...).
std::string extension_format(FormatImage f);

/// The file name to write for the name typed in the save dialog and the chosen
/// extension (".jpg"...): the extension of the file's name is replaced when it has
/// one, else the extension is appended. Only the last component counts, so a folder
/// with a dot in its name is left alone ("graph.v2" + ".jpg" -> "graph.jpg").
std::string nom_fichier_image(std::string_view nomChoisi, std::string_view extension);

}  // namespace ionaras
