#include "core/table/Casse.h"

#include "core/table/TextCase.h"

namespace ionaras {

std::string majuscules_ascii(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string replier_texte(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0xC3 && i + 1 < text.size()) {
      unsigned char d = static_cast<unsigned char>(text[i + 1]) | 0x20;  // lower-case form
      char base = 0;
      switch (d) {
        case 0xA8:
        case 0xA9:
        case 0xAA:
        case 0xAB:
          base = 'e';
          break;  // è é ê ë
        case 0xA0:
        case 0xA2:
        case 0xA4:
          base = 'a';
          break;  // à â ä
        case 0xB9:
        case 0xBC:
          base = 'u';
          break;  // ù ü
        default:
          break;
      }
      if (base) {
        s += base;
        ++i;
        continue;
      }
    }
    s += static_cast<char>(c);
  }
  return majuscules(s);
}

std::string_view debut_utf8(std::string_view text, std::size_t maxChars) {
  std::size_t chars = 0, i = 0;
  while (i < text.size()) {
    if (chars == maxChars) return text.substr(0, i);
    unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    i += len;
    ++chars;
  }
  return text;
}

}  // namespace ionaras
