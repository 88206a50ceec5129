// Everything the commands share: the plug-in services, the host events and the managed state.
#pragma once

#include <memory>

#include "calistir/olaylar.h"
#include "calistir/yonetilen_durum.h"
#include "platform/acici.h"
#include "tani/gunluk.h"

namespace tomril {

class Uygulama {
 public:
  // Plug-ins, in registration order. The native dialogs, the updater and process control join here
  // with the window and updater work.
  std::unique_ptr<Acici> acici;
  std::unique_ptr<Gunluk> gunluk;

  // The addresses the UI may open in the browser (from the gateway contract).
  AdresKapsami tarayici_kapsami{{}};

  Olaylar olaylar;
  YonetilenDurum durum;

  void gunluge(const std::string& hedef, Duzey duzey, const std::string& mesaj) {
    if (gunluk) gunluk->yaz(hedef, duzey, mesaj);
  }
};

}  // namespace tomril
