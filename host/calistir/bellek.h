// The allocator's settings for the host process.
#pragma once

namespace tomril {

// A bulk call's request body, its parsed rows and a large answer are blocks of several megabytes.
// By default the allocator maps each such block fresh and hands it back to the system when freed,
// so every call pays a page fault per 4 KiB again (on a virtual machine about as much as parsing the
// body). Kept in the heap, the next call reuses the pages; what stays mapped is bounded by the
// largest call's peak. SQLite's own allocation statistics, which nothing here reads, are turned off:
// they take a global mutex on every allocation, several per inserted row. Called first thing in
// main, before any thread starts or SQLite is used.
void bellegi_ayarla();

}  // namespace tomril
