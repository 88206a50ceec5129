#include <gtest/gtest.h>

#include "pencere/dize.h"

namespace tomril {
namespace {

using T = PanelYaniti::Tur;

TEST(Dize, PanelYanitlari) {
  struct Durum {
    PanelYaniti yanit;
    nlohmann::json beklenen;
  };
  const Durum durumlar[] = {
      {{T::Iptal, ""}, nullptr},
      {{T::Yol, "/home/okur/Kitaplar/Şiir.db"}, "/home/okur/Kitaplar/Şiir.db"},
      // Bytes that are not UTF-8 (a Latin-5 'ş' = 0xFE, a cut two-byte sequence) become U+FFFD.
      {{T::Yol, "/tmp/\xFEiir"}, "/tmp/\xEF\xBF\xBDiir"},
      {{T::Yol, "/tmp/a\xC3"}, "/tmp/a\xEF\xBF\xBD"},
      {{T::Adres, "file:///home/okur/a%20b/%C5%9Fiir"}, "/home/okur/a b/şiir"},
      {{T::Adres, "file://localhost/tmp/x"}, "/tmp/x"},
      {{T::Adres, "file://LOCALHOST/tmp/x"}, "/tmp/x"},
      {{T::Adres, "file:/tmp/tek-egik"}, "/tmp/tek-egik"},
      {{T::Adres, "file:///tmp/%FEiir"}, "/tmp/\xEF\xBF\xBDiir"},
      {{T::Adres, "file://baska-makine/tmp/x"}, nullptr},
      {{T::Adres, "smb://sunucu/paylasim/x"}, nullptr},
      {{T::Adres, "https://ornek.org/x"}, nullptr},
      {{T::Adres, "file:///tmp/a%2Fb"}, nullptr},  // an escaped '/' names no path
      {{T::Adres, "file:///tmp/a%00b"}, nullptr},
      {{T::Adres, "yol-degil"}, nullptr},
  };
  for (const Durum& d : durumlar) EXPECT_EQ(dize(d.yanit), d.beklenen) << d.yanit.deger;
}

}  // namespace
}  // namespace tomril
