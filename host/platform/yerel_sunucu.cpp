#include "platform/yerel_sunucu.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace tomril {
namespace {

using Saat = std::chrono::steady_clock;

// One client connection and the bytes read from it that no request has consumed yet.
struct Baglanti {
  int fd;
  std::string tampon;
  bool kullanildi = false;       // has served a request: idle from now on is keep-alive
  Saat::time_point bekleme_basi;  // when it entered the waiting room, or its first unread byte arrived
  Saat::time_point ilk_bayt;      // set while a request head is partly in
  bool yarim = false;

  explicit Baglanti(int f) : fd(f), bekleme_basi(Saat::now()) {}
  ~Baglanti() { ::close(fd); }
  bool bas_tamam() const { return tampon.find("\r\n\r\n") != std::string::npos; }
};

std::string adres_metni(const sockaddr_storage& a) {
  char metin[INET6_ADDRSTRLEN] = {};
  if (a.ss_family == AF_INET)
    ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(a).sin_addr, metin, sizeof metin);
  else if (a.ss_family == AF_INET6)
    ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(a).sin6_addr, metin, sizeof metin);
  return metin;
}

int kapi_no(const sockaddr_storage& a) {
  if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
  if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
  return 0;
}

// How many bytes the request whose head starts `tampon` takes in all (head and body), or 0 when its
// body's length is not given up front (chunked).
size_t istek_boyu(const std::string& tampon) {
  size_t bas_sonu = tampon.find("\r\n\r\n") + 4;
  std::string bas = tampon.substr(0, bas_sonu);
  for (char& c : bas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (bas.find("\r\ntransfer-encoding:") != std::string::npos) return 0;
  size_t i = bas.find("\r\ncontent-length:");
  if (i == std::string::npos) return bas_sonu;
  return bas_sonu + std::strtoull(bas.c_str() + i + 17, nullptr, 10);
}

bool bekle(int fd, short olay, std::chrono::milliseconds sure) {
  pollfd p{fd, olay, 0};
  for (;;) {
    int n = ::poll(&p, 1, static_cast<int>(sure.count()));
    if (n < 0 && errno == EINTR) continue;
    return n > 0;
  }
}

// The library's request handling reads and writes through this: first the bytes the waiting room
// already read, then the socket, each read within what is left of the request's reading time.
class Akis : public httplib::Stream {
 public:
  Akis(Baglanti& b, Saat::time_point son_okuma) : b_(b), son_okuma_(son_okuma) {}

  size_t okunan = 0;  // bytes handed to the library for this request

  bool is_readable() const override { return !b_.tampon.empty() || bekle(b_.fd, POLLIN, kalan()); }
  // Not writable either once the client has hung up: a long-lived answer (the event stream) ends then.
  bool is_writable() const override {
    pollfd p{b_.fd, POLLOUT | POLLRDHUP, 0};
    int n;
    while ((n = ::poll(&p, 1, 5000)) < 0 && errno == EINTR) {
    }
    return n > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) == 0 && (p.revents & POLLOUT);
  }

  ssize_t read(char* ptr, size_t size) override {
    if (!b_.tampon.empty()) {
      size_t n = std::min(size, b_.tampon.size());
      std::memcpy(ptr, b_.tampon.data(), n);
      b_.tampon.erase(0, n);
      okunan += n;
      return static_cast<ssize_t>(n);
    }
    if (!bekle(b_.fd, POLLIN, kalan())) return -1;
    for (;;) {
      ssize_t n = ::recv(b_.fd, ptr, size, MSG_DONTWAIT);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) okunan += static_cast<size_t>(n);
      return n;
    }
  }

  // A client that has only shut its sending side still gets its answer.
  ssize_t write(const char* ptr, size_t size) override {
    if (!bekle(b_.fd, POLLOUT, std::chrono::milliseconds(5000))) return -1;
    for (;;) {
      ssize_t n = ::send(b_.fd, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;  // the writer loops
      return n;
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { adres(::getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { adres(::getsockname, ip, port); }
  socket_t socket() const override { return b_.fd; }

 private:
  void adres(int (*oku)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_storage a{};
    socklen_t n = sizeof a;
    if (oku(b_.fd, reinterpret_cast<sockaddr*>(&a), &n) == 0) {
      ip = adres_metni(a);
      port = kapi_no(a);
    }
  }
  std::chrono::milliseconds kalan() const {
    auto k = std::chrono::duration_cast<std::chrono::milliseconds>(son_okuma_ - Saat::now());
    return k.count() > 0 ? k : std::chrono::milliseconds(0);
  }

  Baglanti& b_;
  Saat::time_point son_okuma_;
};

// Threads made as requests need them, up to a limit: a fixed pool would have to be as large as the
// most event streams and calls that may ever run at once. They stay until the server stops.
class Isciler {
 public:
  explicit Isciler(size_t en_cok) : en_cok_(en_cok) {}
  ~Isciler() { durdur(); }

  void ekle(std::function<void()> is) {
    std::lock_guard<std::mutex> k(kilit_);
    isler_.push_back(std::move(is));
    if (bosta_ < isler_.size() && parcaciklar_.size() < en_cok_) parcaciklar_.emplace_back([this] { calis(); });
    uyandir_.notify_one();
  }

  void durdur() {
    {
      std::lock_guard<std::mutex> k(kilit_);
      bitiyor_ = true;
    }
    uyandir_.notify_all();
    for (auto& p : parcaciklar_)
      if (p.joinable()) p.join();
  }

 private:
  void calis() {
    std::unique_lock<std::mutex> k(kilit_);
    for (;;) {
      ++bosta_;
      uyandir_.wait(k, [this] { return bitiyor_ || !isler_.empty(); });
      --bosta_;
      if (isler_.empty()) return;
      auto is = std::move(isler_.front());
      isler_.pop_front();
      k.unlock();
      is();
      k.lock();
    }
  }

  std::mutex kilit_;
  std::condition_variable uyandir_;
  std::deque<std::function<void()>> isler_;
  std::vector<std::thread> parcaciklar_;
  size_t en_cok_;
  size_t bosta_ = 0;
  bool bitiyor_ = false;
};

}  // namespace

struct YerelSunucu::Ic {
  YerelSunucu& sunucu;
  Sinirlar sinirlar;
  int epoll = -1;
  int uyandirici = -1;
  std::atomic<bool> duruyor{false};
  std::thread oda;  // the waiting room's thread

  std::mutex gelen_kilidi;
  std::vector<std::unique_ptr<Baglanti>> gelenler;  // new or returning connections for the room
  std::unordered_map<int, std::unique_ptr<Baglanti>> bekleyenler;  // the room's own, by descriptor

  std::mutex is_kilidi;
  std::condition_variable is_bitti;
  size_t islenen = 0;  // requests being served
  Isciler isciler;

  Ic(YerelSunucu& s, Sinirlar l) : sunucu(s), sinirlar(l), isciler(l.en_cok_isci) {
    epoll = ::epoll_create1(EPOLL_CLOEXEC);
    uyandirici = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (epoll < 0 || uyandirici < 0) throw std::runtime_error("sunucu-baglanamadi: epoll");
    epoll_event o{};
    o.events = EPOLLIN;
    o.data.fd = uyandirici;
    ::epoll_ctl(epoll, EPOLL_CTL_ADD, uyandirici, &o);
    oda = std::thread([this] { dongu(); });
  }

  ~Ic() {
    durdur();
    ::close(epoll);
    ::close(uyandirici);
  }

  void durdur() {
    if (duruyor.exchange(true)) return;
    uyandir();
    if (oda.joinable()) oda.join();
    {
      std::unique_lock<std::mutex> k(is_kilidi);
      is_bitti.wait(k, [this] { return islenen == 0; });
    }
    isciler.durdur();
    std::lock_guard<std::mutex> k(gelen_kilidi);
    gelenler.clear();
  }

  void uyandir() {
    std::uint64_t bir = 1;
    [[maybe_unused]] ssize_t n = ::write(uyandirici, &bir, sizeof bir);
  }

  void teslim_al(std::unique_ptr<Baglanti> b) {
    {
      std::lock_guard<std::mutex> k(gelen_kilidi);
      if (!duruyor) gelenler.push_back(std::move(b));
    }
    uyandir();
  }

  // Room thread only.
  void odaya_al(std::unique_ptr<Baglanti> b) {
    if (b->bas_tamam()) return isle(std::move(b));  // a pipelined request already in
    if (bekleyenler.size() >= sinirlar.en_cok_baglanti) en_eskisini_birak();
    b->bekleme_basi = Saat::now();
    epoll_event o{};
    o.events = EPOLLIN | EPOLLRDHUP;
    o.data.fd = b->fd;
    if (::epoll_ctl(epoll, EPOLL_CTL_ADD, b->fd, &o) != 0) return;
    int fd = b->fd;
    bekleyenler[fd] = std::move(b);
  }

  void birak(int fd) {
    ::epoll_ctl(epoll, EPOLL_CTL_DEL, fd, nullptr);
    bekleyenler.erase(fd);
  }

  void en_eskisini_birak() {
    auto en_eski = bekleyenler.end();
    for (auto it = bekleyenler.begin(); it != bekleyenler.end(); ++it)
      if (en_eski == bekleyenler.end() || it->second->bekleme_basi < en_eski->second->bekleme_basi) en_eski = it;
    if (en_eski != bekleyenler.end()) birak(en_eski->first);
  }

  void reddet(int fd, const char* durum) {
    std::string yanit = std::string("HTTP/1.1 ") + durum + "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    [[maybe_unused]] ssize_t n = ::send(fd, yanit.data(), yanit.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    birak(fd);
  }

  void okunabilir(int fd) {
    auto it = bekleyenler.find(fd);
    if (it == bekleyenler.end()) return;
    Baglanti& b = *it->second;
    char tampon[16 * 1024];
    for (;;) {
      ssize_t n = ::recv(fd, tampon, sizeof tampon, MSG_DONTWAIT);
      if (n > 0) {
        if (b.tampon.empty()) b.ilk_bayt = Saat::now();
        b.tampon.append(tampon, static_cast<size_t>(n));
        if (b.bas_tamam()) break;  // the body is the worker's to read
        if (b.tampon.size() > sinirlar.baslik_siniri) return reddet(fd, "431 Request Header Fields Too Large");
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      return birak(fd);  // closed by the client, or an error
    }
    if (!b.bas_tamam()) return;
    ::epoll_ctl(epoll, EPOLL_CTL_DEL, fd, nullptr);
    auto sahip = std::move(it->second);
    bekleyenler.erase(it);
    isle(std::move(sahip));
  }

  void sureleri_denetle() {
    auto simdi = Saat::now();
    std::vector<std::pair<int, bool>> bitenler;  // descriptor, whether a request was under way
    for (auto& [fd, b] : bekleyenler) {
      if (!b->tampon.empty()) {
        if (simdi - b->ilk_bayt > sinirlar.baslik_suresi) bitenler.push_back({fd, true});
      } else if (!b->kullanildi && simdi - b->bekleme_basi > sinirlar.ilk_istek_suresi) {
        bitenler.push_back({fd, false});
      }
    }
    for (auto [fd, yarim] : bitenler) {
      if (yarim) reddet(fd, "408 Request Timeout");
      else birak(fd);
    }
  }

  void dongu() {
    epoll_event olaylar[64];
    while (!duruyor) {
      int n = ::epoll_wait(epoll, olaylar, 64, 250);
      for (int i = 0; i < n; ++i) {
        int fd = olaylar[i].data.fd;
        if (fd == uyandirici) {
          std::uint64_t sayi;
          [[maybe_unused]] ssize_t okunan = ::read(uyandirici, &sayi, sizeof sayi);
          continue;
        }
        okunabilir(fd);
      }
      std::vector<std::unique_ptr<Baglanti>> yeni;
      {
        std::lock_guard<std::mutex> k(gelen_kilidi);
        yeni.swap(gelenler);
      }
      for (auto& b : yeni)
        if (!duruyor) odaya_al(std::move(b));
      sureleri_denetle();
    }
    bekleyenler.clear();
  }

  // Serves the one request whose head is in the buffer; false when the connection is to close.
  bool hizmet_et(Baglanti& b) {
    const size_t boy = istek_boyu(b.tampon);
    Akis akis(b, Saat::now() + sinirlar.okuma_suresi);
    bool kapandi = false;
    bool tamam = sunucu.process_request(akis, duruyor.load(), kapandi, nullptr);
    b.kullanildi = true;
    // A request refused before its body was read leaves the body in the connection, where it would
    // be taken for the next request: such a connection is closed instead.
    return tamam && !kapandi && boy != 0 && akis.okunan >= boy;
  }

  // Reads what arrives within a few milliseconds, until a request head is complete; false when the
  // client closed the connection (or sent a head beyond the limit).
  bool sonrakini_bekle(Baglanti& b) {
    const auto son = Saat::now() + std::chrono::milliseconds(5);
    char tampon[16 * 1024];
    while (!b.bas_tamam()) {
      auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - Saat::now());
      if (kalan.count() <= 0 || !bekle(b.fd, POLLIN, kalan)) break;
      ssize_t n = ::recv(b.fd, tampon, sizeof tampon, MSG_DONTWAIT);
      if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (n <= 0) return false;
      if (b.tampon.empty()) b.ilk_bayt = Saat::now();
      b.tampon.append(tampon, static_cast<size_t>(n));
      if (!b.bas_tamam() && b.tampon.size() > sinirlar.baslik_siniri) return false;
    }
    return true;
  }

  // A whole request head is in: a worker serves it (and any that follow at once), then the
  // connection goes back to the room unless it is to close.
  void isle(std::unique_ptr<Baglanti> b) {
    {
      std::lock_guard<std::mutex> k(is_kilidi);
      ++islenen;
    }
    auto paylasilan = std::make_shared<std::unique_ptr<Baglanti>>(std::move(b));
    isciler.ekle([this, paylasilan] {
      std::unique_ptr<Baglanti> b = std::move(*paylasilan);
      while (hizmet_et(*b) && !duruyor) {
        // A client calling in sequence sends its next request at once: waiting a moment for it here
        // saves two hand-overs between threads per call. What is not complete by then goes back.
        if (!sonrakini_bekle(*b)) {
          b.reset();
          break;
        }
        if (!b->bas_tamam()) {
          teslim_al(std::move(b));
          break;
        }
      }
      b.reset();
      std::lock_guard<std::mutex> k(is_kilidi);
      if (--islenen == 0) is_bitti.notify_all();
    });
  }
};

YerelSunucu::YerelSunucu() : YerelSunucu(Sinirlar{}) {}

YerelSunucu::YerelSunucu(Sinirlar sinirlar) : ic_(std::make_unique<Ic>(*this, sinirlar)) {
  // Told to clients in the Keep-Alive header; the room keeps a used connection for as long as its
  // client does, so clients may keep it at least this long.
  set_keep_alive_timeout(300);
}

YerelSunucu::~YerelSunucu() { durdur(); }

void YerelSunucu::durdur() {
  stop();
  ic_->durdur();
}

bool YerelSunucu::process_and_close_socket(socket_t sock) {
  if (ic_->duruyor) {
    ::close(sock);
    return false;
  }
  ic_->teslim_al(std::make_unique<Baglanti>(sock));
  return true;
}

}  // namespace tomril
