// The loopback HTTP server under browser mode and the test bridge. The library's own server gives
// each connection a thread from the moment it is accepted, so connections that trickle their headers
// or sit idle between requests would hold every thread and starve the calls that matter. Here a
// connection waits in one polling thread until a whole request head has arrived; only then does a
// worker take it, for that one request, and it returns to the waiting room afterwards. Idle
// keep-alive connections therefore cost no thread and stay open as long as their client keeps them;
// a request head that is not complete in time is answered 408 and closed.
#pragma once

#include <httplib.h>

#include <chrono>
#include <memory>

namespace tomril {

class YerelSunucu : public httplib::Server {
 public:
  struct Sinirlar {
    std::chrono::milliseconds baslik_suresi{10000};   // from the first byte of a request to its blank line
    std::chrono::milliseconds ilk_istek_suresi{60000};  // a new connection that sends nothing at all
    std::chrono::milliseconds okuma_suresi{30000};    // reading one request's body, once a worker has it
    size_t baslik_siniri = 64 * 1024;                 // bytes of one request head
    size_t en_cok_baglanti = 512;                     // waiting connections; the oldest go first beyond it
    size_t en_cok_isci = 256;                         // threads that serve requests, made as needed
  };

  YerelSunucu();
  explicit YerelSunucu(Sinirlar sinirlar);
  ~YerelSunucu() override;

  // Stops accepting, closes the waiting connections and waits for the requests being served.
  void durdur();

 private:
  bool process_and_close_socket(socket_t sock) override;

  struct Ic;
  std::unique_ptr<Ic> ic_;
};

}  // namespace tomril
