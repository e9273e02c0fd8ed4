// Numbered messages. Every user-visible text is message n of the language file the
// user chose; code refers to texts only by number.
//
// Language file: one message per line, "number text"; lines are trimmed, empty lines
// and lines beginning with an apostrophe are comments. A standard file
// ("Ionara_lng.fr.txt", ".en", ".de", ".es") is loaded in full: message n is the n-th
// message line, whatever number the line carries. Any other file is an overlay: each
// line replaces the entry its number names, when that entry exists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ionaras {

inline constexpr std::string_view kLangueFrancais = "Ionara_lng.fr.txt";
inline constexpr std::string_view kLangueAnglais = "Ionara_lng.en.txt";
inline constexpr std::string_view kLangueAllemand = "Ionara_lng.de.txt";
inline constexpr std::string_view kLanguePortugais = "Ionara_lng.es.txt";

class MessageTable {
 public:
  enum class Mode { Full, Overlay };

  /// Entry n, or "ww(" n ")=?" when there is none.
  std::string message(int n) const;
  std::size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

  /// Loads the lines of a language file (already decoded to UTF-8). With
  /// `showNumbers` ("avec n°") the whole trimmed line, number included, is the text.
  void load(const std::vector<std::string>& lines, Mode mode, bool showNumbers);

 private:
  std::vector<std::string> entries_;
};

/// The process-wide message table.
MessageTable& messageTable();
/// Message n of the process-wide table.
std::string message(int n);

/// True for the four files loaded in full mode.
bool est_fichier_langue_standard(std::string_view bareName);

/// Loads a language file (bare name, looked up beside the program, then among the
/// shipped files) into the process-wide table, in full mode for a standard file and
/// overlay mode otherwise. A missing file is reported by the question dialog and
/// leaves the table as it was; returns false then.
bool charger_fichier_langue(std::string_view bareName, bool showNumbers);

/// Loads the chosen language: French in full, or English in full then the chosen file
/// (German and "es" in full, any other file as an overlay on the English texts).
/// The user interface then assigns every caption.
void charger_langue(std::string_view chosenFile, bool showNumbers);

/// The language file to use at start-up: `fromSettings` when such a file exists
/// (beside the program or shipped), else the French file.
std::string langue_de_depart(std::string_view fromSettings);

}  // namespace ionaras
