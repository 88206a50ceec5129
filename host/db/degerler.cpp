#include "db/degerler.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

#include "komutlar/arguman.h"
#include "yol/utf8.h"

namespace tomril {
namespace {

std::string guvenli_aralik_disi(const std::string& konum, const std::string& deger) {
  return "tamsayi-araligi: " + konum + " degeri " + deger +
         " JavaScript'in guvenli tamsayi sinirinin disinda; sessizce yuvarlanmaz";
}

std::string sayi_metni(double d) {
  if (std::isnan(d)) return "NaN";
  return d > 0 ? "inf" : "-inf";
}

// Whether any of the eight bytes must be escaped in a JSON string: below 0x20, '"' or '\\'.
bool kacis_gerekir(std::uint64_t x) {
  constexpr std::uint64_t bir = 0x0101010101010101ull, ust = 0x8080808080808080ull;
  auto sifir_var = [&](std::uint64_t v) { return (v - bir) & ~v & ust; };
  return (((x - 0x20 * bir) & ~x & ust) | sifir_var(x ^ (0x22 * bir)) | sifir_var(x ^ (0x5C * bir))) != 0;
}

// RapidJSON's writer keeps the structure (commas, colons, nesting) and writes the numbers. Member
// names (escaped once per statement) and text values (UTF-8 already checked) take a faster path: the
// library's own string scan goes one byte at a time through short strings and past any byte above 0x7F.
class SatirYazici : public rapidjson::Writer<rapidjson::StringBuffer> {
 public:
  using Writer::Writer;

  // `kacisli` is the name already written as a JSON string, quotes included.
  void HazirAnahtar(const std::string& kacisli) {
    Prefix(rapidjson::kStringType);
    std::memcpy(os_->Push(kacisli.size()), kacisli.data(), kacisli.size());
  }

  // The shortest text that reads back as the same double (the standard library's conversion is
  // faster than the writer's own).
  void Gercek(double d) {
    Prefix(rapidjson::kNumberType);
    char* bas = os_->Push(32);
    char* son = std::to_chars(bas, bas + 32, d).ptr;
    os_->Pop(static_cast<size_t>(bas + 32 - son));
  }

