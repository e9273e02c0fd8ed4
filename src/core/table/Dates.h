// Dates written in cells ("Date" column): day, month and year separated by "/", "."
// or "-", in the order of the user's short date format (day first by default), or
// ISO year-month-day; an optional time "hh:mm[:ss]" after a blank.
#pragma once

#include <optional>
#include <string_view>

namespace ionaras {

enum class OrdreDate { JourMoisAnnee, MoisJourAnnee, AnneeMoisJour };

/// The order of the short date format: the locale's, set by the user interface.
OrdreDate ordreDate();
void setOrdreDate(OrdreDate ordre);

/// Days since 1 January 1900 (a fraction for the time of day), or nothing when the
/// text is not a valid date. Two-digit years: 00-49 are 2000-2049, 50-99 are 1950-1999.
/// A first field of four digits is always read as ISO year-month-day.
std::optional<double> lire_date(std::string_view text);

/// Days since 1 January 1900 of a valid calendar day (proleptic Gregorian).
long jours_depuis_1900(int year, int month, int day);

}  // namespace ionaras
