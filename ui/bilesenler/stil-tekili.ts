// Stands in for `react-style-singleton` (the build swaps it in), which the dialogs' scroll lock uses to
// inject an inline <style> element. The document's policy refuses inline styles, so the lock's rules
// live in stil.css instead (keyed on the attribute the lock sets on <body>) and nothing is injected.
type Stiller = { styles: string; dynamic?: boolean };

export function stylesheetSingleton() {
  return { add(_stil: string) {}, remove() {} };
}

export function styleHookSingleton() {
  return (_stiller: string, _dinamik?: boolean) => {};
}

export function styleSingleton() {
  return (_ozellikler: Stiller) => null;
}
