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

// Standard output takes the blocks as the engine writes them. A pipe that
// another process drains may be non-blocking and refuse a write for a moment
// (EAGAIN); the write is then tried again.
function writeAll(bytes) {
  for (let written = 0; written < bytes.length;) {
    try {
      written += writeSync(1, bytes, written);
    } catch (error) {
      if (error.code !== 'EAGAIN') throw error;
    }
  }
}

// The input streams through in chunks: each run of whole lines goes to the
// engine in one call, and only the unfinished last line of a chunk is kept
// for the next one, so memory stays flat whatever the input's size.
let failed = false;
function runBlock(lines) {
  put(0, lines);
  put(1, markBytes);
  const status = engine._tavlora_batch_block(answers);
  if (status === 2) {
    process.stderr.write('tavlora-batch: the engine ran out of memory\n');
    process.exit(2);
  }
  failed ||= status === 1;
  const at = engine._tavlora_output(0);
  writeAll(engine.HEAPU8.subarray(at, at + engine._tavlora_output_size(0)));
}

let unfinished = Buffer.alloc(0);
for await (const chunk of process.stdin) {
  const bytes = unfinished.length === 0 ? chunk : Buffer.concat([unfinished, chunk]);
  const lastNewline = bytes.lastIndexOf(0x0a);
  if (lastNewline === -1) {
    unfinished = bytes;
    continue;
  }
  runBlock(bytes.subarray(0, lastNewline + 1));
  unfinished = Buffer.from(bytes.subarray(lastNewline + 1));
}
// The last line without LF is a line too, a CR at its end kept.
if (unfinished.length !== 0) runBlock(unfinished);
process.exit(failed ? 1 : 0);
