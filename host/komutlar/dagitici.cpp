/*
 * Dispatches a named call to its command. On the caller's thread it looks up the command,
 * validates the arguments and resolves any channel argument; any failure there answers at once
 * with an error. Otherwise a job goes to the single command thread (S) or the worker pool (A).
 * That job runs the body, closes the channel, gathers collected messages and calls `yanit`. The
 * wire text of an answer is also written here.
 */
#include "komutlar/dagitici.h"

#include <mutex>

namespace tomril {

// Stands in for a live channel when the caller named none (the test bridge): the messages are
// handed back with the answer, in order.
struct Toplayici : Kanal {
  std::mutex kilit;
  json mesajlar = json::array();
  void gonder(const json& mesaj) override {
    std::lock_guard<std::mutex> k(kilit);
    mesajlar.push_back(mesaj);
  }
  void kapat() override {}
};

// The key is copied out before `k` is moved into the mapped value; for a repeated name, `emplace`
// keeps the first command and drops the later one.
Dagitici::Dagitici(Uygulama& uygulama, std::vector<Komut> tablo, size_t isci_sayisi)
    : uygulama_(uygulama), isciler_(isci_sayisi), komut_parcacigi_(1) {
  for (Komut& k : tablo) {
    std::string ad = k.ad;
    tablo_.emplace(std::move(ad), std::move(k));
  }
}

void Dagitici::cagir(const std::string& ad, Cagri cagri, const KanalCozucu& kanal_cozucu, Yanit yanit) {
  auto it = tablo_.find(ad);
  // The lookup is exact and case-sensitive, and an unknown name is answered on the caller's thread
  // without queuing anything.
  if (it == tablo_.end()) {
    yanit({false, "null", "bilinmeyen-komut: " + ad, std::nullopt});
    return;
  }
  const Komut& komut = it->second;

  std::shared_ptr<Kanal> kanal;
  std::shared_ptr<Toplayici> toplayici;
  try {
    argumanlari_dogrula(komut, cagri);
    for (const Parametre& p : komut.parametreler) {
      if (p.tur != Tur::Kanal) continue;
      auto deger = cagri.argumanlar.find(p.anahtar);
      if (deger != cagri.argumanlar.end() && deger->is_string()) {
        // A missing resolver and a resolver that returns null both end as `gecersiz-kanal` before
        // the body is queued.
        kanal = kanal_cozucu ? kanal_cozucu(deger->get<std::string>()) : nullptr;
        if (!kanal) throw KomutHatasi("gecersiz-kanal: " + deger->get<std::string>());
      } else {
        // With no string token, a collector stands in, so a body that declares a channel always
        // gets a non-null `kanal`.
        toplayici = std::make_shared<Toplayici>();
        kanal = toplayici;
      }
    }
  } catch (const std::exception& e) {
    yanit({false, "null", e.what(), std::nullopt});
    return;
  }

  // The call is moved into a shared pointer so that copies of the job share one argument object
  // instead of duplicating it. `komut` is held by reference, which relies on `tablo_` outliving
  // both queues.
  auto is = [this, &komut, cagri = std::make_shared<const Cagri>(std::move(cagri)), kanal, toplayici, yanit]() {
    calistir(komut, *cagri, kanal, toplayici, yanit);
  };
  (komut.calisma == Calisma::S ? komut_parcacigi_ : isciler_).ekle(std::move(is));
}

Cagri Dagitici::coz(const std::string& ad, const std::string& govde) const {
  auto it = tablo_.find(ad);
  return cagriyi_coz(govde, it == tablo_.end() ? nullptr : &it->second);
}

// Exceptions from the body become the error text; anything not derived from `std::exception` is
// reported as `beklenmeyen-hata` with the command name.
void Dagitici::calistir(const Komut& komut, const Cagri& cagri, std::shared_ptr<Kanal> kanal,
                        std::shared_ptr<Toplayici> toplayici, const Yanit& yanit) {
  Sonuc sonuc;
  Baglam baglam{uygulama_, kanal, &cagri.satir_listeleri};
  try {
    sonuc.deger = komut.govde(cagri.argumanlar, baglam).metin();
    sonuc.basarili = true;
  } catch (const std::exception& e) {
    sonuc.hata = e.what();
  } catch (...) {
    sonuc.hata = "beklenmeyen-hata: " + komut.ad;
  }
  // The channel is closed whether the body succeeded or threw, so a live channel always receives
  // its end mark after the last message.
  if (kanal) kanal->kapat();
  if (toplayici) {
    // The lock guards against a `gonder` still running on another thread; `parcalar` is set only
    // when a collector was created.
    std::lock_guard<std::mutex> k(toplayici->kilit);
    sonuc.parcalar = std::move(toplayici->mesajlar);
  }
  yanit(std::move(sonuc));
}

}  // namespace tomril

namespace tomril {

std::string json_yaz(const json& deger) { return deger.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string yanit_metni(const Sonuc& sonuc) {
  if (!sonuc.basarili) return json_yaz(json{{"hata", sonuc.hata}});
  // `deger` is already JSON text and is spliced in unparsed, which keeps the member order the
  // command gave.
  std::string metin = "{\"sonuc\":" + sonuc.deger;
  if (sonuc.parcalar) metin += ",\"parcalar\":" + json_yaz(*sonuc.parcalar);
  return metin + "}";
}

}  // namespace tomril
