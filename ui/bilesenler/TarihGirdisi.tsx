// The one way dates are typed in the application: day, month, year as a Turkish reader writes them;
// the stored form stays YYYY-AA-GG.
import { useState } from 'react';
import { Girdi, type GirdiOzellikleri } from './Girdi';
import { tarihiCoz, tarihiGoster } from './tarih-bicimi';

export interface TarihGirdisiOzellikleri extends Omit<GirdiOzellikleri, 'value' | 'onChange' | 'type'> {
  deger: string;
  degisti(deger: string): void;
}

export function TarihGirdisi({ deger, degisti, ...d }: TarihGirdisiOzellikleri) {
  // What the reader typed stays in the field as typed while it means the stored value.
  const [metin, setMetin] = useState(() => tarihiGoster(deger));
  const gosterilen = tarihiCoz(metin) === deger ? metin : tarihiGoster(deger);
  return (
    <Girdi
      {...d}
      inputMode="numeric"
      placeholder="GG.AA.YYYY"
      autoComplete="off"
      value={gosterilen}
      onChange={(e) => {
        setMetin(e.target.value);
        degisti(tarihiCoz(e.target.value));
      }}
    />
  );
}
