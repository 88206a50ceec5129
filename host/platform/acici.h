// Opening things outside the application: URLs in the default browser, folders and files with their
// default handler, and showing an item in the file manager. Tests use a recording double.
#pragma once

#include <string>
#include <vector>

namespace tomril {

class Acici {
 public:
  virtual ~Acici() = default;
  // Each throws std::runtime_error with the platform's text when the action fails.
  virtual void adres_ac(const std::string& url) = 0;
  virtual void ac(const std::string& yol) = 0;
  virtual void goster(const std::string& yol) = 0;
};

// The real one: GIO's default handlers, and org.freedesktop.FileManager1 over D-Bus for showing an item
// (falling back to opening its folder when no file manager answers).
class GioAcici : public Acici {
 public:
  void adres_ac(const std::string& url) override;
  void ac(const std::string& yol) override;
  void goster(const std::string& yol) override;
};

// Addresses the UI may open in the browser: exact addresses, or a prefix ending in "/*" that admits
// the address itself and anything under it.
class AdresKapsami {
 public:
  explicit AdresKapsami(std::vector<std::string> desenler) : desenler_(std::move(desenler)) {}
  bool kapsar(const std::string& url) const;
  const std::vector<std::string>& desenler() const { return desenler_; }

 private:
  std::vector<std::string> desenler_;
};

}  // namespace tomril
