import { it } from 'vitest';
import { cagir } from '../../ui/kopru/cagri';
import { istemciYap, type Yurutucu } from '../../ui/kopru/veritabani';
import { esTaramasi } from '../../ui/katalog/esler';

it('tarama', async () => {
  await cagir('db_ac', { ad: 'o', yol: '/tmp/tomril-olcum.db' });
  const k = istemciYap('o');
  let son = performance.now();
  const izli: Yurutucu = {
    sorgula: async (sql, p) => { const b = performance.now(); console.log('bosluk', (b - son).toFixed(0)); const r = await k.sorgula(sql, p); son = performance.now(); console.log('sorgu', (son - b).toFixed(0), r.length, sql.slice(0, 60)); return r as never; },
    calistir: (sql, p) => k.calistir(sql, p),
    calistirCoklu: async (sql, l) => { const b = performance.now(); console.log('bosluk', (b - son).toFixed(0), 'coklu', l.length); const r = await k.calistirCoklu(sql, l); son = performance.now(); return r; },
  };
  console.log('bulunan', await esTaramasi(izli));
});
