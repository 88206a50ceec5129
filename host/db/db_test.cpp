#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "calistir/kopru_stdio.h"
#include "calistir/uygulama.h"
#include "deneme/dosyalar.h"
#include "db/db_durumu.h"
#include "db/db_komutlari.h"
#include "db/degerler.h"
#include "yol/utf8.h"
#include "komutlar/dagitici.h"

namespace tomril {
namespace {

namespace fs = std::filesystem;
using deneme::GeciciDizin;
using deneme::oku;

const std::string kGuvenliDisi = "JavaScript'in guvenli tamsayi sinirinin disinda; sessizce yuvarlanmaz";

// The storage commands through the real dispatcher (argument checks included), with a real log file.
class DbTest : public ::testing::Test {
 protected:
  GeciciDizin dizin;
  Uygulama uygulama;
  DbDurumu* durum = nullptr;
  std::unique_ptr<Dagitici> dagitici;

  void SetUp() override {
    uygulama.gunluk = std::make_unique<Gunluk>(gunluk_yolu().string());
    durum = &uygulama.durum.yonet(std::make_shared<DbDurumu>());
    dagitici = std::make_unique<Dagitici>(uygulama, db_komutlari(), 2);
  }

  fs::path gunluk_yolu() const { return dizin.yol / "Tomril.log"; }
  std::string gunluk() const { return fs::exists(gunluk_yolu()) ? oku(gunluk_yolu()) : ""; }
  std::string yol(const std::string& ad) const { return (dizin.yol / ad).string(); }

  Sonuc cagir(const std::string& komut, const std::string& govde) {
    std::promise<Sonuc> vaat;
    auto gelecek = vaat.get_future();
    dagitici->cagir(komut, dagitici->coz(komut, govde), nullptr, [&vaat](Sonuc s) { vaat.set_value(std::move(s)); });
    return gelecek.get();
  }
  Sonuc cagir(const std::string& komut, const json& argumanlar) { return cagir(komut, argumanlar.dump()); }

  // The result as JSON text; a failure fails the test.
  template <class A>
  std::string tamam(const std::string& komut, const A& argumanlar) {
    Sonuc s = cagir(komut, argumanlar);
    EXPECT_TRUE(s.basarili) << komut << ": " << s.hata;
    return s.deger;
  }
  template <class A>
  std::string hata(const std::string& komut, const A& argumanlar) {
    Sonuc s = cagir(komut, argumanlar);
    EXPECT_FALSE(s.basarili) << komut << " basarili oldu: " << s.deger;
    return s.hata;
  }

