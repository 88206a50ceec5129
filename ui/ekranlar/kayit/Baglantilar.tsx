// An in-app link to a work or a person; the shell turns its clicks into tab navigation.
import type { AnchorHTMLAttributes } from 'react';
import { sinif } from '../../bilesenler';

const BAGLANTI = 'font-medium text-primary underline-offset-4 hover:underline focus-visible:rounded-sm focus-visible:ring-2 focus-visible:ring-ring focus-visible:outline-none';

type Ozellikler = Omit<AnchorHTMLAttributes<HTMLAnchorElement>, 'href'> & { id: string };

export function EserBaglantisi({ id, className, ...d }: Ozellikler) {
  return <a href={`/eser/${encodeURIComponent(id)}`} className={sinif(BAGLANTI, className)} {...d} />;
}

export function KisiBaglantisi({ id, className, ...d }: Ozellikler) {
  return <a href={`/kisi/${encodeURIComponent(id)}`} className={sinif(BAGLANTI, className)} {...d} />;
}
