import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './stil.css';
import { Kok } from './Kok';
import { tercihDeposu, tercihleriUygula } from './ayarlar';

// Theme and zoom before the first paint, so a dark setting never flashes light.
tercihleriUygula(tercihDeposu());

createRoot(document.getElementById('kok')!).render(
  <StrictMode>
    <Kok />
  </StrictMode>,
);
