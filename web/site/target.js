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

// The search's own texts and their output slots' names.
const TEXTS = {
  outcome: 'OUT_OUTCOME', netLabel: 'OUT_NET_LABEL', net: 'OUT_NET',
  correctLabel: 'OUT_CORRECT_LABEL', correct: 'OUT_CORRECT', note: 'OUT_NOTE',
};

export const targetKind = () => Number(kind.value);
export const targetSection = () => Number(section.value);

// The net field of the section sought is not asked for in this mode. The
// answer's own lines go whenever the mode or its question changes.
export function showTargetFields(active, nets) {
  byId('target-fields').hidden = !active;
  nets.forEach((field, i) => { field.closest('.field').hidden = active && i === targetSection() - 1; });
  showAnswer(null);
}

// The score type and the section sought are the question itself: a new
// choice in either makes the last answer one to another question.
export const asksTheQuestion = (field) => field === kind || field === section;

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
  const { SLOT } = io;
  nets.forEach((field, i) => io.put(engine, SLOT.IN_NET1 + i, field.value));
  io.put(engine, SLOT.IN_NETS_MARK, mark);
  io.put(engine, SLOT.IN_TARGET, target.value);
  const failed = engine._tavlora_calculate_target(targetKind(), targetSection()) !== 0;
  // Numbers: the net found (the full section's when out of reach), the target.
  const numbers = io.numbers(engine);
  const answer = {
    found: numbers[SLOT.NUMBER_FOUND], goal: numbers[SLOT.NUMBER_TARGET],
    kind: targetKind(), section: targetSection(), target: target.value,
  };
  for (const [name, slot] of Object.entries(TEXTS)) answer[name] = io.get(engine, SLOT[slot]);
  showAnswer(failed ? null : answer);
  // The fields behind the input slots, in their order.
  const inputs = [];
  nets.forEach((field, i) => { inputs[SLOT.IN_NET1 + i] = field; });
  inputs[SLOT.IN_TARGET] = target;
  return { failed, inputs, answer };
}

// What the live region says after an answer: the lines in their order.
export function targetAnnouncement(answer, scoreLines) {
  const lines = [`${answer.netLabel} ${answer.net}`, ...scoreLines];
  if (answer.correct !== '') lines.push(`${answer.correctLabel} ${answer.correct}`);
  if (answer.note !== '') lines.push(answer.note);
  return lines.join(', ');
}
