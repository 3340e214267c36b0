// Moves texts between the form and the engine, nothing more: every rule
// (which mark a net is read with, nets from answer counts, the scores, the
// messages, hints and which fields they concern) is the engine's, in C++.
// What this adds is the form's own behaviour: the answer brought into view,
// focus and aria state on the field in error, the scores announced, pasted
// text kept to one line, and a sign key for phone keypads without a minus.
// The browser's language gives the page's decimal mark.
import createTavlora from './tavlora.js';
import { clearCharts, drawCharts } from './chart.js';
import { asksTheQuestion, calculateTarget, showTargetFields, targetAnnouncement } from './target.js';

const byId = (id) => document.getElementById(id);
const form = byId('calculator');
const nets = [1, 2, 3].map((i) => byId(`net${i}`));
const counts = [1, 2, 3].flatMap((i) => [byId(`correct${i}`), byId(`wrong${i}`)]);
const netsOfCounts = [1, 2, 3].map((i) => byId(`net-of${i}`));
const scores = [1, 2, 3].map((i) => byId(`score${i}`));
const errorBox = byId('error');
const announcement = byId('announcement');

const languageMark =
  new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((part) => part.type === 'decimal')
    ?.value ?? '.';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The engine's slots, named as web/src/io_slots.h lays them out (the site
// build puts the layout in): inputs are sized and filled, outputs read back.
const SLOT = {{slots}};
function put(engine, slot, text) {
  const bytes = encoder.encode(text);
  engine.HEAPU8.set(bytes, engine._tavlora_input(slot, bytes.length));
}
function get(engine, slot) {
  const start = engine._tavlora_output(slot);
  return decoder.decode(engine.HEAPU8.subarray(start, start + engine._tavlora_output_size(slot)));
}
// The numbers beside the slots, copied: the next call overwrites them.
function numbers(engine) {
  const start = engine._tavlora_numbers() / 8;
  return engine.HEAPF64.slice(start, start + engine._tavlora_numbers_count());
}
const io = { SLOT, put, get, numbers };

let fieldsInError = [];
function markInError(fields) {
  for (const field of fieldsInError) {
    field.removeAttribute('aria-invalid');
    field.removeAttribute('aria-describedby');
  }
  fieldsInError = fields;
  for (const field of fields) {
    field.setAttribute('aria-invalid', 'true');
    field.setAttribute('aria-describedby', 'error-message error-hint');
  }
}

// Scrolls the least that shows the first of `spans` (each [first, last]:
// from the top of `first` to the bottom of `last`) that fits on the screen;
// when none fits, the last one from its top. What is seen is the visual
// viewport: on a phone the keyboard may cover the rest of the window.
function bringIntoView(...spans) {
  const margin = 8;
  const seen = window.visualViewport ?? { offsetTop: 0, height: window.innerHeight };
  const extent = ([first, last]) => ({
    top: first.getBoundingClientRect().top - seen.offsetTop - margin,
    bottom: last.getBoundingClientRect().bottom - seen.offsetTop + margin,
  });
  const fitting = spans.map(extent).find(({ top, bottom }) => bottom - top <= seen.height);
  if (fitting === undefined) window.scrollBy(0, extent(spans.at(-1)).top);
  else if (fitting.top < 0) window.scrollBy(0, fitting.top);
  else if (fitting.bottom > seen.height) window.scrollBy(0, fitting.bottom - seen.height);
}

const labelOf = (field) => document.querySelector(`label[for="${field.id}"]`).textContent;
const scoreLines = () => scores.map((field) => `${labelOf(field)} ${field.value}`);

// `inputs` are the fields whose texts went into the input slots, in order.
function show(engine, failed, inputs) {
  scores.forEach((field, i) => { field.value = get(engine, SLOT.OUT_SCORE1 + i); });
  byId('error-message').textContent = get(engine, SLOT.OUT_MESSAGE);
  byId('error-hint').textContent = get(engine, SLOT.OUT_HINT);
  byId('error-detail').textContent = get(engine, SLOT.OUT_ENGINE_MESSAGE);
  errorBox.hidden = !failed;
  const inError = get(engine, SLOT.OUT_FIELDS_IN_ERROR).split(' ').filter(Boolean).map((slot) => inputs[Number(slot)]);
  markInError(inError);
  if (failed) {
    announcement.textContent = '';  // the alert speaks for itself
    const message = byId('error-message');
    if (inError.length > 0) {
      inError[0].focus({ preventScroll: true });
      // The field and the whole error; else the field and the message; else the message.
      bringIntoView([inError[0], errorBox], [inError[0], message], [message, message]);
    } else {
      bringIntoView([errorBox, errorBox], [message, message]);
    }
  } else {
    announcement.textContent = scoreLines().join(', ');
    const results = byId('results');
    bringIntoView([results, results]);
  }
}

function mode() {
  return form.elements.mode.value;
}

