// The command table: every module's commands, by exact name.
#pragma once

#include <vector>

#include "komutlar/komut.h"

namespace tomril {

std::vector<Komut> komut_tablosu();

}  // namespace tomril
