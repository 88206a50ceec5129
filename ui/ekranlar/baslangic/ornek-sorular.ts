// Questions that show a new reader what the assistant can do with their vault.
export const ORNEK_SORULAR = [
  "Kasamda Dostoyevski'nin hangi eserleri var?",
  "Felsefede katman 1'deki eserler neler, ben ne kadarını okudum?",
  'Okuduklarıma göre sırada ne okumalıyım?',
] as const;