  void ac(const std::string& ad, const std::string& dosya, json secenekler = nullptr) {
    json a = {{"ad", ad}, {"yol", yol(dosya)}};
    if (!secenekler.is_null()) a["secenekler"] = secenekler;
    tamam("db_ac", a);
  }
  std::string sorgu(const std::string& ad, const std::string& sql, json parametreler = json::array()) {
    return tamam("db_sorgula", json{{"ad", ad}, {"sql", sql}, {"parametreler", parametreler}});
  }
  std::string sorgu_hatasi(const std::string& ad, const std::string& sql, json parametreler = json::array()) {
    return hata("db_sorgula", json{{"ad", ad}, {"sql", sql}, {"parametreler", parametreler}});
  }
  std::string yurut(const std::string& ad, const std::string& sql, json parametreler = json::array()) {
    return tamam("db_calistir", json{{"ad", ad}, {"sql", sql}, {"parametreler", parametreler}});
  }
};

TEST_F(DbTest, ParametreEslemesi) {
  ac("kasa", "kasa.db");
  // One JSON parameter (as the UI would send it) against the value and storage class SQLite received.
  struct Durum {
    const char* parametre;
    const char* beklenen;  // result row, or the error text
  };
  const Durum durumlar[] = {
      {"null", R"([{"t":"null","v":null}])"},
      {"true", R"([{"t":"integer","v":1}])"},
      {"false", R"([{"t":"integer","v":0}])"},
      {"0", R"([{"t":"integer","v":0}])"},
      {"9007199254740991", R"([{"t":"integer","v":9007199254740991}])"},
      {"-9007199254740991", R"([{"t":"integer","v":-9007199254740991}])"},
      {"9007199254740992", "tamsayi-araligi: 1. parametrenin degeri 9007199254740992 "},
      {"-9007199254740992", "tamsayi-araligi: 1. parametrenin degeri -9007199254740992 "},
      {"9223372036854775807", "tamsayi-araligi: 1. parametrenin degeri 9223372036854775807 "},
      {"9223372036854775808",
       "tamsayi-araligi: 1. parametre (9223372036854775808) 64 bit isaretli tamsayiya sigmiyor"},
      {"18446744073709551615",
       "tamsayi-araligi: 1. parametre (18446744073709551615) 64 bit isaretli tamsayiya sigmiyor"},
      // Written without a fraction or exponent, these are integers beyond 64 bits, never reals.
      {"18446744073709551616",
       "tamsayi-araligi: 1. parametre (18446744073709551616) 64 bit isaretli tamsayiya sigmiyor"},
      {"18446744073709551617",
       "tamsayi-araligi: 1. parametre (18446744073709551617) 64 bit isaretli tamsayiya sigmiyor"},
      {"-9223372036854775809",
       "tamsayi-araligi: 1. parametre (-9223372036854775809) 64 bit isaretli tamsayiya sigmiyor"},
      {"-9223372036854775808", "tamsayi-araligi: 1. parametrenin degeri -9223372036854775808 "},
      {"1.5", R"([{"t":"real","v":1.5}])"},
      {"1e2", R"([{"t":"real","v":100}])"},
      {"1e19", R"([{"t":"real","v":1e+19}])"},
      {"0.1", R"([{"t":"real","v":0.1}])"},
      {"-2.5e-300", R"([{"t":"real","v":-2.5e-300}])"},
      {R"("Çığ ölçüsü")", R"([{"t":"text","v":"Çığ ölçüsü"}])"},
      {R"("")", R"([{"t":"text","v":""}])"},
      {"[1,2]", "blob-desteklenmiyor: 1. parametre bir dizi; semada hic BLOB sutunu yok, ikili veri bu katmandan gecmez"},
      {"[]", "blob-desteklenmiyor: 1. parametre bir dizi; semada hic BLOB sutunu yok, ikili veri bu katmandan gecmez"},
      {R"({"a":1})", "desteklenmeyen-parametre: 1. parametre bir nesne"},
  };
  // The bulk statement reads its rows flat from the body: every value must map exactly as a
  // query's parameter does, as the second element of a row after one that binds fine.
  yurut("kasa", "CREATE TABLE e(v, t)");
  for (const Durum& d : durumlar) {
    std::string beklenen = d.beklenen;
    if (beklenen.rfind("tamsayi-araligi: 1. parametrenin", 0) == 0) beklenen += kGuvenliDisi;
    std::string govde = std::string(R"({"ad":"kasa","sql":"SELECT ?1 AS v, typeof(?1) AS t","parametreler":[)") +
                        d.parametre + "]}";
    Sonuc s = cagir("db_sorgula", govde);
    EXPECT_EQ(s.basarili ? s.deger : s.hata, beklenen) << d.parametre;

    yurut("kasa", "DELETE FROM e");
    govde = std::string(R"({"ad":"kasa","sql":"INSERT INTO e SELECT ?2, typeof(?2) WHERE ?1","liste":[[1,)") +
            d.parametre + "]]}";
    s = cagir("db_calistir_coklu", govde);
    if (beklenen.rfind("[{", 0) == 0) {
      EXPECT_EQ(s.basarili ? s.deger : s.hata, "1") << d.parametre;
      EXPECT_EQ(sorgu("kasa", "SELECT v, t FROM e"), beklenen) << d.parametre;
    } else {
      EXPECT_EQ(s.hata, beklenen.replace(beklenen.find("1. parametre"), 1, "2")) << d.parametre;
    }
  }
  // The same in a list of the bulk statement, where the rows before it have run.
  yurut("kasa", "CREATE TABLE b(x)");
  EXPECT_EQ(hata("db_calistir_coklu", std::string(R"x({"ad":"kasa","sql":"INSERT INTO b VALUES (?)",)x") +
                                        R"("liste":[[1],[18446744073709551617]]})"),
            "tamsayi-araligi: 1. parametre (18446744073709551617) 64 bit isaretli tamsayiya sigmiyor");
  EXPECT_EQ(sorgu("kasa", "SELECT x FROM b"), R"([{"x":1}])");
  // Positions count from 1 and the first refused parameter ends the call.
  EXPECT_EQ(sorgu_hatasi("kasa", "SELECT ?, ?, ?", json::parse(R"([1, {"x":1}, [1]])")),
            "desteklenmeyen-parametre: 2. parametre bir nesne");
}

TEST_F(DbTest, SutunEslemesi) {
  ac("kasa", "kasa.db");
  struct Durum {
    const char* sql;
    std::string beklenen;
  };
  const Durum durumlar[] = {
      {"SELECT 9007199254740991 AS n", R"([{"n":9007199254740991}])"},
      {"SELECT -9007199254740991 AS n", R"([{"n":-9007199254740991}])"},
      {"SELECT 9007199254740992 AS n", "tamsayi-araligi: 'n' sutunundaki degeri 9007199254740992 " + kGuvenliDisi},
      {"SELECT -9223372036854775808 AS n",
       "tamsayi-araligi: 'n' sutunundaki degeri -9223372036854775808 " + kGuvenliDisi},
      {"SELECT 1e999 AS r", "json-disi-sayi: 'r' sutunundaki inf JSON'da gosterilemiyor"},
      {"SELECT -1e999 AS r", "json-disi-sayi: 'r' sutunundaki -inf JSON'da gosterilemiyor"},
      {"SELECT 0.1 AS r, 1e300 AS s, 5.0 AS t, -0.0 AS u, 2.5e-308 AS v", R"([{"r":0.1,"s":1e+300,"t":5,"u":-0,"v":2.5e-308}])"},
      {"SELECT NULL AS z", R"([{"z":null}])"},
      {"SELECT x'00ff' AS b", "blob-desteklenmiyor: 'b' sutunu BLOB tasiyor; semada BLOB yok, sessizce base64'e cevrilmez"},
      // Escaping: quote, backslash, line break, control characters and an embedded NUL.
      {"SELECT 'a\"b\\c' || char(10, 1, 0) || 'd' AS m", R"([{"m":"a\"b\\c\n\u0001\u0000d"}])"},
      {"SELECT 'ğüşıöç ĞÜŞİÖÇ 😀' AS m", R"([{"m":"ğüşıöç ĞÜŞİÖÇ 😀"}])"},
      // Members in ascending byte order of the name, not by position; the later of equal names wins.
      {"SELECT 1 AS b, 2 AS a", R"([{"a":2,"b":1}])"},
      {"SELECT 1 AS x, 2 AS x", R"([{"x":2}])"},
      {"SELECT 1 AS \"ç\", 2 AS z, 3 AS Z, 4 AS \"a b\"", R"([{"Z":3,"a b":4,"z":2,"ç":1}])"},
      // A value hidden by a later equal name is still mapped, and refused.
      {"SELECT x'00' AS a, 1 AS a", "blob-desteklenmiyor: 'a' sutunu BLOB tasiyor; semada BLOB yok, sessizce base64'e cevrilmez"},
      // A refused value in a later row returns no rows at all.
      {"SELECT 1 AS n UNION ALL SELECT 9007199254740992", "tamsayi-araligi: 'n' sutunundaki degeri 9007199254740992 " + kGuvenliDisi},
      {"SELECT 1 AS n WHERE 0", "[]"},
  };
  for (const Durum& d : durumlar) {
    Sonuc s = cagir("db_sorgula", json{{"ad", "kasa"}, {"sql", d.sql}});
    EXPECT_EQ(s.basarili ? s.deger : s.hata, d.beklenen) << d.sql;
  }
}

TEST_F(DbTest, GecersizUtf8SutunReddedilir) {
  ac("kasa", "kasa.db");
  struct Durum {
    const char* onaltilik;
    bool gecerli;
  };
  const Durum durumlar[] = {
      {"C3A7", true},        // ç
      {"F09F9880", true},    // U+1F600
      {"EFBFBF", true},      // U+FFFF
      {"F48FBFBF", true},    // U+10FFFF
      {"FF", false},         // never in UTF-8
      {"C0AF", false},       // overlong '/'
      {"E080AF", false},     // overlong, three bytes
      {"EDA080", false},     // UTF-16 surrogate
      {"F4908080", false},   // above U+10FFFF
      {"C3", false},         // cut short at the end
      {"E282", false},       // cut short at the end
      {"41C328", false},     // lead byte without continuation
      {"80", false},         // lone continuation byte
  };
  for (const Durum& d : durumlar) {
    std::string sql = std::string("SELECT CAST(x'") + d.onaltilik + "' AS TEXT) AS m";
    Sonuc s = cagir("db_sorgula", json{{"ad", "kasa"}, {"sql", sql}});
    if (d.gecerli)
      EXPECT_TRUE(s.basarili) << d.onaltilik << ": " << s.hata;
    else
      EXPECT_EQ(s.hata, "gecersiz-utf8: 'm' sutunu UTF-8 degil") << d.onaltilik;
  }
  // Long mostly-ASCII text (the eight-byte fast path) with one bad byte near the end.
  std::string sql = "SELECT CAST(x'" + std::string(200, '4') + "FF41' AS TEXT) AS m";
  EXPECT_EQ(sorgu_hatasi("kasa", sql), "gecersiz-utf8: 'm' sutunu UTF-8 degil");
}

