// The key commands: which providers have a key, save one, remove one. Keys never come back.
#pragma once

#include <vector>

#include "komutlar/komut.h"

namespace tomril {

std::vector<Komut> anahtar_komutlari();

}  // namespace tomril
