// The network gateway's state, built once at start-up from the embedded contract.
#pragma once

#include "ag/sozlesme.h"

namespace tomril {

struct AgKapisi {
  Sozlesme sozlesme;
};

}  // namespace tomril
