// What the application knows of Claude Desktop: whether it and this application's extension are
// installed, read from its files without any network access. Claude Desktop exists only on macOS;
// elsewhere the status says the platform is not supported, which neither blocks nor warns anything.
#pragma once

#include <vector>

#include "komutlar/komut.h"
#include "platform/ortam.h"

namespace tomril {

// {claude_yuklu, paket, eklenti, deneme_de_var, okunamadi, desteklenmiyor}. `paket` is the package
// description {surum, parmak_izi} from the resource eklenti/eklenti.json, null when it is missing or
// does not parse. Throws "ev-dizini-bulunamadi: HOME tanimli degil" without a home folder.
ordered_json claude_durumu(const Ortam& ortam);

std::vector<Komut> claude_komutlari();

}  // namespace tomril
