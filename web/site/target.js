// The "Hedef" mode: score type, target and section sought, with the other
// two nets, go to the engine's least-net search (tavlora_calculate_target),
// whose answer shows as tavlora-cli --target gives it: the net found, the
// three scores at it and the fewest correct answers. Texts only: the search,
// labels and notes are the engine's.
const byId = (id) => document.getElementById(id);
const kind = byId('target-kind');
const target = byId('target');
const section = byId('target-section');
const netLine = byId('target-net-line');
const correctLine = byId('target-correct-line');
const note = byId('target-note');

// The search's own texts, in output slots 10-15.
const TEXTS = ['outcome', 'netLabel', 'net', 'correctLabel', 'correct', 'note'];

export const targetKind = () => Number(kind.value);
export const targetSection = () => Number(section.value);

// The net field of the section sought is not asked for in this mode.
export function showTargetFields(active, nets) {
  byId('target-fields').hidden = !active;
  nets.forEach((field, i) => { field.closest('.field').hidden = active && i === targetSection() - 1; });
  if (!active) showAnswer(null);
}
section.addEventListener('change', () => showTargetFields(true, [1, 2, 3].map((i) => byId(`net${i}`))));

function showLine(line, label, value) {
  line.hidden = value === '';
  line.querySelector('label').textContent = label;
  line.querySelector('output').value = value;
}

// The answer's own lines; null hides them.
function showAnswer(answer) {
  showLine(netLine, answer?.netLabel ?? '', answer?.net ?? '');
  showLine(correctLine, answer?.correctLabel ?? '', answer?.correct ?? '');
  note.textContent = answer?.note ?? '';
  note.hidden = note.textContent === '';
}

// Runs the search; returns whether it failed, the fields behind the input
// slots (for the field in error) and the answer.
export function calculateTarget(engine, io, nets, mark) {
  nets.forEach((field, i) => io.put(engine, i, field.value));
  io.put(engine, 3, mark);
  io.put(engine, 4, target.value);
  const failed = engine._tavlora_calculate_target(targetKind(), targetSection()) !== 0;
  // Numbers: the net found (the full section's when out of reach), the target.
  const start = engine._tavlora_numbers() / 8;
  const [found, goal] = engine.HEAPF64.subarray(start, start + 2);
  const answer = { found, goal, kind: targetKind(), section: targetSection(), target: target.value };
  TEXTS.forEach((name, i) => { answer[name] = io.get(engine, 10 + i); });
  showAnswer(failed ? null : answer);
  return { failed, inputs: [...nets, null, target], answer };
}

// What the live region says after an answer: the lines in their order.
export function targetAnnouncement(answer, scoreLines) {
  const lines = [`${answer.netLabel} ${answer.net}`, ...scoreLines];
  if (answer.correct !== '') lines.push(`${answer.correctLabel} ${answer.correct}`);
  if (answer.note !== '') lines.push(answer.note);
  return lines.join(', ');
}
