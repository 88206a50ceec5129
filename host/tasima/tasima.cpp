/*
 * Moves the vault's SQLite file to a chosen folder, or back to its default place. tasima_denetle
 * rejects unsuitable folders. tasi takes a write transaction on the old file, copies it with the
 * backup API under the storage lock, switches the copy to WAL and verifies it, then seals the old
 * file with triggers that abort writes, updates the marker and commits. A failure before commit
 * rolls back and deletes the copy this call created; after commit, the old connection is closed
 * and the old files are deleted.
 */
#include "tasima/tasima.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "calistir/uygulama.h"
#include "db/db_komutlari.h"
#include "db/degerler.h"

namespace tomril::tasima {

namespace fs = std::filesystem;

namespace {

struct IfadeBitirici {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Ifade = std::unique_ptr<sqlite3_stmt, IfadeBitirici>;

// A quoted SQL identifier; names come from the vault's own catalogue, never from the UI.
std::string tirnakli(const std::string& ad) {
  // Embedded quotes are doubled: a"b becomes "a""b".
  std::string s = "\"";
  for (char c : ad) {
    s += c;
    if (c == '"') s += '"';
  }
  return s + "\"";
}

struct EsitlemeKoku {
  // Path components below the home folder, and the name shown in the refusal message.
  std::vector<std::string> parcalar;
  const char* ad;
};

// Roots of sync-client folders; esitleme_kokunde_mi refuses any target inside one of them.
const EsitlemeKoku kEsitlemeKokleri[] = {
    {{"Library", "Mobile Documents"}, "iCloud Drive"},
    {{"Library", "CloudStorage"}, "bir bulut depolama klasörü (Dropbox, Google Drive, OneDrive)"},
    {{"Dropbox"}, "Dropbox"},
    {{"Google Drive"}, "Google Drive"},
    {{"OneDrive"}, "OneDrive"},
    {{"Nextcloud"}, "Nextcloud"},
};

bool icinde_mi(const std::string& yol, const std::string& kok) {
  if (kok.empty()) return false;
  if (yol == kok) return true;
  // The trailing slash keeps "/h/Dropbox2" from counting as inside "/h/Dropbox".
  std::string onek = kok.back() == '/' ? kok : kok + "/";
  return yol.rfind(onek, 0) == 0;
}

// The C calls would stop at an embedded NUL, so such paths are refused instead of being silently
// shortened.
bool yolda_nul(const std::string& yol) { return yol.find('\0') != std::string::npos; }

std::string sqlite_durumu(int rc) {
  // Masking with 0xff reduces an extended result code to its primary code; OK from a backup step
  // means pages remain.
  switch (rc & 0xff) {
    case SQLITE_OK: return "sayfalar kaldi (More)";
    case SQLITE_BUSY: return "hedef mesgul (Busy)";
    case SQLITE_LOCKED: return "hedef kilitli (Locked)";
  }
  return sqlite3_errstr(rc);
}

// Steps 4 to 8 of the move, under the storage lock: create the target, copy, WAL, verify, close the
// copy. The failure text, or nothing.
std::optional<std::string> kopyala(sqlite3* kasa, const std::string& hedef, const Dogrulama& dogrula,
                                   bool& hedef_yaratildi) {
  // Created exclusively, so a file that appeared since the first check is never overwritten, nor
  // removed by the rollback.
  if (yolda_nul(hedef)) return "tasima-yazilamadi: '" + hedef + "' (yolda NUL karakteri var)";
  // O_EXCL fails if anything already exists at the path. The descriptor is closed at once, and
  // SQLite reopens the empty file.
  int fd = ::open(hedef.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return "tasima-yazilamadi: '" + hedef + "' (" + std::strerror(errno) + ")";
  ::close(fd);
  // Set only after a successful create, so the rollback deletes only a file this call made.
  hedef_yaratildi = true;

  sqlite3* ham = nullptr;
  // The handle is wrapped before rc is checked because SQLite may return a handle even when
  // opening fails; its message is preferred when present.
  int rc = sqlite3_open_v2(hedef.c_str(), &ham, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteBaglantisi kopya(ham);
  if (rc != SQLITE_OK)
    return "tasima-yazilamadi: '" + hedef + "' (" + (kopya ? sqlite_mesaji(kopya.get()) : sqlite3_errstr(rc)) + ")";

  sqlite3_backup* yedek = sqlite3_backup_init(kopya.get(), "main", kasa, "main");
  if (yedek == nullptr) return "tasima-yazilamadi: " + sqlite_mesaji(kopya.get());
  // -1 copies every page in one step; finish releases the backup, and rc keeps the step's result.
  rc = sqlite3_backup_step(yedek, -1);
  sqlite3_backup_finish(yedek);
  if (rc != SQLITE_DONE) {
    int temel = rc & 0xff;
    if (temel == SQLITE_OK || temel == SQLITE_BUSY || temel == SQLITE_LOCKED)
      return "tasima-yazilamadi: " + sqlite_durumu(rc);
    return "tasima-yazilamadi: " + sqlite_mesaji(kopya.get());
  }

  {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(kopya.get(), "PRAGMA journal_mode = WAL", -1, &s, nullptr) != SQLITE_OK)
      return "tasima-yazilamadi: WAL (" + sqlite_mesaji(kopya.get()) + ")";
    Ifade ifade(s);
    rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) return "tasima-yazilamadi: WAL (" + sqlite_mesaji(kopya.get()) + ")";
    const unsigned char* kip = sqlite3_column_text(s, 0);
    std::string kip_adi = kip ? reinterpret_cast<const char*>(kip) : "";
    if (kip_adi != "wal") return "tasima-yazilamadi: WAL (" + kip_adi + ")";
  }

  try {
    dogrula(kasa, kopya.get());
  } catch (const std::exception& e) {
    // The verifier's message is returned unchanged, so it must carry its own error code, as
    // standart_dogrulama's tasima-dogrulanamadi messages do.
    return std::string(e.what());
  } catch (...) {
    return std::string("tasima-dogrulanamadi: bilinmeyen hata");
  }
  // Closing the last connection checkpoints the copy into kasa.db itself.
  kopya.reset();
  return std::nullopt;
}

// Adds BEFORE INSERT, UPDATE and DELETE triggers to every user table, each raising ABORT with
// kMuhurHatasi; for table eser the first is tomril_tasindi_eser_INSERT. Run inside the open write
// transaction, they last only if it commits.
std::optional<std::string> muhurle(sqlite3* db) {
  std::vector<std::string> tablolar;
  {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                           -1, &s, nullptr) != SQLITE_OK)
      return "muhur-kurulamadi: sqlite_master (" + sqlite_mesaji(db) + ")";
    Ifade ifade(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
      tablolar.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    // The name list is complete, and the statement is finalized at the end of this scope, before
    // any trigger is created.
    if (rc != SQLITE_DONE) return "muhur-kurulamadi: sqlite_master (" + sqlite_mesaji(db) + ")";
  }
  for (const std::string& tablo : tablolar) {
    for (const char* islem : {"INSERT", "UPDATE", "DELETE"}) {
      std::string sql = "CREATE TRIGGER " + tirnakli("tomril_tasindi_" + tablo + "_" + islem) + " BEFORE " + islem +
                        " ON " + tirnakli(tablo) + " BEGIN SELECT RAISE(ABORT, '" + kMuhurHatasi + "'); END;";
      if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return "muhur-kurulamadi: " + tablo + " (" + sqlite_mesaji(db) + ")";
    }
  }
  return std::nullopt;
}

bool dosya_var(const std::string& yol) {
  std::error_code hata;
  // symlink_status makes a dangling link count as present; a status error counts as absent.
  return !yolda_nul(yol) && fs::exists(fs::symlink_status(yol, hata));
}

}  // namespace

std::string kanonik(const std::string& yol) {
  // An empty path, a path with NUL, or one that cannot be resolved (for instance, one that does
  // not exist) comes back unchanged.
  if (yolda_nul(yol) || yol.empty()) return yol;
  std::error_code hata;
  fs::path p = fs::canonical(yol, hata);
  return hata ? yol : p.string();
}

std::string ev_dizini(const Ortam& ortam) {
  // HOME is preferred, then USERPROFILE; neither gives an empty string.
  if (auto ev = ortam.degisken("HOME")) return *ev;
  if (auto profil = ortam.degisken("USERPROFILE")) return *profil;
  return {};
}

std::optional<std::string> esitleme_kokunde_mi(const std::string& klasor, const std::string& ev) {
  if (ev.empty()) return std::nullopt;
  const std::string yol = kanonik(klasor);
  for (const EsitlemeKoku& kok : kEsitlemeKokleri) {
    std::string ham = birlestir(ev, '/', kok.parcalar);
    // Each root is compared both as written and resolved, against the resolved target, so a root
    // reached through a link still matches.
    if (icinde_mi(yol, ham) || icinde_mi(yol, kanonik(ham))) return std::string(kok.ad);
  }
  return std::nullopt;
}

// Checks run in order and the first refusal is returned: environment override, not a folder, the
// current folder, an existing kasa.db, a sync folder, not writable.
std::optional<TasimaReddi> tasima_denetle(const KasaKonumu& konum, const std::string& hedef, const std::string& ev) {
  if (konum.ortam_ezmesi)
    return TasimaReddi{"ortam-ezmesi", "Kasa TOMRIL_KASA ortam değişkeninden açıldı; taşıma kapalı."};
  std::error_code hata;
  if (hedef.empty() || yolda_nul(hedef) || !fs::is_directory(hedef, hata))
    return TasimaReddi{"hedef-yok", "Seçilen yer bir klasör değil."};
  const std::string kanonik_hedef = kanonik(hedef);
  // Both sides are resolved, so the same folder reached by another path is still refused.
  if (kanonik_hedef == kanonik(dizin_adi(konum.kasa, PlatformTuru::Diger)))
    return TasimaReddi{"ayni-yer", "Kasa zaten bu klasörde."};
  if (dosya_var(birlestir(hedef, '/', {kKasaDosyasi})))
    return TasimaReddi{"kasa-var", "Bu klasörde zaten bir kasa.db var; üstüne yazılmaz. Başka bir klasör seçin."};
  if (auto ad = esitleme_kokunde_mi(hedef, ev))
    return TasimaReddi{"esitleme", "Kasa " + *ad +
                                       " içine konmaz: eşitleme istemcisi açık bir veritabanı dosyasını bozabilir. "
                                       "İki makine için dışa aktarımı kullanın."};
  // Writability is probed by creating and removing a file.
  const std::string deneme = birlestir(hedef, '/', {kYazmaDenemesi});
  int fd = ::open(deneme.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return TasimaReddi{"yazilamiyor", "Bu klasöre yazılamıyor."};
  ::close(fd);
  ::unlink(deneme.c_str());
  return std::nullopt;
}

std::int64_t sayim(sqlite3* db, const std::string& tablo) {
  sqlite3_stmt* s = nullptr;
  std::string sql = "SELECT COUNT(*) FROM " + tirnakli(tablo);
  // Failures throw std::runtime_error with SQLite's message; standart_dogrulama wraps it with the
  // table name.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite_mesaji(db));
  Ifade ifade(s);
  if (sqlite3_step(s) != SQLITE_ROW) throw std::runtime_error(sqlite_mesaji(db));
  return sqlite3_column_int64(s, 0);
}

// The copy must pass quick_check with the single answer "ok", then the five tables must have equal
// row counts, for example failing as "eser 12 ≠ 11".
void standart_dogrulama(sqlite3* kaynak, sqlite3* kopya) {
  {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(kopya, "PRAGMA quick_check", -1, &s, nullptr) != SQLITE_OK)
      throw KomutHatasi("tasima-dogrulanamadi: quick_check (" + sqlite_mesaji(kopya) + ")");
    Ifade ifade(s);
    int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) throw KomutHatasi("tasima-dogrulanamadi: quick_check (" + sqlite_mesaji(kopya) + ")");
    const unsigned char* m = sqlite3_column_text(s, 0);
    std::string sonuc = m ? reinterpret_cast<const char*>(m) : "";
    if (sonuc != "ok") throw KomutHatasi("tasima-dogrulanamadi: quick_check '" + sonuc + "'");
  }
  for (const char* tablo : {"eser", "kisi", "okuma", "kutuphane", "baski"}) {
    std::int64_t a, b;
    try {
      a = sayim(kaynak, tablo);
      b = sayim(kopya, tablo);
    } catch (const std::exception& e) {
      throw KomutHatasi(std::string("tasima-dogrulanamadi: ") + tablo + " sayilamadi (" + e.what() + ")");
    }
    if (a != b)
      throw KomutHatasi(std::string("tasima-dogrulanamadi: ") + tablo + " " + std::to_string(a) + " ≠ " +
                        std::to_string(b));
  }
}

