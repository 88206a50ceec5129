import { clsx, type ClassValue } from 'clsx';
import { twMerge } from 'tailwind-merge';

// Joins class names; a later Tailwind class overrides an earlier one of the same kind, so callers can
// adjust a building block with their own `className`.
export function sinif(...siniflar: ClassValue[]): string {
  return twMerge(clsx(siniflar));
}
