// Host-side cost of the storage bridge against the raw SQLite C API in the same process:
//  - a 10,000-row x 10-column query: db_sorgula (statement + JSON text) vs stepping the same rows;
//  - 100,000 inserts in one transaction: db_calistir_coklu vs a prepared-statement loop.
// A measurement, never a pass/fail test; bench/db/calistir.sh prints the ratios.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "calistir/bellek.h"
#include "db/db_komutlari.h"
#include "komutlar/arguman.h"

namespace tomril {
namespace {

constexpr int kSatir = 10'000;
constexpr int kEkleme = 100'000;
const char* kSorgu = "SELECT id, n1, n2, r1, r2, r3, baslik, yazar, yer, notlar FROM eser ORDER BY id";
const char* kEkle = "INSERT INTO okuma(sayfa, puan, not_metni) VALUES (?, ?, ?)";

const char* kBasliklar[] = {"Çalıkuşu", "Saatleri Ayarlama Enstitüsü", "İnce Memed", "Tutunamayanlar",
                            "Kürk Mantolu Madonna", "Huzur", "Sessiz Ev", "Aylak Adam"};
const char* kYazarlar[] = {"Reşat Nuri Güntekin", "Ahmet Hamdi Tanpınar", "Yaşar Kemal", "Oğuz Atay",
                           "Sabahattin Ali", "Orhan Pamuk", "Yusuf Atılgan"};
const char* kYerler[] = {"İstanbul", "Ankara", "İzmir", "Çukurova", "Eskişehir", "Muğla"};

void kos(sqlite3* db, const char* sql) {
  char* hata = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &hata) != SQLITE_OK) {
    std::string m = hata ? hata : "?";
    sqlite3_free(hata);
    throw std::runtime_error(m);
  }
}

// One temporary vault, filled once, shared by every benchmark; the bridge and the raw connection
// both read it.
struct Ortam {
  std::filesystem::path dizin;
  std::string yol;
  DbDurumu durum;
  sqlite3* ham = nullptr;