TEST_F(DbTest, AcmaSecenekleri) {
  // Each case opens a fresh file under "t" and reads back what the connection got.
  struct Durum {
    const char* secenekler;  // the secenekler member as JSON text, or nullptr when absent
    const char* beklenen;    // journal mode, foreign keys, busy timeout; or the error text
  };
  const Durum durumlar[] = {
      {nullptr, "wal 1 5000"},
      {"null", "wal 1 5000"},
      {"{}", "wal 1 5000"},
      {R"({"journalKipi":"WAL"})", "wal 1 5000"},
      {R"({"journalKipi":"Delete"})", "delete 1 5000"},
      {R"({"journalKipi":null})", "delete 1 5000"},  // a new file's own mode
      {R"({"foreignKeys":false,"mesgulZamanAsimi":250})", "wal 0 250"},
      {R"({"mesgulZamanAsimi":0})", "wal 1 0"},
      {R"({"mesgulZamanAsimi":null})", "wal 1 5000"},
      {R"({"journalKipi":"memory"})", "gecersiz-journal-kipi: 'memory'; yalniz 'wal' ve 'delete' kabul edilir"},
      {R"({"journalKipi":"Memory"})", "gecersiz-journal-kipi: 'Memory'; yalniz 'wal' ve 'delete' kabul edilir"},
      {R"({"mesgulZamanAsimi":-1})", "gecersiz-mesgul-zaman-asimi: -1 negatif olamaz"},
      {R"({"salt":true})", "gecersiz-arguman: db_ac: 'secenekler' icinde bilinmeyen uye 'salt'"},
      {R"({"saltOkunur":false,"saltOkunur":false})",
       "gecersiz-arguman: db_ac: 'secenekler' icinde yinelenen uye 'saltOkunur'"},
      {R"({"foreignKeys":"evet"})", "gecersiz-arguman: db_ac: 'secenekler.foreignKeys' mantiksal deger olmali"},
      {R"({"mesgulZamanAsimi":1.5})", "gecersiz-arguman: db_ac: 'secenekler.mesgulZamanAsimi' tamsayi olmali"},
      {R"("wal")", "gecersiz-arguman: db_ac: 'secenekler' nesne olmali"},
  };
  int sira = 0;
  for (const Durum& d : durumlar) {
    std::string dosya = yol("t" + std::to_string(++sira) + ".db");
    std::string govde = R"({"ad":"t","yol":")" + dosya + "\"" +
                        (d.secenekler ? std::string(R"(,"secenekler":)") + d.secenekler : "") + "}";
    Sonuc s = cagir("db_ac", govde);
    if (!s.basarili) {
      EXPECT_EQ(s.hata, d.beklenen) << govde;
      // Nothing is registered; refusals before opening leave no file behind.
      EXPECT_EQ(hata("db_sorgula", json{{"ad", "t"}, {"sql", "SELECT 1"}}), "bilinmeyen-baglanti: 't' acik degil");
      if (std::string(d.beklenen).rfind("gecersiz-mesgul", 0) != 0) {
        EXPECT_FALSE(fs::exists(dosya)) << govde;
      }
      continue;
    }
    auto bir = [&](const char* pragma) {
      return json::parse(sorgu("t", pragma))[0].begin().value().dump();
    };
    std::string gercek = json::parse(bir("PRAGMA journal_mode")).get<std::string>() + " " +
                         bir("PRAGMA foreign_keys") + " " + bir("PRAGMA busy_timeout");
    EXPECT_EQ(gercek, d.beklenen) << govde;
    tamam("db_kapat", json{{"ad", "t"}});
  }
}

TEST_F(DbTest, YoldakiNulReddedilirKesikDosyaAcilmaz) {
  for (const char* komut : {"db_ac", "db_geri_yukle"}) {
    json a = {{"ad", "kasa"}, {komut == std::string("db_ac") ? "yol" : "kaynak", yol("kes") + std::string("\0.db", 4)}};
    EXPECT_EQ(hata(komut, a), "gecersiz-yol: '" + yol("kes") + "\\0.db' (yolda NUL karakteri var)") << komut;
  }
  EXPECT_FALSE(fs::exists(yol("kes")));
}

TEST_F(DbTest, SaltOkunurVeUriAdlari) {
  // Read-only: never creates the file, refuses writes, takes no URI names.
  EXPECT_EQ(hata("db_ac", json{{"ad", "c"}, {"yol", yol("yok.db")}, {"secenekler", {{"saltOkunur", true}}}}),
            "unable to open database file");
  EXPECT_FALSE(fs::exists(yol("yok.db")));

  ac("kasa", "cekirdek.db", {{"journalKipi", "delete"}});
  yurut("kasa", "CREATE TABLE t(a)");
  yurut("kasa", "INSERT INTO t VALUES ('ç')");
  // The default options ask for WAL even here; a read-only connection reads the file in its own mode.
  ac("c", "cekirdek.db", {{"saltOkunur", true}});
  EXPECT_EQ(sorgu("c", "SELECT a FROM t"), R"([{"a":"ç"}])");
  EXPECT_EQ(sorgu("c", "PRAGMA journal_mode"), R"([{"journal_mode":"delete"}])");
  EXPECT_EQ(hata("db_calistir", json{{"ad", "c"}, {"sql", "DELETE FROM t"}}), "attempt to write a readonly database");
  EXPECT_EQ(hata("db_ac", json{{"ad", "c2"}, {"yol", "file:" + yol("cekirdek.db")}, {"secenekler", {{"saltOkunur", true}}}}),
            "unable to open database file");

  // Read-write: URI names are honoured.
  ac("u", "x");  // any name registers; the file is created
  EXPECT_TRUE(fs::exists(yol("x")));
  tamam("db_ac", json{{"ad", "u"}, {"yol", "file:" + yol("uri.db") + "?cache=private"}});
  EXPECT_TRUE(fs::exists(yol("uri.db")));
}

