// How far a record's scope reaches, shared by the map and the timeline: its direct links, or theirs too.
import { SecenekGrubu } from '../../bilesenler';

export function DerinlikSecici({ derinlik, degisti }: { derinlik: 1 | 2; degisti: (d: 1 | 2) => void }) {
  return (
    <>
      <SecenekGrubu
        etiket="Derinlik"
        deger={String(derinlik) as '1' | '2'}
        degisti={(v) => degisti(v === '2' ? 2 : 1)}
        secenekler={[
          { deger: '1', etiket: '1' },
          { deger: '2', etiket: '2' },
        ]}
      />
      <p className="text-xs text-muted-foreground">1: doğrudan bağlılar · 2: onların da bağlıları.</p>
    </>
  );
}
