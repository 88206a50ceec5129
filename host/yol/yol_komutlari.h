// Commands that hand the UI the vault, backups and core dataset paths.
#pragma once

#include <vector>

#include "komutlar/komut.h"

namespace tomril {

std::vector<Komut> yol_komutlari();

}  // namespace tomril