TEST_F(DbTest, AyniAdlaYenidenAcmaIkinciDosyayiKullanir) {
  ac("kasa", "bir.db");
  yurut("kasa", "CREATE TABLE bir(a)");
  ac("kasa", "iki.db");
  EXPECT_EQ(sorgu("kasa", "SELECT name FROM sqlite_master"), "[]");
  // The replaced connection was closed: its transaction is rolled back, silently.
  ac("kasa", "bir.db");
  std::string t = json::parse(tamam("db_islem_basla", json{{"ad", "kasa"}})).get<std::string>();
  yurut(t, "INSERT INTO bir VALUES (1)");
  ac("kasa", "bir.db");
  EXPECT_EQ(sorgu("kasa", "SELECT count(*) AS n FROM bir"), R"([{"n":0}])");
  EXPECT_EQ(hata("db_sorgula", json{{"ad", t}, {"sql", "SELECT 1"}}),
            "gecersiz-tutamac: '" + t + "' acik bir isleme ait degil; islem bitmis ya da geri alinmis olabilir");
  EXPECT_EQ(gunluk(), "");
}

TEST_F(DbTest, IfadeVeDegisiklikSayisi) {
  ac("kasa", "kasa.db");
  struct Adim {
    const char* komut;
    const char* govde;  // without "ad"
    const char* beklenen;
  };
  const Adim adimlar[] = {
      {"db_calistir", R"~("sql":"CREATE TABLE t(a INTEGER PRIMARY KEY, b TEXT)")~", "0"},
      {"db_calistir_coklu", R"~("sql":"INSERT INTO t(b) VALUES (?)","liste":[["x"],["y"],["z"]])~", "3"},
      // Nothing changed: 0, never the count an earlier statement left behind.
      {"db_calistir", R"~("sql":"CREATE TABLE u(a)")~", "0"},
      {"db_calistir", R"~("sql":"UPDATE t SET b = 'q' WHERE a > ?","parametreler":[10])~", "0"},
      {"db_calistir", R"~("sql":"SELECT * FROM t")~", "0"},
      {"db_calistir", R"~("sql":"UPDATE t SET b = b || '!' WHERE a >= ?","parametreler":[2])~", "2"},
      {"db_calistir", R"~("sql":"DELETE FROM t WHERE a = 1 RETURNING a")~", "1"},
      {"db_calistir", R"~("sql":"PRAGMA user_version = 7")~", "0"},
      {"db_calistir", R"~("sql":"INSERT INTO u VALUES (1);  -- trailing comment")~", "1"},
      {"db_calistir", R"~("sql":"")~", "0"},
      {"db_sorgula", R"~("sql":" -- yalniz yorum ")~", "[]"},
      {"db_sorgula", R"~("sql":"SELECT a, b FROM t ORDER BY a")~", R"([{"a":2,"b":"y!"},{"a":3,"b":"z!"}])"},
      {"db_sorgula", R"~("sql":"INSERT INTO u VALUES (2) RETURNING a")~", R"([{"a":2}])"},
      // Empty list: 0 without preparing, so invalid SQL goes unnoticed; an absent list is empty.
      {"db_calistir_coklu", R"~("sql":"BU SQL DEGIL","liste":[])~", "0"},
      {"db_calistir_coklu", R"~("sql":"BU SQL DEGIL")~", "0"},
      {"db_calistir_coklu", R"~("sql":"INSERT INTO u VALUES (?)","liste":[[1],{"a":1}])~",
       "gecersiz-arguman: db_calistir_coklu: 'liste' icindeki 2. oge dizi olmali"},
      // The first failing list ends the call; the lists before it keep their effect.
      {"db_calistir_coklu", R"~("sql":"INSERT INTO t(a, b) VALUES (?, ?)","liste":[[10,"a"],[10,"b"],[11,"c"]])~",
       "UNIQUE constraint failed: t.a"},
      {"db_sorgula", R"~("sql":"SELECT a FROM t WHERE a >= 10")~", R"([{"a":10}])"},
      {"db_calistir", R"~("sql":"INSERT INTO yok VALUES (1)")~", "no such table: yok"},
      {"db_sorgula", R"~("sql":"SELEC 1")~", "near \"SELEC\": syntax error"},
      {"db_calistir", R"~("sql":"SELECT ?, ?","parametreler":[1])~", "parametre-sayisi: ifade 2 parametre bekliyor, 1 verildi"},
      {"db_sorgula", R"~("sql":"SELECT 1","parametreler":[1])~", "parametre-sayisi: ifade 0 parametre bekliyor, 1 verildi"},
      {"db_sorgula", R"~("sql":"","parametreler":[1])~", "parametre-sayisi: ifade 0 parametre bekliyor, 1 verildi"},
      // One statement per call: a second one is refused, not silently dropped or run.
      {"db_calistir", R"~("sql":"DELETE FROM u; DROP TABLE t")~",
       "coklu-ifade: SQL metni tek bir ifade olmali; ilk ifadeden sonraki metin calistirilmaz"},
      {"db_sorgula", R"~("sql":"SELECT 1\u0000; DROP TABLE t")~",
       "coklu-ifade: SQL metni tek bir ifade olmali; ilk ifadeden sonraki metin calistirilmaz"},
      {"db_sorgula", R"~("sql":"SELECT count(*) AS n FROM t")~", R"([{"n":3}])"},
      {"db_calistir", R"~("sql":"VACUUM INTO ?","parametreler":["@KOPYA@"])~", "0"},
      {"db_calistir", R"~("sql":"SELECT 1","parametreler":"x")~", "gecersiz-arguman: db_calistir: 'parametreler' dizi olmali"},
  };
  for (const Adim& a : adimlar) {
    std::string govde = std::string(R"({"ad":"kasa",)") + a.govde + "}";
    auto yer = govde.find("@KOPYA@");
    if (yer != std::string::npos) govde.replace(yer, 7, yol("kopya.db"));
    Sonuc s = cagir(a.komut, govde);
    EXPECT_EQ(s.basarili ? s.deger : s.hata, a.beklenen) << a.komut << " " << a.govde;
  }
  EXPECT_TRUE(fs::exists(yol("kopya.db")));
}

