// Placeholder until the screen lands.
import { Yakinda } from '../Yakinda';

export function EserFormu() {
  return <Yakinda ekran="eser-formu" />;
}
