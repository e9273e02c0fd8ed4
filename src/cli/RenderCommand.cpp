// ionaras-cli render piper|ternaire IN -o OUT [--percent P] [--ternary FILE]: the
// picture of a diagram as the image export does it, without a display. The diagram
// state saved in the data file (titles, symbol grid, group colours, moved labels) is
// used; the picture is p % of the 1502 x 1502 export size.
#include <iostream>

#include "cli/CliCommand.h"

#if IONARAS_WITH_RENDER
#include <QGuiApplication>

#include "cli/DataFiles.h"
#include "core/diagrams/Piper.h"
#include "core/diagrams/Ternaire.h"
#include "core/files/ImportTexte.h"
#include "core/files/TextFile.h"
#include "core/table/NumberText.h"
#include "render/Export.h"

namespace {

using namespace ionaras;

/// A GUI application for fonts and painting, on the offscreen platform unless the
/// caller chose one: the command needs no display.
QtMessageHandler g_precedent = nullptr;

// Without a session there is no runtime folder; Qt says so on every start, which
// tells a user of the command nothing.
void filtrerMessages(QtMsgType type, const QMessageLogContext& ctx, const QString& texte) {
  if (texte.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
  if (g_precedent) g_precedent(type, ctx, texte);
}

QGuiApplication& applicationGraphique() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
  g_precedent = qInstallMessageHandler(filtrerMessages);
  static int argc = 1;
  static char nom[] = "ionaras-cli";
  static char* argv[] = {nom, nullptr};
  static QGuiApplication app(argc, argv);
  return app;
}

int runRender(cli::Args& args) {
  auto sortie = args.option("output");
  auto pourcent = args.option("percent");
  auto fichierTernaire = args.option("ternary");
  if (!args.error().empty()) return cli::fail(cli::kUsage, args.error());
  // "-o OUT" as well as "--output OUT".
  std::vector<std::string> rest = args.rest();
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != "-o") continue;
    if (i + 1 >= rest.size()) return cli::fail(cli::kUsage, "option -o needs a value");
    if (sortie) return cli::fail(cli::kUsage, "the output is given twice");
    sortie = rest[i + 1];
    rest.erase(rest.begin() + static_cast<long>(i), rest.begin() + static_cast<long>(i) + 2);
    break;
  }
  for (const auto& a : rest)
    if (a.size() > 1 && a[0] == '-') return cli::fail(cli::kUsage, "unknown option " + a);
  if (rest.size() != 2) return cli::fail(cli::kUsage, "render takes a diagram and a file (see render --help)");
  const std::string diagramme = rest[0];
  const std::string entree = rest[1];
  if (diagramme != "piper" && diagramme != "ternaire")
    return cli::fail(cli::kUsage, "unknown diagram '" + diagramme + "' (piper, ternaire)");
  if (!sortie) return cli::fail(cli::kUsage, "render needs -o OUT.(png|jpg|bmp|svg|pdf|emf|wmf)");
  if (format_du_fichier(*sortie) == FormatImage::Inconnu)
    return cli::fail(cli::kUsage, "unknown picture format: " + *sortie + " (png, jpg, bmp, svg, pdf, emf, wmf)");
  int p = 100;
  if (pourcent) {
    bool ok = true;
    double v = lire_nombre_sans_rapport(*pourcent, ok);
    if (!ok || !est_numerique(*pourcent) || v < 0 || v > 200)
      return cli::fail(cli::kUsage, "--percent takes a number from 10 to 200");
    p = static_cast<int>(v);
  }
  if (fichierTernaire && diagramme != "ternaire") return cli::fail(cli::kUsage, "--ternary goes with 'ternaire'");

  applicationGraphique();
  auto lecture = cli::lire_document(entree, kUniteMgL);
  if (!lecture) return cli::fail(cli::kBadInput, "cannot read " + entree);
  Document& doc = lecture->doc;

  ReglagesPiper reglages;
  PointsPiper points;
  piper_depuis_etat(doc.diagrammes.piper, reglages, points);
  GrilleSymboles symboles(doc.diagrammes.piper.symboles);
  // As the program does after a complete read: the group table's numbers and legends
  // go to the symbol grid.
  symboles.depuis_table_groupes(doc.groups);

  std::optional<DiagrammeTernaire> ternaire;
  if (diagramme == "ternaire") {
    std::string chemin = fichierTernaire ? *fichierTernaire : lire_fichier_travail(kFichierDernierTernaire);
    if (chemin.empty()) return cli::fail(cli::kUsage, "ternaire needs --ternary FILE.ternaire.txt");
    std::string err;
    std::vector<std::string> avertissements;
    ternaire = lire_ternaire(pathFromUtf8(chemin), &err, &avertissements);
    if (!ternaire) return cli::fail(cli::kBadInput, err);
    for (const auto& a : avertissements) std::cerr << "ionaras-cli: " << chemin << ": " << a << '\n';
    for (const auto& m : grandeurs_absentes(*ternaire, doc.table)) std::cerr << "ionaras-cli: " << m << '\n';
    reglages.mode = ModePiper::Ternaire;
    if (ternaire->legendeX) reglages.legendeX = *ternaire->legendeX;
    if (ternaire->legendeY) reglages.legendeY = *ternaire->legendeY;
    if (ternaire->tailleLegende) reglages.tailleLegende = *ternaire->tailleLegende;
    if (!ternaire->groupes.empty()) legendes_ternaire_vers_symboles(*ternaire, symboles);
  }

  const TailleImage taille = taille_export(p);
  RapportPiper rapport;
  auto dessin = [&](Canvas& c) {
    rapport = piper_traite_canvas(c, ModeSortie::Fichier, SourcesDiagramme{doc.table, doc.groups, symboles}, reglages,
                                  points, ternaire ? &*ternaire : nullptr);
  };
  std::string err;
  if (!exporter_dessin(pathFromUtf8(*sortie), FormatImage::Inconnu, taille.largeur, taille.hauteur, dessin,
                       diagramme == "piper" ? "Piper" : "Ternaire", &err))
    return cli::fail(cli::kBadInput, err);
  if (auto avis = avis_rapport_piper(rapport); !avis.empty()) std::cerr << "ionaras-cli: " << avis << '\n';
  std::cout << *sortie << ": " << taille.largeur << " x " << taille.hauteur << ", " << rapport.dessines
            << " analyses drawn";
  if (rapport.sansGroupe) std::cout << ", " << rapport.sansGroupe << " without a shown group";
  std::cout << '\n';
  return cli::kOk;
}

}  // namespace

IONARAS_CLI_COMMAND(render, "render piper|ternaire FILE -o OUT [--percent P] [--ternary F]",
                    "picture of a diagram (png, jpg, bmp, svg, pdf, emf, wmf), as the image export makes it",
                    runRender);
#endif
