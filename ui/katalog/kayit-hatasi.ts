// The error a record write throws when it must refuse; writers turn it into a finding.

export class KayitYazmaHatasi extends Error {
  readonly kod: string;
  readonly id: string;

  constructor(kod: string, id: string, ayrinti: string) {
    super(`${kod}: ${ayrinti}`);
    this.name = 'KayitYazmaHatasi';
    this.kod = kod;
    this.id = id;
  }
}

export const CEKIRDEK_SALT_OKUNUR = 'cekirdek-kaydi-salt-okunur';

export function cekirdekSaltOkunurHatasi(id: string): KayitYazmaHatasi {
  return new KayitYazmaHatasi(CEKIRDEK_SALT_OKUNUR, id, `'${id}' seçkiden gelen bir kayıt; uygulamada değiştirilemez.`);
}
