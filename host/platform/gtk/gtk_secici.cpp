#include "platform/gtk/gtk_secici.h"

#include <gtk/gtk.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace tomril {
namespace {

// One caller waiting for its panel.
struct Bekleyen {
  std::mutex kilit;
  std::condition_variable uyandir;
  bool bitti = false;
  PanelYaniti yanit;

  void bitir(PanelYaniti y) {
    std::lock_guard<std::mutex> k(kilit);
    if (bitti) return;
    yanit = std::move(y);
    bitti = true;
    uyandir.notify_all();
  }
};

PanelYaniti cevap(GtkNativeDialog* panel, int yanit) {
  if (yanit != GTK_RESPONSE_ACCEPT) return {};
  GFile* dosya = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(panel));
  if (dosya == nullptr) return {};
  PanelYaniti sonuc;
  if (char* yol = g_file_get_path(dosya)) {
    sonuc = {PanelYaniti::Tur::Yol, yol};
    g_free(yol);
  } else if (char* uri = g_file_get_uri(dosya)) {
    sonuc = {PanelYaniti::Tur::Adres, uri};
    g_free(uri);
  }
  g_object_unref(dosya);
  return sonuc;
}

}  // namespace

struct GtkSecici::Ic {
  std::function<GtkWindow*()> ust;
  bool ayri = false;

  std::mutex kilit;
  std::condition_variable basladi_sinyali;
  bool basladi = false;
  bool ekran = false;
  bool durdu = false;
  std::set<std::shared_ptr<Bekleyen>> bekleyenler;

  bool ayri_hazir = false;
};

namespace {

// Browser mode and the test bridge run no GTK loop of their own; the first panel starts one on a
// thread that then owns GTK for the rest of the run (it is never stopped).
bool ekrani_hazirla(const std::shared_ptr<GtkSecici::Ic>& ic) {
  std::unique_lock<std::mutex> k(ic->kilit);
  if (!ic->ayri) return true;
  if (!ic->basladi) {
    ic->basladi = true;
    std::thread([ic] {
      // Other threads are already running: GTK must not change the process's locale under them.
      gtk_disable_setlocale();
      bool var = gtk_init_check(nullptr, nullptr);
      {
        std::lock_guard<std::mutex> k2(ic->kilit);
        ic->ekran = var;
        ic->ayri_hazir = true;
      }
      ic->basladi_sinyali.notify_all();
      if (var) gtk_main();
    }).detach();
  }
  ic->basladi_sinyali.wait(k, [&] { return ic->ayri_hazir; });
  return ic->ekran;
}

}  // namespace

GtkSecici::GtkSecici(std::shared_ptr<Ic> ic) : ic_(std::move(ic)) {}
GtkSecici::~GtkSecici() = default;

std::unique_ptr<GtkSecici> GtkSecici::ana_dongude(std::function<GtkWindow*()> ust) {
  auto ic = std::make_shared<Ic>();
  ic->ust = std::move(ust);
  return std::unique_ptr<GtkSecici>(new GtkSecici(ic));
}

std::unique_ptr<GtkSecici> GtkSecici::ayri_dongude() {
  auto ic = std::make_shared<Ic>();
  ic->ayri = true;
  return std::unique_ptr<GtkSecici>(new GtkSecici(ic));
}

PanelYaniti GtkSecici::dosya_sec(const std::string& baslik) { return sec(baslik, false); }
PanelYaniti GtkSecici::klasor_sec(const std::string& baslik) { return sec(baslik, true); }

PanelYaniti GtkSecici::sec(const std::string& baslik, bool klasor) {
  if (!ekrani_hazirla(ic_)) throw std::runtime_error("panel-acilamadi: ekran yok");
  auto bekleyen = std::make_shared<Bekleyen>();
  {
    std::lock_guard<std::mutex> k(ic_->kilit);
    if (ic_->durdu) throw std::runtime_error("panel-acilamadi: uygulama kapaniyor");
    ic_->bekleyenler.insert(bekleyen);
  }

  struct Istek {
    std::shared_ptr<Ic> ic;
    std::shared_ptr<Bekleyen> bekleyen;
    std::string baslik;
    bool klasor;
  };
  // An idle source always runs on the thread iterating GTK's context, never inline on this worker.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer veri) -> gboolean {
        auto* istek = static_cast<Istek*>(veri);
        GtkWindow* ust = istek->ic->ust ? istek->ic->ust() : nullptr;
        GtkFileChooserNative* panel = gtk_file_chooser_native_new(
            istek->baslik.c_str(), ust,
            istek->klasor ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
        gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(panel), TRUE);
        auto* sahip = new std::shared_ptr<Bekleyen>(istek->bekleyen);
        g_signal_connect_data(
            panel, "response",
            G_CALLBACK((+[](GtkNativeDialog* p, int yanit, gpointer b) {
              (*static_cast<std::shared_ptr<Bekleyen>*>(b))->bitir(cevap(p, yanit));
              g_object_unref(p);
            })),
            sahip, [](gpointer b, GClosure*) { delete static_cast<std::shared_ptr<Bekleyen>*>(b); },
            G_CONNECT_DEFAULT);
        gtk_native_dialog_show(GTK_NATIVE_DIALOG(panel));
        return G_SOURCE_REMOVE;
      },
      new Istek{ic_, bekleyen, baslik, klasor}, [](gpointer veri) { delete static_cast<Istek*>(veri); });

  {
    std::unique_lock<std::mutex> k(bekleyen->kilit);
    bekleyen->uyandir.wait(k, [&] { return bekleyen->bitti; });
  }
  std::lock_guard<std::mutex> k(ic_->kilit);
  ic_->bekleyenler.erase(bekleyen);
  return bekleyen->yanit;
}

void GtkSecici::durdur() {
  std::lock_guard<std::mutex> k(ic_->kilit);
  ic_->durdu = true;
  for (auto& b : ic_->bekleyenler) b->bitir({});
}

}  // namespace tomril
