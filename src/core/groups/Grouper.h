// The grouping panel "Grouper les échantillons": assigns samples to groups by
// matching their names (or labels) against the legends, with one level of undo.
//
// A legend may name several texts separated by commas ("D, B,A"). Each part is
// compared with every sample's trimmed name: equal texts, equal first characters (as
// many as the part has), or the part inside the name. With "majuscule = minuscule"
// both sides are folded first (è é ê ë -> e, à â ä -> a, ù ü -> u, then upper case).
// Groups are tried from 1 to 30, so a later group overrides an earlier one.
#pragma once

#include "core/app/Document.h"

namespace ionaras {

struct OptionsGrouper {
  enum class Source { Noms, Libelles };    // "en fonction des..."
  enum class Cible { Tous, NonAffectes };  // "cible ": every sample, or those without a group
  enum class Comparaison {
    Complete,
    Debut,
    Inclus
  };  // "égalité complète", "... partielle du début", "légende ... inclu ..."
  Source source = Source::Noms;
  bool majusculeMinuscule = true;
  Cible cible = Cible::Tous;
  Comparaison comparaison = Comparaison::Complete;
};

struct ResultatGrouper {
  bool fait = false;
  int correspondances = 0;  // matches found (a sample matched twice counts twice)
  int modifications = 0;    // samples whose "Groupe" text changed
};

/// "Traiter ": asks whether to empty the "Groupe" column first, saves the undo list
/// (before emptying, so that the undo restores the state before the command), assigns
/// and shows the number of matches and changes. With the target "non affectés à un
/// groupe" only the samples without a group when the command starts are assigned.
ResultatGrouper traiter_groupes(Document& doc, const OptionsGrouper& options);

/// The assignment step alone, without questions or undo (benchmarks, tests).
ResultatGrouper affecter_par_legendes(Document& doc, const OptionsGrouper& options);

/// "Annuler la dernière modification": question; Oui writes the undo list back (as
/// far as the table has samples). Nothing happens before a first save. True when
/// restored.
bool annuler_affectation(Document& doc);

/// "désaffecter tout (groupe=vide)": question; Oui saves the undo list and empties
/// every "Groupe" cell. True when done.
bool desaffecter_tout(Document& doc);

/// Saves the "Groupe" texts of every sample as the undo list.
void sauver_annulation(Document& doc);

}  // namespace ionaras