TEST_F(DbTest, AdCozumu) {
  ac("kasa", "kasa.db");
  const std::pair<const char*, const char*> durumlar[] = {
      {"yok", "bilinmeyen-baglanti: 'yok' acik degil"},
      {"islem", "bilinmeyen-baglanti: 'islem' acik degil"},
      {"islem:", "gecersiz-tutamac: 'islem:' acik bir isleme ait degil; islem bitmis ya da geri alinmis olabilir"},
      {"islem:kasa:0", "gecersiz-tutamac: 'islem:kasa:0' acik bir isleme ait degil; islem bitmis ya da geri alinmis olabilir"},
      {"Kasa", "bilinmeyen-baglanti: 'Kasa' acik degil"},
  };
  for (const auto& [ad, beklenen] : durumlar) {
    for (const char* komut : {"db_sorgula", "db_calistir", "db_calistir_coklu"})
      EXPECT_EQ(hata(komut, json{{"ad", ad}, {"sql", "SELECT 1"}, {"liste", json::array({json::array()})}}), beklenen)
          << komut << " " << ad;
    EXPECT_EQ(hata("db_geri_yukle", json{{"ad", ad}, {"kaynak", yol("kasa.db")}}), beklenen) << ad;
  }
  EXPECT_EQ(hata("db_kapat", json{{"ad", "yok"}}), "bilinmeyen-baglanti: 'yok' acik degil");
  EXPECT_EQ(hata("db_islem_bitir", json{{"tutamac", "kasa"}, {"isle", true}}),
            "gecersiz-tutamac: 'kasa' acik bir isleme ait degil; islem bitmis ya da geri alinmis olabilir");
  tamam("db_kapat", json{{"ad", "kasa"}});
  EXPECT_EQ(hata("db_sorgula", json{{"ad", "kasa"}, {"sql", "SELECT 1"}}), "bilinmeyen-baglanti: 'kasa' acik degil");
}

TEST_F(DbTest, IslemTutamaclariVeErisim) {
  ac("kasa", "kasa.db");
  ac("sohbet", "sohbet.db");
  yurut("kasa", "CREATE TABLE t(a)");

  EXPECT_EQ(tamam("db_islem_basla", json{{"ad", "kasa"}}), R"("islem:kasa:0")");
  // A failed begin still consumes its number; a handle is not a connection name here.
  EXPECT_EQ(hata("db_islem_basla", json{{"ad", "yok"}}), "bilinmeyen-baglanti: 'yok' acik degil");
  EXPECT_EQ(hata("db_islem_basla", json{{"ad", "islem:kasa:0"}}), "bilinmeyen-baglanti: 'islem:kasa:0' acik degil");
  EXPECT_EQ(tamam("db_islem_basla", json{{"ad", "sohbet"}}), R"("islem:sohbet:3")");

  const std::string disi =
      "islem-disi-erisim: 'kasa' baglantisinda acik bir islem var (islem:kasa:0); islem icindeki cagrilar tutamaci tasimali";
  EXPECT_EQ(hata("db_sorgula", json{{"ad", "kasa"}, {"sql", "SELECT 1"}}), disi);
  EXPECT_EQ(hata("db_calistir", json{{"ad", "kasa"}, {"sql", "SELECT 1"}}), disi);
  EXPECT_EQ(hata("db_calistir_coklu", json{{"ad", "kasa"}, {"sql", "SELECT 1"}, {"liste", json::array()}}), disi);
  EXPECT_EQ(hata("db_geri_yukle", json{{"ad", "kasa"}, {"kaynak", yol("sohbet.db")}}), disi);
  EXPECT_EQ(yurut("islem:kasa:0", "INSERT INTO t VALUES (?)", {1}), "1");
  EXPECT_EQ(tamam("db_calistir_coklu", json{{"ad", "islem:kasa:0"}, {"sql", "INSERT INTO t VALUES (?)"},
                                            {"liste", {{2}, {3}}}}),
            "2");
  EXPECT_EQ(sorgu("islem:kasa:0", "SELECT count(*) AS n FROM t"), R"([{"n":3}])");
  EXPECT_EQ(tamam("db_islem_bitir", json{{"tutamac", "islem:kasa:0"}, {"isle", true}}), "null");
  EXPECT_EQ(sorgu("kasa", "SELECT count(*) AS n FROM t"), R"([{"n":3}])");

  // An ended handle resolves to nothing, everywhere.
  const std::string bitmis =
      "gecersiz-tutamac: 'islem:kasa:0' acik bir isleme ait degil; islem bitmis ya da geri alinmis olabilir";
  EXPECT_EQ(hata("db_islem_bitir", json{{"tutamac", "islem:kasa:0"}, {"isle", true}}), bitmis);
  EXPECT_EQ(hata("db_calistir", json{{"ad", "islem:kasa:0"}, {"sql", "SELECT 1"}}), bitmis);

  // Rolling back discards the work.
  std::string t = json::parse(tamam("db_islem_basla", json{{"ad", "kasa"}})).get<std::string>();
  EXPECT_EQ(t, "islem:kasa:4");
  yurut(t, "DELETE FROM t");
  tamam("db_islem_bitir", json{{"tutamac", t}, {"isle", false}});
  EXPECT_EQ(sorgu("kasa", "SELECT count(*) AS n FROM t"), R"([{"n":3}])");
  EXPECT_EQ(gunluk(), "");
}

TEST_F(DbTest, BayatTutamacVeKapatmaGeriAlirVeGunlugeYazar) {
  ac("kasa", "kasa.db");
  yurut("kasa", "CREATE TABLE t(a)");

  // A page that reloaded mid-transaction begins again: the abandoned write is rolled back.
  tamam("db_islem_basla", json{{"ad", "kasa"}});
  yurut("islem:kasa:0", "INSERT INTO t VALUES (1)");
  EXPECT_EQ(tamam("db_islem_basla", json{{"ad", "kasa"}}), R"("islem:kasa:1")");
  EXPECT_EQ(sorgu("islem:kasa:1", "SELECT count(*) AS n FROM t"), R"([{"n":0}])");
  EXPECT_EQ(hata("db_sorgula", json{{"ad", "islem:kasa:0"}, {"sql", "SELECT 1"}}),
            "gecersiz-tutamac: 'islem:kasa:0' acik bir isleme ait degil; islem bitmis ya da geri alinmis olabilir");

  // Closing with a transaction open rolls it back too.
  yurut("islem:kasa:1", "INSERT INTO t VALUES (2)");
  tamam("db_kapat", json{{"ad", "kasa"}});
  EXPECT_EQ(hata("db_islem_bitir", json{{"tutamac", "islem:kasa:1"}, {"isle", true}}),
            "gecersiz-tutamac: 'islem:kasa:1' acik bir isleme ait degil; islem bitmis ya da geri alinmis olabilir");
  ac("kasa", "kasa.db");
  EXPECT_EQ(sorgu("kasa", "SELECT count(*) AS n FROM t"), R"([{"n":0}])");

  // A transaction the caller ended behind the registry's back cannot be rolled back; that is logged.
  tamam("db_islem_basla", json{{"ad", "kasa"}});
  yurut("islem:kasa:2", "COMMIT");
  tamam("db_islem_basla", json{{"ad", "kasa"}});
  tamam("db_islem_bitir", json{{"tutamac", "islem:kasa:3"}, {"isle", true}});

  std::string g = gunluk();
  const char* satirlar[] = {
      "[db] [warning] bayat-tutamac: 'kasa' baglantisinda (webview yeniden yuklenmis olabilir) 'islem:kasa:0' acik "
      "kalmis, geri aliniyor\n",
      "[db] [warning] kapat: 'kasa' baglantisinda 'islem:kasa:1' acik kalmis, geri aliniyor\n",
      "[db] [warning] bayat-tutamac: 'kasa' baglantisinda (webview yeniden yuklenmis olabilir) 'islem:kasa:2' acik "
      "kalmis, geri aliniyor\n",
      "[db] [warning] bayat-tutamac: 'kasa' baglantisinda (webview yeniden yuklenmis olabilir) geri alinamadi: "
      "cannot rollback - no transaction is active\n",
  };
  size_t yer = 0;
  for (const char* s : satirlar) {
    size_t bulunan = g.find(s, yer);
    EXPECT_NE(bulunan, std::string::npos) << s << "\n--- gunluk ---\n" << g;
    if (bulunan != std::string::npos) yer = bulunan;
  }
}

