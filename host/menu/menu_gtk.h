// The menu of `kur` as a GTK menu bar.
#pragma once

#include <functional>
#include <string>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkAccelGroup GtkAccelGroup;

namespace tomril {

class Uygulama;

// Every choice goes to `olay`; standard items also run `standart` with their action name first.
// Accelerators of custom items, quit and full screen are bound on `hizlandiricilar`; those of the
// editing items are only shown, because the web view handles those keys itself (inside text fields).
GtkWidget* menu_cubugu(Uygulama& uygulama, GtkAccelGroup* hizlandiricilar,
                       std::function<void(const std::string& eylem)> standart);

}  // namespace tomril