  Ortam() {
    char sablon[] = "/tmp/tomril-bench-XXXXXX";
    dizin = mkdtemp(sablon);
    yol = (dizin / "kasa.db").string();
    db_ac(durum, "kasa", yol, json{{"journalKipi", "wal"}, {"mesgulZamanAsimi", 5000}});
    sqlite3_open_v2(yol.c_str(), &ham, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(ham, 5000);

    kos(ham,
        "CREATE TABLE eser(id INTEGER PRIMARY KEY, n1 INTEGER, n2 INTEGER, r1 REAL, r2 REAL, r3 REAL,"
        " baslik TEXT, yazar TEXT, yer TEXT, notlar TEXT)");
    kos(ham, "CREATE TABLE okuma(id INTEGER PRIMARY KEY, sayfa INTEGER, puan REAL, not_metni TEXT)");
    kos(ham, "BEGIN");
    sqlite3_stmt* ifade = nullptr;
    sqlite3_prepare_v2(ham, "INSERT INTO eser VALUES (?,?,?,?,?,?,?,?,?,?)", -1, &ifade, nullptr);
    for (int i = 1; i <= kSatir; ++i) {
      std::string baslik = std::string(kBasliklar[i % 8]) + " (" + std::to_string(i) + ". baskı)";
      std::string notlar = "Okunacaklar listesinde; ödünç verildi, geri gelmedi — " + std::to_string(i * 7);
      sqlite3_bind_int64(ifade, 1, i);
      sqlite3_bind_int64(ifade, 2, 1850 + i % 170);
      sqlite3_bind_int64(ifade, 3, static_cast<sqlite3_int64>(i) * 104729);
      sqlite3_bind_double(ifade, 4, i / 7.0);
      sqlite3_bind_double(ifade, 5, 3.5 + (i % 3) * 0.5);
      sqlite3_bind_double(ifade, 6, 1e-3 * i);
      sqlite3_bind_text(ifade, 7, baslik.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(ifade, 8, kYazarlar[i % 7], -1, SQLITE_STATIC);
      sqlite3_bind_text(ifade, 9, kYerler[i % 6], -1, SQLITE_STATIC);
      sqlite3_bind_text(ifade, 10, notlar.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(ifade);
      sqlite3_reset(ifade);
    }
    sqlite3_finalize(ifade);
    kos(ham, "COMMIT");
  }
  ~Ortam() {
    sqlite3_close_v2(ham);
    db_kapat(durum, "kasa", [](const std::string&) {});
    std::filesystem::remove_all(dizin);
  }
};

Ortam& ortam() {
  static Ortam o;
  return o;
}

// The physical limit: prepare, step every row and read every column as its own type.
void HamAdim(benchmark::State& state) {
  sqlite3* db = ortam().ham;
  for (auto _ : state) {
    sqlite3_stmt* ifade = nullptr;
    sqlite3_prepare_v3(db, kSorgu, -1, 0, &ifade, nullptr);
    int n = sqlite3_column_count(ifade);
    for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(sqlite3_column_name(ifade, i));
    std::int64_t toplam = 0;
    while (sqlite3_step(ifade) == SQLITE_ROW) {
      for (int i = 0; i < n; ++i) {
        switch (sqlite3_column_type(ifade, i)) {
          case SQLITE_INTEGER: toplam += sqlite3_column_int64(ifade, i); break;
          case SQLITE_FLOAT: toplam += static_cast<std::int64_t>(sqlite3_column_double(ifade, i)); break;
          case SQLITE_TEXT:
            benchmark::DoNotOptimize(sqlite3_column_text(ifade, i));
            toplam += sqlite3_column_bytes(ifade, i);
            break;
          default: break;
        }
      }
    }
    sqlite3_finalize(ifade);
    benchmark::DoNotOptimize(toplam);
  }
  state.SetItemsProcessed(state.iterations() * kSatir);
}
BENCHMARK(HamAdim)->Unit(benchmark::kMillisecond);

// The command's whole host-side work: lock, resolve, prepare, map and write the rows as JSON text.
void DbSorgula(benchmark::State& state) {
  Ortam& o = ortam();
  const json parametreler = json::array();
  size_t bayt = 0;
  for (auto _ : state) {
    std::string metin = db_sorgula(o.durum, "kasa", kSorgu, parametreler);
    bayt = metin.size();
    benchmark::DoNotOptimize(metin.data());
  }
  state.SetItemsProcessed(state.iterations() * kSatir);
  state.counters["json_bayt"] = static_cast<double>(bayt);
}
BENCHMARK(DbSorgula)->Unit(benchmark::kMillisecond);

std::string ekleme_metni() {
  std::string metin = R"({"ad":"islem:kasa:0","sql":")" + std::string(kEkle) + R"(","liste":[)";
  for (int i = 0; i < kEkleme; ++i) {
    if (i) metin += ',';
    metin += "[" + std::to_string(i % 900 + 1) + "," + std::to_string(1 + (i % 9) * 0.5) +
             ",\"Çok beğendim, yeniden okunacak " + std::to_string(i) + "\"]";
  }
  return metin + "]}";
}

const std::string& ekleme_govdesi() {
  static const std::string metin = ekleme_metni();
  return metin;
}

void tabloyu_bosalt(benchmark::State& state) {
  state.PauseTiming();
  kos(ortam().ham, "DELETE FROM okuma");
  kos(ortam().ham, "PRAGMA wal_checkpoint(TRUNCATE)");
  state.ResumeTiming();
}

struct Okuma {
  std::int64_t sayfa;
  double puan;
  std::string metin;
};

// The raw loop binds plain C++ values: no JSON at all.
void HamEkleme(benchmark::State& state) {
  Cagri cagri = cagriyi_coz(ekleme_govdesi());
  std::vector<Okuma> liste;
  for (const json& satir : cagri.argumanlar["liste"])
    liste.push_back({satir[0].get<std::int64_t>(), satir[1].get<double>(), satir[2].get<std::string>()});
  sqlite3* db = ortam().ham;
  for (auto _ : state) {
    tabloyu_bosalt(state);
    kos(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* ifade = nullptr;
    sqlite3_prepare_v3(db, kEkle, -1, SQLITE_PREPARE_PERSISTENT, &ifade, nullptr);
    for (const Okuma& o : liste) {
      sqlite3_bind_int64(ifade, 1, o.sayfa);
      sqlite3_bind_double(ifade, 2, o.puan);
      sqlite3_bind_text64(ifade, 3, o.metin.data(), o.metin.size(), SQLITE_STATIC, SQLITE_UTF8);
      sqlite3_step(ifade);
      sqlite3_reset(ifade);
    }
    sqlite3_finalize(ifade);
    kos(db, "COMMIT");
  }
  state.SetItemsProcessed(state.iterations() * kEkleme);
}
BENCHMARK(HamEkleme)->Unit(benchmark::kMillisecond);

// Begin, the bulk command over the already parsed arguments, commit.
const Komut& coklu_komutu() {
  static const Komut komut = [] {
    for (Komut& k : db_komutlari())
      if (k.ad == "db_calistir_coklu") return k;
    throw std::runtime_error("db_calistir_coklu yok");
  }();
  return komut;
}

void DbCalistirCoklu(benchmark::State& state) {
  Ortam& o = ortam();
  Cagri cagri = cagriyi_coz(ekleme_govdesi(), &coklu_komutu());
  const SatirListesi& liste = cagri.satir_listeleri.at("liste");
  auto sessiz = [](const std::string&) {};
  for (auto _ : state) {
    tabloyu_bosalt(state);
    std::string t = db_islem_basla(o.durum, "kasa", sessiz);
    benchmark::DoNotOptimize(db_calistir_coklu(o.durum, t, kEkle, &liste));
    db_islem_bitir(o.durum, t, true);
  }
  state.SetItemsProcessed(state.iterations() * kEkleme);
}
BENCHMARK(DbCalistirCoklu)->Unit(benchmark::kMillisecond);

// The same, with the parsing of the request body that the dispatcher does before the command runs.
void DbCalistirCokluMetinden(benchmark::State& state) {
  Ortam& o = ortam();
  auto sessiz = [](const std::string&) {};
  const std::string& govde = ekleme_govdesi();
  for (auto _ : state) {
    tabloyu_bosalt(state);
    Cagri cagri = cagriyi_coz(govde, &coklu_komutu());
    std::string t = db_islem_basla(o.durum, "kasa", sessiz);
    benchmark::DoNotOptimize(db_calistir_coklu(o.durum, t, kEkle, &cagri.satir_listeleri.at("liste")));
    db_islem_bitir(o.durum, t, true);
  }
  state.SetItemsProcessed(state.iterations() * kEkleme);
}
BENCHMARK(DbCalistirCokluMetinden)->Unit(benchmark::kMillisecond);

// The request body's parsing alone, as the command reads it (its list flat) and as a tree of JSON
// values (every other command's arguments): where the bulk call's time goes before SQLite.
void GovdeCozumu(benchmark::State& state) {
  const std::string& govde = ekleme_govdesi();
  for (auto _ : state) benchmark::DoNotOptimize(cagriyi_coz(govde, &coklu_komutu()));
  state.SetItemsProcessed(state.iterations() * kEkleme);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(govde.size()));
}
BENCHMARK(GovdeCozumu)->Unit(benchmark::kMillisecond);

void GovdeCozumuAgac(benchmark::State& state) {
  const std::string& govde = ekleme_govdesi();
  for (auto _ : state) benchmark::DoNotOptimize(cagriyi_coz(govde));
  state.SetItemsProcessed(state.iterations() * kEkleme);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(govde.size()));
}
BENCHMARK(GovdeCozumuAgac)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tomril

// The host's own allocator settings, so that the bulk figures are the process's.
int main(int argc, char** argv) {
  tomril::bellegi_ayarla();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
