// The process environment as the path rules see it: environment variables, the platform kind and
// where the running program lives. Every path rule takes an Ortam, so tests can describe a machine
// without touching the real one.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace tomril {

enum class PlatformTuru { MacOS, Windows, Diger };

class Ortam {
 public:
  virtual ~Ortam() = default;
  // The variable's value; nullopt when it is not set or is not valid UTF-8 text.
  virtual std::optional<std::string> degisken(const std::string& ad) const = 0;
  virtual PlatformTuru platform() const = 0;
  // Absolute path of the running executable; throws std::runtime_error with the system's text.
  virtual std::string program_yolu() const = 0;
};

// The real process: getenv, the platform this build targets, /proc/self/exe.
class GercekOrtam : public Ortam {
 public:
  std::optional<std::string> degisken(const std::string& ad) const override;
  PlatformTuru platform() const override;
  std::string program_yolu() const override;
};

// One shared instance, for code that has no Uygulama at hand (start-up).
const Ortam& gercek_ortam();

// An environment described in memory.
class DenemeOrtam : public Ortam {
 public:
  std::map<std::string, std::string> degiskenler;
  PlatformTuru tur = PlatformTuru::Diger;
  std::optional<std::string> program;  // nullopt: the program's place cannot be found

  std::optional<std::string> degisken(const std::string& ad) const override {
    auto it = degiskenler.find(ad);
    if (it == degiskenler.end()) return std::nullopt;
    return it->second;
  }
  PlatformTuru platform() const override { return tur; }
  std::string program_yolu() const override;
};

}  // namespace tomril