TEST_F(DbTest, BasarisizCommitGeriAlinirVeHatasiDoner) {
  ac("kasa", "kasa.db");
  yurut("kasa", "CREATE TABLE ana(id INTEGER PRIMARY KEY)");
  yurut("kasa", "CREATE TABLE cocuk(ana_id INTEGER REFERENCES ana(id) DEFERRABLE INITIALLY DEFERRED)");
  yurut("kasa", "INSERT INTO ana VALUES (1)");

  std::string t = json::parse(tamam("db_islem_basla", json{{"ad", "kasa"}})).get<std::string>();
  yurut(t, "INSERT INTO ana VALUES (2)");
  yurut(t, "INSERT INTO cocuk VALUES (99)");
  EXPECT_EQ(hata("db_islem_bitir", json{{"tutamac", t}, {"isle", true}}), "FOREIGN KEY constraint failed");
  // Unchanged, no transaction pending, and the name works again at once.
  EXPECT_EQ(sorgu("kasa", "SELECT (SELECT count(*) FROM ana) AS a, (SELECT count(*) FROM cocuk) AS c"),
            R"([{"a":1,"c":0}])");
  EXPECT_EQ(sorgu("kasa", "SELECT 1 AS x"), R"([{"x":1}])");
  tamam("db_ac", json{{"ad", "diger"}, {"yol", yol("kasa.db")}});
  EXPECT_EQ(yurut("diger", "INSERT INTO ana VALUES (3)"), "1");
}

TEST_F(DbTest, MesgulDosyadaBaslangicBasarisizOlurTutamacKalmaz) {
  ac("sohbet", "kasa.db");
  ac("kasa", "kasa.db", {{"mesgulZamanAsimi", 0}});
  yurut("kasa", "CREATE TABLE t(a)");
  std::string t = json::parse(tamam("db_islem_basla", json{{"ad", "sohbet"}})).get<std::string>();
  EXPECT_EQ(hata("db_islem_basla", json{{"ad", "kasa"}}), "database is locked");
  EXPECT_EQ(sorgu("kasa", "SELECT count(*) AS n FROM t"), R"([{"n":0}])");  // no handle was recorded
  // Restore into a file another connection is writing cannot finish.
  tamam("db_calistir", json{{"ad", "kasa"}, {"sql", "VACUUM INTO ?"}, {"parametreler", {yol("yedek.db")}}});
  EXPECT_EQ(hata("db_geri_yukle", json{{"ad", "kasa"}, {"kaynak", yol("yedek.db")}}),
            "kasa-mesgul: geri yukleme tamamlanamadi (Busy); kasa baska bir surecte yaziliyor olabilir, yeniden deneyin");
  tamam("db_islem_bitir", json{{"tutamac", t}, {"isle", false}});
  EXPECT_EQ(tamam("db_islem_basla", json{{"ad", "kasa"}}), R"("islem:kasa:2")");
}

TEST_F(DbTest, GeriYukleme) {
  ac("kasa", "kasa.db");
  ac("sohbet", "kasa.db");
  yurut("kasa", "CREATE TABLE t(a)");
  yurut("kasa", "INSERT INTO t VALUES ('eski')");

  // The backup: another file with other content.
  ac("y", "yedek.db", {{"journalKipi", "delete"}});
  yurut("y", "CREATE TABLE t(a)");
  yurut("y", "INSERT INTO t VALUES ('yedek'), ('ikinci')");
  yurut("y", "CREATE TABLE yalniz_yedekte(b)");
  tamam("db_kapat", json{{"ad", "y"}});

  // Unusable sources fail before anything in the target changes.
  std::ofstream(yol("metin.db")) << "bu bir veritabani degil, yalnizca metin; yeterince uzun bir metin.............";
  EXPECT_EQ(hata("db_geri_yukle", json{{"ad", "kasa"}, {"kaynak", yol("metin.db")}}), "file is not a database");
  EXPECT_EQ(hata("db_geri_yukle", json{{"ad", "kasa"}, {"kaynak", yol("yok.db")}}), "unable to open database file");
  EXPECT_FALSE(fs::exists(yol("yok.db")));
  EXPECT_EQ(sorgu("sohbet", "SELECT a FROM t"), R"([{"a":"eski"}])");

  tamam("db_geri_yukle", json{{"ad", "kasa"}, {"kaynak", yol("yedek.db")}});
  EXPECT_EQ(sorgu("kasa", "SELECT a FROM t ORDER BY a"), R"([{"a":"ikinci"},{"a":"yedek"}])");
  // The other connection to the same file sees the restored content on its next read.
  EXPECT_EQ(sorgu("sohbet", "SELECT count(*) AS n FROM yalniz_yedekte"), R"([{"n":0}])");
  EXPECT_EQ(json::parse(sorgu("kasa", "PRAGMA journal_mode"))[0]["journal_mode"], "wal");

  // Inside a transaction, through its handle: SQLite refuses to overwrite a database in use.
  std::string t = json::parse(tamam("db_islem_basla", json{{"ad", "kasa"}})).get<std::string>();
  EXPECT_FALSE(hata("db_geri_yukle", json{{"ad", t}, {"kaynak", yol("yedek.db")}}).empty());
  tamam("db_islem_bitir", json{{"tutamac", t}, {"isle", false}});
}

