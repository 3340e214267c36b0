#!/usr/bin/env node
// The page's WebAssembly engine in the batch form of tavlora-cli: each line of
// standard input holds three TAB-separated net texts (six answer counts with
// --answers) and gives one line of four TAB-separated fields (the three score
// texts and the message), byte for byte what
// `tavlora-cli --scores-only --batch [--answers] --decimal-mark M` writes.
// Lines end at LF, one CR before it is dropped; bytes pass through unchanged.
// It streams: input is read and output written in chunks, whole lines at a
// time, so its memory does not grow with the input.
//   node web/tools/tavlora-batch.mjs [--decimal-mark M] [--answers] [--site DIR] < nets.tsv
// Without --decimal-mark, the mark of the environment's locale is used. DIR is
// the built site (default build-web/site). Exit codes as tavlora-cli: 0 every
// line computed, 1 some line reported an error, 2 bad usage or trouble.
import { copyFileSync, mkdtempSync, readFileSync, readSync, readdirSync, rmSync, writeSync } from 'node:fs';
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

// The engine's slots for the runner, as web/src/web_exports.cpp names them.
const SLOT = { IN_COMMAND_LINE_MARK: 0, IN_BATCH_LINES: 0, IN_BATCH_MARK: 1, OUT_BATCH_LINES: 0 };

function put(slot, bytes) {
  engine.HEAPU8.set(bytes, engine._tavlora_input(slot, bytes.length));
}

const markBytes = Buffer.from(mark, 'utf8');
put(SLOT.IN_COMMAND_LINE_MARK, markBytes);
if (engine._tavlora_check_mark() !== 0) usage(`--decimal-mark needs exactly one character, got '${mark}'`);

// Standard input and output are used with plain synchronous reads and
// writes on their descriptors: no stream, no event loop between the blocks.
// A pipe that another process shares may be non-blocking and refuse a read
// or a write for a moment (EAGAIN); the runner then sleeps a millisecond and
// tries again rather than spin.
const pause = new Int32Array(new SharedArrayBuffer(4));
function retryingAgain(operation) {
  for (;;) {
    try {
      return operation();
    } catch (error) {
      if (error.code !== 'EAGAIN') throw error;
      Atomics.wait(pause, 0, 0, 1);
    }
  }
}

function writeAll(bytes) {
  for (let written = 0; written < bytes.length;) {
    written += retryingAgain(() => writeSync(1, bytes, written));
  }
}

put(SLOT.IN_BATCH_MARK, markBytes);

let failed = false;
function runBlock(size) {
  const status = engine._tavlora_batch_block(answers, size);
  if (status === 2) {
    process.stderr.write('tavlora-batch: the engine ran out of memory\n');
    process.exit(2);
  }
  failed ||= status === 1;
  const at = engine._tavlora_output(SLOT.OUT_BATCH_LINES);
  writeAll(engine.HEAPU8.subarray(at, at + engine._tavlora_output_size(SLOT.OUT_BATCH_LINES)));
}

// The input streams through one buffer, the engine's input slot itself, so
// that nothing is copied on the way in: each read fills it after the
// unfinished line that the last block left, the run of whole lines goes to
// the engine in one call, and the unfinished line moves to the front. The
// buffer grows only for a line longer than itself, so memory stays flat
// whatever the input's size. Blocks of 64 KB ran as fast as larger ones.
// The engine's memory may grow during a call, which replaces engine.HEAPU8:
// it is looked up anew after every call.
let capacity = 64 * 1024;
let slot = engine._tavlora_input(SLOT.IN_BATCH_LINES, capacity);
let filled = 0;
try {
  for (;;) {
    if (filled === capacity) {
      const kept = Buffer.from(engine.HEAPU8.subarray(slot, slot + filled));
      capacity *= 2;
      slot = engine._tavlora_input(SLOT.IN_BATCH_LINES, capacity);
      engine.HEAPU8.set(kept, slot);
    }
    const read = retryingAgain(() => readSync(0, engine.HEAPU8, slot + filled, capacity - filled, null));
    if (read === 0) break;
    const newlineInRead = engine.HEAPU8.subarray(slot + filled, slot + filled + read).lastIndexOf(0x0a);
    filled += read;
    if (newlineInRead === -1) continue;
    const end = filled - read + newlineInRead + 1;
    runBlock(end);
    engine.HEAPU8.copyWithin(slot, slot + end, slot + filled);
    filled -= end;
  }
  // The last line without LF is a line too, a CR at its end kept.
  if (filled !== 0) runBlock(filled);
} catch (error) {
  process.stderr.write(`tavlora-batch: ${error.message}\n`);
  process.exit(2);
}
process.exit(failed ? 1 : 0);
