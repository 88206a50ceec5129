#include "claude/claude.h"

#include <fstream>
#include <sstream>

#include "calistir/uygulama.h"
#include "yol/yol.h"

namespace tomril {
namespace {

ordered_json paket_bilgisi_oku(const Ortam& ortam) {
  std::string yol;
  try {
    yol = kaynak_dizini(ortam) + "/eklenti/eklenti.json";
  } catch (const std::exception&) {
    return nullptr;
  }
  std::ifstream dosya(yol, std::ios::binary);
  if (!dosya) return nullptr;
  std::ostringstream icerik;
  icerik << dosya.rdbuf();
  json j = json::parse(icerik.str(), nullptr, false);
  if (!j.is_object() || !j.contains("surum") || !j["surum"].is_string() || !j.contains("parmak_izi") ||
      !j["parmak_izi"].is_string())
    return nullptr;
  ordered_json paket;
  paket["surum"] = j["surum"];
  paket["parmak_izi"] = j["parmak_izi"];
  return paket;
}

}  // namespace

ordered_json claude_durumu(const Ortam& ortam) {
  auto ev = ortam.degisken("HOME");
  if (!ev || ev->empty()) throw KomutHatasi("ev-dizini-bulunamadi: HOME tanimli degil");
  ordered_json durum;
  durum["claude_yuklu"] = false;
  durum["paket"] = paket_bilgisi_oku(ortam);
  durum["eklenti"] = nullptr;
  durum["deneme_de_var"] = false;
  durum["okunamadi"] = false;
  // Reading Claude Desktop's own folders belongs to the platform it runs on; this build has none.
  durum["desteklenmiyor"] = true;
  return durum;
}

std::vector<Komut> claude_komutlari() {
  return {
      {"claude_durumu", Calisma::A, {}, [](const json&, Baglam& b) -> Deger { return claude_durumu(*b.uygulama.ortam); }},
  };
}

}  // namespace tomril