  void Metin(const char* p, size_t n) {
    static const char onaltilik[] = "0123456789abcdef";
    // Room is taken a slice at a time, as if every byte of the slice became \u00XX, so that a long
    // text never asks for six times its size at once.
    constexpr size_t kDilim = 4096;
    Prefix(rapidjson::kStringType);
    os_->Put('"');
    for (size_t i = 0; i < n;) {
      const size_t son = std::min(n, i + kDilim);
      const size_t en_cok = 6 * (son - i);
      char* bas = os_->Push(en_cok);
      char* q = bas;
      while (i < son) {
        while (i + 8 <= son) {
          std::uint64_t sekiz;
          std::memcpy(&sekiz, p + i, 8);
          if (kacis_gerekir(sekiz)) break;
          std::memcpy(q, &sekiz, 8);
          q += 8;
          i += 8;
        }
        if (i >= son) break;
        unsigned char c = static_cast<unsigned char>(p[i++]);
        if (c >= 0x20 && c != '"' && c != '\\') {
          *q++ = static_cast<char>(c);
          continue;
        }
        *q++ = '\\';
        switch (c) {
          case '"': *q++ = '"'; break;
          case '\\': *q++ = '\\'; break;
          case '\b': *q++ = 'b'; break;
          case '\f': *q++ = 'f'; break;
          case '\n': *q++ = 'n'; break;
          case '\r': *q++ = 'r'; break;
          case '\t': *q++ = 't'; break;
          default:
            *q++ = 'u';
            *q++ = '0';
            *q++ = '0';
            *q++ = onaltilik[c >> 4];
            *q++ = onaltilik[c & 15];
        }
      }
      os_->Pop(static_cast<size_t>(bas + en_cok - q));
    }
    os_->Put('"');
  }
};

std::string json_metni(const std::string& ad) {
  rapidjson::StringBuffer tampon;
  rapidjson::Writer<rapidjson::StringBuffer> yazici(tampon);
  yazici.String(ad.data(), static_cast<rapidjson::SizeType>(ad.size()));
  return std::string(tampon.GetString(), tampon.GetSize());
}

// One result value read in column order, written later in name order.
struct Hucre {
  int tur;
  std::int64_t tamsayi;
  double gercek;
  const char* metin;
  size_t boyut;
};

}  // namespace

std::string sqlite_mesaji(sqlite3* db) {
  const char* m = sqlite3_errmsg(db);
  return utf8_onar(m != nullptr ? m : "out of memory");
}

SqlParametre parametreyi_esle(const DuzDeger& deger, std::string_view metin, size_t sira) {
  auto n = [sira] { return std::to_string(sira); };  // only refusals need the position as text
  SqlParametre p;
  switch (deger.tur) {
    case DuzDeger::Tur::Bos:
      return p;
    case DuzDeger::Tur::Mantiksal:
      p.tur = SqlParametre::Tur::Tamsayi;
      p.tamsayi = deger.mantiksal ? 1 : 0;
      return p;
    case DuzDeger::Tur::Isaretsiz: {
      // The parser keeps non-negative integers unsigned, so this is where values beyond int64 arrive.
      std::uint64_t u = deger.isaretsiz;
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        throw KomutHatasi("tamsayi-araligi: " + n() + ". parametre (" + std::to_string(u) +
                          ") 64 bit isaretli tamsayiya sigmiyor");
      if (u > static_cast<std::uint64_t>(kGuvenliTamsayi))
        throw KomutHatasi(guvenli_aralik_disi(n() + ". parametrenin", std::to_string(u)));
      p.tur = SqlParametre::Tur::Tamsayi;
      p.tamsayi = static_cast<std::int64_t>(u);
      return p;
    }
    case DuzDeger::Tur::Tamsayi: {
      std::int64_t i = deger.tamsayi;
      if (i > kGuvenliTamsayi || i < -kGuvenliTamsayi)
        throw KomutHatasi(guvenli_aralik_disi(n() + ". parametrenin", std::to_string(i)));
      p.tur = SqlParametre::Tur::Tamsayi;
      p.tamsayi = i;
      return p;
    }
    case DuzDeger::Tur::Gercek: {
      double d = deger.gercek;
      // The parser turns a literal such as 1e400 into infinity; storing it would leave a value that
      // can never be read back through the bridge.
      if (!std::isfinite(d))
        throw KomutHatasi("json-disi-sayi: " + n() + ". parametre (" + sayi_metni(d) + ") JSON'da gosterilemiyor");
      p.tur = SqlParametre::Tur::Gercek;
      p.gercek = d;
      return p;
    }
    case DuzDeger::Tur::Metin:
      p.tur = SqlParametre::Tur::Metin;
      p.metin = metin;
      return p;
    case DuzDeger::Tur::BuyukTamsayi: {
      // An integer written beyond the 64-bit range, kept as its text by the argument parser.
      std::string rakamlar = metin.size() > 64 ? std::string(metin.substr(0, 60)) + "..." : std::string(metin);
      throw KomutHatasi("tamsayi-araligi: " + n() + ". parametre (" + rakamlar + ") 64 bit isaretli tamsayiya sigmiyor");
    }
    case DuzDeger::Tur::Dizi:
      throw KomutHatasi("blob-desteklenmiyor: " + n() +
                        ". parametre bir dizi; semada hic BLOB sutunu yok, ikili veri bu katmandan gecmez");
    case DuzDeger::Tur::Nesne:
      break;
  }
  throw KomutHatasi("desteklenmeyen-parametre: " + n() + ". parametre bir nesne");
}

SqlParametre parametreyi_esle(const json& deger, size_t sira) {
  DuzDeger d;
  std::string_view metin;
  switch (deger.type()) {
    case json::value_t::null: break;
    case json::value_t::boolean:
      d.tur = DuzDeger::Tur::Mantiksal;
      d.mantiksal = deger.get<bool>();
      break;
    case json::value_t::number_unsigned:
      d.tur = DuzDeger::Tur::Isaretsiz;
      d.isaretsiz = deger.get<std::uint64_t>();
      break;
    case json::value_t::number_integer:
      d.tur = DuzDeger::Tur::Tamsayi;
      d.tamsayi = deger.get<std::int64_t>();
      break;
    case json::value_t::number_float:
      d.tur = DuzDeger::Tur::Gercek;
      d.gercek = deger.get<double>();
      break;
    case json::value_t::string:
      d.tur = DuzDeger::Tur::Metin;
      metin = deger.get_ref<const std::string&>();
      break;
    case json::value_t::binary: {
      const auto& b = deger.get_binary();
      bool buyuk = b.has_subtype() && b.subtype() == kBuyukTamsayi;
      d.tur = buyuk ? DuzDeger::Tur::BuyukTamsayi : DuzDeger::Tur::Dizi;
      metin = std::string_view(reinterpret_cast<const char*>(b.data()), b.size());
      break;
    }
    case json::value_t::array: d.tur = DuzDeger::Tur::Dizi; break;
    case json::value_t::object:
    case json::value_t::discarded: d.tur = DuzDeger::Tur::Nesne; break;
  }
  return parametreyi_esle(d, metin, sira);
}

void parametreleri_bagla(sqlite3* db, sqlite3_stmt* ifade, const SqlParametre* parametreler, size_t adet) {
  size_t beklenen = static_cast<size_t>(sqlite3_bind_parameter_count(ifade));
  if (beklenen != adet)
    throw KomutHatasi("parametre-sayisi: ifade " + std::to_string(beklenen) + " parametre bekliyor, " +
                      std::to_string(adet) + " verildi");
  for (size_t i = 0; i < adet; ++i) {
    const SqlParametre& p = parametreler[i];
    int yer = static_cast<int>(i + 1);
    int rc = SQLITE_OK;
    switch (p.tur) {
      case SqlParametre::Tur::Bos: rc = sqlite3_bind_null(ifade, yer); break;
      case SqlParametre::Tur::Tamsayi: rc = sqlite3_bind_int64(ifade, yer, p.tamsayi); break;
      case SqlParametre::Tur::Gercek: rc = sqlite3_bind_double(ifade, yer, p.gercek); break;
      case SqlParametre::Tur::Metin:
        rc = sqlite3_bind_text64(ifade, yer, p.metin.data(), p.metin.size(), SQLITE_STATIC, SQLITE_UTF8);
        break;
    }
    if (rc != SQLITE_OK) throw KomutHatasi(sqlite_mesaji(db));
  }
}

std::string satirlari_yaz(sqlite3* db, sqlite3_stmt* ifade) {
  const int sutun_sayisi = sqlite3_column_count(ifade);
  std::vector<std::string> adlar(sutun_sayisi);
  for (int i = 0; i < sutun_sayisi; ++i) {
    const char* ad = sqlite3_column_name(ifade, i);
    adlar[i] = utf8_onar(ad != nullptr ? ad : "");
  }
  // Members in ascending byte order of the name (std::string compares bytes as unsigned); of two
  // equal names only the later column is written.
  std::vector<int> sira(sutun_sayisi);
  std::iota(sira.begin(), sira.end(), 0);
  std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) { return adlar[a] < adlar[b]; });
  std::vector<int> yazilan;
  std::vector<std::string> anahtarlar(sutun_sayisi);
  for (size_t k = 0; k < sira.size(); ++k) {
    if (k + 1 < sira.size() && adlar[sira[k]] == adlar[sira[k + 1]]) continue;
    yazilan.push_back(sira[k]);
    anahtarlar[sira[k]] = json_metni(adlar[sira[k]]);
  }

  rapidjson::StringBuffer tampon;
  SatirYazici yazici(tampon);
  std::vector<Hucre> hucreler(sutun_sayisi);
  yazici.StartArray();
  for (;;) {
    int rc = sqlite3_step(ifade);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) throw KomutHatasi(sqlite_mesaji(db));

    // Every column is mapped (and may be refused) in column order, even one a later equal name hides.
    for (int i = 0; i < sutun_sayisi; ++i) {
      Hucre& h = hucreler[i];
      h.tur = sqlite3_column_type(ifade, i);
      switch (h.tur) {
        case SQLITE_INTEGER:
          h.tamsayi = sqlite3_column_int64(ifade, i);
          if (h.tamsayi > kGuvenliTamsayi || h.tamsayi < -kGuvenliTamsayi)
            throw KomutHatasi(guvenli_aralik_disi("'" + adlar[i] + "' sutunundaki", std::to_string(h.tamsayi)));
          break;
        case SQLITE_FLOAT:
          h.gercek = sqlite3_column_double(ifade, i);
          if (!std::isfinite(h.gercek))
            throw KomutHatasi("json-disi-sayi: '" + adlar[i] + "' sutunundaki " + sayi_metni(h.gercek) +
                              " JSON'da gosterilemiyor");
          break;
        case SQLITE_TEXT: {
          h.metin = reinterpret_cast<const char*>(sqlite3_column_text(ifade, i));
          int boyut = sqlite3_column_bytes(ifade, i);
          if (h.metin == nullptr) throw KomutHatasi(sqlite_mesaji(db));  // out of memory
          if (!gecerli_utf8(std::string_view(h.metin, static_cast<size_t>(boyut))))
            throw KomutHatasi("gecersiz-utf8: '" + adlar[i] + "' sutunu UTF-8 degil");
          h.boyut = static_cast<size_t>(boyut);
          break;
        }
        case SQLITE_BLOB:
          throw KomutHatasi("blob-desteklenmiyor: '" + adlar[i] +
                            "' sutunu BLOB tasiyor; semada BLOB yok, sessizce base64'e cevrilmez");
        default:
          break;
      }
    }

    yazici.StartObject();
    for (int i : yazilan) {
      yazici.HazirAnahtar(anahtarlar[i]);
      const Hucre& h = hucreler[i];
      switch (h.tur) {
        case SQLITE_INTEGER: yazici.Int64(h.tamsayi); break;
        case SQLITE_FLOAT: yazici.Gercek(h.gercek); break;
        case SQLITE_TEXT: yazici.Metin(h.metin, h.boyut); break;
        default: yazici.Null(); break;
      }
    }
    yazici.EndObject();
  }
  yazici.EndArray();
  return std::string(tampon.GetString(), tampon.GetSize());
}

}  // namespace tomril
