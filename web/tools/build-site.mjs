// Builds the static site from web/site, the compiled engine and the icons.
// The page's shared texts come from the window design (the page-texts
// program prints them), and so does the engine's slot layout, which the
// scripts get as JSON. Every file but the pages (index.html, the download
// page) and the service worker gets its content's hash in its name
// (app.js -> app.0123456789.js), and the references between files are
// rewritten to those names, so a server may let browsers keep such a file
// for good: a new version is a new name. Files that refer to each other in a
// circle are named after all of their contents together. The service worker gets the list of
// the files the page loads, each with its SHA-256, and a cache name that
// changes whenever any of them does. With --downloads, the download page
// lists the release's Windows zip and Debian package, which are copied beside
// it with their SHA256SUMS. Output is deterministic: same inputs, same bytes.
//   node build-site.mjs --page-texts page-texts.js --sources web/site
//        --engine DIR --icons DIR --svg icon.svg --version X.Y.Z --out site
//        [--downloads DIR]
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';

const options = {};
for (let i = 2; i < process.argv.length; i += 2) {
  options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
}
const fail = (message) => {
  process.stderr.write(`build-site: ${message}\n`);
  process.exit(1);
};

const texts = new Map();
const printed = execFileSync(process.execPath, [options['page-texts']], { encoding: 'utf8' });
for (const line of printed.split('\n').filter(Boolean)) {
  const tab = line.indexOf('\t');
  texts.set(line.slice(0, tab), line.slice(tab + 1));
}
texts.set('version', options.version);

// The site's own scripts go out without their comments, which are for the
// sources' readers and were half of what the scripts cost to download.
// Acorn (which emscripten needs too) finds them exactly, never inside a
// string or a template; a comment alone on its lines goes with them, one
// after code with the blanks before it.
const acorn = createRequire(import.meta.url)('acorn');
function withoutComments(source) {
  const comments = [];
  acorn.parse(source, {
    ecmaVersion: 'latest', sourceType: 'module', onComment: (block, text, start, end) => comments.push([start, end]),
  });
  let kept = '';
  let at = 0;
  for (const [start, end] of comments) {
    let from = start;
    while (from > at && (source[from - 1] === ' ' || source[from - 1] === '\t')) from -= 1;
    const aloneOnItsLines = (from === 0 || source[from - 1] === '\n') && source[end] === '\n';
    kept += source.slice(at, from);
    at = aloneOnItsLines ? end + 1 : end;
  }
  return kept + source.slice(at);
}

const escapeHtml = (text) =>
  text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const escapeJson = (text) => JSON.stringify(text).slice(1, -1);
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// A block between "<!-- each @ in 1 2 3 -->" and "<!-- end each -->" is
// repeated once for each value, with "@" in it replaced by that value; one
// between "<!-- if key -->" and "<!-- end if -->" is kept when there is a
// text for key (an "<!-- else -->" part otherwise); then {{key}} becomes the
// text, escaped for the file it goes into.
function fill(template, escape, file) {
  const repeated = template.replace(/<!-- each @ in ([\w ]+) -->\n([\s\S]*?)<!-- end each -->\n/g,
    (_, values, block) => values.trim().split(/ +/).map((value) => block.replaceAll('@', value)).join(''));
  const chosen = repeated.replace(/<!-- if (\w+) -->\n([\s\S]*?)(?:<!-- else -->\n([\s\S]*?))?<!-- end if -->\n/g,
    (_, key, kept, otherwise) => (texts.has(key) ? kept : otherwise ?? ''));
  return chosen.replace(/\{\{(\w+)\}\}/g, (_, key) => {
    if (!texts.has(key)) throw new Error(`${file}: no text for {{${key}}}`);
    return escape(texts.get(key));
  });
}

// The release's programs for the download page: one Windows zip and one
// Debian package of this version, listed as SHA256SUMS lists them.
// Thousands marked as Turkish marks them (479.123), whatever node's own locale data.
const thousands = (number) => String(number).replace(/\B(?=(\d{3})+$)/g, '.');
const downloads = new Map();  // name -> bytes
if (options.downloads) {
  const found = readdirSync(options.downloads).sort();
  const wanted = [
    ['debian', new RegExp(`^tavlora_${options.version.replaceAll('.', '\\.')}_[a-z0-9]+\\.deb$`)],
    ['windows', new RegExp(`^Tavlora-${options.version.replaceAll('.', '\\.')}-win64\\.zip$`)],
  ];
  for (const [key, pattern] of wanted) {
    const names = found.filter((name) => pattern.test(name));
    if (names.length !== 1) fail(`${options.downloads} must hold one ${pattern.source}, holds ${names.length}`);
    const bytes = readFileSync(join(options.downloads, names[0]));
    downloads.set(names[0], bytes);
    texts.set(`${key}File`, names[0]);
    texts.set(`${key}Bytes`, thousands(bytes.length));
    texts.set(`${key}Size`, `${thousands(Math.round(bytes.length / 1024))} KB`);
    texts.set(`${key}Sum`, sha256(bytes));
  }
  texts.set('windowsFolder', texts.get('windowsFile').replace(/\.zip$/, ''));
  texts.set('debianArch', texts.get('debianFile').replace(/^.*_|\.deb$/g, ''));
  // As sha256sum writes them, so that `sha256sum -c` reads them.
  const sums = [...downloads].map(([name, bytes]) => `${sha256(bytes)}  ${name}\n`).join('');
  downloads.set('SHA256SUMS', Buffer.from(sums));
  texts.set('sumsBytes', String(sums.length));
  texts.set('downloads', 'yes');
}

const out = options.out;
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

