#include "komutlar/arguman.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "yol/utf8.h"

namespace tomril {
namespace {

// JSON pointer escaping of one member name.
std::string isaretci_parcasi(const std::string& ad) {
  std::string sonuc;
  for (char c : ad) {
    if (c == '~') sonuc += "~0";
    else if (c == '/') sonuc += "~1";
    else sonuc += c;
  }
  return sonuc;
}

const char* tur_adi(Tur tur) {
  switch (tur) {
    case Tur::Metin: return "metin";
    case Tur::Mantiksal: return "mantiksal deger";
    case Tur::Tamsayi: return "tamsayi";
    case Tur::Sayi: return "sayi";
    case Tur::Dizi: return "dizi";
    case Tur::SatirListesi: return "dizi";
    case Tur::Nesne: return "nesne";
    case Tur::Kanal: return "kanal";
  }
  return "?";
}

bool tur_uyar(Tur tur, const json& deger) {
  switch (tur) {
    case Tur::Metin: return deger.is_string();
    case Tur::Mantiksal: return deger.is_boolean();
    case Tur::Tamsayi: return deger.is_number_integer();
    case Tur::Sayi: return deger.is_number();
    case Tur::Dizi: return deger.is_array();
    case Tur::Nesne: return deger.is_object();
    case Tur::Kanal: return deger.is_string();
    // An array given for a row list was read into Cagri::satir_listeleri; what stayed in the tree was not one.
    case Tur::SatirListesi: return false;
  }
  return false;
}

[[noreturn]] void reddet(const Komut& komut, const std::string& ayrinti) {
  throw KomutHatasi("gecersiz-arguman: " + komut.ad + ": " + ayrinti);
}

}  // namespace

namespace {

// The value of a number as written. Without a fraction or exponent it is an integer, kept as its
// text (BuyukTamsayi) beyond the 64-bit range; a real is the nearest double, and one beyond a
// double's range refuses the body. False when it does.
bool sayi_oku(std::string_view s, DuzDeger& d) {
  const char* son = s.data() + s.size();
  if (s.find_first_of(".eE") == std::string_view::npos) {
    std::from_chars_result r;
    if (s[0] == '-') {
      d.tur = DuzDeger::Tur::Tamsayi;
      r = std::from_chars(s.data(), son, d.tamsayi);
    } else {
      d.tur = DuzDeger::Tur::Isaretsiz;
      r = std::from_chars(s.data(), son, d.isaretsiz);
    }
    if (r.ec == std::errc::result_out_of_range) d.tur = DuzDeger::Tur::BuyukTamsayi;
    return true;
  }
  d.tur = DuzDeger::Tur::Gercek;
  if (std::from_chars(s.data(), son, d.gercek).ec == std::errc()) return true;
  // Out of range: an underflow reads as the nearest value (zero or a subnormal), an overflow is refused.
  d.gercek = std::strtod(std::string(s).c_str(), nullptr);
  return std::isfinite(d.gercek);
}

json agac_degeri(const DuzDeger& d, std::string_view metin) {
  switch (d.tur) {
    case DuzDeger::Tur::Tamsayi: return json(d.tamsayi);
    case DuzDeger::Tur::Isaretsiz: return json(d.isaretsiz);
    case DuzDeger::Tur::Gercek: return json(d.gercek);
    default: return json::binary(std::vector<std::uint8_t>(metin.begin(), metin.end()), kBuyukTamsayi);
  }
}

// A row list being read: `derinlik` is 1 in the list itself, 2 in a row. The content of a value
// that is neither (a list element that is not an array, an array or object inside a row) is only
// read past: `atlanan` counts its open containers.
struct DuzOkuma {
  SatirListesi liste;
  std::size_t derinlik = 1;
  std::size_t atlanan = 0;
  std::size_t eleman = 0;
};

// Builds the argument value from the parser's events, recording duplicated member names (as JSON
// pointers) and stopping at the first container beyond the depth limit. Paths are made only for a
// duplicate, so a deep or long document costs time and memory in proportion to its size. A
// top-level member the command declares as a row list goes, when it is an array, into a
// SatirListesi instead of the tree.
class Kurucu {
 public:
  Kurucu(Cagri& cagri, const Komut* komut, std::size_t govde_boyutu)
      : cagri_(cagri), komut_(komut), govde_boyutu_(govde_boyutu) {}

