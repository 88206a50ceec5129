// The host's entry point: assembles the application in its fixed order and runs it.
#pragma once

namespace tomril {

// Returns the process exit code once the front end stops. Options: --sunucu (test bridge: one JSON
// line on stdout, ends on SIGTERM or when stdin closes), --tarayici (browser mode: prints the address).
int calistir(int argc, char** argv);

}  // namespace tomril
