#include "core/table/NumberText.h"

#include <atomic>
#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <limits>
#include <system_error>

namespace ionaras {

namespace {

std::atomic<char> g_separator{'.'};

struct UnreadableState {
  std::size_t count = 0;
  std::vector<std::string> first;
};
thread_local UnreadableState t_unreadable;

// Replaces the first foreign decimal mark by the program's separator, then trims.
std::string normaliseDecimalMark(std::string_view text, char sep) {
  std::string s(text);
  if (sep != '.' && s.find('.') != std::string::npos) {
    s[s.find('.')] = sep;
  } else if (sep != ',' && s.find(',') != std::string::npos) {
    s[s.find(',')] = sep;
  }
  return std::string(trimBlanks(s));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Strict conversion of a prefix made of "+-0123456789E" and `sep`:
// [sign] digits [sep digits] [E [sign] digits], at least one mantissa digit.
bool convertPrefix(std::string_view p, char sep, double& out) {
  std::string c;  // the same number in "C" notation for from_chars
  std::size_t i = 0;
  bool negative = false;
  if (i < p.size() && (p[i] == '+' || p[i] == '-')) negative = p[i++] == '-';
  std::size_t mantissaDigits = 0;
  while (i < p.size() && isDigit(p[i])) c += p[i++], ++mantissaDigits;
  if (i < p.size() && p[i] == sep) {
    c += '.';
    ++i;
    while (i < p.size() && isDigit(p[i])) c += p[i++], ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  bool negativeExponent = false;
  if (i < p.size() && p[i] == 'E') {
    c += 'e';
    ++i;
    if (i < p.size() && (p[i] == '+' || p[i] == '-')) {
      negativeExponent = p[i] == '-';
      c += p[i++];
    }
    std::size_t expDigits = 0;
    while (i < p.size() && isDigit(p[i])) c += p[i++], ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != p.size()) return false;
  if (c.front() == '.') c.insert(c.begin(), '0');
  double v = 0;
  auto [ptr, ec] = std::from_chars(c.data(), c.data() + c.size(), v);
  if (ec == std::errc::result_out_of_range) {
    if (!negativeExponent) return false;  // overflow: no infinity in the table
    v = 0;                                // underflow reads as zero
  } else if (ec != std::errc() || ptr != c.data() + c.size()) {
    return false;
  }
  if (!std::isfinite(v)) return false;
  out = negative ? -v : v;
  return true;
}

double readNumber(std::string_view text, bool& ok) {
  ok = true;
  const char sep = decimalSeparator();
  std::string s = normaliseDecimalMark(text, sep);
  if (!s.empty() && s.front() == '<') s = std::string(trimBlanks(std::string_view(s).substr(1)));
  if (s.size() == 1 && s[0] == sep) return 0;
  std::size_t n = 0;
  while (n < s.size() && (isDigit(s[n]) || s[n] == '+' || s[n] == '-' || s[n] == 'E' || s[n] == sep)) ++n;
  std::string_view prefix(s.data(), n);
  if (prefix.empty() || prefix == "+" || prefix == "-" || prefix == "E") return 0;
  double v = 0;
  if (!convertPrefix(prefix, sep, v)) {
    ok = false;
    return 0;
  }
  return v;
}

// "1.5e-07" -> "1.5E-7", "1e+20" -> "1E20": the exponent written without "+" and
// leading zeros, as in the files of the program.
std::string tidyExponent(std::string s) {
  auto e = s.find_first_of("eE");
  if (e == std::string::npos) return s;
  std::string mantissa = s.substr(0, e);
  std::string exponent = s.substr(e + 1);
  bool negative = !exponent.empty() && exponent[0] == '-';
  if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.erase(0, 1);
  while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
  return mantissa + "E" + (negative ? "-" : "") + exponent;
}

bool allZeroDigits(const std::string& s) {
  for (char c : s) {
    if (c == 'E' || c == 'e') break;
    if (c >= '1' && c <= '9') return false;
  }
  return true;
}

}  // namespace

char decimalSeparator() { return g_separator.load(std::memory_order_relaxed); }

void setDecimalSeparator(char separator) {
  g_separator.store(separator == ',' ? ',' : '.', std::memory_order_relaxed);
}

ScopedDecimalSeparator::ScopedDecimalSeparator(char separator) : previous_(decimalSeparator()) {
  setDecimalSeparator(separator);
}
ScopedDecimalSeparator::~ScopedDecimalSeparator() { setDecimalSeparator(previous_); }

std::string_view trimBlanks(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return text.substr(b, e - b);
}

std::string enlever_blancs(std::string_view text) { return std::string(trimBlanks(text)); }

double lire_nombre(std::string_view text) {
  bool ok = true;
  double v = readNumber(text, ok);
  if (!ok) UnreadableNumbers::record(text);
  return v;
}

double lire_nombre_sans_rapport(std::string_view text, bool& ok) { return readNumber(text, ok); }

bool est_numerique(std::string_view text) {
  const char sep = decimalSeparator();
  std::string s = normaliseDecimalMark(text, sep);
  if (s.empty() || s == "-") return false;
  int slashes = 0;
  for (char c : s) {
    if (c == '/') ++slashes;
    if (!(isDigit(c) || c == '*' || c == '+' || c == '-' || c == '/' || c == 'E' || c == sep)) return false;
  }
  return slashes <= 1;
}

std::string nombre_vers_texte(double x) {
  if (!std::isfinite(x)) return {};
  if (x == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", x);
  std::string s = tidyExponent(buf);
  auto comma = s.find(',');  // a C library under a foreign locale
  if (comma != std::string::npos) s[comma] = '.';
  return s;
}

std::string format_fixe(int width, int decimals, double x) {
  if (!std::isfinite(x)) return {};
  const char sep = decimalSeparator();
  if (x < 0) ++width;
  const bool pad = decimals >= 0;
  const int digits = decimals >= 0 ? decimals : -decimals - 1;
  const int precision = std::max(1, std::min(width, 18));

  // Round to `precision` significant digits first, as the fixed format of the
  // original tables does, then print with `digits` decimals.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, x);
  double rounded = std::strtod(buf, nullptr);
  int exponent = 0;
  if (const char* e = std::strchr(buf, 'e')) exponent = std::atoi(e + 1);
  std::string s;
  if (rounded != 0 && exponent + 1 > precision) {
    // The integer part needs more digits than allowed: general form with an exponent.
    std::snprintf(buf, sizeof buf, "%.*g", precision, x);
    s = tidyExponent(buf);
  } else {
    std::snprintf(buf, sizeof buf, "%.*f", std::min(digits, 30), rounded);
    s = buf;
    if (!s.empty() && s[0] == '-' && allZeroDigits(s)) s.erase(0, 1);
  }
  for (char& c : s)
    if (c == '.' || c == ',') c = sep;
  if (pad && static_cast<int>(s.size()) < width) {
    s.insert(0, static_cast<std::size_t>(2 * (width - static_cast<int>(s.size()))), ' ');
  }
  return s;
}

long long lire_entier(std::string_view text) {
  long long v = 0;
  constexpr long long kMax = std::numeric_limits<long long>::max() / 10 - 10;
  for (char c : text) {
    if (!isDigit(c)) continue;
    if (v > kMax) return std::numeric_limits<long long>::max();
    v = v * 10 + (c - '0');
  }
  return v;
}

void UnreadableNumbers::record(std::string_view text) {
  auto& st = t_unreadable;
  ++st.count;
  if (st.first.size() < kKept) st.first.emplace_back(text);
}

UnreadableNumbers::Summary UnreadableNumbers::take() {
  Summary s{t_unreadable.count, std::move(t_unreadable.first)};
  t_unreadable = {};
  return s;
}

std::size_t UnreadableNumbers::count() { return t_unreadable.count; }

}  // namespace ionaras