bool dosyalari_sil(const std::string& yol, const Kaydedici& kaydet) {
  bool tamam = true;
  // The database file and its -wal and -shm companions; a file that is already gone counts as
  // removed.
  for (const char* ek : {"", "-wal", "-shm"}) {
    std::string dosya = yol + ek;
    if (::unlink(dosya.c_str()) == 0 || errno == ENOENT) continue;
    // A failure is logged and makes the result false, but the remaining files are still tried.
    kaydet(Duzey::Uyari, "Eski kasa dosyası silinemedi: " + dosya + " (" + std::strerror(errno) + ")");
    tamam = false;
  }
  return tamam;
}

TasimaSonucu tasi(DbDurumu& durum, const TasimaIstegi& istek, const Kaydedici& kaydet) {
  const std::string& hedef = istek.hedef;
  // The target file must not exist yet; kopyala's O_EXCL create checks this again at copy time.
  if (dosya_var(hedef)) throw KomutHatasi("kasa-var: '" + hedef + "' zaten var");

  // The write lock first: from here no other program writes to the vault until the seal is in.
  sqlite3* ham = nullptr;
  // No CREATE flag, so a missing vault fails here instead of becoming a new empty file.
  int rc = sqlite3_open_v2(istek.kasa.c_str(), &ham, SQLITE_OPEN_READWRITE, nullptr);
  SqliteBaglantisi kilitli(ham);
  if (rc != SQLITE_OK)
    throw KomutHatasi("kasa-mesgul: " + (kilitli ? sqlite_mesaji(kilitli.get()) : std::string(sqlite3_errstr(rc))));
  sqlite3_extended_result_codes(kilitli.get(), 1);
  // BEGIN IMMEDIATE waits up to five seconds for other writers before giving kasa-mesgul.
  sqlite3_busy_timeout(kilitli.get(), 5000);
  if (sqlite3_exec(kilitli.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    throw KomutHatasi("kasa-mesgul: yazma kilidi alinamadi (" + sqlite_mesaji(kilitli.get()) + ")");
  // The optional hook gets the connection once the write lock is held.
  if (istek.kilit_baglantisi_kancasi) istek.kilit_baglantisi_kancasi(kilitli.get());

  bool hedef_yaratildi = false;
  std::optional<std::string> hata;
  durum.kilitli([&](std::unordered_map<std::string, Baglanti>& harita) {
    sqlite3* kasa = baglantiyi_coz(harita, "kasa");
    // The copy reads through the application's own "kasa" connection while the storage lock is
    // held.
    hata = kopyala(kasa, hedef, istek.dogrula, hedef_yaratildi);
  });

  // Whether the marker existed, to put it back should the commit fail after it was changed.
  const std::string isaret = birlestir(istek.dizin, '/', {kIsaretDosyasi});
  // Recorded before any change, so isareti_geri_koy can restore the marker or its absence.
  const bool isaret_vardi = dosya_var(isaret);
  auto isareti_geri_koy = [&] {
    if (isaret_vardi) isaret_yaz(istek.dizin, istek.kasa);
    else isaret_sil(istek.dizin);
  };

  // Sealing runs only after a good copy, and the marker changes only after sealing succeeds.
  if (!hata) hata = muhurle(kilitli.get());
  if (!hata) {
    try {
      if (istek.isaret_yaz) isaret_yaz(istek.dizin, hedef);
      else isaret_sil(istek.dizin);
    } catch (const std::exception& e) {
      hata = e.what();
    }
  }
  auto geri_al = [&] {
    // The rollback also drops the uncommitted triggers, leaving the old file writable again.
    sqlite3_exec(kilitli.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    if (hedef_yaratildi) dosyalari_sil(hedef, kaydet);
  };
  if (hata) {
    geri_al();
    throw KomutHatasi(*hata);
  }

  if (sqlite3_exec(kilitli.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    // Leaving the marker on the copy while the old file stays open and unsealed would split the
    // vault: the UI keeps writing to the old file, the next start opens the copy. So the whole
    // move is undone; only if the marker cannot be put back does the copy stay, as the marker's file.
    std::string mesaj = "tasima-tamamlanamadi: " + sqlite_mesaji(kilitli.get());
    sqlite3_exec(kilitli.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    try {
      // If the marker cannot be restored, the error is logged and the copy is kept, since the
      // marker still names it.
      isareti_geri_koy();
    } catch (const std::exception& e) {
      kaydet(Duzey::Hata, mesaj + "; isaret geri konamadi: " + e.what());
      throw KomutHatasi(mesaj);
    }
    if (hedef_yaratildi) dosyalari_sil(hedef, kaydet);
    throw KomutHatasi(mesaj);
  }
  // The seal into the old file itself, so that it holds even if only the old -wal can be deleted.
  sqlite3_exec(kilitli.get(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  // Closes the lock connection once the checkpoint has run.
  kilitli.reset();

  // The application's connection to the old file is closed before its files are deleted; close
  // problems become warnings.
  db_kapat(durum, "kasa", [&](const std::string& m) { kaydet(Duzey::Uyari, m); });

  // eski_silinemedi is true when any of the old files could not be removed.
  TasimaSonucu sonuc{hedef, !dosyalari_sil(istek.kasa, kaydet)};
  kaydet(Duzey::Bilgi, "Kasa taşındı: " + hedef);
  return sonuc;
}

}  // namespace tomril::tasima

namespace tomril {

std::vector<Komut> tasima_komutlari() {
  using namespace tasima;
  return {
      {"kasa_tasima_denetle", Calisma::S, {{"hedef", Tur::Metin}},
       [](const json& a, Baglam& b) -> Deger {
         KasaKonumu konum = kasa_konumu_varsayilan(*b.uygulama.ortam, *b.uygulama.dosya);
         auto red = tasima_denetle(konum, a["hedef"].get<std::string>(), tasima::ev_dizini(*b.uygulama.ortam));
         // A passing check returns null; a refusal returns its code and message.
         if (!red) return nullptr;
         return ordered_json{{"kod", red->kod}, {"ileti", red->ileti}};
       }},
      {"kasayi_tasi", Calisma::S, {{"hedef", Tur::Metin, true}},
       [](const json& a, Baglam& b) -> Deger {
         Uygulama& u = b.uygulama;
         const Ortam& ortam = *u.ortam;
         KasaKonumu konum = kasa_konumu_varsayilan(ortam, *u.dosya);
         if (konum.ortam_ezmesi) throw KomutHatasi("tasima-ortam-ezmesi: kasa TOMRIL_KASA ile acildi");
         TasimaIstegi istek;
         istek.kasa = konum.kasa;
         istek.dizin = konum.dizin;
         auto it = a.find("hedef");
         // An absent or null hedef means moving back to the default place, which is allowed only
         // when a marker currently points elsewhere.
         if (it != a.end() && !it->is_null()) {
           std::string klasor = it->get<std::string>();
           if (auto red = tasima_denetle(konum, klasor, tasima::ev_dizini(ortam)))
             throw KomutHatasi(red->kod + ": " + red->ileti);
           // The marker must hold an absolute path, or the next start would refuse it.
           if (!mutlak_mi(klasor, PlatformTuru::Diger)) klasor = kanonik(klasor);
           istek.hedef = birlestir(klasor, '/', {kKasaDosyasi});
           istek.isaret_yaz = true;
         } else {
           if (!konum.isaretli) throw KomutHatasi("tasima-zaten-varsayilan: kasa varsayilan yerinde");
           // The default vault path for this environment becomes the target, and the marker is
           // removed instead of written.
           istek.hedef = kasa_yolu(ortam);
           istek.isaret_yaz = false;
         }
         DbDurumu& durum = u.durum.al<DbDurumu>();
         TasimaSonucu s = tasi(durum, istek, [&u](Duzey d, const std::string& m) { u.gunluge("tasima", d, m); });
         return ordered_json{{"yeni_yol", s.yeni_yol}, {"eski_silinemedi", s.eski_silinemedi}};
       }},
  };
}

}  // namespace tomril
