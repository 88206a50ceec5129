#include "yol/utf8.h"

namespace tomril {
namespace {

// Length of the valid sequence starting at `i`, or 0 when the bytes there are not valid UTF-8
// (overlong forms, surrogates and values above U+10FFFF included).
size_t dizi_boyu(std::string_view m, size_t i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(m[k]); };
  unsigned char c = b(i);
  if (c < 0x80) return 1;
  size_t boy;
  unsigned char alt = 0x80, ust = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) boy = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    boy = 3;
    if (c == 0xE0) alt = 0xA0;
    if (c == 0xED) ust = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    boy = 4;
    if (c == 0xF0) alt = 0x90;
    if (c == 0xF4) ust = 0x8F;
  } else {
    return 0;
  }
  if (i + boy > m.size()) return 0;
  if (b(i + 1) < alt || b(i + 1) > ust) return 0;
  for (size_t k = 2; k < boy; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return boy;
}

}  // namespace

bool gecerli_utf8(std::string_view metin) {
  for (size_t i = 0; i < metin.size();) {
    size_t n = dizi_boyu(metin, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string utf8_onar(std::string_view metin) {
  std::string sonuc;
  sonuc.reserve(metin.size());
  for (size_t i = 0; i < metin.size();) {
    size_t n = dizi_boyu(metin, i);
    if (n == 0) {
      sonuc += "\xEF\xBF\xBD";
      ++i;
    } else {
      sonuc.append(metin.substr(i, n));
      i += n;
    }
  }
  return sonuc;
}

std::string nul_goster(std::string_view metin) {
  std::string sonuc;
  sonuc.reserve(metin.size());
  for (char c : metin) {
    if (c == '\0') sonuc += "\\0";
    else sonuc += c;
  }
  return sonuc;
}

}  // namespace tomril
