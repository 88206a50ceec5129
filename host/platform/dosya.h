// Reading files as the path rules need it, behind an interface so that the marker rules can be
// exercised on files described in memory.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

namespace tomril {

class Dosya {
 public:
  virtual ~Dosya() = default;
  // The whole file as UTF-8 text; nullopt when nothing exists at `yol`. Any other failure (a folder,
  // no permission, bytes that are not UTF-8) throws std::runtime_error with the system's text.
  virtual std::optional<std::string> oku(const std::string& yol) const = 0;
  // Whether `yol` is a regular file, following symbolic links.
  virtual bool duzenli_dosya_mi(const std::string& yol) const = 0;
};

class GercekDosya : public Dosya {
 public:
  std::optional<std::string> oku(const std::string& yol) const override;
  bool duzenli_dosya_mi(const std::string& yol) const override;
};

// Files described in memory: `metinler` are readable files, `hatalar` fail to read with that text.
class DenemeDosya : public Dosya {
 public:
  std::map<std::string, std::string> metinler;
  std::map<std::string, std::string> hatalar;
  std::set<std::string> diger_dosyalar;  // regular files whose content is never read

  std::optional<std::string> oku(const std::string& yol) const override;
  bool duzenli_dosya_mi(const std::string& yol) const override {
    return metinler.count(yol) > 0 || diger_dosyalar.count(yol) > 0;
  }
};

}  // namespace tomril
