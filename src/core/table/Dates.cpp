#include "core/table/Dates.h"

#include <array>
#include <atomic>

#include "core/table/NumberText.h"

namespace ionaras {

namespace {

std::atomic<OrdreDate> g_ordre{OrdreDate::JourMoisAnnee};

bool bissextile(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int joursDansMois(int y, int m) {
  static constexpr std::array<int, 12> j = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && bissextile(y) ? 29 : j[static_cast<std::size_t>(m - 1)];
}

// Days from 1970-01-01 of a civil date (H. Hinnant's algorithm).
long joursCivils(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Reads an unsigned decimal field; false when it is empty, too long or not digits.
bool champEntier(std::string_view s, int& value, std::size_t& digits) {
  if (s.empty() || s.size() > 4) return false;
  value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  digits = s.size();
  return true;
}

std::optional<double> lireHeure(std::string_view t) {
  t = trimBlanks(t);
  if (t.empty()) return 0.0;
  std::array<int, 3> v{0, 0, 0};
  int n = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= t.size(); ++i) {
    if (i == t.size() || t[i] == ':') {
      if (n == 3) return std::nullopt;
      std::size_t digits = 0;
      if (!champEntier(t.substr(start, i - start), v[static_cast<std::size_t>(n)], digits) || digits > 2)
        return std::nullopt;
      ++n;
      start = i + 1;
    }
  }
  if (n < 2 || v[0] > 23 || v[1] > 59 || v[2] > 59) return std::nullopt;
  return (v[0] * 3600.0 + v[1] * 60.0 + v[2]) / 86400.0;
}

}  // namespace

OrdreDate ordreDate() { return g_ordre.load(std::memory_order_relaxed); }
void setOrdreDate(OrdreDate ordre) { g_ordre.store(ordre, std::memory_order_relaxed); }

long jours_depuis_1900(int year, int month, int day) { return joursCivils(year, month, day) - joursCivils(1900, 1, 1); }

std::optional<double> lire_date(std::string_view text) {
  std::string_view t = trimBlanks(text);
  std::string_view heure;
  if (auto blank = t.find(' '); blank != std::string_view::npos) {
    heure = t.substr(blank + 1);
    t = t.substr(0, blank);
  } else if (auto tee = t.find('T'); tee != std::string_view::npos) {  // ISO "2020-05-12T10:30"
    heure = t.substr(tee + 1);
    t = t.substr(0, tee);
  }
  std::array<int, 3> f{};
  std::array<std::size_t, 3> digits{};
  int n = 0;
  std::size_t start = 0;
  char sep = 0;
  for (std::size_t i = 0; i <= t.size(); ++i) {
    bool end = i == t.size();
    if (end || t[i] == '/' || t[i] == '.' || t[i] == '-') {
      if (!end) {
        if (sep && t[i] != sep) return std::nullopt;  // "1/2-2020"
        sep = t[i];
      }
      if (n == 3) return std::nullopt;
      if (!champEntier(t.substr(start, i - start), f[static_cast<std::size_t>(n)], digits[static_cast<std::size_t>(n)]))
        return std::nullopt;
      ++n;
      start = i + 1;
    }
  }
  if (n != 3) return std::nullopt;
  int y = 0, m = 0, d = 0;
  std::size_t yearDigits = 0;
  OrdreDate ordre = digits[0] == 4 ? OrdreDate::AnneeMoisJour : ordreDate();
  switch (ordre) {
    case OrdreDate::JourMoisAnnee:
      d = f[0], m = f[1], y = f[2], yearDigits = digits[2];
      break;
    case OrdreDate::MoisJourAnnee:
      m = f[0], d = f[1], y = f[2], yearDigits = digits[2];
      break;
    case OrdreDate::AnneeMoisJour:
      y = f[0], m = f[1], d = f[2], yearDigits = digits[0];
      break;
  }
  if (yearDigits == 2 || yearDigits == 1)
    y += y < 50 ? 2000 : 1900;
  else if (yearDigits == 3)
    return std::nullopt;
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > joursDansMois(y, m)) return std::nullopt;
  auto h = lireHeure(heure);
  if (!h) return std::nullopt;
  return static_cast<double>(jours_depuis_1900(y, m, d)) + *h;
}

}  // namespace ionaras
