#include "yol/utf8.h"

#include <cstdint>
#include <cstring>

namespace tomril {
namespace {

// The length of a sequence led by `c` and the range its second byte must fall in; 0 when `c` cannot
// lead one.
size_t beklenen_boy(unsigned char c, unsigned char& alt, unsigned char& ust) {
  alt = 0x80;
  ust = 0xBF;
  if (c < 0x80) return 1;
  size_t boy;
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
  return boy;
}

// Length of the valid sequence starting at `i`, or 0 when the bytes there are not valid UTF-8
// (overlong forms, surrogates and values above U+10FFFF included).
size_t dizi_boyu(std::string_view m, size_t i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(m[k]); };
  unsigned char alt, ust;
  size_t boy = beklenen_boy(b(i), alt, ust);
  if (boy <= 1) return boy;
  if (i + boy > m.size()) return 0;
  if (b(i + 1) < alt || b(i + 1) > ust) return 0;
  for (size_t k = 2; k < boy; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return boy;
}

}  // namespace

bool gecerli_utf8(std::string_view metin) {
  const auto* p = reinterpret_cast<const unsigned char*>(metin.data());
  const size_t son = metin.size();
  for (size_t i = 0; i < son;) {
    // Every text of a request body and every text column of a result passes through here. Plain
    // ASCII goes eight bytes at a time (most catalogue text is mostly ASCII)...
    while (i + 8 <= son) {
      std::uint64_t sekiz;
      std::memcpy(&sekiz, p + i, 8);
      if (sekiz & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= son) break;
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    // ...and two-byte letters (all of Turkish) skip the general decoder.
    if (p[i] >= 0xC2 && p[i] <= 0xDF && i + 1 < son && (p[i + 1] & 0xC0) == 0x80) {
      i += 2;
      continue;
    }
    size_t n = dizi_boyu(metin, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string utf8_onar(std::string_view metin) {
  if (gecerli_utf8(metin)) return std::string(metin);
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

size_t eksik_kuyruk(std::string_view m) {
  for (size_t geri = 1; geri <= 3 && geri <= m.size(); ++geri) {
    size_t i = m.size() - geri;
    unsigned char c = static_cast<unsigned char>(m[i]);
    if (c >= 0x80 && c < 0xC0) continue;  // a continuation byte: the lead is further back
    unsigned char alt, ust;
    size_t boy = beklenen_boy(c, alt, ust);
    if (boy <= geri) return 0;  // ASCII, an impossible lead, or a sequence already long enough
    for (size_t k = 1; k < geri; ++k) {
      unsigned char d = static_cast<unsigned char>(m[i + k]);
      if (d < (k == 1 ? alt : 0x80) || d > (k == 1 ? ust : 0xBF)) return 0;
    }
    return geri;
  }
  return 0;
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
