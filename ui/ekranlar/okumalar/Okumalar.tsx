// Placeholder until the screen lands.
import { Yakinda } from '../Yakinda';

export function Okumalar() {
  return <Yakinda ekran="okumalar" />;
}
