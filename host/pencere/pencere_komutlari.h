// The native file panels as commands: `dosya_sec` and `klasor_sec`.
#pragma once

#include <vector>

#include "komutlar/komut.h"

namespace tomril {

std::vector<Komut> pencere_komutlari();

}  // namespace tomril
