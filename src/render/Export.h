// One drawing routine, every target: the screen image, bitmaps (PNG, BMP, JPEG), SVG,
// PDF, EMF, WMF and the printer page all replay the same calls of a diagram's drawing
// function on their own canvas.
//
// Vector pictures (SVG, PDF, EMF, WMF) are given the physical size of a 300 dpi device:
// a 1502 x 1502 picture (the 100 % export) is 127 mm square. Bitmaps carry 300 dpi too.
// Files are written to a temporary name and renamed over the target, so a failed
// export leaves any previous file intact.
#pragma once

#include <QByteArray>
#include <QImage>
#include <filesystem>
#include <functional>
#include <string>

#include "core/diagrams/Canvas.h"
#include "core/diagrams/Page.h"

class QMimeData;
class QPaintDevice;

namespace ionaras {

/// A diagram's drawing: draws the whole picture on the canvas it is given (the canvas
/// size is the picture size in pixels).
using FonctionDessin = std::function<void(Canvas&)>;

/// The picture as a bitmap (RGB32, white before drawing), with raster mix modes and
/// pixel read-back.
QImage rendre_image(int largeur, int hauteur, const FonctionDessin& dessin);
/// Draws into an existing image (the screen image of a window).
void dessiner_image(QImage& image, const FonctionDessin& dessin);

/// Vector pictures.
QByteArray rendre_svg(int largeur, int hauteur, const FonctionDessin& dessin, const std::string& titre = {});
QByteArray rendre_pdf(int largeur, int hauteur, const FonctionDessin& dessin, const std::string& titre = {});
/// `description`: the creator comment of the file ("Ionaras|Piper").
std::string rendre_emf(int largeur, int hauteur, const FonctionDessin& dessin, const std::string& description);
std::string rendre_wmf(int largeur, int hauteur, const FonctionDessin& dessin);

/// Draws on any paint device (the printer): the canvas is `largeur` x `hauteur`
/// pixels of the device's page (its printable area), vector mix modes.
void dessiner_peripherique(QPaintDevice& device, int largeur, int hauteur, const FonctionDessin& dessin);

/// The bytes of a bitmap file: PNG, BMP, or JPEG at quality 100 without chroma
/// subsampling (4:4:4). Empty on failure.
QByteArray encoder_image(const QImage& image, FormatImage format);
/// JPEG through libjpeg: quality 0..100, 4:4:4, density in dots per inch.
QByteArray encoder_jpeg(const QImage& image, int qualite = 100, int ppp = 300);

/// The clipboard content of the "Presse papier" export ('C'): the picture as a bitmap
/// (every program pastes it) and as SVG (vector, for the programs that take it). The
/// caller owns the object (QClipboard::setMimeData takes it).
QMimeData* donnees_presse_papier(int largeur, int hauteur, const FonctionDessin& dessin, const std::string& titre);

/// Renders the drawing in the file's format (from `format`, or the file's extension
/// when Inconnu) and writes it atomically. False and a message (in `erreur`) when the
/// format is unknown, the size is not positive or the file cannot be written.
bool exporter_dessin(const std::filesystem::path& fichier, FormatImage format, int largeur, int hauteur,
                     const FonctionDessin& dessin, const std::string& nomDiagramme, std::string* erreur = nullptr);

}  // namespace ionaras
