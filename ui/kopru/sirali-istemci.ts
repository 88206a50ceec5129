// The screens, the change poll and the background jobs share one vault client, and their calls
// interleave: a list re-reading while a form saves would meet the form's open transaction and be
// refused, and two saves at once would be refused as nested. This wrapper makes them take turns:
// transactions run one after another, and a direct call waits while any transaction is queued or
// running. (A direct call on the shared client from inside a transaction's callback therefore
// waits for itself; callbacks use the executor they are given, as everywhere.)
import type { Istemci, Yurutucu } from './veritabani';

export function siraliIstemci(ic: Istemci): Istemci {
  // Settles, never rejects, when the last queued transaction has ended.
  let son: Promise<void> = Promise.resolve();
  let bekleyen = 0;

  const sirasiGelince =
    <A extends unknown[], R>(f: (...a: A) => Promise<R>) =>
    async (...a: A): Promise<R> => {
      while (bekleyen > 0) await son;
      return f(...a);
    };

  return {
    sorgula: sirasiGelince(ic.sorgula.bind(ic)) as Yurutucu['sorgula'],
    calistir: sirasiGelince(ic.calistir.bind(ic)),
    calistirCoklu: sirasiGelince(ic.calistirCoklu.bind(ic)),
    async islem<T>(geriCagri: (y: Yurutucu) => Promise<T>): Promise<T> {
      const onceki = son;
      let bitti!: () => void;
      son = new Promise<void>((coz) => (bitti = coz));
      bekleyen += 1;
      try {
        await onceki;
        return await ic.islem(geriCagri);
      } finally {
        bekleyen -= 1;
        bitti();
      }
    },
    kapat: () => ic.kapat(),
  };
}
