#include "db/db_komutlari.h"

#include <cctype>
#include <climits>
#include <memory>

#include "calistir/uygulama.h"
#include "db/degerler.h"
#include "db/katlama_islevi.h"
#include "yol/utf8.h"

namespace tomril {
namespace {

using Harita = std::unordered_map<std::string, Baglanti>;

struct IfadeBitirici {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Ifade = std::unique_ptr<sqlite3_stmt, IfadeBitirici>;

constexpr int kVarsayilanMesgul = 5000;

[[noreturn]] void sqlite_hatasi(sqlite3* db) { throw KomutHatasi(sqlite_mesaji(db)); }

std::string bilinmeyen_baglanti(const std::string& ad) { return "bilinmeyen-baglanti: '" + ad + "' acik degil"; }

std::string gecersiz_tutamac(const std::string& ad) {
  return "gecersiz-tutamac: '" + ad +
         "' acik bir isleme ait degil; islem bitmis ya da geri alinmis olabilir";
}

// Prepares the one statement of `sql`. Text after it may only be blanks, comments or semicolons:
// a second statement is refused rather than silently dropped. An SQL text without any statement
// gives a null statement, which runs as one that returns no rows and changes nothing.
Ifade hazirla(sqlite3* db, const std::string& sql, unsigned bayraklar = 0) {
  Ifade ilk;
  const char* p = sql.data();
  const char* son = p + sql.size();
  for (;;) {
    while (p < son && std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (p >= son) break;
    sqlite3_stmt* ham = nullptr;
    const char* kuyruk = nullptr;
    // The length counts the terminating NUL of the std::string, which spares SQLite a copy.
    if (sqlite3_prepare_v3(db, p, static_cast<int>(son - p) + 1, bayraklar, &ham, &kuyruk) != SQLITE_OK)
      sqlite_hatasi(db);
    Ifade ifade(ham);
    // SQLite stops at a NUL byte; whatever follows it would never run.
    bool ilerlemedi = kuyruk == nullptr || kuyruk <= p;
    if ((ifade && ilk) || (ilerlemedi && !ifade))
      throw KomutHatasi("coklu-ifade: SQL metni tek bir ifade olmali; ilk ifadeden sonraki metin calistirilmaz");
    if (ifade) ilk = std::move(ifade);
    if (ilerlemedi) break;
    p = kuyruk;
  }
  return ilk;
}

void calistir_ham(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) sqlite_hatasi(db);
}

// `acik_islemi_geri_al`: never fails the calling command; what goes wrong is only logged.
void acik_islemi_geri_al(Baglanti& b, const std::string& neden, const Uyarici& uyar) {
  if (!b.islem) return;
  std::string tutamac = std::move(*b.islem);
  b.islem.reset();
  uyar(neden + " '" + tutamac + "' acik kalmis, geri aliniyor");
  if (sqlite3_exec(b.db.get(), "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
    uyar(neden + " geri alinamadi: " + sqlite_mesaji(b.db.get()));
}

std::vector<SqlParametre> parametreleri_esle(const json& parametreler) {
  std::vector<SqlParametre> sonuc;
  if (parametreler.is_null()) return sonuc;
  sonuc.reserve(parametreler.size());
  size_t sira = 0;
  for (const json& p : parametreler) sonuc.push_back(parametreyi_esle(p, ++sira));
  return sonuc;
}

// `ifadeyi_kostur`: one mapped parameter list on a prepared statement; the rows it changed.
std::int64_t ifadeyi_kostur(sqlite3* db, sqlite3_stmt* ifade, const std::vector<SqlParametre>& parametreler) {
  std::int64_t once = sqlite3_total_changes64(db);
  if (ifade == nullptr) {
    if (!parametreler.empty())
      throw KomutHatasi("parametre-sayisi: ifade 0 parametre bekliyor, " + std::to_string(parametreler.size()) +
                        " verildi");
    return 0;
  }
  parametreleri_bagla(db, ifade, parametreler.data(), parametreler.size());
  int rc;
  while ((rc = sqlite3_step(ifade)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    std::string mesaj = sqlite_mesaji(db);
    sqlite3_reset(ifade);
    throw KomutHatasi(mesaj);
  }
  sqlite3_reset(ifade);
  // A statement that changed nothing must not report the count an earlier statement left behind.
  return sqlite3_total_changes64(db) == once ? 0 : sqlite3_changes64(db);
}

int sayfa_boyutu(sqlite3* db) {
  Ifade ifade = hazirla(db, "PRAGMA page_size");
  int rc = sqlite3_step(ifade.get());
  if (rc != SQLITE_ROW) sqlite_hatasi(db);
  return sqlite3_column_int(ifade.get(), 0);
}

SqliteBaglantisi dosyayi_ac(const std::string& yol, bool salt_okunur) {
  // SQLite takes the name as a C string: a NUL would silently open the file named by what precedes it.
  if (yol.find('\0') != std::string::npos)
    throw KomutHatasi("gecersiz-yol: '" + nul_goster(yol) + "' (yolda NUL karakteri var)");
  // The map lock serialises every use of a connection, so SQLite's own mutex is left out.
  int bayraklar = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
  bayraklar |= salt_okunur ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI);
  // This SQLite is built to read URI names everywhere, whatever the flags say; a read-only open takes
  // the path literally, so a name beginning "file:" is made plainly relative (the same file).
  std::string dosya = salt_okunur && yol.rfind("file:", 0) == 0 ? "./" + yol : yol;
  sqlite3* ham = nullptr;
  int rc = sqlite3_open_v2(dosya.c_str(), &ham, bayraklar, nullptr);
  SqliteBaglantisi db(ham);
  if (rc != SQLITE_OK) {
    if (!db) throw KomutHatasi(sqlite3_errstr(rc));
    sqlite_hatasi(db.get());
  }
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kVarsayilanMesgul);
  if (katlama_islevini_kaydet(db.get()) != SQLITE_OK) sqlite_hatasi(db.get());
  return db;
}

const json* uye(const json& nesne, const char* ad) {
  if (!nesne.is_object()) return nullptr;
  auto it = nesne.find(ad);
  return it == nesne.end() ? nullptr : &*it;
}

}  // namespace

sqlite3* baglantiyi_coz(Harita& harita, const std::string& ad) {
  auto it = harita.find(ad);
  if (it != harita.end()) {
    if (it->second.islem)
      throw KomutHatasi("islem-disi-erisim: '" + ad + "' baglantisinda acik bir islem var (" + *it->second.islem +
                        "); islem icindeki cagrilar tutamaci tasimali");
    return it->second.db.get();
  }
  for (auto& [_, b] : harita)
    if (b.islem && *b.islem == ad) return b.db.get();
  if (ad.size() > 5 && ad.rfind("islem:", 0) == 0) throw KomutHatasi(gecersiz_tutamac(ad));
  throw KomutHatasi(bilinmeyen_baglanti(ad));
}

void db_ac(DbDurumu& durum, const std::string& ad, const std::string& yol, const json& secenekler) {
  const json* salt = uye(secenekler, "saltOkunur");
  const json* kip = uye(secenekler, "journalKipi");
  const json* yabanci = uye(secenekler, "foreignKeys");
  const json* mesgul = uye(secenekler, "mesgulZamanAsimi");

  // 1. The journal mode: absent means WAL, null leaves the file's mode alone.
  std::string journal = "wal";
  if (kip != nullptr) {
    if (kip->is_null()) {
      journal.clear();
    } else {
      const std::string& verilen = kip->get_ref<const std::string&>();
      journal = verilen;
      for (char& c : journal) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (journal != "wal" && journal != "delete")
        throw KomutHatasi("gecersiz-journal-kipi: '" + verilen + "'; yalniz 'wal' ve 'delete' kabul edilir");
    }
  }

  // 2. to 5. Any failure closes the new connection (it is owned here until registered).
  const bool salt_okunur = salt != nullptr && salt->is_boolean() && salt->get<bool>();
  SqliteBaglantisi db = dosyayi_ac(yol, salt_okunur);
  if (!journal.empty()) {
    Ifade ifade = hazirla(db.get(), "PRAGMA journal_mode = " + journal);
    int rc;
    while ((rc = sqlite3_step(ifade.get())) == SQLITE_ROW) {
    }
    // A read-only connection cannot switch a file's mode (SQLite refuses to turn a rollback-journal
    // file into WAL without writing its header); it reads the file in the mode the file has, so the
    // refusal is not an error there. The resulting mode is not compared in any case.
    bool salt_okunur_ret = salt_okunur && (rc & 0xff) == SQLITE_READONLY;
    if (rc != SQLITE_DONE && !salt_okunur_ret) sqlite_hatasi(db.get());
  }
  bool yabanci_anahtar = yabanci == nullptr || !yabanci->is_boolean() || yabanci->get<bool>();
  calistir_ham(db.get(), yabanci_anahtar ? "PRAGMA foreign_keys = ON" : "PRAGMA foreign_keys = OFF");
  if (mesgul != nullptr && !mesgul->is_null()) {
    if (mesgul->is_number_unsigned()) {
      std::uint64_t ms = mesgul->get<std::uint64_t>();
      sqlite3_busy_timeout(db.get(), ms > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(ms));
    } else {
      std::int64_t ms = mesgul->get<std::int64_t>();
      if (ms < 0) throw KomutHatasi("gecersiz-mesgul-zaman-asimi: " + std::to_string(ms) + " negatif olamaz");
      sqlite3_busy_timeout(db.get(), ms > INT_MAX ? INT_MAX : static_cast<int>(ms));
    }
  }

  // 6. Only now the lock: opening a file never holds up the other connections. The connection this
  // replaces is closed with its old entry, which rolls back anything still open on it.
  Baglanti yeni{std::nullopt, std::move(db)};
  durum.kilitli([&](Harita& harita) { harita.insert_or_assign(ad, std::move(yeni)); });
}

void db_kapat(DbDurumu& durum, const std::string& ad, const Uyarici& uyar) {
  durum.kilitli([&](Harita& harita) {
    auto dugum = harita.extract(ad);
    if (dugum.empty()) throw KomutHatasi(bilinmeyen_baglanti(ad));
    acik_islemi_geri_al(dugum.mapped(), "kapat: '" + ad + "' baglantisinda", uyar);
    dugum.mapped().db.reset();
  });
}

std::string db_sorgula(DbDurumu& durum, const std::string& ad, const std::string& sql, const json& parametreler) {
  return durum.kilitli([&](Harita& harita) -> std::string {
    sqlite3* db = baglantiyi_coz(harita, ad);
    Ifade ifade = hazirla(db, sql);
    std::vector<SqlParametre> eslenen = parametreleri_esle(parametreler);
    if (!ifade) {
      if (!eslenen.empty())
        throw KomutHatasi("parametre-sayisi: ifade 0 parametre bekliyor, " + std::to_string(eslenen.size()) +
                          " verildi");
      return "[]";
    }
    parametreleri_bagla(db, ifade.get(), eslenen.data(), eslenen.size());
    return satirlari_yaz(db, ifade.get());
  });
}

std::int64_t db_calistir(DbDurumu& durum, const std::string& ad, const std::string& sql, const json& parametreler) {
  return durum.kilitli([&](Harita& harita) {
    sqlite3* db = baglantiyi_coz(harita, ad);
    Ifade ifade = hazirla(db, sql);
    return ifadeyi_kostur(db, ifade.get(), parametreleri_esle(parametreler));
  });
}

std::int64_t db_calistir_coklu(DbDurumu& durum, const std::string& ad, const std::string& sql,
                               const SatirListesi* liste) {
  if (liste != nullptr && liste->dizi_olmayan != 0)
    throw KomutHatasi("gecersiz-arguman: db_calistir_coklu: 'liste' icindeki " + std::to_string(liste->dizi_olmayan) +
                      ". oge dizi olmali");
  return durum.kilitli([&](Harita& harita) -> std::int64_t {
    sqlite3* db = baglantiyi_coz(harita, ad);
    if (liste == nullptr || liste->satir_sayisi() == 0) return 0;
    Ifade ifade = hazirla(db, sql, SQLITE_PREPARE_PERSISTENT);
    std::vector<SqlParametre> tampon;
    std::int64_t toplam = 0;
    for (size_t i = 0; i < liste->satir_sayisi(); ++i) {
      // A row's parameters are all mapped before it runs: the first refused one ends the call here,
      // the rows before it keeping their effect.
      tampon.clear();
      size_t sira = 0;
      for (const DuzDeger& d : liste->satir(i)) tampon.push_back(parametreyi_esle(d, liste->metin(d), ++sira));
      toplam += ifadeyi_kostur(db, ifade.get(), tampon);
    }
    return toplam;
  });
}

std::string db_islem_basla(DbDurumu& durum, const std::string& ad, const Uyarici& uyar) {
  std::uint64_t numara = durum.islem_sayaci.fetch_add(1);
  return durum.kilitli([&](Harita& harita) {
    auto it = harita.find(ad);
    if (it == harita.end()) throw KomutHatasi(bilinmeyen_baglanti(ad));
    Baglanti& b = it->second;
    // A page that reloaded inside a transaction comes back here; its abandoned work is discarded.
    acik_islemi_geri_al(b, "bayat-tutamac: '" + ad + "' baglantisinda (webview yeniden yuklenmis olabilir)", uyar);
    calistir_ham(b.db.get(), "BEGIN IMMEDIATE");
    b.islem = "islem:" + ad + ":" + std::to_string(numara);
    return *b.islem;
  });
}

void db_islem_bitir(DbDurumu& durum, const std::string& tutamac, bool isle) {
  durum.kilitli([&](Harita& harita) {
    Baglanti* b = nullptr;
    for (auto& [_, aday] : harita)
      if (aday.islem && *aday.islem == tutamac) b = &aday;
    if (b == nullptr) throw KomutHatasi(gecersiz_tutamac(tutamac));
    sqlite3* db = b->db.get();
    int rc = sqlite3_exec(db, isle ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    b->islem.reset();
    if (rc != SQLITE_OK) {
      // A failed COMMIT (a deferred foreign-key violation, a busy file) must not leave the
      // transaction's work pending on the connection.
      std::string mesaj = sqlite_mesaji(db);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw KomutHatasi(mesaj);
    }
  });
}

void db_geri_yukle(DbDurumu& durum, const std::string& ad, const std::string& kaynak) {
  SqliteBaglantisi kaynak_db = dosyayi_ac(kaynak, true);
  int kaynak_boyutu = sayfa_boyutu(kaynak_db.get());

  durum.kilitli([&](Harita& harita) {
    sqlite3* hedef = baglantiyi_coz(harita, ad);
    int kasa_boyutu = sayfa_boyutu(hedef);
    sqlite3_backup* yedek = sqlite3_backup_init(hedef, "main", kaynak_db.get(), "main");
    if (yedek == nullptr) sqlite_hatasi(hedef);
    int rc = sqlite3_backup_step(yedek, -1);
    sqlite3_backup_finish(yedek);
    if (rc == SQLITE_DONE) return;

    const char* durum_adi = nullptr;
    switch (rc & 0xff) {
      case SQLITE_OK: durum_adi = "More"; break;
      case SQLITE_BUSY: durum_adi = "Busy"; break;
      case SQLITE_LOCKED: durum_adi = "Locked"; break;
    }
    if (durum_adi != nullptr)
      throw KomutHatasi(std::string("kasa-mesgul: geri yukleme tamamlanamadi (") + durum_adi +
                        "); kasa baska bir surecte yaziliyor olabilir, yeniden deneyin");
    // Finishing the backup leaves the step's error on the target connection.
    std::string hata = sqlite_mesaji(hedef);
    if (kaynak_boyutu != kasa_boyutu)
      throw KomutHatasi("sayfa-boyutu-uyusmaz: yedegin sayfa boyutu " + std::to_string(kaynak_boyutu) +
                        ", kasaninki " + std::to_string(kasa_boyutu) + " (" + hata + ")");
    throw KomutHatasi(hata);
  });
}

std::vector<Komut> db_komutlari() {
  auto metin = [](const json& a, const char* k) -> const std::string& { return a[k].get_ref<const std::string&>(); };
  auto secimli = [](const json& a, const char* k) -> const json& {
    static const json bos;
    auto it = a.find(k);
    return it == a.end() ? bos : *it;
  };
  auto uyarici = [](Baglam& b) {
    return [&b](const std::string& m) { b.uygulama.gunluge("db", Duzey::Uyari, m); };
  };
  auto dbd = [](Baglam& b) -> DbDurumu& { return b.uygulama.durum.al<DbDurumu>(); };

  const std::vector<Uye> secenek_uyeleri = {{"saltOkunur", Tur::Mantiksal},
                                            {"journalKipi", Tur::Metin},
                                            {"foreignKeys", Tur::Mantiksal},
                                            {"mesgulZamanAsimi", Tur::Tamsayi}};
  return {
      {"db_ac", Calisma::S,
       {{"ad", Tur::Metin}, {"yol", Tur::Metin}, {"secenekler", Tur::Nesne, true, secenek_uyeleri}},
       [=](const json& a, Baglam& b) -> Deger {
         db_ac(dbd(b), metin(a, "ad"), metin(a, "yol"), secimli(a, "secenekler"));
         return nullptr;
       }},
      {"db_kapat", Calisma::S, {{"ad", Tur::Metin}},
       [=](const json& a, Baglam& b) -> Deger {
         db_kapat(dbd(b), metin(a, "ad"), uyarici(b));
         return nullptr;
       }},
      {"db_sorgula", Calisma::S, {{"ad", Tur::Metin}, {"sql", Tur::Metin}, {"parametreler", Tur::Dizi, true}},
       [=](const json& a, Baglam& b) -> Deger {
         return Deger::json_metni(db_sorgula(dbd(b), metin(a, "ad"), metin(a, "sql"), secimli(a, "parametreler")));
       }},
      {"db_calistir", Calisma::S, {{"ad", Tur::Metin}, {"sql", Tur::Metin}, {"parametreler", Tur::Dizi, true}},
       [=](const json& a, Baglam& b) -> Deger {
         return json(db_calistir(dbd(b), metin(a, "ad"), metin(a, "sql"), secimli(a, "parametreler")));
       }},
      {"db_calistir_coklu", Calisma::S,
       {{"ad", Tur::Metin}, {"sql", Tur::Metin}, {"liste", Tur::SatirListesi, true}},
       [=](const json& a, Baglam& b) -> Deger {
         return json(db_calistir_coklu(dbd(b), metin(a, "ad"), metin(a, "sql"), b.satir_listesi("liste")));
       }},
      {"db_islem_basla", Calisma::S, {{"ad", Tur::Metin}},
       [=](const json& a, Baglam& b) -> Deger { return json(db_islem_basla(dbd(b), metin(a, "ad"), uyarici(b))); }},
      {"db_islem_bitir", Calisma::S, {{"tutamac", Tur::Metin}, {"isle", Tur::Mantiksal}},
       [=](const json& a, Baglam& b) -> Deger {
         db_islem_bitir(dbd(b), metin(a, "tutamac"), a["isle"].get<bool>());
         return nullptr;
       }},
      {"db_geri_yukle", Calisma::S, {{"ad", Tur::Metin}, {"kaynak", Tur::Metin}},
       [=](const json& a, Baglam& b) -> Deger {
         db_geri_yukle(dbd(b), metin(a, "ad"), metin(a, "kaynak"));
         return nullptr;
       }},
  };
}

}  // namespace tomril
