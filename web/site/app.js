// Moves texts between the form and the engine, nothing more: every rule
// (which mark a net is read with, the scores, the messages, the hints) is the
// engine's, in C++. The browser's language gives the page's decimal mark.
import createTavlora from './tavlora.js';

const byId = (id) => document.getElementById(id);
const form = byId('calculator');
const nets = [byId('net1'), byId('net2'), byId('net3')];
const scores = [byId('score1'), byId('score2'), byId('score3')];
const errorBox = byId('error');

const languageMark =
  new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((part) => part.type === 'decimal')
    ?.value ?? '.';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The engine's slots: inputs are sized and filled, outputs read back.
function put(engine, slot, text) {
  const bytes = encoder.encode(text);
  engine.HEAPU8.set(bytes, engine._tavlora_input(slot, bytes.length));
}
function get(engine, slot) {
  const start = engine._tavlora_output(slot);
  return decoder.decode(engine.HEAPU8.subarray(start, start + engine._tavlora_output_size(slot)));
}

const MESSAGE = 3;
const HINT = 4;
const MARK_NOTE = 0;

function show(engine, failed) {
  scores.forEach((field, i) => { field.value = failed ? '' : get(engine, i); });
  byId('error-message').textContent = failed ? get(engine, MESSAGE) : '';
  byId('error-hint').textContent = failed ? get(engine, HINT) : '';
  errorBox.hidden = !failed;
}

function calculate(engine) {
  nets.forEach((field, i) => put(engine, i, field.value));
  put(engine, 3, languageMark);
  show(engine, engine._tavlora_calculate_nets() !== 0);
}

const engineReady = createTavlora().then((engine) => {
  put(engine, 0, languageMark);
  engine._tavlora_mark_note();
  byId('mark-note').textContent = get(engine, MARK_NOTE);
  document.documentElement.dataset.ready = 'true';
  performance.mark('tavlora-ready');
  return engine;
});

// Enter in any field submits the form; nothing is sent anywhere.
form.addEventListener('submit', (event) => {
  event.preventDefault();
  engineReady.then(calculate);
});

if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch(() => {
    // The page works without it, only not offline.
  });
}