TEST_F(DbTest, FarkliSayfaBoyutuWalKasayaYuklenemez) {
  ac("kasa", "kasa.db");
  yurut("kasa", "CREATE TABLE t(a)");
  ac("y", "yedek.db", {{"journalKipi", "delete"}});
  yurut("y", "PRAGMA page_size = 8192");
  yurut("y", "CREATE TABLE t(a)");
  yurut("y", "VACUUM");
  tamam("db_kapat", json{{"ad", "y"}});
  EXPECT_EQ(hata("db_geri_yukle", json{{"ad", "kasa"}, {"kaynak", yol("yedek.db")}}),
            "sayfa-boyutu-uyusmaz: yedegin sayfa boyutu 8192, kasaninki 4096 (attempt to write a readonly database)");
  EXPECT_EQ(sorgu("kasa", "SELECT count(*) AS n FROM t"), R"([{"n":0}])");
}

TEST_F(DbTest, ZehirlenmisKilitKopruyuKapatir) {
  ac("kasa", "kasa.db");
  // Expected refusals do not poison the lock.
  EXPECT_THROW(durum->kilitli([](auto&) -> int { throw KomutHatasi("x: y"); }), KomutHatasi);
  EXPECT_EQ(sorgu("kasa", "SELECT 1 AS a"), R"([{"a":1}])");
  // An unexpected failure while the map was held does, for good.
  EXPECT_THROW(durum->kilitli([](auto&) -> int { throw std::logic_error("beklenmedik"); }), std::logic_error);
  const std::string zehir = "kilit-zehirlendi: baglanti haritasi kullanilamaz durumda";
  EXPECT_EQ(hata("db_sorgula", json{{"ad", "kasa"}, {"sql", "SELECT 1"}}), zehir);
  EXPECT_EQ(hata("db_ac", json{{"ad", "b"}, {"yol", yol("b.db")}}), zehir);
  EXPECT_EQ(hata("db_islem_basla", json{{"ad", "kasa"}}), zehir);
  EXPECT_EQ(hata("db_kapat", json{{"ad", "kasa"}}), zehir);
}

TEST_F(DbTest, MetinlerKacisliYazilirVeAynenGeriOkunur) {
  ac("kasa", "kasa.db");
  // Escapes past the first eight bytes (the word-at-a-time path) and a DEL, which JSON leaves alone.
  EXPECT_EQ(sorgu("kasa", "SELECT 'ğğğğğğğğ\"ş\\' || char(8, 12, 13, 9, 31, 127) || 'sonrakiuzunmetin' AS m"),
            std::string(R"([{"m":"ğğğğğğğğ\"ş\\\b\f\r\t\u001f)") + "\x7f" + R"(sonrakiuzunmetin"}])");

  // Random texts over the characters that matter come back unchanged through a JSON parser.
  const std::vector<std::string> parcalar = {"a", "Z", " ", "\"", "\\", "/", "\x7f", "ç", "ğ", "İ", "€", "😀",
                                             std::string(1, '\0'), "\x01", "\n", "\r", "\t", "\x1f", "abcdefgh"};
  unsigned tohum = 7;
  auto rastgele = [&] { return (tohum = tohum * 1103515245u + 12345u) >> 16; };
  for (int tur = 0; tur < 400; ++tur) {
    std::string metin;
    for (unsigned k = rastgele() % 40; k > 0; --k) metin += parcalar[rastgele() % parcalar.size()];
    json satirlar = json::parse(sorgu("kasa", "SELECT ? AS m", {metin}));
    ASSERT_EQ(satirlar[0]["m"].get<std::string>(), metin) << json(metin).dump();
  }
  // A long text is escaped in slices; the slice edges must not lose or split anything.
  std::string uzun;
  for (int k = 0; k < 5000; ++k) uzun += parcalar[k % parcalar.size()];
  EXPECT_EQ(json::parse(sorgu("kasa", "SELECT ? AS m", {uzun}))[0]["m"].get<std::string>(), uzun);
}

TEST_F(DbTest, TopluIfadeSatirListesiniGovdedenOkur) {
  ac("kasa", "kasa.db");
  yurut("kasa", "CREATE TABLE r(a INTEGER, b TEXT)");
  struct Durum {
    const char* liste;     // the members after "ad" and "sql"
    const char* beklenen;  // result or error text
    const char* satirlar;  // the table afterwards
  };
  const char* kSql = R"~("sql":"INSERT INTO r VALUES (?, ?)")~";
  const Durum durumlar[] = {
      {R"("liste":[[1,"a"],[2,"b"]])", "2", R"([{"a":1,"b":"a"},{"a":2,"b":"b"}])"},
      // A row's length is checked as it runs: the rows before it keep their effect.
      {R"("liste":[[1,"a"],[2]])", "parametre-sayisi: ifade 2 parametre bekliyor, 1 verildi", R"([{"a":1,"b":"a"}])"},
      {R"("liste":[[1,"a"],[2,"b","c"]])", "parametre-sayisi: ifade 2 parametre bekliyor, 3 verildi",
       R"([{"a":1,"b":"a"}])"},
      {R"("liste":[[]])", "parametre-sayisi: ifade 2 parametre bekliyor, 0 verildi", "[]"},
      // Nested values are refused by position, however deep, and whatever follows them.
      {R"("liste":[[1,"a"],[2,[3,[4]]],[5,"e"]])",
       "blob-desteklenmiyor: 2. parametre bir dizi; semada hic BLOB sutunu yok, ikili veri bu katmandan gecmez",
       R"([{"a":1,"b":"a"}])"},
      {R"("liste":[[{"x":[1,{"y":2}],"x":3},"a"]])", "desteklenmeyen-parametre: 1. parametre bir nesne", "[]"},
      // An element that is not an array refuses the whole list before any row runs.
      {R"("liste":[[1,"a"],[2,"b"],5,[4,"d"]])", "gecersiz-arguman: db_calistir_coklu: 'liste' icindeki 3. oge dizi olmali",
       "[]"},
      {R"("liste":[[1,"a"],{"0":2}])", "gecersiz-arguman: db_calistir_coklu: 'liste' icindeki 2. oge dizi olmali", "[]"},
      {R"("liste":"x")", "gecersiz-arguman: db_calistir_coklu: 'liste' dizi olmali", "[]"},
      {R"("liste":{})", "gecersiz-arguman: db_calistir_coklu: 'liste' dizi olmali", "[]"},
      {R"("liste":null)", "0", "[]"},
      // Of two equal names the later one holds, whichever form each took.
      {R"("liste":[[1,"a"]],"liste":[[2,"b"],[3,"c"]])", "2", R"([{"a":2,"b":"b"},{"a":3,"b":"c"}])"},
      {R"("liste":[[1,"a"]],"liste":null)", "0", "[]"},
      {R"("liste":5,"liste":[[4,"d"]])", "1", R"([{"a":4,"b":"d"}])"},
      {R"("liste":[[1,"a"]],"liste":7)", "gecersiz-arguman: db_calistir_coklu: 'liste' dizi olmali", "[]"},
      // Escapes are decoded (a surrogate pair included); integers stay exact to the safe limit.
      {R"("liste":[[9007199254740991,"\u00c7\ud83d\ude00\n\"\\"],[-9007199254740991,"\u0000x"]])", "2",
       R"([{"a":-9007199254740991,"b":"\u0000x"},{"a":9007199254740991,"b":"Ç😀\n\"\\"}])"},
      {R"("liste":[[1,"a"],[100000000000000000000000,"b"]])",
       "tamsayi-araligi: 1. parametre (100000000000000000000000) 64 bit isaretli tamsayiya sigmiyor",
       R"([{"a":1,"b":"a"}])"},
  };
  for (const Durum& d : durumlar) {
    yurut("kasa", "DELETE FROM r");
    Sonuc s = cagir("db_calistir_coklu", std::string(R"({"ad":"kasa",)") + kSql + "," + d.liste + "}");
    EXPECT_EQ(s.basarili ? s.deger : s.hata, d.beklenen) << d.liste;
    EXPECT_EQ(sorgu("kasa", "SELECT a, b FROM r ORDER BY a"), d.satirlar) << d.liste;
  }
}

