// How typed values go to a write and stored values back into fields; blank texts go as none.

// A stored number back into its field.
export const sayiAlani = (n: number | null | undefined) => (n == null ? '' : String(n));

export const metinYaDaBos = (metin: string) => (metin.trim() === '' ? null : metin.trim());
