#include "ag/istek.h"

#include <gtest/gtest.h>

#include "platform/varliklar.h"

namespace tomril {
namespace {

AgYapilandirmasi yapilandirma() {
  auto metin = gomulu_dosya("ag-adresleri.json");
  return AgYapilandirmasi::sozlesmeden(sozlesmeyi_coz(*metin));
}

std::string ret(const std::string& saglayici, const std::string& url) {
  auto h = istegi_hazirla(yapilandirma(), saglayici, url, {}, "ANAHTAR");
  auto* metin = std::get_if<std::string>(&h);
  return metin ? *metin : "(kabul: " + std::get<HazirIstek>(h).url + ")";
}

TEST(IstegiHazirla, YapilandirmaSozlesmeSirasindaVeChatgptSonda) {
  auto y = yapilandirma();
  ASSERT_EQ(y.saglayicilar.size(), 4u);
  EXPECT_EQ(y.saglayicilar[0].ad, "gemini");
  EXPECT_EQ(y.saglayicilar[2].ek_basliklar, (Basliklar{{"anthropic-version", "2023-06-01"}}));
  EXPECT_EQ(y.saglayicilar[3].ad, "chatgpt");
  EXPECT_EQ(y.saglayicilar[3].kok, "https://api.openai.com");
  EXPECT_EQ(y.saglayicilar[3].anahtar_onek, "Bearer ");
  EXPECT_EQ(y.okuma_ms, 120'000);
  EXPECT_EQ(y.baglanti_ms, 15'000);
}

TEST(IstegiHazirla, IzinListesiReddeder) {
  struct Durum {
    const char *saglayici, *url, *beklenen;
  };
  const Durum durumlar[] = {
      {"openai", "http://api.openai.com/v1/models", "adres-izinsiz: https degil"},
      {"openai", "ftp://api.openai.com/v1/models", "adres-izinsiz: https degil"},
      {"openai", "wss://api.openai.com/v1/models", "adres-izinsiz: https degil"},
      {"openai", "https://api.anthropic.com/v1/models", "adres-izinsiz: https://api.anthropic.com"},
      {"openai", "https://api.openai.com.evil.example/v1", "adres-izinsiz: https://api.openai.com.evil.example"},
      {"openai", "https://api.openai.com:8443/v1/models", "adres-izinsiz: https://api.openai.com:8443"},
      {"openai", "https://user:pw@api.openai.com/v1/models", "adres-izinsiz: kullanici bilgisi"},
      {"openai", "https://user@api.openai.com/v1/models", "adres-izinsiz: kullanici bilgisi"},
      // the host after userinfo is the one connected to, and it is not the API root
      {"openai", "https://api.openai.com@evil.example/v1", "adres-izinsiz: https://evil.example"},
      {"openai", "https://evil.example/https://api.openai.com/v1", "adres-izinsiz: https://evil.example"},
      // an encoded host is checked as decoded, which is also the host connected to
      {"openai", "https://api.openai.com%2Eevil.example/v1", "adres-izinsiz: https://api.openai.com.evil.example"},
      {"openai", "https://evil%2Eexample%2F@api.openai.com/v1", "adres-izinsiz: kullanici bilgisi"},
      {"openai", "https://\xD0\xB0pi.openai.com/v1", "adres-izinsiz: cozulemedi"},  // a look-alike letter
      {"openai", "/v1/models", "adres-izinsiz: cozulemedi"},
      {"openai", "not a url", "adres-izinsiz: cozulemedi"},
      {"mistral", "https://api.openai.com/v1", "saglayici-bilinmiyor: mistral"},
      {"OpenAI", "https://api.openai.com/v1", "saglayici-bilinmiyor: OpenAI"},
      {"gemini", "https://api.openai.com/v1", "adres-izinsiz: https://api.openai.com"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(ret(d.saglayici, d.url), d.beklenen) << d.url;
}

TEST(IstegiHazirla, AyniKokunYazimFarklariKabulEdilir) {
  // Upper-case scheme or host, the default port written out, dot segments: the same origin.
  EXPECT_EQ(ret("openai", "HTTPS://API.OpenAI.com:443/v1/../v1/models"), "(kabul: https://API.OpenAI.com:443/v1/models)");
  EXPECT_EQ(ret("openai", "https://api%2Eopenai.com/v1"), "(kabul: https://api.openai.com/v1)");
  EXPECT_EQ(ret("chatgpt", "https://api.openai.com/v1/models"), "(kabul: https://api.openai.com/v1/models)");
}

TEST(IstegiHazirla, KeySorguCiftiAtilir) {
  struct Durum {
    const char *url, *beklenen;
  };
  const Durum durumlar[] = {
      {"https://generativelanguage.googleapis.com/v1beta/models?key=AIza",
       "https://generativelanguage.googleapis.com/v1beta/models"},
      {"https://generativelanguage.googleapis.com/v1beta/models?alt=sse&key=AIza&pageSize=100",
       "https://generativelanguage.googleapis.com/v1beta/models?alt=sse&pageSize=100"},
      {"https://generativelanguage.googleapis.com/m?key=a&key=b&k%65y=c", "https://generativelanguage.googleapis.com/m"},
      {"https://generativelanguage.googleapis.com/m?q=a%20b&Key=x", "https://generativelanguage.googleapis.com/m?q=a+b&Key=x"},
      {"https://generativelanguage.googleapis.com/m?", "https://generativelanguage.googleapis.com/m"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(ret("gemini", d.url), std::string("(kabul: ") + d.beklenen + ")") << d.url;
}

TEST(IstegiHazirla, KimlikBenzeriBasliklarHangiYazimlaGelirseGelsinAtilir) {
  Basliklar ui = {{"Authorization", "Bearer yer-tutucu"}, {"X-API-KEY", "yer-tutucu"},
                  {"x-Goog-Api-Key", "yer-tutucu"},        {"Anthropic-Version", "2099-01-01"},
                  {"COOKIE", "a=b"},                        {"Host", "evil.example"},
                  {"Content-Length", "5"},                  {"Accept-Encoding", "gzip"},
                  {"Connection", "close"},                  {"anthropic-dangerous-direct-browser-access", "true"},
                  {"Content-Type", "application/json"},     {"X-Stainless-Retry-Count", "0"},
                  {"anthropic-beta", "a"},                  {"anthropic-beta", "b"}};
  auto h = std::get<HazirIstek>(istegi_hazirla(yapilandirma(), "anthropic", "https://api.anthropic.com/v1/messages",
                                               ui, "sk-ant-GERCEK"));
  EXPECT_EQ(h.basliklar, (Basliklar{{"content-type", "application/json"},
                                    {"x-stainless-retry-count", "0"},
                                    {"anthropic-beta", "a"},
                                    {"anthropic-beta", "b"},
                                    {"x-api-key", "sk-ant-GERCEK"},
                                    {"anthropic-version", "2023-06-01"}}));
  auto o = std::get<HazirIstek>(
      istegi_hazirla(yapilandirma(), "openai", "https://api.openai.com/v1/responses", ui, "sk-GERCEK"));
  EXPECT_EQ(o.basliklar.back(), (std::pair<std::string, std::string>{"authorization", "Bearer sk-GERCEK"}));
  // For OpenAI, anthropic-version is not a fixed header of the provider and passes through.
  EXPECT_EQ(std::count_if(o.basliklar.begin(), o.basliklar.end(), [](auto& b) { return b.first == "authorization"; }), 1);
  auto g = std::get<HazirIstek>(istegi_hazirla(yapilandirma(), "gemini",
                                               "https://generativelanguage.googleapis.com/v1beta/models", ui, "AIza"));
  EXPECT_EQ(g.basliklar.back(), (std::pair<std::string, std::string>{"x-goog-api-key", "AIza"}));
}

TEST(Utf8Tampon, BolunmusKarakterButunGelir) {
  const std::string metin = "a\xC3\xA7\xE2\x82\xAC\xF0\x9F\x93\x96z";  // a ç € 📖 z
  // Every split point of the text, in two pieces: the pieces joined give the text, never U+FFFD.
  for (size_t i = 0; i <= metin.size(); ++i) {
    Utf8Tampon t;
    std::string a = t.ekle(std::string_view(metin).substr(0, i));
    std::string b = t.ekle(std::string_view(metin).substr(i));
    EXPECT_EQ(a + b + t.bitir(), metin) << i;
  }
  // Byte by byte: each character comes out once it is complete.
  Utf8Tampon t;
  EXPECT_EQ(t.ekle("\xE2"), "");
  EXPECT_EQ(t.ekle("\x82"), "");
  EXPECT_EQ(t.ekle("\xAC"), "\xE2\x82\xAC");
}

TEST(Utf8Tampon, GecersizBaytlarDegistirilir) {
  Utf8Tampon t;
  EXPECT_EQ(t.ekle("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(t.ekle("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong
  EXPECT_EQ(t.ekle("\xE0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // an impossible start is not held back
  EXPECT_EQ(t.ekle("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // surrogate
  // An invalid byte does not cost a character split at the end of the same piece.
  EXPECT_EQ(t.ekle("\xFF\xC3"), "\xEF\xBF\xBD");
  EXPECT_EQ(t.ekle("\xA7"), "\xC3\xA7");
  // A body that ends inside a character.
  EXPECT_EQ(t.ekle("x\xE2\x82"), "x");
  EXPECT_EQ(t.bitir(), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(t.bitir(), "");
}

}  // namespace
}  // namespace tomril
