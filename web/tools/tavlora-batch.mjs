#!/usr/bin/env node
// The page's WebAssembly engine in the batch form of tavlora-cli: each line of
// standard input holds three TAB-separated net texts (six answer counts with
// --answers) and gives one line of four TAB-separated fields (the three score
// texts and the message), byte for byte what
// `tavlora-cli --scores-only --batch [--answers] --decimal-mark M` writes.
// Lines end at LF, one CR before it is dropped; bytes pass through unchanged.
//   node web/tools/tavlora-batch.mjs [--decimal-mark M] [--answers] [--site DIR] < nets.tsv
// Without --decimal-mark, the mark of the environment's locale is used. DIR is
// the built site (default build-web/site). Exit codes as tavlora-cli: 0 every
// line computed, 1 some line reported an error, 2 bad usage or trouble.
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

function usage(message) {
  process.stderr.write(`tavlora-batch: ${message}\n` +
    'usage: node web/tools/tavlora-batch.mjs [--decimal-mark M] [--answers] [--site DIR] < nets.tsv\n');
  process.exit(2);
}

// Options as tavlora-cli takes them: "--name VALUE" or "--name=VALUE".
let mark;
let site = 'build-web/site';
let answers = 0;
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i += 1) {
  if (args[i] === '--answers') {
    answers = 1;
    continue;
  }
  const [name, inline] = args[i].split(/=(.*)/s, 2);
  const value = inline ?? args[++i];
  if (value === undefined) usage(`${name} needs a value`);
  if (name === '--decimal-mark') mark = value;
  else if (name === '--site') site = value;
  else usage(`unknown option ${name}`);
}
mark ??= new Intl.NumberFormat().formatToParts(1.5).find((part) => part.type === 'decimal')?.value ?? '.';

// The engine's tavlora.js is an ES module. A node before 22 reads a .js file
// outside a "type": "module" package as CommonJS, so it is imported from a
// copy named .mjs; the wasm is handed over as bytes.
// The site names them with their content's hash: tavlora.0123456789.js.
const engineFile = (extension) => {
  const names = readdirSync(site).filter((name) => new RegExp(`^tavlora\\.[0-9a-f]{10}\\${extension}$`).test(name));
  if (names.length !== 1) throw new Error(`${names.length} files tavlora.<hash>${extension}, not one`);
  return resolve(site, names[0]);
};
let engine;
const copy = mkdtempSync(join(tmpdir(), 'tavlora-batch-'));
try {
  copyFileSync(engineFile('.js'), join(copy, 'tavlora.mjs'));
  const { default: createTavlora } = await import(pathToFileURL(join(copy, 'tavlora.mjs')).href);
  engine = await createTavlora({ wasmBinary: readFileSync(engineFile('.wasm')) });
} catch (error) {
  process.stderr.write(`tavlora-batch: cannot load the engine from ${site}: ${error.message}\n`);
  process.exit(2);
} finally {
  rmSync(copy, { recursive: true, force: true });
}

function put(slot, bytes) {
  engine.HEAPU8.set(bytes, engine._tavlora_input(slot, bytes.length));
}

const markBytes = Buffer.from(mark, 'utf8');
put(0, markBytes);
if (engine._tavlora_check_mark() !== 0) usage(`--decimal-mark needs exactly one character, got '${mark}'`);

const input = readFileSync(0);
const chunks = [];
let failed = false;
for (let start = 0; start < input.length;) {
  const newline = input.indexOf(0x0a, start);
  let end = newline === -1 ? input.length : newline;
  if (newline !== -1 && end > start && input[end - 1] === 0x0d) end -= 1;
  put(0, input.subarray(start, end));
  put(1, markBytes);
  const status = engine._tavlora_batch_line(answers);
  if (status === 2) {
    process.stderr.write('tavlora-batch: the engine ran out of memory\n');
    process.exit(2);
  }
  failed ||= status === 1;
  const at = engine._tavlora_output(0);
  chunks.push(Buffer.from(engine.HEAPU8.subarray(at, at + engine._tavlora_output_size(0))), Buffer.from('\n'));
  start = newline === -1 ? input.length : newline + 1;
}
const output = Buffer.concat(chunks);
for (let written = 0; written < output.length;) written += writeSync(1, output, written);
process.exit(failed ? 1 : 0);
