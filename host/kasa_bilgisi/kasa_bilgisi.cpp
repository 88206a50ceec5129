#include "kasa_bilgisi/kasa_bilgisi.h"

#include <filesystem>
#include <system_error>

#include "calistir/uygulama.h"
#include "yol/yol.h"

namespace tomril {

namespace fs = std::filesystem;

namespace {

ordered_json boyut(const std::string& yol) {
  if (yol.find('\0') != std::string::npos) return nullptr;
  std::error_code hata;
  auto n = fs::file_size(yol, hata);
  if (hata) return nullptr;
  return n;
}

}  // namespace

ordered_json kasa_bilgisi(const Ortam& ortam, const Dosya& dosya) {
  KasaKonumu konum = kasa_konumu_varsayilan(ortam, dosya);
  ordered_json bilgi;
  bilgi["yol"] = konum.kasa;
  bilgi["varsayilan_yol"] = kasa_yolu(ortam);
  bilgi["isaretli"] = konum.isaretli;
  bilgi["ortam_ezmesi"] = konum.ortam_ezmesi;
  bilgi["boyut"] = boyut(konum.kasa);
  bilgi["wal_boyutu"] = boyut(konum.kasa + "-wal");
  return bilgi;
}

std::vector<Komut> kasa_bilgisi_komutlari() {
  return {
      {"kasa_bilgisi", Calisma::S, {},
       [](const json&, Baglam& b) -> Deger { return kasa_bilgisi(*b.uygulama.ortam, *b.uygulama.dosya); }},
      {"kasa_klasorunu_goster", Calisma::S, {},
       [](const json&, Baglam& b) -> Deger {
         KasaKonumu konum = kasa_konumu_varsayilan(*b.uygulama.ortam, *b.uygulama.dosya);
         try {
           if (konum.kasa.find('\0') != std::string::npos) throw std::runtime_error("yolda NUL karakteri var");
           std::error_code hata;
           std::string yol = fs::canonical(konum.kasa, hata).string();
           if (hata) throw std::runtime_error(hata.message());
           if (!b.uygulama.acici) throw std::runtime_error("acici yok");
           b.uygulama.acici->goster(yol);
         } catch (const std::exception& e) {
           throw KomutHatasi(std::string("kasa-gosterilemedi: ") + e.what());
         }
         return nullptr;
       }},
      {"kasa_isaretini_kaldir", Calisma::S, {},
       [](const json&, Baglam& b) -> Deger {
         const Ortam& ortam = *b.uygulama.ortam;
         isaret_sil(veri_dizini(ortam), ortam.platform());
         return nullptr;
       }},
  };
}

}  // namespace tomril
