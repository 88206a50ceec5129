// ← → switch a screen's sub-tabs from anywhere in the screen, except where the arrows already mean
// something: text fields, the sub-tab row itself, radio groups, pickers and an open form.
export function oklarBosMu(e: KeyboardEvent, kok: HTMLElement | null): boolean {
  if (e.defaultPrevented || e.altKey || e.ctrlKey || e.metaKey || e.shiftKey) return false;
  const hedef = e.target instanceof HTMLElement ? e.target : null;
  // The screen itself, or what holds it (the page, the shell's screen area), may have the focus.
  if (!hedef || !kok || !(hedef.contains(kok) || kok.contains(hedef))) return false;
  return !hedef.closest('input, textarea, select, [contenteditable="true"], [role="tablist"], [role="radiogroup"], [role="combobox"], form');
}
