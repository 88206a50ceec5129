// The open-file and pick-folder panels. A command's worker calls these and waits until the user has
// answered; implementations marshal the dialog to whichever thread owns the toolkit.
#pragma once

#include <memory>
#include <string>

namespace tomril {

// What a panel answered, before it is turned into the command's result (see `dize`).
struct PanelYaniti {
  enum class Tur { Iptal, Yol, Adres };
  Tur tur = Tur::Iptal;
  std::string deger;  // Yol: file-system path (raw bytes); Adres: a URI
};

class Secici {
 public:
  virtual ~Secici() = default;
  // Both block the calling thread until the panel closes; they throw std::runtime_error when no
  // panel can be shown. Never called on the toolkit's own thread.
  virtual PanelYaniti dosya_sec(const std::string& baslik) = 0;
  virtual PanelYaniti klasor_sec(const std::string& baslik) = 0;
  // Releases every waiting caller (as cancelled) and refuses new ones: the application is ending.
  virtual void durdur() {}
};

// Test-only picker: answers from a JSON file, one entry per call in order. An entry is null
// (cancel), {"yol": path} or {"adres": uri}; an optional "tur" ("dosya" | "klasor") and "baslik"
// make the call fail unless they match, so a test can see what was asked.
std::unique_ptr<Secici> betikli_secici(const std::string& dosya);

}  // namespace tomril
