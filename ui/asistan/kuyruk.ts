// One queue for everything the assistant does on its connection: saving messages, reading history and
// running tools take turns in the order they were queued, across every running chat. A failed
// operation fails only its own caller; the next one runs as if nothing happened.
export class SeriKuyruk {
  private son: Promise<void> = Promise.resolve();

  sirala<T>(is: () => Promise<T>): Promise<T> {
    const sonuc = this.son.then(is);
    this.son = sonuc.then(
      () => undefined,
      () => undefined,
    );
    return sonuc;
  }
}
