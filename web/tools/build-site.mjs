// Builds the static site from web/site, the compiled engine and the icons.
// The page's shared texts come from the window design (the page-texts
// program prints them); the service worker gets the list of every file and a
// cache name that changes whenever any file changes, so a new version
// replaces the old cache. Output is deterministic: same inputs, same bytes.
//   node build-site.mjs --page-texts page-texts.js --sources web/site
//        --engine DIR --icons DIR --svg icon.svg --version X.Y.Z --out site
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';

const options = {};
for (let i = 2; i < process.argv.length; i += 2) {
  options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
}

const texts = new Map();
const printed = execFileSync(process.execPath, [options['page-texts']], { encoding: 'utf8' });
for (const line of printed.split('\n').filter(Boolean)) {
  const tab = line.indexOf('\t');
  texts.set(line.slice(0, tab), line.slice(tab + 1));
}
texts.set('version', options.version);

const escapeHtml = (text) =>
  text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const escapeJson = (text) => JSON.stringify(text).slice(1, -1);

// A block between "<!-- each @ in 1 2 3 -->" and "<!-- end each -->" is
// repeated once for each value, with "@" in it replaced by that value; then
// {{key}} becomes the text, escaped for the file it goes into.
function fill(template, escape, file) {
  const repeated = template.replace(/<!-- each @ in ([\w ]+) -->\n([\s\S]*?)<!-- end each -->\n/g,
    (_, values, block) => values.trim().split(/ +/).map((value) => block.replaceAll('@', value)).join(''));
  return repeated.replace(/\{\{(\w+)\}\}/g, (_, key) => {
    if (!texts.has(key)) throw new Error(`${file}: no text for {{${key}}}`);
    return escape(texts.get(key));
  });
}

const out = options.out;
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

const files = new Map();  // name -> bytes, written at the end
for (const name of readdirSync(options.sources).sort()) {
  const source = readFileSync(join(options.sources, name));
  if (name === 'sw.js') continue;  // needs the others' names and digest first
  if (name.endsWith('.html')) files.set(name, fill(source.toString('utf8'), escapeHtml, name));
  else if (name.endsWith('.webmanifest')) files.set(name, fill(source.toString('utf8'), escapeJson, name));
  else files.set(name, source);
}
for (const name of ['tavlora.js', 'tavlora.wasm']) files.set(name, readFileSync(join(options.engine, name)));
for (const name of readdirSync(options.icons).sort()) files.set(name, readFileSync(join(options.icons, name)));
files.set('icon.svg', readFileSync(options.svg));

const names = [...files.keys()].sort();
const digest = createHash('sha256');
for (const name of names) digest.update(name).update('\0').update(files.get(name)).update('\0');
texts.set('cacheName', `tavlora-${options.version}-${digest.digest('hex').slice(0, 16)}`);
texts.set('files', JSON.stringify(['./', ...names]));
const worker = readFileSync(join(options.sources, 'sw.js'), 'utf8');
files.set('sw.js', fill(worker, (text) => text, 'sw.js'));

for (const [name, bytes] of files) writeFileSync(join(out, basename(name)), bytes);
