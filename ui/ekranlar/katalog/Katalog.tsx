// Placeholder until the screen lands.
import { Yakinda } from '../Yakinda';

export function Katalog() {
  return <Yakinda ekran="katalog" />;
}
