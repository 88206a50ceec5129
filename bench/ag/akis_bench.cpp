// Gateway throughput in one process (a measurement, never pass/fail): one 10 MB body from a local
// HTTPS server read through AgKapisi (UTF-8 buffering and one chunk message per piece) against raw
// libcurl reading the same URL into a callback that only counts bytes.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include "ag/ag_kapisi.h"
#include "deneme/tls_sunucusu.h"

namespace {

using namespace tomril;

constexpr size_t kBoyut = 10 * 1024 * 1024;

struct Ortam {
  deneme::TestSertifikalari sertifikalar;
  deneme::TlsSunucusu sunucu{sertifikalar};
  std::string govde;
  std::unique_ptr<AgKapisi> kapi;

  Ortam() {
    const std::string satir = "Kitaplar, okumalar ve notlar: \xC3\xA7\xC4\x9F\xC4\xB1\xC3\xB6\xC5\x9F\xC3\xBC 0123456789\n";
    while (govde.size() < kBoyut) govde += satir;
    govde.resize(kBoyut);
    sunucu.sunucu.Get("/v1/akis", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(govde, "text/plain; charset=utf-8");
    });
    sunucu.baslat();
    Sozlesme s;
    s.saglayicilar = {{"openai", sunucu.koken(), "authorization", "Bearer ", {}, ""}};
    s.chatgpt = {"chatgpt", sunucu.koken(), sunucu.koken()};
    AgYapilandirmasi y = AgYapilandirmasi::sozlesmeden(s);
    y.kok_sertifikasi = sertifikalar.ca;
    kapi = std::make_unique<AgKapisi>(s, y);
  }
};

Ortam& ortam() {
  static Ortam o;
  return o;
}

void Gecit(benchmark::State& st) {
  Ortam& o = ortam();
  AgIstegi istek{"olcum", "openai", o.sunucu.koken() + "/v1/akis", "GET", {}, std::nullopt};
  for (auto _ : st) {
    size_t bayt = 0;
    o.kapi->istek(
        istek, [] { return KimlikSonucu{KimlikSonucu::Tur::Var, "sk"}; },
        [&](const nlohmann::json& m) {
          if (m["tur"] == "parca") bayt += m["metin"].get_ref<const std::string&>().size();
        },
        [](Duzey, const std::string&) {});
    if (bayt != kBoyut) st.SkipWithError("eksik govde");
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * kBoyut));
}

size_t say(char*, size_t b, size_t n, void* u) {
  *static_cast<size_t*>(u) += b * n;
  return b * n;
}

void HamCurl(benchmark::State& st) {
  Ortam& o = ortam();
  std::string url = o.sunucu.koken() + "/v1/akis";
  for (auto _ : st) {
    size_t bayt = 0;
    CURL* c = curl_easy_init();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_CAINFO, o.sertifikalar.ca.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &say);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &bayt);
    curl_easy_perform(c);
    curl_easy_cleanup(c);
    if (bayt != kBoyut) st.SkipWithError("eksik govde");
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * kBoyut));
}

BENCHMARK(Gecit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HamCurl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