const sources = new Map();  // name in the site -> bytes, before names are rewritten
const read = (folder, prefix = '') => {
  for (const entry of readdirSync(folder, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
    const name = prefix + entry.name;
    if (entry.isDirectory()) {
      read(join(folder, entry.name), `${name}/`);
      continue;
    }
    const source = readFileSync(join(folder, entry.name));
    if (name === 'sw.js') continue;  // needs the others' names and digests first
    if (name.endsWith('.html')) sources.set(name, Buffer.from(fill(source.toString('utf8'), escapeHtml, name)));
    // The scripts take JSON from the texts (the engine's slot layout, {{slots}}).
    else if (name.endsWith('.js')) sources.set(name, Buffer.from(withoutComments(fill(source.toString('utf8'), (text) => text, name))));
    else if (name.endsWith('.webmanifest')) sources.set(name, Buffer.from(fill(source.toString('utf8'), escapeJson, name)));
    else sources.set(name, source);
  }
};
read(options.sources);
for (const name of ['tavlora.js', 'tavlora.wasm']) sources.set(name, readFileSync(join(options.engine, name)));
for (const name of readdirSync(options.icons).sort()) sources.set(name, readFileSync(join(options.icons, name)));
sources.set('icon.svg', readFileSync(options.svg));

// Pages keep their names: people and links reach them by it.
const isPage = (name) => name.endsWith('.html');
const assets = [...sources.keys()].filter((name) => !isPage(name) && !name.includes('/'));
const isText = (name) => /\.(html|js|mjs|css|webmanifest|json|svg)$/.test(name);
// A reference is an asset's name right after a quote, a slash or a
// parenthesis and right before a quote or a parenthesis: "style.css",
// './tavlora.js', "../icon.svg", url(icon.svg).
const escapeRegExp = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const reference = new RegExp(`(?<=["'/(])(${assets.map(escapeRegExp).join('|')})(?=["')])`, 'g');

// The assets each file refers to.
const references = new Map();
for (const [name, source] of sources) {
  const found = isText(name) ? source.toString('utf8').match(reference) ?? [] : [];
  references.set(name, [...new Set(found)].filter((asset) => asset !== name));
}

// Groups of assets to name in order: each group after the groups it refers
// to, and files that refer to each other in a circle (two modules that import
// each other) in one group (Tarjan's strongly connected components).
function groupsInOrder(nodes) {
  let counter = 0;
  const index = new Map();
  const low = new Map();
  const stack = [];
  const groups = [];
  const visit = (node) => {
    index.set(node, counter);
    low.set(node, counter);
    counter += 1;
    stack.push(node);
    for (const next of references.get(node)) {
      if (!index.has(next)) {
        visit(next);
        low.set(node, Math.min(low.get(node), low.get(next)));
      } else if (stack.includes(next)) {
        low.set(node, Math.min(low.get(node), index.get(next)));
      }
    }
    if (low.get(node) === index.get(node)) groups.push(stack.splice(stack.indexOf(node)).sort());
  };
  for (const node of nodes) if (!index.has(node)) visit(node);
  return groups;
}

const finalNames = new Map();  // asset -> hashed name
const files = new Map();  // name in the site -> final bytes
// A file with the final names of the assets named so far put in.
const rewritten = (name) => (isText(name)
  ? Buffer.from(sources.get(name).toString('utf8').replace(reference, (asset) => finalNames.get(asset) ?? asset))
  : sources.get(name));
const hashedName = (asset, digest) => {
  const dot = asset.lastIndexOf('.');
  return `${asset.slice(0, dot)}.${digest.slice(0, 10)}${asset.slice(dot)}`;
};
for (const group of groupsInOrder(assets)) {
  if (group.length === 1) {
    const bytes = rewritten(group[0]);
    finalNames.set(group[0], hashedName(group[0], sha256(bytes)));
  } else {
    // A circle's names come from all of its files, each with the names
    // outside the circle put in: a change to any of them renames them all.
    const digest = createHash('sha256');
    for (const asset of group) digest.update(asset).update('\0').update(rewritten(asset)).update('\0');
    const together = digest.digest('hex');
    for (const asset of group) finalNames.set(asset, hashedName(asset, sha256(`${together}\0${asset}`)));
  }
  for (const asset of group) files.set(finalNames.get(asset), rewritten(asset));
}
for (const name of sources.keys()) if (isPage(name)) files.set(name, rewritten(name));
for (const [name, bytes] of downloads) files.set(`indir/${name}`, bytes);

// The worker keeps what the page loads: index.html and what it refers to,
// and so on. The manifest's icons are for installing the page, and the
// browser keeps its own copy of them when it does; the download page and its
// files are not the calculator and are fetched only online.
const cached = new Map([['./', files.get('index.html')]]);
const pending = [...references.get('index.html')];
while (pending.length > 0) {
  const asset = pending.shift();
  const name = finalNames.get(asset);
  if (cached.has(name)) continue;
  cached.set(name, files.get(name));
  if (!asset.endsWith('.webmanifest')) pending.push(...references.get(asset));
}
const list = Object.fromEntries([...cached].sort(([a], [b]) => (a < b ? -1 : 1)).map(([name, bytes]) => [name, sha256(bytes)]));
const digest = createHash('sha256');
for (const [name, sum] of Object.entries(list)) digest.update(name).update('\0').update(sum).update('\0');
texts.set('cacheName', `tavlora-${options.version}-${digest.digest('hex').slice(0, 16)}`);
texts.set('files', JSON.stringify(list, null, 2));
const worker = readFileSync(join(options.sources, 'sw.js'), 'utf8');
files.set('sw.js', Buffer.from(withoutComments(fill(worker, (text) => text, 'sw.js'))));

for (const [name, bytes] of files) {
  mkdirSync(dirname(join(out, name)), { recursive: true });
  writeFileSync(join(out, name), bytes);
}
