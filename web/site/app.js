// Moves texts between the form and the engine, nothing more: every rule
// (which mark a net is read with, nets from answer counts, the scores, the
// messages and hints) is the engine's, in C++. The browser's language gives
// the page's decimal mark.
import createTavlora from './tavlora.js';

const byId = (id) => document.getElementById(id);
const form = byId('calculator');
const nets = [1, 2, 3].map((i) => byId(`net${i}`));
const counts = [1, 2, 3].flatMap((i) => [byId(`correct${i}`), byId(`wrong${i}`)]);
const netsOfCounts = [1, 2, 3].map((i) => byId(`net-of${i}`));
const scores = [1, 2, 3].map((i) => byId(`score${i}`));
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

// Output slots: three scores, the message, the hint, three nets from counts.
const MESSAGE = 3;
const HINT = 4;
const NETS = 5;

function show(engine, failed) {
  scores.forEach((field, i) => { field.value = get(engine, i); });
  byId('error-message').textContent = get(engine, MESSAGE);
  byId('error-hint').textContent = get(engine, HINT);
  errorBox.hidden = !failed;
}

function answerMode() {
  return form.elements.mode.value === 'answers';
}

function calculate(engine) {
  if (answerMode()) {
    counts.forEach((field, i) => put(engine, i, field.value));
    put(engine, counts.length, languageMark);
    const failed = engine._tavlora_calculate_answers() !== 0;
    netsOfCounts.forEach((field, i) => { field.value = get(engine, NETS + i); });
    // The nets the counts gave stay in the net fields for the other mode.
    if (!failed) nets.forEach((field, i) => { field.value = get(engine, NETS + i); });
    show(engine, failed);
  } else {
    nets.forEach((field, i) => put(engine, i, field.value));
    put(engine, nets.length, languageMark);
    show(engine, engine._tavlora_calculate_nets() !== 0);
  }
}

function showMode() {
  byId('answer-fields').hidden = !answerMode();
  byId('net-fields').hidden = answerMode();
}
form.addEventListener('change', (event) => {
  if (event.target.name === 'mode') showMode();
});
showMode();

const engineReady = createTavlora().then((engine) => {
  put(engine, 0, languageMark);
  engine._tavlora_mark_note();
  byId('mark-note').textContent = get(engine, 0);
  document.documentElement.dataset.ready = 'true';
  performance.mark('tavlora-ready');
  return engine;
});
engineReady.catch(() => { byId('engine-failed').hidden = false; });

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
