import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './stil.css';
import { Kok } from './Kok';

createRoot(document.getElementById('kok')!).render(
  <StrictMode>
    <Kok />
  </StrictMode>,
);
