// Turns a file panel's answer into what `dosya_sec` and `klasor_sec` return.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/secici.h"

namespace tomril {

// Cancel -> null; a path -> its text with bytes that are not valid UTF-8 replaced (U+FFFD); a file:
// URL whose host is empty or "localhost" -> the path it names, likewise as text; any other URL -> null.
nlohmann::json dize(const PanelYaniti& yanit);

}  // namespace tomril
