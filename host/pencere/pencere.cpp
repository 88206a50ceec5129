#include "pencere/pencere.h"

#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <clocale>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

#include "calistir/sinyaller.h"
#include "calistir/uygulama.h"
#include "calistir/yapilandirma.h"
#include "komutlar/dagitici.h"
#include "menu/menu_gtk.h"
#include "pencere/masaustu_tasima.h"
#include "platform/gtk/gtk_secici.h"
#include "platform/platform_islemleri.h"
#include "platform/varliklar.h"

namespace tomril {
namespace {

// The UI is served from memory under this scheme; calls and platform operations are POSTs to the
// same origin, so no CORS header is needed.
constexpr const char* kSema = "tomril";
constexpr const char* kKoken = "tomril://localhost";
constexpr const char* kKok = "tomril://localhost/";

// Main thread only. Null before the window exists and after it is gone.
GtkWindow* ana_pencere_ = nullptr;
WebKitWebView* ana_gorunum_ = nullptr;

bool ortamda_acik(const char* ad) {
  const char* d = std::getenv(ad);
  return d != nullptr && std::strcmp(d, "1") == 0;
}

// Runs `is` on the GTK main thread later, never inline.
void ana_is(std::function<void()> is) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer p) -> gboolean {
        (*static_cast<std::function<void()>*>(p))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(is)), [](gpointer p) { delete static_cast<std::function<void()>*>(p); });
}

// Platform operations run off the main thread (opening a browser may wait on D-Bus); the loop's end
// waits for the ones still running, since they use the application.
struct ArkaIsler {
  std::mutex kilit;
  std::condition_variable bitti;
  int sayi = 0;
  void basla() {
    std::lock_guard<std::mutex> k(kilit);
    ++sayi;
  }
  void bitir() {
    std::lock_guard<std::mutex> k(kilit);
    if (--sayi == 0) bitti.notify_all();
  }
  void bekle() {
    std::unique_lock<std::mutex> k(kilit);
    bitti.wait(k, [this] { return sayi == 0; });
  }
};

