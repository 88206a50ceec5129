// The loopback server of browser mode and the test bridge: the embedded UI, the command table,
// host events and channel messages over Server-Sent Events. It binds 127.0.0.1 only and refuses every
// request that lacks the per-run secret or names another Host.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace tomril {

class Uygulama;
class Dagitici;

class Sunucu {
 public:
  struct Ayarlar {
    bool deneme_olaylari = false;  // POST /deneme/olay emits a host event (tests only)
    // A page's session is forgotten, with the messages waiting for it, once its event stream has been
    // gone this long.
    std::chrono::milliseconds oturum_omru{120000};
  };

  Sunucu(Uygulama& uygulama, Dagitici& dagitici, Ayarlar ayarlar);
  ~Sunucu();

  // Binds a random port on 127.0.0.1; throws std::runtime_error when it cannot.
  void baglan();
  // Serves until durdur() is called (from any thread).
  void dinle();
  void hazir_bekle();  // returns once dinle() is accepting connections
  void durdur();

  std::string adres() const;     // http://127.0.0.1:PORT
  std::string belirtec() const;  // the per-run secret

 private:
  struct Ic;
  std::unique_ptr<Ic> ic_;
};

}  // namespace tomril
