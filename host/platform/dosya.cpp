#include "platform/dosya.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "yol/utf8.h"

namespace tomril {

std::optional<std::string> GercekDosya::oku(const std::string& yol) const {
  if (yol.find('\0') != std::string::npos) throw std::runtime_error("yolda NUL karakteri var");
  int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw std::runtime_error(std::strerror(errno));
  }
  std::string metin;
  char tampon[8192];
  for (;;) {
    ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string hata = std::strerror(errno);
      ::close(fd);
      throw std::runtime_error(hata);
    }
    metin.append(tampon, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!gecerli_utf8(metin)) throw std::runtime_error("dosya gecerli UTF-8 degil");
  return metin;
}

bool GercekDosya::duzenli_dosya_mi(const std::string& yol) const {
  if (yol.find('\0') != std::string::npos) return false;
  struct stat bilgi;
  return ::stat(yol.c_str(), &bilgi) == 0 && S_ISREG(bilgi.st_mode);
}

std::optional<std::string> DenemeDosya::oku(const std::string& yol) const {
  if (auto h = hatalar.find(yol); h != hatalar.end()) throw std::runtime_error(h->second);
  if (auto m = metinler.find(yol); m != metinler.end()) return m->second;
  return std::nullopt;
}

}  // namespace tomril