TEST_F(DbTest, BozukTopluGovdeHicbirSatiriCalistirmaz) {
  ac("kasa", "kasa.db");
  yurut("kasa", "CREATE TABLE r(a)");
  const std::string bas = R"~({"ad":"kasa","sql":"INSERT INTO r VALUES (?)","liste":[[1],[2],)~";
  const std::string bozuklar[] = {
      bas + "[3]",                         // cut short
      bas + "[3]]}x",                      // something after the value
      bas + "[3,]]}",                      // a trailing comma
      bas + "[\"\xff\"]]}",                // a text that is not UTF-8
      bas + R"(["\udc00"]]})",             // a lone surrogate
      bas + "[1e400]]}",                   // a real beyond a double
      bas + "[01]]}",                      // a leading zero
      bas + std::string("[\"a\0b\"]]}", 9),  // a raw NUL byte
      bas + std::string(63, '[') + std::string(63, ']') + "]}",  // nested beyond the limit (65 levels)
  };
  for (const std::string& govde : bozuklar) EXPECT_THROW(dagitici->coz("db_calistir_coklu", govde), GecersizJson) << govde;

  // Through a transport: the call is answered as malformed JSON and no row has run.
  std::promise<std::string> yanit;
  kopru_satiri(*dagitici, "7 db_calistir_coklu " + bozuklar[0], [&](const std::string& y) { yanit.set_value(y); });
  EXPECT_EQ(yanit.get_future().get().rfind(R"(7 {"hata":"gecersiz-json: )", 0), 0u);
  EXPECT_EQ(sorgu("kasa", "SELECT count(*) AS n FROM r"), R"([{"n":0}])");

  // The deepest list allowed (64 levels, the object included) is read.
  std::string derin = bas + std::string(62, '[') + std::string(62, ']') + "]}";
  EXPECT_EQ(hata("db_calistir_coklu", derin),
            "blob-desteklenmiyor: 1. parametre bir dizi; semada hic BLOB sutunu yok, ikili veri bu katmandan gecmez");
}

TEST_F(DbTest, TopluEklemeOrtasindaHataIslemleGeriAlinirTabloDegismez) {
  ac("kasa", "kasa.db");
  yurut("kasa", "CREATE TABLE r(a INTEGER PRIMARY KEY, b TEXT NOT NULL)");
  yurut("kasa", "INSERT INTO r VALUES (0, 'ilk')");
  // 50,000 rows, the 30,000th breaking the NOT NULL constraint.
  std::string liste = "[";
  for (int i = 1; i <= 50'000; ++i) {
    if (i > 1) liste += ',';
    liste += "[" + std::to_string(i) + (i == 30'000 ? ",null]" : ",\"Çok beğendim " + std::to_string(i) + "\"]");
  }
  liste += "]";
  const std::string sql = R"~("sql":"INSERT INTO r VALUES (?, ?)")~";

  std::string t = json::parse(tamam("db_islem_basla", json{{"ad", "kasa"}})).get<std::string>();
  EXPECT_EQ(hata("db_calistir_coklu", R"({"ad":")" + t + "\"," + sql + ",\"liste\":" + liste + "}"),
            "NOT NULL constraint failed: r.b");
  EXPECT_EQ(sorgu(t, "SELECT count(*) AS n FROM r"), R"([{"n":30000}])");
  tamam("db_islem_bitir", json{{"tutamac", t}, {"isle", false}});
  EXPECT_EQ(sorgu("kasa", "SELECT a, b FROM r"), R"([{"a":0,"b":"ilk"}])");

  // Without the broken row the same list goes in whole.
  liste.replace(liste.find(",null]"), 6, ",\"x\"]");
  t = json::parse(tamam("db_islem_basla", json{{"ad", "kasa"}})).get<std::string>();
  EXPECT_EQ(tamam("db_calistir_coklu", R"({"ad":")" + t + "\"," + sql + ",\"liste\":" + liste + "}"), "50000");
  tamam("db_islem_bitir", json{{"tutamac", t}, {"isle", true}});
  EXPECT_EQ(sorgu("kasa", "SELECT count(*) AS n, sum(a) AS s, (SELECT b FROM r WHERE a = 30000) AS b FROM r WHERE a > 0"),
            R"([{"b":"x","n":50000,"s":1250025000}])");
}

TEST(DbDegerler, Utf8Onarimi) {
  EXPECT_EQ(utf8_onar("çay"), "çay");
  EXPECT_EQ(utf8_onar(std::string("a\xFF" "b\xC3", 4)), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
  EXPECT_TRUE(gecerli_utf8(""));
  EXPECT_TRUE(gecerli_utf8(std::string_view("\0", 1)));
}

}  // namespace
}  // namespace tomril
