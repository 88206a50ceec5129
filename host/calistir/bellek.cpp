#include "calistir/bellek.h"

#include <malloc.h>
#include <sqlite3.h>

namespace tomril {

void bellegi_ayarla() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

}  // namespace tomril
