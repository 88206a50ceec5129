// The vault's location and sizes for the settings screen, revealing it, and forgetting the marker.
#pragma once

#include <vector>

#include "komutlar/komut.h"
#include "platform/dosya.h"
#include "platform/ortam.h"

namespace tomril {

// {yol, varsayilan_yol, isaretli, ortam_ezmesi, boyut, wal_boyutu}, members in that order. Sizes
// that cannot be read are null.
ordered_json kasa_bilgisi(const Ortam& ortam, const Dosya& dosya);

std::vector<Komut> kasa_bilgisi_komutlari();

}  // namespace tomril
