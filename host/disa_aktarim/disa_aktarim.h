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
// Each file is written under a hidden temporary name beside its place and renamed into place only
// when complete, so a failure or a killed process never leaves a cut file under a final name.
std::string disa_aktarim_yaz(const std::string& hedef, const std::string& ad,
                             const std::vector<DosyaGirdisi>& dosyalar);

// Writes further entries into an export folder that disa_aktarim_yaz created in this process (a large
// export goes in several calls, so the UI can show how far it is). Any other folder is refused with
// "disa-aktarim-klasoru-bilinmiyor: '{klasor}'"; entries are checked and written as above.
void disa_aktarim_ekle(const std::string& klasor, const std::vector<DosyaGirdisi>& dosyalar);

// Renames a file inside such a folder (the vault copy is made under a temporary name first). Both
// paths pass the relative path check; an existing target is refused, never replaced.
void disa_aktarim_adlandir(const std::string& klasor, const std::string& eski, const std::string& yeni);

std::vector<Komut> disa_aktarim_komutlari();

}  // namespace tomril
