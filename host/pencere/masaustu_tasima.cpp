#include "pencere/masaustu_tasima.h"

#include <atomic>

#include "komutlar/dagitici.h"

namespace tomril {
namespace {

class MasaustuKanali : public Kanal {
 public:
  MasaustuKanali(std::function<void(const json&)> gonder, std::string belirtec)
      : gonder_(std::move(gonder)), belirtec_(std::move(belirtec)) {}
  void gonder(const json& mesaj) override {
    if (!kapali_) gonder_({{"tur", "kanal"}, {"kanal", belirtec_}, {"mesaj", mesaj}});
  }
  void kapat() override {
    if (!kapali_.exchange(true)) gonder_({{"tur", "kanal-son"}, {"kanal", belirtec_}});
  }

 private:
  std::function<void(const json&)> gonder_;
  std::string belirtec_;
  std::atomic<bool> kapali_{false};
};

}  // namespace

MasaustuTasima::MasaustuTasima(AnaIs ana_is, Teslimci teslimci)
    : ana_is_(std::move(ana_is)), teslimci_(std::move(teslimci)) {}

void MasaustuTasima::olay(const std::string& ad, const json& yuk) {
  ekle({"", json_yaz({{"tur", "olay"}, {"ad", ad}, {"yuk", yuk}})});
}

std::shared_ptr<Kanal> MasaustuTasima::kanal(const std::string& belirtec) {
  if (belirtec.rfind("kanal:", 0) != 0) return nullptr;
  size_t ayrac = belirtec.find(':', 6);
  if (ayrac == std::string::npos || ayrac == 6 || ayrac + 1 == belirtec.size()) return nullptr;
  std::string oturum = belirtec.substr(6, ayrac - 6);
  // The channel may outlive the window (a command still running at exit); it keeps the delivery alive.
  auto ben = shared_from_this();
  return std::make_shared<MasaustuKanali>(
      [ben, oturum](const json& ileti) { ben->ekle({oturum, json_yaz(ileti)}); }, belirtec);
}

void MasaustuTasima::ekle(Ileti ileti) {
  bool planla;
  {
    std::lock_guard<std::mutex> k(kilit_);
    if (kapali_) return;
    kuyruk_.push_back(std::move(ileti));
    planla = !oturum_.empty() && !bosaltma_bekliyor_;
    if (planla) bosaltma_bekliyor_ = true;
  }
  // One pending flush at a time: messages that pile up meanwhile go to the page in one evaluation.
  if (planla) ana_is_([ben = shared_from_this()] { ben->bosalt(); });
}

void MasaustuTasima::bosalt() {
  std::vector<std::string> teslim;
  {
    std::lock_guard<std::mutex> k(kilit_);
    bosaltma_bekliyor_ = false;
    if (kapali_ || oturum_.empty()) return;
    std::deque<Ileti> kalan;
    for (Ileti& i : kuyruk_) {
      if (i.oturum.empty() || i.oturum == oturum_) teslim.push_back(std::move(i.metin));
      else if (!bitenler_.count(i.oturum)) kalan.push_back(std::move(i));  // a page not yet announced
    }
    kuyruk_ = std::move(kalan);
  }
  if (!teslim.empty()) teslimci_(teslim);
}

void MasaustuTasima::hazir(const std::string& oturum) {
  {
    std::lock_guard<std::mutex> k(kilit_);
    if (oturum_ == oturum) return;
    if (!oturum_.empty()) bitenler_.insert(oturum_);
    oturum_ = oturum;
  }
  bosalt();
}

void MasaustuTasima::sayfa_degisti() {
  std::lock_guard<std::mutex> k(kilit_);
  if (!oturum_.empty()) bitenler_.insert(oturum_);
  oturum_.clear();
}

void MasaustuTasima::kapat() {
  std::lock_guard<std::mutex> k(kilit_);
  kapali_ = true;
  kuyruk_.clear();
}

}  // namespace tomril
