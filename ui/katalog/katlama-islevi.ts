// The text fold inside SQL as the host's registered function `metin_katla`: it folds exactly as
// `metinKatla` does, and unlike nested REPLACE calls it is fast enough to scan a whole catalogue per
// keystroke and has no nesting depth to exceed inside subqueries. The expression comes from the code,
// never from input.
export const katlaIslevi = (ifade: string): string => `metin_katla(${ifade})`;
