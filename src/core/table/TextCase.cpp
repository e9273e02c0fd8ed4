#include "core/table/TextCase.h"

namespace ionaras {

std::string majuscules(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b >= 'a' && b <= 'z') {
      out += static_cast<char>(b - 32);
    } else if (b == 0xC3 && i + 1 < text.size()) {
      // U+00E0..U+00FE (à..þ) -> U+00C0..U+00DE, except ÷ (U+00F7); ÿ (U+00FF) -> Ÿ (U+0178).
      auto c = static_cast<unsigned char>(text[i + 1]);
      if (c >= 0xA0 && c <= 0xBE && c != 0xB7) {
        out += static_cast<char>(0xC3);
        out += static_cast<char>(c - 0x20);
      } else if (c == 0xBF) {
        out += "\xC5\xB8";
      } else {
        out += static_cast<char>(b);
        out += static_cast<char>(c);
      }
      ++i;
    } else if (b == 0xC5 && i + 1 < text.size()) {
      // œ (U+0153) -> Œ (U+0152), š (U+0161) -> Š (U+0160), ž (U+017E) -> Ž (U+017D).
      auto c = static_cast<unsigned char>(text[i + 1]);
      out += static_cast<char>(b);
      out += static_cast<char>(c == 0x93 ? 0x92 : c == 0xA1 ? 0xA0 : c == 0xBE ? 0xBD : c);
      ++i;
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

std::size_t nombre_caracteres(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace ionaras
