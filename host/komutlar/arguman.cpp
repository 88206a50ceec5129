#include "komutlar/arguman.h"

#include <vector>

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
  }
  return false;
}

[[noreturn]] void reddet(const Komut& komut, const std::string& ayrinti) {
  throw KomutHatasi("gecersiz-arguman: " + komut.ad + ": " + ayrinti);
}

}  // namespace

namespace {

// Builds the argument value from the parser's events, recording duplicated member names (as JSON
// pointers) and stopping at the first container beyond the depth limit. Paths are made only for a
// duplicate, so a deep or long document costs time and memory in proportion to its size.
class Kurucu {
 public:
  explicit Kurucu(Cagri& cagri) : cagri_(cagri) {}

  bool null() { return deger(json()); }
  bool boolean(bool b) { return deger(json(b)); }
  bool number_integer(json::number_integer_t i) { return deger(json(i)); }
  bool number_unsigned(json::number_unsigned_t u) { return deger(json(u)); }
  bool number_float(json::number_float_t d, const std::string& metin) {
    if (metin.find_first_of(".eE") == std::string::npos)
      return deger(json::binary(std::vector<std::uint8_t>(metin.begin(), metin.end()), kBuyukTamsayi));
    return deger(json(d));
  }
  bool string(std::string& s) { return deger(json(std::move(s))); }
  bool binary(json::binary_t& b) { return deger(json(std::move(b))); }

  bool start_object(std::size_t) { return ac(json::object(), true); }
  bool start_array(std::size_t) { return ac(json::array(), false); }
  bool end_object() { return kapa(); }
  bool end_array() { return kapa(); }

  bool key(std::string& ad) {
    Cerceve& c = yigin_.back();
    if (!c.anahtarlar.insert(ad).second) {
      std::string yol;
      for (const Cerceve& f : yigin_) {
        if (&f == &c) break;
        yol += "/" + (f.nesne ? isaretci_parcasi(f.anahtar) : std::to_string(f.deger->size() - 1));
      }
      cagri_.yinelenenler.insert(yol + "/" + isaretci_parcasi(ad));
    }
    c.anahtar = std::move(ad);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const json::exception& e) {
    hata_ = e.what();
    return false;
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

  // Places a value in the container being read (or as the whole document); returns where it went.
  json* yerlestir(json&& d) {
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
  bool ac(json&& bos, bool nesne) {
    if (yigin_.size() >= kEnCokDerinlik) {
      hata_ = "ic ice derinlik " + std::to_string(kEnCokDerinlik) + " sinirini asiyor";
      return false;
    }
    json* yer = yerlestir(std::move(bos));
    yigin_.push_back({yer, nesne, {}, {}});
    return true;
  }
  bool kapa() {
    yigin_.pop_back();
    return true;
  }

  Cagri& cagri_;
  std::vector<Cerceve> yigin_;
};

}  // namespace

Cagri cagriyi_coz(std::string_view metin) {
  Cagri cagri;
  if (metin.find_first_not_of(" \t\r\n") == std::string_view::npos) return cagri;
  Kurucu kurucu(cagri);
  bool tamam;
  try {
    tamam = json::sax_parse(metin, &kurucu);
  } catch (const json::exception& e) {
    throw GecersizJson(e.what());
  }
  if (!tamam) throw GecersizJson(kurucu.hata_.empty() ? "cozulemedi" : kurucu.hata_);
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
