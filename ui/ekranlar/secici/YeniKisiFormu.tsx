// The small form a person picker opens for someone not in the vault yet: a name and the two years.
// It is a group inside the surrounding form (forms do not nest), so Enter adds and Escape cancels here.
// Saving the surrounding form while a name stands here would drop the person: the save waits and
// the group says why.
import { useId, useRef, useState, type KeyboardEvent } from 'react';
import { Dugme, Etiket, Girdi, HataSatiri } from '../../bilesenler';
import { useYarimKalanSoru } from './yarim-kalanlar';

export interface YeniKisiBilgisi {
  ad: string;
  dogumYili: string;
  olumYili: string;
}

export interface YeniKisiFormuOzellikleri {
  ad: string;
  ekle: (bilgi: YeniKisiBilgisi) => void;
  vazgec: () => void;
}

export function YeniKisiFormu({ ad: ilkAd, ekle, vazgec }: YeniKisiFormuOzellikleri) {
  const [ad, setAd] = useState(ilkAd);
  const [dogumYili, setDogumYili] = useState('');
  const [olumYili, setOlumYili] = useState('');
  const [eklenmedi, setEklenmedi] = useState(false);
  const adGirdisi = useRef<HTMLInputElement>(null);
  const k = useId();
  const eklenebilir = ad.trim() !== '';
  useYarimKalanSoru(() => {
    setEklenmedi(eklenebilir);
    if (eklenebilir) adGirdisi.current?.focus();
    return eklenebilir;
  });
  const tamamla = () => eklenebilir && ekle({ ad: ad.trim(), dogumYili, olumYili });

  const tusBasildi = (e: KeyboardEvent) => {
    if (e.key === 'Enter') tamamla();
    else if (e.key === 'Escape') vazgec();
    else return;
    e.preventDefault();
    e.stopPropagation();
  };

  return (
    <div role="group" aria-label="Yeni kişi" onKeyDown={tusBasildi} className="flex flex-col gap-3 rounded-lg border border-border bg-muted/40 p-3">
      <div className="flex flex-col gap-1.5">
        <Etiket htmlFor={`${k}-ad`}>Yeni kişinin adı</Etiket>
        <Girdi ref={adGirdisi} id={`${k}-ad`} value={ad} onChange={(e) => setAd(e.target.value)} autoFocus />
      </div>
      <div className="grid grid-cols-2 gap-3">
        <div className="flex flex-col gap-1.5">
          <Etiket htmlFor={`${k}-dogum`}>Doğum yılı</Etiket>
          <Girdi id={`${k}-dogum`} inputMode="numeric" value={dogumYili} onChange={(e) => setDogumYili(e.target.value)} />
        </div>
        <div className="flex flex-col gap-1.5">
          <Etiket htmlFor={`${k}-olum`}>Ölüm yılı</Etiket>
          <Girdi id={`${k}-olum`} inputMode="numeric" value={olumYili} onChange={(e) => setOlumYili(e.target.value)} />
        </div>
      </div>
      <div className="flex gap-2">
        <Dugme boyut="kucuk" onClick={tamamla} disabled={!eklenebilir}>
          Kişiyi ekle
        </Dugme>
        <Dugme boyut="kucuk" tur="cerceve" onClick={vazgec}>
          Vazgeç
        </Dugme>
      </div>
      {eklenmedi && <HataSatiri>Bu kişi henüz eklenmedi: “Kişiyi ekle” ile ekleyin ya da “Vazgeç” deyin.</HataSatiri>}
    </div>
  );
}
