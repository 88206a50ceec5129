import { KasaKapisi } from './acilis/KasaKapisi';
import { Kabuk } from './ekranlar/Kabuk';

// The root component: nothing is shown before the vault has opened. The shell mounts inside the gate.
export function Kok() {
  return <KasaKapisi>{(hazir) => <Kabuk kasa={hazir} />}</KasaKapisi>;
}
