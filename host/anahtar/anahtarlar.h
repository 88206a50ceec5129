// The API-key store over the platform's secret service. Its operations arrive with the key commands.
#pragma once

namespace tomril {

struct Anahtarlar {};

}  // namespace tomril