  bool Null() { return skaler(DuzDeger{}); }
  bool Bool(bool b) {
    DuzDeger d;
    d.tur = DuzDeger::Tur::Mantiksal;
    d.mantiksal = b;
    return skaler(d);
  }
  // Numbers arrive as their text (RawNumber); the typed events are never called.
  bool Int(int) { return false; }
  bool Uint(unsigned) { return false; }
  bool Int64(std::int64_t) { return false; }
  bool Uint64(std::uint64_t) { return false; }
  bool Double(double) { return false; }
  bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
    DuzDeger d;
    if (!sayi_oku({s, n}, d)) return hata("sayi double araliginin disinda: " + std::string(s, std::min<size_t>(n, 40)));
    if (d.tur != DuzDeger::Tur::BuyukTamsayi) return skaler(d);
    if (duz_) return duz_metin(d.tur, {s, n});
    return deger(agac_degeri(d, {s, n}));
  }
  bool String(const char* s, rapidjson::SizeType n, bool) {
    if (!gecerli_utf8({s, n})) return hata("metin gecerli UTF-8 degil");
    if (duz_) return duz_metin(DuzDeger::Tur::Metin, {s, n});
    return deger(json(std::string(s, n)));
  }

  bool StartObject() { return ac(true); }
  bool StartArray() { return ac(false); }
  bool EndObject(rapidjson::SizeType) { return kapa(); }
  bool EndArray(rapidjson::SizeType) { return kapa(); }

  bool Key(const char* s, rapidjson::SizeType n, bool) {
    if (!gecerli_utf8({s, n})) return hata("uye adi gecerli UTF-8 degil");
    if (duz_) return true;  // a member of an object no row may hold
    std::string ad(s, n);
    Cerceve& c = yigin_.back();
    if (!c.anahtarlar.insert(ad).second) {
      std::string yol;
      for (const Cerceve& f : yigin_) {
        if (&f == &c) break;
        yol += "/" + (f.nesne ? isaretci_parcasi(f.anahtar) : std::to_string(f.deger->size() - 1));
      }
      cagri_.yinelenenler.insert(yol + "/" + isaretci_parcasi(ad));
    }
    if (yigin_.size() == 1 && satir_listesi_mi(ad)) {
      // A later equal name replaces the value, whichever form the earlier one took.
      c.deger->erase(ad);
      cagri_.satir_listeleri.erase(ad);
      duz_bekleniyor_ = true;
    }
    c.anahtar = std::move(ad);
    return true;
  }

  json sonuc;
  std::string hata_;

 private:
  struct Cerceve {
    json* deger;
    bool nesne;
    std::string anahtar;  // the member being read, in an object
    std::set<std::string> anahtarlar;
  };
  bool satir_listesi_mi(const std::string& ad) const {
    if (komut_ == nullptr) return false;
    for (const Parametre& p : komut_->parametreler)
      if (p.tur == Tur::SatirListesi && p.anahtar == ad) return true;
    return false;
  }

  bool hata(std::string metin) {
    hata_ = std::move(metin);
    return false;
  }

  bool skaler(const DuzDeger& d) {
    if (!duz_) {
      switch (d.tur) {
        case DuzDeger::Tur::Mantiksal: return deger(json(d.mantiksal));
        case DuzDeger::Tur::Bos: return deger(json());
        default: return deger(agac_degeri(d, {}));
      }
    }
    if (duz_->atlanan > 0) return true;
    if (duz_->derinlik == 1) return duz_eleman(false);
    duz_->liste.ekle(d);
    return true;
  }
  bool duz_metin(DuzDeger::Tur tur, std::string_view metin) {
    if (metin.size() > kEnUzunMetin) return hata("listedeki bir metin 4 GiB sinirini asiyor");
    if (duz_->atlanan > 0) return true;
    if (duz_->derinlik == 1) return duz_eleman(false);
    duz_->liste.metin_ekle(tur, metin);
    return true;
  }
  // An element of the list itself: a row when it is an array.
  bool duz_eleman(bool dizi) {
    ++duz_->eleman;
    if (dizi) duz_->liste.satir_ac();
    else if (duz_->liste.dizi_olmayan == 0) duz_->liste.dizi_olmayan = duz_->eleman;
    return true;
  }

  // Places a value in the container being read (or as the whole document); returns where it went.
  json* yerlestir(json&& d) {
    duz_bekleniyor_ = false;
    if (yigin_.empty()) {
      sonuc = std::move(d);
      return &sonuc;
    }
    Cerceve& c = yigin_.back();
    if (c.nesne) {
      json& yer = (*c.deger)[c.anahtar];  // a later equal name replaces the value, as parsers do
      yer = std::move(d);
      return &yer;
    }
    c.deger->push_back(std::move(d));
    return &c.deger->back();
  }
  bool deger(json&& d) {
    yerlestir(std::move(d));
    return true;
  }
  bool ac(bool nesne) {
    if (yigin_.size() + (duz_ ? duz_->derinlik + duz_->atlanan : 0) >= kEnCokDerinlik)
      return hata("ic ice derinlik " + std::to_string(kEnCokDerinlik) + " sinirini asiyor");
    if (duz_) {
      if (duz_->atlanan > 0) {
        ++duz_->atlanan;
      } else if (duz_->derinlik == 1) {
        duz_eleman(!nesne);
        if (nesne) duz_->atlanan = 1;
        else duz_->derinlik = 2;
      } else {
        DuzDeger tur;
        tur.tur = nesne ? DuzDeger::Tur::Nesne : DuzDeger::Tur::Dizi;
        duz_->liste.ekle(tur);
        duz_->atlanan = 1;
      }
      return true;
    }
    if (duz_bekleniyor_ && !nesne) {
      duz_bekleniyor_ = false;
      duz_.emplace();
      duz_->liste.ayir(govde_boyutu_);
      return true;
    }
    json* yer = yerlestir(nesne ? json::object() : json::array());
    yigin_.push_back({yer, nesne, {}, {}});
    return true;
  }
  bool kapa() {
    if (!duz_) {
      yigin_.pop_back();
      return true;
    }
    if (duz_->atlanan > 0) {
      --duz_->atlanan;
    } else if (--duz_->derinlik == 0) {
      cagri_.satir_listeleri[yigin_.back().anahtar] = std::move(duz_->liste);
      duz_.reset();
    }
    return true;
  }

