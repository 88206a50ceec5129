// The file panels as GtkFileChooserNative dialogs, run on the GTK thread while the calling worker
// waits.
#pragma once

#include <functional>
#include <memory>

#include "platform/secici.h"

typedef struct _GtkWindow GtkWindow;

namespace tomril {

class GtkSecici : public Secici {
 public:
  // With the window, GTK is already initialised and its loop runs on the main thread; `ust` gives the
  // window the panel belongs to (called on that thread). Without a window (browser mode, the test
  // bridge) the first panel starts GTK on a thread of its own; no display makes the call fail.
  static std::unique_ptr<GtkSecici> ana_dongude(std::function<GtkWindow*()> ust);
  static std::unique_ptr<GtkSecici> ayri_dongude();
  ~GtkSecici() override;

  PanelYaniti dosya_sec(const std::string& baslik) override;
  PanelYaniti klasor_sec(const std::string& baslik) override;
  void durdur() override;

  struct Ic;  // shared with the dialog callbacks, which may outlive a call

 private:
  explicit GtkSecici(std::shared_ptr<Ic> ic);
  PanelYaniti sec(const std::string& baslik, bool klasor);
  std::shared_ptr<Ic> ic_;
};

}  // namespace tomril
