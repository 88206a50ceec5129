// The platform operations the UI calls directly (not host commands), shared by the desktop window and
// the loopback server: the application's version, the zoom of the main web view, and opening an
// allowed address in the default browser.
#pragma once

#include <functional>
#include <string>

namespace tomril {

class Uygulama;

struct PlatformYaniti {
  int durum = 200;   // HTTP status for the transport
  std::string govde;  // {"sonuc": v} or {"hata": "text"}
};

// `islem` is the operation's wire name (surum, yakinlastir, adres_ac), `govde` its JSON argument
// object. `yakinlastir` applies a validated zoom factor to the main web view; a transport without
// one of its own (a browser has its own zoom) passes an empty function.
PlatformYaniti platform_islemi(Uygulama& uygulama, const std::string& islem, const std::string& govde,
                               const std::function<void(double)>& yakinlastir);

}  // namespace tomril