  Cagri& cagri_;
  const Komut* komut_;
  std::size_t govde_boyutu_;
  std::vector<Cerceve> yigin_;
  bool duz_bekleniyor_ = false;
  std::optional<DuzOkuma> duz_;
};

}  // namespace

Cagri cagriyi_coz(const std::string& metin, const Komut* komut) {
  Cagri cagri;
  if (metin.find_first_not_of(" \t\r\n") == std::string::npos) return cagri;
  const char* bas = metin.c_str();
  const char* son = bas + metin.size();
  if (metin.rfind("\xEF\xBB\xBF", 0) == 0) bas += 3;  // a byte order mark is skipped
  Kurucu kurucu(cagri, komut, metin.size());
  rapidjson::Reader okuyucu;
  // The reader takes a NUL byte for the end of the text: it stops after the value, and only
  // blanks may follow up to the real end (a NUL inside a value already fails as a cut text).
  rapidjson::StringStream akis(bas);
  constexpr unsigned kBayraklar = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseStopWhenDoneFlag;
  rapidjson::ParseResult r = okuyucu.Parse<kBayraklar>(akis, kurucu);
  if (r.IsError()) {
    if (!kurucu.hata_.empty()) throw GecersizJson(kurucu.hata_);
    throw GecersizJson(std::string(rapidjson::GetParseError_En(r.Code())) + " (bayt " +
                       std::to_string(r.Offset()) + ")");
  }
  const char* p = bas + akis.Tell();
  while (p < son && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
  if (p != son) throw GecersizJson("degerden sonra fazla metin (bayt " + std::to_string(p - bas) + ")");
  cagri.argumanlar = std::move(kurucu.sonuc);
  return cagri;
}

std::optional<std::string> buyuk_tamsayi(const json& deger) {
  if (!deger.is_binary() || !deger.get_binary().has_subtype() || deger.get_binary().subtype() != kBuyukTamsayi)
    return std::nullopt;
  const auto& b = deger.get_binary();
  return std::string(b.begin(), b.end());
}

void argumanlari_dogrula(const Komut& komut, const Cagri& cagri) {
  const json& argumanlar = cagri.argumanlar;
  if (!argumanlar.is_object()) reddet(komut, "arguman nesnesi bekleniyor");

  for (const Parametre& p : komut.parametreler) {
    if (p.tur == Tur::SatirListesi && cagri.satir_listeleri.count(p.anahtar)) continue;
    auto it = argumanlar.find(p.anahtar);
    if (it == argumanlar.end() || it->is_null()) {
      // A channel may be left out: the transport then collects its messages into the answer.
      if (p.secimli || p.tur == Tur::Kanal) continue;
      reddet(komut, "'" + p.anahtar + "' eksik");
    }
    if (!tur_uyar(p.tur, *it)) reddet(komut, "'" + p.anahtar + "' " + tur_adi(p.tur) + " olmali");
    if (p.tur != Tur::Nesne || p.uyeler.empty()) continue;

    const std::string onek = "/" + isaretci_parcasi(p.anahtar) + "/";
    for (const std::string& yinelenen : cagri.yinelenenler) {
      if (yinelenen.rfind(onek, 0) == 0 && yinelenen.find('/', onek.size()) == std::string::npos)
        reddet(komut, "'" + p.anahtar + "' icinde yinelenen uye '" + yinelenen.substr(onek.size()) + "'");
    }
    for (const auto& [ad, deger] : it->items()) {
      const Uye* uye = nullptr;
      for (const Uye& u : p.uyeler)
        if (u.ad == ad) uye = &u;
      if (uye == nullptr) reddet(komut, "'" + p.anahtar + "' icinde bilinmeyen uye '" + ad + "'");
      if (!deger.is_null() && !tur_uyar(uye->tur, deger))
        reddet(komut, "'" + p.anahtar + "." + ad + "' " + tur_adi(uye->tur) + " olmali");
    }
  }
}

}  // namespace tomril
