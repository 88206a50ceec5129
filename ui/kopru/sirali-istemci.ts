// The screens, the change poll and the background jobs share one vault client, and their calls
// interleave: a list re-reading while a form saves would meet the form's open transaction and be
// refused, and two saves at once would be refused as nested. This wrapper makes them take turns:
// transactions run one after another, and a direct call waits while any transaction is queued or
// running.
//
// A call on the shared client from inside the running transaction's own callback must not wait: it
// would wait for the transaction that waits for it, and the write lock would stay held until the
// page reloads. JavaScript runs one piece of code at a time, so the callback is recognised while its
// own code runs: from its start until its first wait, and from each result of its executor until
// its next wait. Such calls get the client's refusals at once; nothing else can run in those spans,
// so no other caller is refused by mistake.
import { IC_ICE, YUZEY_KAPALI, type Istemci, type SqlDegeri, type Yurutucu } from './veritabani';

export function siraliIstemci(ic: Istemci): Istemci {
  // Settles, never rejects, when the last queued transaction has ended.
  let son: Promise<void> = Promise.resolve();
  let bekleyen = 0;
  // True only while code of the running transaction's callback runs synchronously.
  let geriCagrida = false;

  // Runs `f` with the marker set; restores it whatever `f` does.
  const icerde = <R>(f: () => R): R => {
    const onceki = geriCagrida;
    geriCagrida = true;
    try {
      return f();
    } finally {
      geriCagrida = onceki;
    }
  };

  // The executor handed to the callback: its result resolves a promise of ours from inside a
  // reaction that sets the marker, so the callback's continuation (queued by that resolution) runs
  // with it set; a microtask queued right after clears it again. Plain functions, not async ones: an
  // async wrapper would add turns between the result and the callback's continuation.
  const izle =
    <A extends unknown[], R>(f: (...a: A) => Promise<R>) =>
    (...a: A): Promise<R> =>
      new Promise<R>((coz, reddet) => {
        f(...a).then(
          (v) => {
            geriCagrida = true;
            coz(v);
            queueMicrotask(() => (geriCagrida = false));
          },
          (h) => {
            geriCagrida = true;
            reddet(h);
            queueMicrotask(() => (geriCagrida = false));
          },
        );
      });

  const sirasiGelince =
    <A extends unknown[], R>(f: (...a: A) => Promise<R>) =>
    async (...a: A): Promise<R> => {
      if (geriCagrida) throw YUZEY_KAPALI;
      while (bekleyen > 0) await son;
      return f(...a);
    };

  return {
    sorgula: sirasiGelince(ic.sorgula.bind(ic)) as Yurutucu['sorgula'],
    calistir: sirasiGelince(ic.calistir.bind(ic)),
    calistirCoklu: sirasiGelince(ic.calistirCoklu.bind(ic)),
    async islem<T>(geriCagri: (y: Yurutucu) => Promise<T>): Promise<T> {
      if (geriCagrida) throw IC_ICE;
      const onceki = son;
      let bitti!: () => void;
      son = new Promise<void>((coz) => (bitti = coz));
      bekleyen += 1;
      try {
        await onceki;
        return await ic.islem((y) => {
          const izlenen: Yurutucu = {
            sorgula: izle((sql: string, p?: readonly SqlDegeri[]) => y.sorgula(sql, p)) as Yurutucu['sorgula'],
            calistir: izle((sql: string, p?: readonly SqlDegeri[]) => y.calistir(sql, p)),
            calistirCoklu: izle((sql: string, l: readonly (readonly SqlDegeri[])[]) => y.calistirCoklu(sql, l)),
          };
          return icerde(() => geriCagri(izlenen));
        });
      } finally {
        bekleyen -= 1;
        bitti();
      }
    },
    kapat: () => ic.kapat(),
  };
}
