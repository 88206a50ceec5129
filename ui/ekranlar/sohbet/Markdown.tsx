// An answer's Markdown: the usual blocks and the table and strike-through extensions, raw HTML as
// plain text, images as their alt text, record links as buttons and every other link as inert text
// with its address beside it.
import { memo, type MouseEvent } from 'react';
import ReactMarkdown, { type Components } from 'react-markdown';
import remarkGfm from 'remark-gfm';
import { kayitAdresi } from './gosterim';

export type KayitAc = (tur: 'eser' | 'kisi', id: string, arkaPlanda: boolean) => void;

// Keeps every address as written: the link renderer decides what is clickable.
const adresiKoru = (adres: string) => adres;

function bilesenler(kayitAc: KayitAc): Components {
  return {
    a: ({ href, children }) => {
      const kayit = kayitAdresi(href ?? '');
      if (kayit !== null)
        return (
          <button
            type="button"
            className="text-primary underline underline-offset-2 hover:text-primary/80"
            onClick={(e: MouseEvent) => kayitAc(kayit.tur, kayit.id, e.ctrlKey || e.metaKey)}
          >
            {children}
          </button>
        );
      return (
        <span>
          {children} <span className="text-muted-foreground">({href})</span>
        </span>
      );
    },
    img: ({ alt }) => <span>[{alt}]</span>,
    h1: ({ children }) => <h3 className="mt-4 mb-2 text-lg font-semibold">{children}</h3>,
    h2: ({ children }) => <h4 className="mt-4 mb-2 text-base font-semibold">{children}</h4>,
    h3: ({ children }) => <h5 className="mt-3 mb-1 text-sm font-semibold">{children}</h5>,
    h4: ({ children }) => <h6 className="mt-3 mb-1 text-sm font-semibold">{children}</h6>,
    h5: ({ children }) => <h6 className="mt-3 mb-1 text-sm font-semibold">{children}</h6>,
    h6: ({ children }) => <h6 className="mt-3 mb-1 text-sm font-semibold">{children}</h6>,
    p: ({ children }) => <p className="my-2 leading-relaxed">{children}</p>,
    ul: ({ children }) => <ul className="my-2 list-disc space-y-1 pl-6">{children}</ul>,
    ol: ({ children }) => <ol className="my-2 list-decimal space-y-1 pl-6">{children}</ol>,
    blockquote: ({ children }) => <blockquote className="my-2 border-l-2 border-border pl-3 text-muted-foreground">{children}</blockquote>,
    pre: ({ children }) => <pre className="my-2 overflow-x-auto rounded-md bg-muted p-3 font-mono text-xs leading-relaxed">{children}</pre>,
    code: ({ className, children }) =>
      className ? <code className={className}>{children}</code> : <code className="rounded bg-muted px-1 py-0.5 font-mono text-[0.85em]">{children}</code>,
    hr: () => <hr className="my-3 border-border" />,
    table: ({ children }) => (
      <div className="my-2 overflow-x-auto">
        <table className="w-full border-collapse text-sm">{children}</table>
      </div>
    ),
    th: ({ children }) => <th className="border border-border bg-muted px-2 py-1 text-left font-semibold">{children}</th>,
    td: ({ children }) => <td className="border border-border px-2 py-1 align-top">{children}</td>,
  };
}

export const Markdown = memo(function Markdown({ metin, kayitAc }: { metin: string; kayitAc: KayitAc }) {
  return (
    <div className="min-w-0 text-sm break-words">
      <ReactMarkdown remarkPlugins={[remarkGfm]} urlTransform={adresiKoru} components={bilesenler(kayitAc)}>
        {metin}
      </ReactMarkdown>
    </div>
  );
});
