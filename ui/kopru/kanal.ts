// A host-to-UI message stream for one call. The UI chooses the id and listens before sending the
// call; its serialised form is the opaque token the host sends messages on.
import { aliciEkle, oturumKimligi } from './tasima';

let sayac = 0;

export class Kanal<T = unknown> {
  readonly belirtec: string;
  readonly bitti: Promise<void>;

  constructor(onmesaj: (mesaj: T) => void) {
    this.belirtec = `kanal:${oturumKimligi()}:${++sayac}`;
    let bitir!: () => void;
    this.bitti = new Promise((coz) => (bitir = coz));
    const birak = aliciEkle((ileti) => {
      if (ileti.tur === 'kanal' && ileti.kanal === this.belirtec) onmesaj(ileti.mesaj as T);
      else if (ileti.tur === 'kanal-son' && ileti.kanal === this.belirtec) {
        birak();
        bitir();
      }
    });
  }

  toJSON(): string {
    return this.belirtec;
  }
}
