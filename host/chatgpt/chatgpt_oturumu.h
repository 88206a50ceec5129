// The ChatGPT sign-in client and session. Its operations arrive with the sign-in commands.
#pragma once

namespace tomril {

struct ChatgptOturumu {};

}  // namespace tomril
