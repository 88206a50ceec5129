import { useState } from 'react';
import { Dugme, OnayDiyalogu } from '../bilesenler';
import { tercihDeposu, type TercihDeposu } from './tercihler';

// "Varsayılana döndür" with its confirmation; only the confirmed choice touches the preferences.
export function VarsayilanaDondur({ depo = tercihDeposu() }: { depo?: TercihDeposu }) {
  const [acik, setAcik] = useState(false);
  return (
    <OnayDiyalogu
      acik={acik}
      acikDegisti={setAcik}
      tetik={<Dugme tur="cerceve">Varsayılana döndür</Dugme>}
      baslik="Bütün ayarlar varsayılana dönsün mü?"
      aciklama="Görünüm, okuma, yapay zekâ ve ağ tercihleri ilk hâline döner; ağ özellikleri kapalıysa yeniden açılır. Kasanız ve kayıtlarınız etkilenmez."
      onayMetni="Varsayılana döndür"
      onayla={() => depo.sifirla()}
    />
  );
}
