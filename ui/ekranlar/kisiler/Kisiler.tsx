// Placeholder until the screen lands.
import { Yakinda } from '../Yakinda';

export function Kisiler() {
  return <Yakinda ekran="kisiler" />;
}
