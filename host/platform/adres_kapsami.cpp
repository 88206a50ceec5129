#include "platform/acici.h"

namespace tomril {

bool AdresKapsami::kapsar(const std::string& url) const {
  for (const std::string& desen : desenler_) {
    if (desen.size() >= 2 && desen.compare(desen.size() - 2, 2, "/*") == 0) {
      std::string kok = desen.substr(0, desen.size() - 2);
      if (url == kok || url.rfind(kok + "/", 0) == 0) return true;
    } else if (url == desen) {
      return true;
    }
  }
  return false;
}

}  // namespace tomril
