// Export to a folder: the UI builds every file's text; the host makes a new, uniquely named folder
// inside the one the user picked and writes the files into it.
#pragma once

#include <string>
#include <vector>

#include "komutlar/komut.h"

namespace tomril {

struct DosyaGirdisi {
  std::string yol;  // relative, '/'-separated ('\' accepted too)
  std::string icerik;
};

// A relative path that stays inside its folder: not empty, no leading '/' or '\', no NUL, no drive
// letter (':' second), and no empty, "." or ".." part between separators.
bool goreli_yol_gecerli(const std::string& yol);

// Checks every entry first (nothing is created when one is bad), creates <hedef>/<ad> or, when that
// exists, "<ad> (2)", "<ad> (3)", …, then writes the entries in order, creating parent folders.
// Returns the export folder's path. Throws the "disa-aktarim-…" texts.
std::string disa_aktarim_yaz(const std::string& hedef, const std::string& ad,
                             const std::vector<DosyaGirdisi>& dosyalar);

std::vector<Komut> disa_aktarim_komutlari();

}  // namespace tomril
