// libFuzzer target for the bridge's edges: parsing a call's arguments, checking them against the
// storage commands' declarations, mapping each parameter to SQL and back through a real statement,
// and writing arbitrary bytes as a result column. Every value the mapping accepts must come back
// exactly; every refusal must be a named error; nothing may crash or write invalid JSON.
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "db/degerler.h"
#include "yol/utf8.h"
#include "komutlar/arguman.h"

namespace tomril {
namespace {

const Komut kSorgula{"db_sorgula", Calisma::S,
                     {{"ad", Tur::Metin}, {"sql", Tur::Metin}, {"parametreler", Tur::Dizi, true}}, nullptr};
const Komut kAc{"db_ac",
                Calisma::S,
                {{"ad", Tur::Metin},
                 {"yol", Tur::Metin},
                 {"secenekler",
                  Tur::Nesne,
                  true,
                  {{"saltOkunur", Tur::Mantiksal},
                   {"journalKipi", Tur::Metin},
                   {"foreignKeys", Tur::Mantiksal},
                   {"mesgulZamanAsimi", Tur::Tamsayi}}}},
                nullptr};

const Komut kCoklu{"db_calistir_coklu", Calisma::S,
                   {{"ad", Tur::Metin}, {"sql", Tur::Metin}, {"liste", Tur::SatirListesi, true}}, nullptr};

[[noreturn]] void dur(const char* neden) {
  std::fprintf(stderr, "%s\n", neden);
  std::abort();
}

// A mapped parameter (or its refusal) as text, for comparing two mappings.
template <class F>
std::string esleme(F esle) {
  try {
    SqlParametre p = esle();
    double g = p.gercek;
    std::uint64_t bitler;
    std::memcpy(&bitler, &g, sizeof bitler);
    return std::to_string(static_cast<int>(p.tur)) + ":" + std::to_string(p.tamsayi) + ":" + std::to_string(bitler) +
           ":" + std::string(p.metin);
  } catch (const KomutHatasi& e) {
    return e.what();
  }
}

// The bulk statement's list read flat must hold the same rows, mapping to the same parameters (or
// refusals), as the same list read as a tree of JSON values.
void satir_listesini_dene(const std::string& metin, const Cagri& agac) {
  Cagri duz = cagriyi_coz(metin, &kCoklu);
  const json& a = agac.argumanlar;
  const json* l = a.is_object() && a.contains("liste") ? &a["liste"] : nullptr;
  auto it = duz.satir_listeleri.find("liste");
  if (it == duz.satir_listeleri.end()) {
    if (l != nullptr && l->is_array()) dur("dizi olan liste duz okunmadi");
    return;
  }
  if (l == nullptr || !l->is_array() || duz.argumanlar.contains("liste")) dur("liste iki bicimde birden");
  const SatirListesi& s = it->second;
  size_t satir = 0, dizi_olmayan = 0;
  for (size_t i = 0; i < l->size(); ++i) {
    const json& e = (*l)[i];
    if (!e.is_array()) {
      if (dizi_olmayan == 0) dizi_olmayan = i + 1;
      continue;
    }
    if (satir >= s.satir_sayisi()) dur("satir eksik");
    auto degerler = s.satir(satir++);
    if (degerler.size() != e.size()) dur("satir boyu farkli");
    for (size_t k = 0; k < e.size(); ++k) {
      const DuzDeger& d = degerler[k];
      if (esleme([&] { return parametreyi_esle(e[k], k + 1); }) !=
          esleme([&] { return parametreyi_esle(d, s.metin(d), k + 1); }))
        dur("duz ve agac eslemesi farkli");
    }
  }
  if (satir != s.satir_sayisi() || dizi_olmayan != s.dizi_olmayan) dur("satir sayisi farkli");
}

sqlite3* baglanti() {
  static sqlite3* db = [] {
    sqlite3* d = nullptr;
    if (sqlite3_open(":memory:", &d) != SQLITE_OK) dur("sqlite acilamadi");
    return d;
  }();
  return db;
}

// The row "SELECT ?1 AS v" gives for one mapped parameter, parsed back.
json geri_oku(const SqlParametre& p) {
  sqlite3_stmt* ifade = nullptr;
  if (sqlite3_prepare_v2(baglanti(), "SELECT ?1 AS v", -1, &ifade, nullptr) != SQLITE_OK) dur("hazirlanamadi");
  json satirlar;
  try {
    parametreleri_bagla(baglanti(), ifade, &p, 1);
    satirlar = json::parse(satirlari_yaz(baglanti(), ifade));
  } catch (const KomutHatasi&) {
    sqlite3_finalize(ifade);
    throw;
  }
  sqlite3_finalize(ifade);
  return satirlar.at(0).at("v");
}

void parametreleri_dene(const json& parametreler) {
  size_t sira = 0;
  for (const json& deger : parametreler) {
    ++sira;
    SqlParametre p;
    try {
      p = parametreyi_esle(deger, sira);
    } catch (const KomutHatasi& e) {
      std::string_view m = e.what();
      if (m.find(": ") == std::string_view::npos) dur("adsiz ret");
      continue;
    }
    json geri;
    try {
      geri = geri_oku(p);
    } catch (const KomutHatasi&) {
      // Accepted going in but refused coming out: only text that is not UTF-8 may do that, and the
      // parser never lets such text in.
      dur("giden deger geri okunamadi");
    }
    if (deger.is_boolean()) {
      if (geri != json(deger.get<bool>() ? 1 : 0)) dur("mantiksal deger degisti");
    } else if (deger.is_number_integer()) {
      if (!geri.is_number_integer() || geri.get<std::int64_t>() != deger.get<std::int64_t>()) dur("tamsayi degisti");
    } else if (deger.is_number_float()) {
      if (!geri.is_number() || geri.get<double>() != deger.get<double>()) dur("gercek sayi degisti");
    } else if (geri != deger) {
      dur("deger degisti");
    }
  }
}

}  // namespace
}  // namespace tomril

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, size_t boyut) {
  using namespace tomril;
  std::string_view metin(reinterpret_cast<const char*>(veri), boyut);

  // 1. The body of a call.
  try {
    Cagri cagri = cagriyi_coz(std::string(metin));
    satir_listesini_dene(std::string(metin), cagri);
    for (const Komut* k : {&kSorgula, &kAc}) {
      try {
        argumanlari_dogrula(*k, cagri);
      } catch (const KomutHatasi&) {
      }
    }
    const json& a = cagri.argumanlar;
    if (a.is_object() && a.contains("parametreler") && a["parametreler"].is_array()) parametreleri_dene(a["parametreler"]);
    else if (a.is_array()) parametreleri_dene(a);
    // Whatever the call held, an answer naming it must be writable.
    (void)json{{"hata", std::string(metin)}}.dump(-1, ' ', false, json::error_handler_t::replace);
  } catch (const GecersizJson&) {
  }

  // 2. The same bytes as a text column: returned exactly when UTF-8, otherwise refused by name.
  sqlite3_stmt* ifade = nullptr;
  sqlite3_prepare_v2(baglanti(), "SELECT ?1 AS v", -1, &ifade, nullptr);
  sqlite3_bind_text64(ifade, 1, metin.data(), metin.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  try {
    json satirlar = json::parse(satirlari_yaz(baglanti(), ifade));
    if (satirlar.at(0).at("v").get<std::string>() != metin) dur("metin degisti");
    if (!gecerli_utf8(metin)) dur("gecersiz UTF-8 kabul edildi");
  } catch (const KomutHatasi& e) {
    if (std::string_view(e.what()).rfind("gecersiz-utf8: ", 0) != 0) dur("beklenmeyen ret");
    if (gecerli_utf8(metin)) dur("gecerli UTF-8 reddedildi");
  }
  sqlite3_finalize(ifade);
  return 0;
}
