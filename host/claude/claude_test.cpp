#include "claude/claude.h"

#include <gtest/gtest.h>

#include "deneme/dosyalar.h"

namespace tomril {
namespace {

using namespace deneme;

TEST(Claude, BuPlatformdaDesteklenmiyorPaketKaynaktanOkunur) {
  GeciciDizin d;
  DenemeOrtam o;
  o.degiskenler = {{"HOME", (d.yol / "ev").string()}, {"TOMRIL_KAYNAKLAR", (d.yol / "kaynaklar").string()}};
  auto durum = claude_durumu(o);
  EXPECT_EQ(durum.dump(),
            R"({"claude_yuklu":false,"paket":null,"eklenti":null,"deneme_de_var":false,"okunamadi":false,"desteklenmiyor":true})");

  yaz(d.yol / "kaynaklar" / "eklenti" / "eklenti.json", R"({"surum":"0.1.0","parmak_izi":"ab12"})");
  EXPECT_EQ(claude_durumu(o)["paket"].dump(), R"({"surum":"0.1.0","parmak_izi":"ab12"})");
  yaz(d.yol / "kaynaklar" / "eklenti" / "eklenti.json", R"({"surum":1})");
  EXPECT_TRUE(claude_durumu(o)["paket"].is_null());
}

TEST(Claude, EvDizini) {
  DenemeOrtam o;
  try {
    claude_durumu(o);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "ev-dizini-bulunamadi: HOME tanimli degil");
  }
}

}  // namespace
}  // namespace tomril