void yanitla(WebKitURISchemeRequest* istek, int durum, const std::string& tur, const std::string& govde) {
  GBytes* baytlar = g_bytes_new(govde.data(), govde.size());
  GInputStream* akis = g_memory_input_stream_new_from_bytes(baytlar);
  WebKitURISchemeResponse* yanit = webkit_uri_scheme_response_new(akis, static_cast<gint64>(govde.size()));
  webkit_uri_scheme_response_set_status(yanit, durum, nullptr);
  // WebKit wants the bare MIME type here (module scripts are checked against it).
  webkit_uri_scheme_response_set_content_type(yanit, tur.substr(0, tur.find(';')).c_str());
  SoupMessageHeaders* basliklar = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(basliklar, "Content-Type", tur.c_str());
  soup_message_headers_append(basliklar, "Content-Security-Policy", icerik_guvenligi(kKoken).c_str());
  soup_message_headers_append(basliklar, "Cache-Control", "no-store");
  soup_message_headers_append(basliklar, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(yanit, basliklar);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(istek, yanit);
  g_object_unref(yanit);
  g_object_unref(akis);
  g_bytes_unref(baytlar);
}

void json_yanitla(WebKitURISchemeRequest* istek, int durum, const std::string& govde) {
  yanitla(istek, durum, "application/json", govde);
}

void hata_yanitla(WebKitURISchemeRequest* istek, int durum, const std::string& hata) {
  json_yanitla(istek, durum, json_yaz(json{{"hata", hata}}));
}

std::optional<std::string> govdeyi_oku(WebKitURISchemeRequest* istek) {
  GInputStream* akis = webkit_uri_scheme_request_get_http_body(istek);
  if (akis == nullptr) return std::string();
  std::string govde;
  char tampon[64 * 1024];
  bool tamam = true;
  for (;;) {
    gssize n = g_input_stream_read(akis, tampon, sizeof tampon, nullptr, nullptr);
    if (n == 0) break;
    if (n < 0) {
      tamam = false;
      break;
    }
    govde.append(tampon, static_cast<size_t>(n));
  }
  g_object_unref(akis);
  if (!tamam) return std::nullopt;
  return govde;
}

// The page names its session when it says it is ready; channel tokens carry it between colons.
bool oturum_gecerli(const std::string& s) {
  if (s.empty() || s.size() > 128) return false;
  for (char c : s)
    if (!g_ascii_isalnum(c) && c != '-' && c != '_') return false;
  return true;
}

struct Pencere {
  Uygulama& uygulama;
  Dagitici& dagitici;
  std::shared_ptr<MasaustuTasima> tasima;
  ArkaIsler arka;
  bool denetim = false;  // the test hook (TOMRIL_DENEME_DENETIM=1)
  bool tam_ekran = false;
  int cokus = 0;

  Pencere(Uygulama& u, Dagitici& d) : uygulama(u), dagitici(d) {}

  void cagri(WebKitURISchemeRequest* istek, const std::string& komut) {
    auto govde = govdeyi_oku(istek);
    if (!govde) return hata_yanitla(istek, 400, "gecersiz-istek: govde okunamadi");
    Cagri c;
    try {
      c = dagitici.coz(komut, *govde);
    } catch (const GecersizJson& e) {
      return hata_yanitla(istek, 400, std::string("gecersiz-json: ") + e.what());
    }
    g_object_ref(istek);
    auto t = tasima;
    // The answer may come from any thread; the request is finished on the main thread.
    dagitici.cagir(
        komut, std::move(c), [t](const std::string& b) { return t->kanal(b); },
        [istek](Sonuc s) {
          ana_is([istek, metin = yanit_metni(s)] {
            json_yanitla(istek, 200, metin);
            g_object_unref(istek);
          });
        });
  }

  void platform(WebKitURISchemeRequest* istek, const std::string& islem) {
    auto govde = govdeyi_oku(istek);
    if (!govde) return hata_yanitla(istek, 400, "gecersiz-istek: govde okunamadi");
    g_object_ref(istek);
    arka.basla();
    std::thread([this, istek, islem, govde = *govde] {
      auto yakinlastir = [](double oran) {
        ana_is([oran] {
          if (ana_gorunum_ != nullptr) webkit_web_view_set_zoom_level(ana_gorunum_, oran);
        });
      };
      PlatformYaniti y = platform_islemi(uygulama, islem, govde, yakinlastir);
      // Queued after the zoom, so the page sees the new scale once the call resolves.
      ana_is([istek, y] {
        json_yanitla(istek, y.durum, y.govde);
        g_object_unref(istek);
      });
      arka.bitir();
    }).detach();
  }

  void sema_istegi(WebKitURISchemeRequest* istek) {
    const char* uri = webkit_uri_scheme_request_get_uri(istek);
    if (uri == nullptr || std::strncmp(uri, kKok, std::strlen(kKok)) != 0)
      return hata_yanitla(istek, 403, "yetkisiz-istek: bilinmeyen koken");
    const char* ham_yol = webkit_uri_scheme_request_get_path(istek);
    char* cozulmus = g_uri_unescape_string(ham_yol != nullptr ? ham_yol : "/", nullptr);
    if (cozulmus == nullptr) return hata_yanitla(istek, 400, "gecersiz-istek: yol cozulemedi");
    std::string yol = cozulmus;
    g_free(cozulmus);
    const char* yontem_c = webkit_uri_scheme_request_get_http_method(istek);
    std::string yontem = yontem_c != nullptr ? yontem_c : "GET";

    if (yontem == "POST") {
      if (yol.rfind("/cagri/", 0) == 0) return cagri(istek, yol.substr(7));
      if (yol.rfind("/platform/", 0) == 0) return platform(istek, yol.substr(10));
      return hata_yanitla(istek, 404, "gecersiz-istek: " + yol);
    }
    if (yontem != "GET") return hata_yanitla(istek, 405, "gecersiz-istek: HTTP 405");
    auto varlik = arayuz_varligi(yol);
    if (!varlik) return yanitla(istek, 404, "text/plain; charset=utf-8", "bulunamadi");
    yanitla(istek, 200, varlik->tur, varlik->icerik);
  }

  void betik_iletisi(WebKitJavascriptResult* sonuc) {
    JSCValue* deger = webkit_javascript_result_get_js_value(sonuc);
    if (!jsc_value_is_object(deger)) return;
    char* metin = jsc_value_to_json(deger, 0);
    json ileti = json::parse(metin != nullptr ? metin : "", nullptr, false);
    g_free(metin);
    if (!ileti.is_object() || ileti.value("tur", json()) != "hazir" || !ileti.value("oturum", json()).is_string())
      return;
    std::string oturum = ileti["oturum"].get<std::string>();
    if (!oturum_gecerli(oturum)) return;
    tasima->hazir(oturum);
    if (denetim) std::cout << json{{"gozlem", "hazir"}, {"oturum", oturum}}.dump() << std::endl;
  }

  void teslim_et(const std::vector<std::string>& iletiler) {
    if (ana_gorunum_ == nullptr) return;
    // One evaluation per batch, in order; a listener that throws does not stop the ones after it.
    std::string betik = "(()=>{const d=window.__tomrilDagit;if(typeof d!=='function')return;for(const i of [";
    for (size_t i = 0; i < iletiler.size(); ++i) {
      if (i) betik += ',';
      betik += iletiler[i];
    }
    betik += "]){try{d(i)}catch(h){console.error(h)}}})()";
    webkit_web_view_evaluate_javascript(ana_gorunum_, betik.data(), static_cast<gssize>(betik.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
  }

  void standart(const std::string& eylem) {
    if (ana_pencere_ == nullptr || ana_gorunum_ == nullptr) return;
    static const std::pair<const char*, const char*> duzenleme[] = {
        {"geri-al", WEBKIT_EDITING_COMMAND_UNDO}, {"yinele", WEBKIT_EDITING_COMMAND_REDO},
        {"kes", WEBKIT_EDITING_COMMAND_CUT},      {"kopyala", WEBKIT_EDITING_COMMAND_COPY},
        {"yapistir", WEBKIT_EDITING_COMMAND_PASTE}, {"tumunu-sec", WEBKIT_EDITING_COMMAND_SELECT_ALL},
    };
    for (auto& [ad, komut] : duzenleme)
      if (eylem == ad) return webkit_web_view_execute_editing_command(ana_gorunum_, komut);
    if (eylem == "cik") return gtk_window_close(ana_pencere_);
    if (eylem == "kucult") return gtk_window_iconify(ana_pencere_);
    if (eylem == "buyut") {
      if (gtk_window_is_maximized(ana_pencere_)) gtk_window_unmaximize(ana_pencere_);
      else gtk_window_maximize(ana_pencere_);
      return;
    }
    if (eylem == "one-getir") return gtk_window_present(ana_pencere_);
    if (eylem == "tam-ekran") {
      if (tam_ekran) gtk_window_unfullscreen(ana_pencere_);
      else gtk_window_fullscreen(ana_pencere_);
    }
  }

  // Test hook: one JSON line per request on stdin, {"no": n, "betik": "<async function body>"}; the
  // answer {"no": n, "sonuc": v} or {"no": n, "hata": "text"} goes to stdout. Ends the run at EOF.
  // A script sent before the page reported ready may run in the document being replaced and never
  // answer: wait for {"gozlem": "hazir"} first.
  void denetim_istegi(const std::string& satir) {
    json istek = json::parse(satir, nullptr, false);
    if (ana_gorunum_ == nullptr || !istek.is_object() || !istek.value("betik", json()).is_string()) return;
    auto* no = new json(istek.value("no", json()));
    std::string betik = istek["betik"].get<std::string>();
    webkit_web_view_call_async_javascript_function(
        ana_gorunum_, betik.c_str(), static_cast<gssize>(betik.size()), nullptr, nullptr, nullptr, nullptr,
        [](GObject* kaynak, GAsyncResult* sonuc, gpointer veri) {
          std::unique_ptr<json> no(static_cast<json*>(veri));
          GError* hata = nullptr;
          JSCValue* deger =
              webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(kaynak), sonuc, &hata);
          if (deger == nullptr) {
            std::cout << json_yaz(json{{"no", *no}, {"hata", hata != nullptr ? hata->message : "?"}}) << std::endl;
            g_clear_error(&hata);
            return;
          }
          char* metin = jsc_value_is_undefined(deger) ? nullptr : jsc_value_to_json(deger, 0);
          std::cout << "{\"no\":" << no->dump() << ",\"sonuc\":" << (metin != nullptr ? metin : "null") << "}"
                    << std::endl;
          g_free(metin);
          g_object_unref(deger);
        },
        no);
  }
};

WebKitWebView* gorunum_kur(Pencere& p) {
  std::string kimlik = yapilandirma::kUygulamaKimligi;
  std::string veri = std::string(g_get_user_data_dir()) + "/" + kimlik + "/webkit";
  std::string onbellek = std::string(g_get_user_cache_dir()) + "/" + kimlik + "/webkit";
  // Local storage (the preferences) persists here, apart from the vault's own folder.
  WebKitWebsiteDataManager* veriler = webkit_website_data_manager_new(
      "base-data-directory", veri.c_str(), "base-cache-directory", onbellek.c_str(), nullptr);
  WebKitWebContext* baglam = webkit_web_context_new_with_website_data_manager(veriler);
  g_object_unref(veriler);
  webkit_web_context_set_sandbox_enabled(baglam, TRUE);
  // One local document: no need to keep pages or resources around.
  webkit_web_context_set_cache_model(baglam, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  const gchar* diller[] = {"tr-TR", "tr", nullptr};
  webkit_web_context_set_preferred_languages(baglam, diller);
  webkit_web_context_register_uri_scheme(
      baglam, kSema,
      [](WebKitURISchemeRequest* istek, gpointer veri) { static_cast<Pencere*>(veri)->sema_istegi(istek); }, &p,
      nullptr);
  WebKitSecurityManager* guvenlik = webkit_web_context_get_security_manager(baglam);
  webkit_security_manager_register_uri_scheme_as_secure(guvenlik, kSema);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(guvenlik, kSema);
  g_signal_connect(baglam, "download-started",
                   G_CALLBACK((+[](WebKitWebContext*, WebKitDownload* indirme, gpointer) {
                     webkit_download_cancel(indirme);
                   })),
                   nullptr);

  WebKitUserContentManager* icerik = webkit_user_content_manager_new();
  g_signal_connect(icerik, "script-message-received::tomril",
                   G_CALLBACK((+[](WebKitUserContentManager*, WebKitJavascriptResult* sonuc, gpointer veri) {
                     static_cast<Pencere*>(veri)->betik_iletisi(sonuc);
                   })),
                   &p);
  webkit_user_content_manager_register_script_message_handler(icerik, "tomril");

  WebKitSettings* ayarlar = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(ayarlar, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(ayarlar, FALSE);
  webkit_settings_set_enable_page_cache(ayarlar, FALSE);

  auto* gorunum = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", baglam, "user-content-manager",
                                               icerik, "settings", ayarlar, nullptr));
  g_object_unref(ayarlar);
  g_object_unref(icerik);
  g_object_unref(baglam);

  // Only our own document is ever shown; links elsewhere and new windows go nowhere.
  g_signal_connect(gorunum, "decide-policy",
                   G_CALLBACK((+[](WebKitWebView*, WebKitPolicyDecision* karar, WebKitPolicyDecisionType tur,
                                   gpointer) -> gboolean {
                     if (tur == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
                     if (tur == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
                       WebKitNavigationAction* eylem = webkit_navigation_policy_decision_get_navigation_action(
                           WEBKIT_NAVIGATION_POLICY_DECISION(karar));
                       const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(eylem));
                       if (uri != nullptr && std::strncmp(uri, kKok, std::strlen(kKok)) == 0) {
                         webkit_policy_decision_use(karar);
                         return TRUE;
                       }
                     }
                     webkit_policy_decision_ignore(karar);
                     return TRUE;
                   })),
                   nullptr);
  g_signal_connect(gorunum, "permission-request",
                   G_CALLBACK((+[](WebKitWebView*, WebKitPermissionRequest* istek, gpointer) -> gboolean {
                     webkit_permission_request_deny(istek);
                     return TRUE;
                   })),
                   nullptr);
  g_signal_connect(gorunum, "load-changed", G_CALLBACK((+[](WebKitWebView*, WebKitLoadEvent olay, gpointer veri) {
                     if (olay == WEBKIT_LOAD_STARTED) static_cast<Pencere*>(veri)->tasima->sayfa_degisti();
                   })),
                   &p);
  // The context menu keeps editing and spelling; navigation, downloads and the inspector have no
  // place in a single local document.
  g_signal_connect(gorunum, "context-menu",
                   G_CALLBACK((+[](WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*,
                                   gpointer) -> gboolean {
                     static const WebKitContextMenuAction kaldir[] = {
                         WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK,
                         WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW,
                         WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK,
                         WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD,
                         WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW,
                         WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK,
                         WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_URL_TO_CLIPBOARD,
                         WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW,
                         WEBKIT_CONTEXT_MENU_ACTION_GO_BACK,
                         WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD,
                         WEBKIT_CONTEXT_MENU_ACTION_STOP,
                         WEBKIT_CONTEXT_MENU_ACTION_RELOAD,
                         WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT,
                         WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW,
                         WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW,
                         WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK,
                         WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK,
                         WEBKIT_CONTEXT_MENU_ACTION_COPY_VIDEO_LINK_TO_CLIPBOARD,
                         WEBKIT_CONTEXT_MENU_ACTION_COPY_AUDIO_LINK_TO_CLIPBOARD,
                     };
                     GList* ogeler = g_list_copy(webkit_context_menu_get_items(menu));
                     for (GList* l = ogeler; l != nullptr; l = l->next) {
                       auto* oge = static_cast<WebKitContextMenuItem*>(l->data);
                       WebKitContextMenuAction eylem = webkit_context_menu_item_get_stock_action(oge);
                       for (WebKitContextMenuAction k : kaldir)
                         if (eylem == k) webkit_context_menu_remove(menu, oge);
                     }
                     g_list_free(ogeler);
                     return webkit_context_menu_get_n_items(menu) == 0;  // nothing left: no menu
                   })),
                   nullptr);
  g_signal_connect(gorunum, "web-process-terminated",
                   G_CALLBACK((+[](WebKitWebView* g, WebKitWebProcessTerminationReason neden, gpointer veri) {
                     auto* p = static_cast<Pencere*>(veri);
                     p->uygulama.gunluge("pencere", Duzey::Hata,
                                         std::string("web sureci sonlandi (") +
                                             (neden == WEBKIT_WEB_PROCESS_CRASHED ? "coktu" : "bellek asimi") + ")");
                     // Reload a few times; a page that keeps crashing is left as it is.
                     if (++p->cokus <= 3) webkit_web_view_load_uri(g, kKok);
                   })),
                   &p);
  return gorunum;
}

}  // namespace

bool ekrani_ac() {
  g_set_prgname(yapilandirma::kUygulamaKimligi);
  g_set_application_name(yapilandirma::kUrunAdi);
  bool var = gtk_init_check(nullptr, nullptr);
  // GTK takes the user's locale for its texts; numbers the host writes and reads keep the C form (a
  // Turkish locale would otherwise turn 1.5 into "1,5").
  setlocale(LC_NUMERIC, "C");
  return var;
}

std::unique_ptr<Secici> panelleri_kur(bool pencereli) {
  if (const char* dosya = std::getenv("TOMRIL_DENEME_SECICI"); dosya != nullptr && dosya[0] != '\0')
    return betikli_secici(dosya);
  if (pencereli) return GtkSecici::ana_dongude([] { return ana_pencere_; });
  return GtkSecici::ayri_dongude();
}

int pencereyi_calistir(Uygulama& uygulama, Dagitici& dagitici) {
  Pencere p(uygulama, dagitici);
  p.denetim = ortamda_acik("TOMRIL_DENEME_DENETIM");
  p.tasima = std::make_shared<MasaustuTasima>(
      ana_is, [&p](const std::vector<std::string>& iletiler) { p.teslim_et(iletiler); });
  uygulama.olaylar.abone_ol([t = p.tasima](const std::string& ad, const json& yuk) { t->olay(ad, yuk); });

  GtkWidget* pencere = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_set_name(pencere, "main");
  gtk_window_set_role(GTK_WINDOW(pencere), "main");
  gtk_window_set_title(GTK_WINDOW(pencere), yapilandirma::kUrunAdi);
  gtk_window_set_default_size(GTK_WINDOW(pencere), 1200, 780);
  GdkGeometry en_az{};
  en_az.min_width = 900;
  en_az.min_height = 600;
  gtk_window_set_geometry_hints(GTK_WINDOW(pencere), nullptr, &en_az, GDK_HINT_MIN_SIZE);
  GtkAccelGroup* hizlandiricilar = gtk_accel_group_new();
  gtk_window_add_accel_group(GTK_WINDOW(pencere), hizlandiricilar);
  g_object_unref(hizlandiricilar);

  WebKitWebView* gorunum = gorunum_kur(p);
  GtkWidget* kutu = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_start(GTK_BOX(kutu),
                     menu_cubugu(uygulama, hizlandiricilar, [&p](const std::string& e) { p.standart(e); }), FALSE,
                     FALSE, 0);
  gtk_box_pack_start(GTK_BOX(kutu), GTK_WIDGET(gorunum), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(pencere), kutu);

  ana_pencere_ = GTK_WINDOW(pencere);
  ana_gorunum_ = gorunum;
  g_signal_connect(pencere, "destroy", G_CALLBACK((+[](GtkWidget*, gpointer) {
                     ana_pencere_ = nullptr;
                     ana_gorunum_ = nullptr;
                     if (gtk_main_level() > 0) gtk_main_quit();
                   })),
                   nullptr);
  g_signal_connect(pencere, "window-state-event",
                   G_CALLBACK((+[](GtkWidget*, GdkEventWindowState* olay, gpointer veri) -> gboolean {
                     static_cast<Pencere*>(veri)->tam_ekran =
                         (olay->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
                     return FALSE;
                   })),
                   &p);

  // A termination signal ends the loop, so the window closes as it would from the menu.
  sonlandirmada([] { ana_is([] { gtk_main_quit(); }); });

  if (p.denetim) {
    std::thread([&p] {
      std::string satir;
      while (std::getline(std::cin, satir)) ana_is([&p, satir] { p.denetim_istegi(satir); });
      ana_is([] { gtk_main_quit(); });
    }).detach();
  }

  // Loading first lets the web process start while GTK maps the window.
  webkit_web_view_load_uri(gorunum, kKok);
  gtk_widget_show_all(pencere);
  gtk_widget_grab_focus(GTK_WIDGET(gorunum));

  gtk_main();

  p.tasima->kapat();
  if (ana_pencere_ != nullptr) gtk_widget_destroy(GTK_WIDGET(ana_pencere_));
  // A file panel still open must not keep its worker, and so the exit, waiting.
  if (uygulama.secici) uygulama.secici->durdur();
  p.arka.bekle();
  return 0;
}

}  // namespace tomril
