// A local HTTPS server for tests: a CA and a server certificate for 127.0.0.1 made at test time with
// the openssl program, and cpp-httplib's TLS server on a random loopback port.
#pragma once

#include <httplib.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "deneme/dosyalar.h"

namespace tomril::deneme {

struct TestSertifikalari {
  GeciciDizin dizin;
  std::string ca, sertifika, anahtar;
  TestSertifikalari() {
    ca = dizin / "ca.pem";
    sertifika = dizin / "sunucu.pem";
    anahtar = dizin / "sunucu.key";
    yaz(dizin / "uzanti.cnf",
        "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    std::string d = dizin.yol.string();
    std::string komut =
        "cd '" + d + "' && "
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout ca.key -out ca.pem "
        "-days 2 -subj '/CN=Tomril Deneme CA' -addext basicConstraints=critical,CA:TRUE "
        "-addext keyUsage=critical,keyCertSign,cRLSign && "
        "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout sunucu.key -out sunucu.csr "
        "-subj /CN=127.0.0.1 && "
        "openssl x509 -req -in sunucu.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out sunucu.pem -days 2 "
        "-extfile uzanti.cnf";
    if (std::system(("(" + komut + ") >/dev/null 2>&1").c_str()) != 0)
      throw std::runtime_error("test sertifikalari uretilemedi");
  }
};

class TlsSunucusu {
 public:
  explicit TlsSunucusu(const TestSertifikalari& s) : sunucu(s.sertifika.c_str(), s.anahtar.c_str()) {
    sunucu.new_task_queue = [] { return new httplib::ThreadPool(32); };
  }
  ~TlsSunucusu() { durdur(); }

  // Routes are set on `sunucu` before baslat().
  void baslat() {
    kapi = sunucu.bind_to_any_port("127.0.0.1");
    if (kapi <= 0) throw std::runtime_error("test sunucusu baglanamadi");
    is = std::thread([this] { sunucu.listen_after_bind(); });
    while (!sunucu.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void durdur() {
    sunucu.stop();
    if (is.joinable()) is.join();
  }
  std::string koken() const { return "https://127.0.0.1:" + std::to_string(kapi); }

  httplib::SSLServer sunucu;
  int kapi = 0;

 private:
  std::thread is;
};

}  // namespace tomril::deneme
