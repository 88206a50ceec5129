// Work that must stop when the user switches network features off (running chats register here).
const durdurucular = new Set<() => void>();

export function agDurdurucusuEkle(durdur: () => void): () => void {
  durdurucular.add(durdur);
  return () => durdurucular.delete(durdur);
}

export function agIsleriniDurdur(): void {
  for (const d of [...durdurucular]) {
    try {
      d();
    } catch {
      // one failing stop must not keep the others running
    }
  }
}
