// Test helpers for real files: a temporary folder removed at the end of the test, and whole-file
// reading and writing.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tomril::deneme {

namespace fs = std::filesystem;

struct GeciciDizin {
  fs::path yol;
  GeciciDizin() {
    char sablon[] = "/tmp/tomril-test-XXXXXX";
    yol = mkdtemp(sablon);
  }
  ~GeciciDizin() { fs::remove_all(yol); }
  std::string operator/(const std::string& ad) const { return (yol / ad).string(); }
};

inline void yaz(const fs::path& p, const std::string& icerik) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << icerik;
}

inline std::string oku(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace tomril::deneme
