// Plugs the provider connections into the application: every turn and listing gets a new gateway
// fetch whose network switch is read at each request, listings land in the shared connection state
// with the stored model choice corrected, and the chat panel reads that state.
import { agGetir, baglantilar, modelListeleyiciKoy } from '../../ag';
import type { TercihDeposu } from '../../ayarlar/tercihler';
import { kullaniciMetni, ModelHatasi } from '../../asistan/hatalar';
import type { ModelKaydi } from '../../asistan/saglayici';
import { baglantiKur } from '../../asistan/saglayicilar/kur';
import { listedenSonraSecim } from '../../asistan/saglayicilar/modeller';
import type { SaglayiciAdi } from '../../asistan/sohbetler';
import { saglayicilariKur } from '../../asistan/yonetici';
import { baglantiKaynaginiKur, type BaglantiKaynagi, type SohbetBaglantilari } from './baglanti-durumu';

let kuruldu = false;

export function sohbetBaglantilariniKur(tercihler: TercihDeposu): void {
  if (kuruldu) return;
  kuruldu = true;
  const agKapali = () => tercihler.tercihler.agKapali;
  const baglanti = (s: SaglayiciAdi) => baglantiKur(s, agGetir(s, { agKapali }));
  saglayicilariKur(baglanti);

  const b = baglantilar();
  // List through a new connection, keep the list, and replace a stored model that is missing or gone.
  const listele = async (s: SaglayiciAdi): Promise<ModelKaydi[]> => {
    let liste: ModelKaydi[];
    try {
      liste = await baglanti(s).modelleriListele();
    } catch (e) {
      if (e instanceof ModelHatasi) Object.assign(e, { kullaniciMetni: kullaniciMetni(e, s) });
      throw e;
    }
    b.modelleriKoy(s, liste);
    const yz = tercihler.tercihler.yapayZeka;
    const secim = listedenSonraSecim(yz.modeller[s], s, liste);
    if (secim !== null && secim !== yz.modeller[s]) tercihler.degistir({ yapayZeka: { ...yz, modeller: { ...yz.modeller, [s]: secim } } });
    return liste;
  };
  modelListeleyiciKoy(listele);

  const yukleniyor = new Set<SaglayiciAdi>();
  let onceki: unknown = null;
  let gorunum: SohbetBaglantilari = { anahtarlarOkundu: false, bagli: [], modeller: {} };
  const kaynak: BaglantiKaynagi = {
    // One snapshot per state, as the screens' store subscription needs.
    durum: () => {
      if (b.durum !== onceki) {
        onceki = b.durum;
        // An unreadable key store is not "no key": the panel then does not ask for one.
        gorunum = { anahtarlarOkundu: b.durum.okundu && b.durum.anahtarlar !== 'okunamadi', bagli: b.bagliSaglayicilar(), modeller: b.durum.modeller };
      }
      return gorunum;
    },
    abone: (f) => {
      const birak = b.abone(f);
      return () => void birak();
    },
    // Lists of connected providers not loaded yet, only with the network on; failures are ignored.
    listeleriYukle: () => {
      if (agKapali()) return;
      for (const s of b.bagliSaglayicilar()) {
        if (b.durum.modeller[s] !== undefined || yukleniyor.has(s)) continue;
        yukleniyor.add(s);
        listele(s)
          .catch(() => undefined)
          .finally(() => yukleniyor.delete(s));
      }
    },
  };
  baglantiKaynaginiKur(kaynak);
  void b.yenile().then(() => kaynak.listeleriYukle());
}
