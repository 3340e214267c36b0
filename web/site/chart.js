// The results' charts: scores against one section's net over its whole
// range, drawn as inline SVG here (no library, no other origin). Every point
// is the engine's, one calculation per quarter step (tavlora_score_curve).
// A chart's caption is its text alternative: what is drawn and the scores
// at both ends, in the engine's words.
const SVG = 'http://www.w3.org/2000/svg';
const WIDTH = 360;
const HEIGHT = 200;
const LEFT = 40;
const RIGHT = WIDTH - 12;
const TOP = 12;
const BOTTOM = HEIGHT - 30;

const charts = document.getElementById('charts');

function element(name, attributes = {}, parent = null) {
  const node = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
  if (parent) parent.append(node);
  return node;
}

// The least of 1, 2, 5 times a power of ten that keeps the ticks to `most`.
function tickStep(span, most) {
  for (let power = 0.1; ; power *= 10) {
    for (const step of [1, 2, 5]) if (span / (step * power) <= most) return step * power;
  }
}
const tickText = (value) => String(Math.round(value * 100) / 100).replace('-', '\u2212');

// The engine's curve of `section` (1..3): every step in the order of its
// net, `per` numbers each (net, three scores); null when a given net fails.
function scoreCurve(engine, io, texts, mark, section, kind) {
  const { SLOT } = io;
  texts.forEach((text, i) => io.put(engine, SLOT.IN_NET1 + i, text));
  io.put(engine, SLOT.IN_NETS_MARK, mark);
  const failed = engine._tavlora_score_curve(section, kind) !== 0;
  if (failed) return null;
  return { steps: io.numbers(engine), per: SLOT.NUMBERS_PER_STEP, description: io.get(engine, SLOT.OUT_TEXT) };
}

// The step whose net is `net`, found by halving (the steps go up by net); -1 when none is.
function stepAt({ steps, per }, net) {
  let low = 0;
  let high = steps.length / per;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (steps[per * middle] < net) low = middle + 1;
    else high = middle;
  }
  return steps[per * low] === net ? low : -1;
}

// One chart: `series` are score indices (0..2) drawn from `curve`; `marks`
// are [net, score, index] points; `target` a score for a horizontal line, or
// null. Null when the scores are too large for a scale to mean anything.
function drawChart({ curve, series, marks, target, title, caption }) {
  const { steps, per } = curve;
  const count = steps.length / per;
  const lowNet = steps[0];
  const highNet = steps[per * (count - 1)];
  let low = Infinity;
  let high = -Infinity;
  for (let i = 0; i < count; ++i) {
    for (const k of series) {
      low = Math.min(low, steps[per * i + 1 + k]);
      high = Math.max(high, steps[per * i + 1 + k]);
    }
  }
  const showTarget = target !== null && Number.isFinite(target) && Math.abs(target - (low + high) / 2) < 2 * (high - low + 10);
  if (showTarget) {
    low = Math.min(low, target);
    high = Math.max(high, target);
  }
  if (!(Math.abs(low) < 1e9 && Math.abs(high) < 1e9)) return null;
  const yStep = tickStep(high - low || 1, 5);
  low = Math.floor(low / yStep) * yStep;
  high = Math.max(Math.ceil(high / yStep) * yStep, low + yStep);
  const x = (net) => LEFT + ((net - lowNet) / (highNet - lowNet)) * (RIGHT - LEFT);
  const y = (score) => BOTTOM - ((score - low) / (high - low)) * (BOTTOM - TOP);

  const figure = document.createElement('figure');
  figure.className = series.length === 1 ? 'chart single' : 'chart';
  const svg = element('svg', { viewBox: `0 0 ${WIDTH} ${HEIGHT}`, role: 'img', 'aria-label': title }, figure);
  // The grid is one path; each tick's number a text.
  let grid = '';
  const labels = element('g', { class: 'ticks' }, svg);
  for (let i = 0, ticks = Math.round((high - low) / yStep); i <= ticks; ++i) {
    const value = low + i * yStep;
    grid += `M${LEFT},${y(value)}H${RIGHT}`;
    element('text', { x: LEFT - 6, y: y(value) + 4, 'text-anchor': 'end' }, labels).textContent = tickText(value);
  }
  const xStep = tickStep(highNet - lowNet, 6);
  for (let i = Math.ceil(lowNet / xStep); i * xStep <= highNet; ++i) {
    const net = i * xStep;
    grid += `M${x(net)},${TOP}V${BOTTOM}`;
    element('text', { x: x(net), y: BOTTOM + 18, 'text-anchor': 'middle' }, labels).textContent = tickText(net);
  }
  element('path', { class: 'grid', d: grid }, svg);
  if (showTarget) {
    element('line', { class: 'target', x1: LEFT, x2: RIGHT, y1: y(target), y2: y(target) }, svg);
    element('text', { class: 'target', x: LEFT + 6, y: y(target) - 6 }, svg).textContent = 'Hedef';
  }
  for (const k of series) {
    let path = '';
    for (let i = 0; i < count; ++i) {
      path += `${i ? 'L' : 'M'}${x(steps[per * i]).toFixed(1)},${y(steps[per * i + 1 + k]).toFixed(1)}`;
    }
    element('path', { class: `series series${k + 1}`, d: path }, svg);
  }
  for (const [net, score, k] of marks) {
    if (!(net >= lowNet && net <= highNet && score >= low && score <= high)) continue;
    element('circle', { class: `mark series${k + 1}`, cx: x(net), cy: y(score), r: 5 }, svg);
  }
  const text = document.createElement('figcaption');
  text.textContent = caption;
  figure.append(text);
  return figure;
}

