#include "calistir/bellek.h"

#include <malloc.h>

namespace tomril {

void bellegi_ayarla() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

}  // namespace tomril
