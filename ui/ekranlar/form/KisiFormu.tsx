// Placeholder until the screen lands.
import { Yakinda } from '../Yakinda';

export function KisiFormu() {
  return <Yakinda ekran="kisi-formu" />;
}
