// UTF-8 checks for text that comes from outside: the system (environment values, file names, paths),
// request bodies and the texts of a database file.
#pragma once

#include <string>
#include <string_view>

namespace tomril {

bool gecerli_utf8(std::string_view metin);

// The text with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD: error texts
// and column names must stay valid JSON whatever bytes a foreign database file holds.
std::string utf8_onar(std::string_view metin);

// How many bytes at the end of `metin` are the valid start of a character that is not finished yet
// (0 to 3): a stream split there is completed by its next piece.
size_t eksik_kuyruk(std::string_view metin);

// The text with each NUL byte written as the two characters "\\0": error texts travel as C strings,
// and a NUL from the caller would silently cut the message short.
std::string nul_goster(std::string_view metin);

}  // namespace tomril
