// Placeholder until the screen lands.
import { Yakinda } from '../Yakinda';

export function KisiSayfasi() {
  return <Yakinda ekran="kisi" />;
}
