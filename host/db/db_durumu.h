// The named database connections shared by the storage commands.
#pragma once

namespace tomril {

struct DbDurumu {};

}  // namespace tomril
