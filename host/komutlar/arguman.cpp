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

struct Cerceve {
  bool nesne;
  std::string yol;
  std::set<std::string> anahtarlar;
  std::string son_anahtar;
  size_t sira = 0;
};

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

Cagri cagriyi_coz(std::string_view metin) {
  Cagri cagri;
  if (metin.find_first_not_of(" \t\r\n") == std::string_view::npos) return cagri;

  std::vector<Cerceve> yigin;
  auto cocuk_adi = [](const Cerceve& c) {
    return c.nesne ? isaretci_parcasi(c.son_anahtar) : std::to_string(c.sira);
  };
  auto bitti = [&yigin] {
    if (!yigin.empty() && !yigin.back().nesne) yigin.back().sira++;
  };
  json::parser_callback_t izle = [&](int, json::parse_event_t olay, json& deger) {
    switch (olay) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start: {
        std::string yol = yigin.empty() ? "" : yigin.back().yol + "/" + cocuk_adi(yigin.back());
        yigin.push_back({olay == json::parse_event_t::object_start, std::move(yol), {}, {}, 0});
        break;
      }
      case json::parse_event_t::key: {
        auto& c = yigin.back();
        c.son_anahtar = deger.get<std::string>();
        if (!c.anahtarlar.insert(c.son_anahtar).second)
          cagri.yinelenenler.insert(c.yol + "/" + isaretci_parcasi(c.son_anahtar));
        break;
      }
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        yigin.pop_back();
        bitti();
        break;
      case json::parse_event_t::value:
        bitti();
        break;
    }
    return true;
  };

  try {
    cagri.argumanlar = json::parse(metin, izle);
  } catch (const json::exception& e) {
    throw GecersizJson(e.what());
  }
  return cagri;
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
