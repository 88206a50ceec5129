// Placeholder until the screen lands.
import { Yakinda } from '../Yakinda';

export function EserSayfasi() {
  return <Yakinda ekran="eser" />;
}
