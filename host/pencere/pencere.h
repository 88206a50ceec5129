// The desktop front end: one GTK window with a WebKitGTK view showing the embedded UI, the menu, and
// the desktop transport between the page and the command table.
#pragma once

#include <memory>

namespace tomril {

class Uygulama;
class Dagitici;
class Secici;

// The file panels plug-in: GTK dialogs belonging to the window (`pencereli`), or, without a window,
// GTK dialogs on a loop of their own once a panel is asked for. TOMRIL_DENEME_SECICI (tests only)
// names a file of prepared answers that replaces the dialogs.
std::unique_ptr<Secici> panelleri_kur(bool pencereli);

// Opens the display (GTK); false when there is none, and the caller falls back to browser mode.
bool ekrani_ac();

// Builds the window `main` and runs the GTK loop until the window closes, the menu quits, or SIGTERM
// or SIGINT arrives. Needs ekrani_ac() to have succeeded.
int pencereyi_calistir(Uygulama& uygulama, Dagitici& dagitici);

}  // namespace tomril
