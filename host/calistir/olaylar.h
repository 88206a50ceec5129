// Host events to the UI ("menu", "guncelleme-ilerleme"). Each front end (window or loopback server)
// subscribes and delivers them in order; emitting never blocks on the UI.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tomril {

class Olaylar {
 public:
  using Dinleyici = std::function<void(const std::string& ad, const nlohmann::json& yuk)>;

  void abone_ol(Dinleyici d) {
    std::lock_guard<std::mutex> k(kilit_);
    dinleyiciler_.push_back(std::move(d));
  }

  // Throws when no front end is there to receive the event, so callers can report it.
  void yay(const std::string& ad, const nlohmann::json& yuk) {
    std::vector<Dinleyici> kopya;
    {
      std::lock_guard<std::mutex> k(kilit_);
      kopya = dinleyiciler_;
    }
    if (kopya.empty()) throw std::runtime_error("olay dinleyicisi yok");
    for (auto& d : kopya) d(ad, yuk);
  }

 private:
  std::mutex kilit_;
  std::vector<Dinleyici> dinleyiciler_;
};

}  // namespace tomril