function calculate(engine) {
  // What the charts are drawn from besides the engine's points.
  const chart = {
    netLabels: nets.map(labelOf), scoreLabels: scores.map(labelOf), mark: languageMark, own: null, answer: null,
  };
  if (mode() === 'target') {
    const { failed, inputs, answer } = calculateTarget(engine, io, nets, languageMark);
    show(engine, failed, inputs);
    if (!failed) announcement.textContent = targetAnnouncement(answer, scoreLines());
    drawCharts(engine, io, { ...chart, texts: nets.map((field) => field.value), answer });
    return;
  }
  let failed;
  if (mode() === 'answers') {
    counts.forEach((field, i) => put(engine, SLOT.IN_COUNT1 + i, field.value));
    put(engine, SLOT.IN_COUNTS_MARK, languageMark);
    failed = engine._tavlora_calculate_answers() !== 0;
    netsOfCounts.forEach((field, i) => { field.value = get(engine, SLOT.OUT_NET1 + i); });
    // The nets the counts gave stay in the net fields for the other mode.
    if (!failed) nets.forEach((field, i) => { field.value = get(engine, SLOT.OUT_NET1 + i); });
  } else {
    nets.forEach((field, i) => put(engine, SLOT.IN_NET1 + i, field.value));
    put(engine, SLOT.IN_NETS_MARK, languageMark);
    failed = engine._tavlora_calculate_nets() !== 0;
  }
  // The form's own point, as the calculation gave it, before the charts' calls replace it.
  const own = numbers(engine);
  show(engine, failed, mode() === 'answers' ? counts : nets);
  if (failed) clearCharts();
  else drawCharts(engine, io, { ...chart, texts: nets.map((field) => field.value), own });
}

// What the form now asks is not what was answered: the charts and any
// error go (an error of other fields no longer describes what is shown).
function withdrawAnswer() {
  clearCharts();
  errorBox.hidden = true;
  markInError([]);
}

function showMode() {
  byId('answer-fields').hidden = mode() !== 'answers';
  byId('net-fields').hidden = mode() === 'answers';
  showTargetFields(mode() === 'target', nets);
  withdrawAnswer();
}
form.addEventListener('change', (event) => {
  if (event.target.name === 'mode') showMode();
  else if (asksTheQuestion(event.target)) {
    // A new score type or section sought: the net found, the scores at it
    // and its chart answered the question before.
    showTargetFields(true, nets);
    scores.forEach((field) => { field.value = ''; });
    withdrawAnswer();
  }
});
showMode();

// A field is one line, as in the windows: of a pasted or dropped text only
// what comes before its first line break goes in. The browser has already
// changed the breaks by the time the text is in, so the text is taken from
// the clipboard or the drop and put in place of whatever the insertion added.
let lineCut = null;
function cutAtLineBreak(event, data) {
  const text = data?.getData('text/plain') ?? '';
  const lineBreak = text.search(/[\r\n]/);
  lineCut = lineBreak < 0 || !(event.target instanceof HTMLInputElement)
    ? null
    : { field: event.target, before: event.target.value, kept: text.slice(0, lineBreak) };
}
form.addEventListener('paste', (event) => cutAtLineBreak(event, event.clipboardData));
form.addEventListener('drop', (event) => cutAtLineBreak(event, event.dataTransfer));
form.addEventListener('input', (event) => {
  if (lineCut === null || event.target !== lineCut.field) return;
  const { field, before, kept } = lineCut;
  if (event.inputType === 'deleteByDrag') {  // a move within the field: its text before the drop
    lineCut.before = field.value;
    return;
  }
  lineCut = null;
  if (event.inputType !== 'insertFromPaste' && event.inputType !== 'insertFromDrop') return;
  // The insertion replaced a middle part of `before`: what follows the caret
  // is the unchanged tail, the common beginning the unchanged head.
  const after = field.value;
  const tail = after.length - field.selectionEnd;
  let head = 0;
  while (head < Math.min(field.selectionEnd, before.length - tail) && before[head] === after[head]) ++head;
  field.value = after.slice(0, head) + kept + after.slice(after.length - tail);
  field.setSelectionRange(head + kept.length, head + kept.length);
});

// The sign key: phone keypads for decimals may have no minus.
form.addEventListener('click', (event) => {
  const key = event.target.closest('button.sign');
  if (key === null) return;
  const field = byId(key.dataset.field);
  const [, blanks, sign, rest] = /^( *)([+-]?)([\s\S]*)$/.exec(field.value);
  field.value = blanks + (sign === '-' ? '' : '-') + rest;
  field.focus();
});

// The page holds the engine's note on ',' and on '.', each in the same
// place, so that nothing moves when the engine arrives; the engine writes the
// note on any other mark.
const markNotes = [...byId('mark-note').children];
const builtNote = markNotes.find((note) => note.dataset.mark === languageMark);
function showNote(shown) {
  markNotes.forEach((note) => note.classList.toggle('shown', note === shown));
}
if (builtNote) showNote(builtNote);

const engineReady = createTavlora().then((engine) => {
  if (!builtNote) {
    const note = markNotes.find((candidate) => candidate.dataset.mark === '');
    put(engine, SLOT.IN_MARK, languageMark);
    engine._tavlora_mark_note();
    note.textContent = get(engine, SLOT.OUT_TEXT);
    showNote(note);
  }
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

// The worker is registered once the page has loaded its files and the
// engine, so that it finds them all in the browser's cache and downloads
// none of them a second time.
const loaded = new Promise((resolve) => {
  if (document.readyState === 'complete') resolve();
  else window.addEventListener('load', resolve, { once: true });
});
if ('serviceWorker' in navigator) {
  Promise.allSettled([loaded, engineReady])
    .then(() => navigator.serviceWorker.register('sw.js'))
    .catch(() => {
      // The page works without it, only not offline.
    });
}