// The key to the lines' colours and dashes, for charts of several scores.
function legend(labels) {
  const key = document.createElement('p');
  key.className = 'legend';
  labels.forEach((label, k) => {
    const item = document.createElement('span');
    item.className = `key series${k + 1}`;
    item.textContent = label;
    key.append(item);
  });
  return key;
}

export function clearCharts() {
  charts.replaceChildren();
  charts.parentElement.hidden = true;
}

// The results' charts, of the net texts `texts` (labelled `netLabels`) and
// the scores labelled `scoreLabels`. With a target answer (target.js): the
// chosen score against the sought section's net, a line at the target and a
// mark at the net found. Otherwise: for each section the three scores
// against its net, the other two nets fixed, the form's own point (`own`,
// the numbers of its calculation) marked on each line.
export function drawCharts(engine, io, { texts, netLabels, scoreLabels, mark, own, answer }) {
  performance.mark('tavlora-chart-start');
  const { SLOT } = io;
  const figures = [];
  if (answer === null) {
    for (let section = 1; section <= 3; ++section) {
      const curve = scoreCurve(engine, io, texts, mark, section, 0);
      if (curve === null) continue;
      const title = `${netLabels[section - 1]}'e göre puanlar`;
      const net = own[SLOT.NUMBER_NET1 + section - 1];
      figures.push(drawChart({
        curve,
        series: [0, 1, 2],
        marks: [0, 1, 2].map((k) => [net, own[SLOT.NUMBER_SCORE1 + k], k]),
        target: null,
        title,
        caption: `${title}, öteki iki net sabit. ${curve.description}`,
      }));
    }
    if (figures.some((figure) => figure !== null)) figures.unshift(legend(scoreLabels));
  } else if (answer.outcome === 'reached' || answer.outcome === 'unreachable') {
    const k = answer.kind - 1;
    const curve = scoreCurve(engine, io, texts, mark, answer.section, answer.kind);
    if (curve !== null) {
      const { steps, per } = curve;
      const at = stepAt(curve, answer.found);
      const title = `${scoreLabels[k]}, ${netLabels[answer.section - 1]}'e göre`;
      const found = answer.net !== '' ? `en az ${answer.net} net` : 'ulaşılamıyor';
      figures.push(drawChart({
        curve,
        series: [k],
        marks: at < 0 ? [] : [[steps[per * at], steps[per * at + 1 + k], k]],
        target: answer.goal,
        title,
        caption: `${title}, öteki iki net sabit; hedef ${answer.target}: ${found}. ${curve.description}`,
      }));
    }
  }
  charts.replaceChildren(...figures.filter((figure) => figure !== null));
  charts.parentElement.hidden = charts.childElementCount === 0;
  performance.measure('tavlora-chart', 'tavlora-chart-start');
}
