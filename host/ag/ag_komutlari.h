// The gateway's commands: ag_istegi (one request, streamed back on a channel) and its cancellation.
#pragma once

#include <vector>

#include "komutlar/komut.h"

namespace tomril {

std::vector<Komut> ag_komutlari();

}  // namespace tomril
