// The application's log: one file, started afresh at 1,000,000 bytes, local-time stamps, every level.
// Each entry names its target (the host module that wrote it, or "arayuz" for the UI).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace spdlog {
class logger;
namespace sinks { class sink; }
}  // namespace spdlog

namespace tomril {

enum class Duzey { Bilgi, Uyari, Hata };

class Gunluk {
 public:
  static constexpr size_t kEnBuyukBoyut = 1'000'000;

  // An empty path, or a file that cannot be opened, gives a log that drops entries: logging never
  // fails a caller.
  explicit Gunluk(const std::string& dosya_yolu);
  ~Gunluk();

  void yaz(const std::string& hedef, Duzey duzey, const std::string& mesaj);

 private:
  std::shared_ptr<spdlog::logger> kaydedici(const std::string& hedef);

  std::shared_ptr<spdlog::sinks::sink> dosya_;
  std::mutex kilit_;
  std::map<std::string, std::shared_ptr<spdlog::logger>> kaydediciler_;
};

}  // namespace tomril
