// A list of parameter lists (an array of arrays) read straight from a request body: every row's
// values in one flat vector and their texts in one buffer, so that a bulk statement over a hundred
// thousand rows binds them without a JSON value (and its heap allocations) per cell.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tomril {

// One element of a row as the JSON text wrote it. Arrays and objects inside a row are kept only as
// their kind: no parameter may be one, and the refusal names only the position.
// Sixteen bytes: a bulk call holds hundreds of thousands of them.
struct DuzDeger {
  enum class Tur : std::uint8_t { Bos, Mantiksal, Tamsayi, Isaretsiz, Gercek, Metin, BuyukTamsayi, Dizi, Nesne };
  Tur tur = Tur::Bos;
  std::uint32_t uzunluk = 0;   // Metin, BuyukTamsayi: the text's length in bytes (kEnUzunMetin at most)
  union {
    bool mantiksal;
    std::int64_t tamsayi;      // a negative integer
    std::uint64_t isaretsiz;   // a non-negative integer
    double gercek;             // a number written with a fraction or exponent
    std::size_t konum = 0;     // Metin, BuyukTamsayi: where its text starts in the buffer
  };
};
inline constexpr std::size_t kEnUzunMetin = UINT32_MAX;

class SatirListesi {
 public:
  std::size_t satir_sayisi() const { return baslar_.size(); }
  std::span<const DuzDeger> satir(std::size_t i) const {
    std::size_t son = i + 1 < baslar_.size() ? baslar_[i + 1] : degerler_.size();
    return {degerler_.data() + baslar_[i], son - baslar_[i]};
  }
  // The text of a Metin (or the digits of a BuyukTamsayi) value of this list.
  std::string_view metin(const DuzDeger& d) const { return {metinler_.data() + d.konum, d.uzunluk}; }

  // 1-based position of the list's first element that is not an array, 0 when every element is
  // one. Such a list is refused whole, so the rows read around that element never run.
  std::size_t dizi_olmayan = 0;

  // Building, in the order of the text. `ayir` sizes the buffers from the body's length, so that a
  // list of short rows (a value in every 8 bytes or fewer of text) never grows by copying; beyond
  // 32 MiB of body they grow as they fill.
  void ayir(std::size_t govde_boyutu) {
    govde_boyutu = std::min<std::size_t>(govde_boyutu, 32u << 20);
    degerler_.reserve(govde_boyutu / 8);
    baslar_.reserve(govde_boyutu / 32);
    metinler_.reserve(govde_boyutu);
  }
  void satir_ac() { baslar_.push_back(degerler_.size()); }
  void ekle(const DuzDeger& d) { degerler_.push_back(d); }
  void metin_ekle(DuzDeger::Tur tur, std::string_view metin) {
    DuzDeger d;
    d.tur = tur;
    d.konum = metinler_.size();
    d.uzunluk = static_cast<std::uint32_t>(metin.size());  // the reader refuses longer texts
    metinler_.append(metin);
    degerler_.push_back(d);
  }

 private:
  std::vector<DuzDeger> degerler_;
  std::vector<std::size_t> baslar_;
  std::string metinler_;
};

}  // namespace tomril
