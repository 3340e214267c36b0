// The page in Firefox ESR as a person uses it, driven by puppeteer over
// WebDriver BiDi (Debian has no geckodriver): typing and Enter, both modes,
// an error and its focus, a pasted text kept to its first line, the sign
// key, a reload that shows no old scores (Firefox restores a field's value
// unless autocomplete is off for it), and, once the service worker has the
// page, a reload with the server gone; and at the largest text size on the
// narrowest screen nothing scrolls sideways and every field shows its text.
//   node firefox_e2e.mjs SITE_DIR
// puppeteer-core comes from $TAVLORA_NODE_MODULES (the tests' npm ci);
// Firefox is $FIREFOX or firefox-esr on the PATH. Exit 77 when Firefox is
// missing.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';

const SKIP = 77;
const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] ?? '');
if (!existsSync(join(site, 'index.html'))) {
  console.error(`no built site in '${site}' (give the site folder as the first argument)`);
  process.exit(1);
}

function firefoxBinary() {
  if (process.env.FIREFOX) return process.env.FIREFOX;
  const found = spawnSync('sh', ['-c', 'command -v firefox-esr || command -v firefox'], { encoding: 'utf8' });
  return found.stdout.trim();
}
const firefox = firefoxBinary();
if (!firefox) {
  console.log('skipped: firefox-esr not installed');
  process.exit(SKIP);
}
const modules = process.env.TAVLORA_NODE_MODULES;
if (!modules || !existsSync(join(modules, 'puppeteer-core'))) {
  console.error(`puppeteer-core not found in '${modules}' (set TAVLORA_NODE_MODULES; ctest installs it with npm ci)`);
  process.exit(1);
}
const puppeteer = createRequire(join(modules, 'noop.js'))('puppeteer-core');

// The project's own server (web/tools/serve.py) on a free loopback port.
function serve(folder) {
  const tools = join(here, '..', '..', 'web', 'tools');
  const python = existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';
  const program = 'import sys; sys.path.insert(0, sys.argv[1]); import serve; ' +
    's = serve.make_server(sys.argv[2], 0); print(s.server_address[1], flush=True); s.serve_forever()';
  const server = spawn(python, ['-c', program, tools, folder], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.once('exit', (code) => failed(new Error(`the server ended (${code}) before it gave its port`)));
    server.stdout.once('data', (port) => done({ url: `http://127.0.0.1:${String(port).trim()}/`, server }));
  });
}

const launch = (prefs = {}) => puppeteer.launch({
  browser: 'firefox',
  executablePath: firefox,
  headless: true,
  extraPrefsFirefox: { 'intl.accept_languages': 'tr-TR, tr', ...prefs },
});

const READY = () => document.documentElement.dataset.ready === 'true';
const values = (page, ...ids) => page.evaluate((names) => names.map((id) => document.getElementById(id).value), ids);
const scores = (page) => values(page, 'score1', 'score2', 'score3');
const focused = (page) => page.evaluate(() => document.activeElement.id);

// Clicks into the field, selects its text and types over it, as a person would.
async function typeInto(page, id, text) {
  await page.click(`#${id}`);
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  if (text === '') await page.keyboard.press('Delete');
  else await page.keyboard.type(text);
}

async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(READY);
}

async function waitForScores(page) {
  await page.waitForFunction(() => document.getElementById('score1').value !== '');
}

async function answerMode(page, texts) {
  await page.click('#mode-answers');
  const ids = ['correct1', 'wrong1', 'correct2', 'wrong2', 'correct3', 'wrong3'];
  for (const [i, id] of ids.entries()) await typeInto(page, id, texts[i]);
}

describe('Firefox', () => {
  let browser;
  let served;
  let page;

  before(async () => {
    served = await serve(site);
    // node 18 runs no `after` hook when `before` fails: a Firefox that cannot
    // start ends the server here, or the test would wait on it until its timeout.
    try {
      browser = await launch();
      page = await browser.newPage();
    } catch (error) {
      await browser?.close();
      served.server.kill();
      throw error;
    }
  });
  after(async () => {
    await browser?.close();
    served?.server.kill();
  });
  beforeEach(async () => open(page, served.url));

  test('the browser language gives the comma', async () => {
    assert.equal(await page.evaluate(() => navigator.language), 'tr-TR');
  });

  test('typing three nets and Enter gives the scores', async () => {
    for (const [id, text] of [['net1', '40'], ['net2', '30'], ['net3', '60']]) await typeInto(page, id, text);
    await page.keyboard.press('Enter');
    await waitForScores(page);
    assert.deepEqual(await scores(page), ['88,010', '78,900', '83,990']);
    assert.equal(await page.$eval('#announcement', (e) => e.textContent),
      'Sayısal Puan 88,010, Sözel Puan 78,900, Eşit Ağırlık P. 83,990');
  });

  test('answer counts give their nets and the scores', async () => {
    await answerMode(page, [' 38', '2', '30', '0', '+65', '10']);
    await page.keyboard.press('Enter');
    await waitForScores(page);
    assert.deepEqual(await values(page, 'net-of1', 'net-of2', 'net-of3'), ['37,5', '30', '62,5']);
    assert.deepEqual(await scores(page), ['87,480', '80,260', '84,400']);
  });

  test('an error names its field, which gets the focus', async () => {
    await typeInto(page, 'net2', 'abc');
    await page.click('#calculate');
    await page.waitForFunction(() => !document.getElementById('error').hidden);
    assert.equal(await page.$eval('#error-message', (e) => e.textContent), "Sayısal 2 Net: 'abc' bir sayı değil.");
    assert.equal(await page.$eval('#error-detail', (e) => e.textContent), "'abc' is not a valid floating point value.");
    assert.equal(await focused(page), 'net2');
    assert.equal(await page.$eval('#net2', (e) => e.getAttribute('aria-invalid')), 'true');
    assert.deepEqual(await scores(page), ['', '', '']);
  });

  test('a pasted text keeps its first line', async () => {
    await page.evaluate(() => {
      const scratch = document.createElement('textarea');
      scratch.id = 'scratch';
      scratch.value = '12,5\n7\n';
      document.body.prepend(scratch);
    });
    await page.click('#scratch');
    for (const key of ['a', 'c']) {
      await page.keyboard.down('Control');
      await page.keyboard.press(key);
      await page.keyboard.up('Control');
    }
    await page.evaluate(() => document.getElementById('scratch').remove());
    await typeInto(page, 'net1', '');
    await page.keyboard.down('Control');
    await page.keyboard.press('v');
    await page.keyboard.up('Control');
    assert.deepEqual(await values(page, 'net1'), ['12,5']);
  });

  test('the sign key makes a net negative', async () => {
    await typeInto(page, 'net1', '10');
    await page.click('button.sign[data-field=net1]');
    assert.deepEqual(await values(page, 'net1'), ['-10']);
    assert.equal(await focused(page), 'net1');
  });

  test('a reload shows no old scores', async () => {
    await typeInto(page, 'net1', '40');
    await page.keyboard.press('Enter');
    await waitForScores(page);
    await page.reload();
    await page.waitForFunction(READY);
    assert.deepEqual(await scores(page), ['', '', '']);
    assert.deepEqual(await values(page, 'net1', 'net2', 'net3'), ['0', '0', '0']);
  });
});

describe('Firefox offline', () => {
  test('after one visit the service worker serves the page with the server gone', async () => {
    const served = await serve(site);
    let browser;
    try {
      browser = await launch();
      const page = await browser.newPage();
      await open(page, served.url);
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
          await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
        }
      });
      served.server.kill();
      await new Promise((done) => served.server.once('exit', done));
      await page.reload();
      await page.waitForFunction(READY);
      for (const [id, text] of [['net1', '40'], ['net2', '30'], ['net3', '60']]) await typeInto(page, id, text);
      await page.keyboard.press('Enter');
      await waitForScores(page);
      assert.deepEqual(await scores(page), ['88,010', '78,900', '83,990']);
      // The server is really gone: a file the worker does not hold fails.
      const status = await page.evaluate(() => fetch('not-in-the-cache.txt').then((r) => r.status, () => 'failed'));
      assert.equal(status, 'failed');
    } finally {
      await browser?.close();
      served.server.kill();
    }
  });
});

// Every overflow on the page: the document's own, and each visible text
// field or output whose text is wider than its box (as tests/web/layout_e2e.py
// measures it in Chromium at every size).
const OVERFLOWS = () => {
  const overflows = [];
  const page = document.documentElement;
  if (page.scrollWidth > page.clientWidth) overflows.push(`page ${page.scrollWidth} > ${page.clientWidth}`);
  for (const field of document.querySelectorAll('input:not([type=radio]), output')) {
    if (field.offsetParent !== null && field.scrollWidth > field.clientWidth) {
      overflows.push(`${field.id} '${field.value}' ${field.scrollWidth} > ${field.clientWidth}`);
    }
  }
  return overflows;
};

describe('Firefox with 32 px text on a 320 px screen', () => {
  test('nothing scrolls sideways and every field shows its whole text, in both modes', async () => {
    const served = await serve(site);
    // Turkish is in Firefox's Western script group.
    let browser;
    try {
      browser = await launch({ 'font.size.variable.x-western': 32, 'font.size.monospace.x-western': 32 });
      const page = await browser.newPage();
      await page.setViewport({ width: 320, height: 640 });
      await open(page, served.url);
      assert.equal(await page.evaluate(() => getComputedStyle(document.documentElement).fontSize), '32px');
      for (const id of ['net1', 'net2', 'net3']) await typeInto(page, id, '9e307');
      await page.keyboard.press('Enter');
      await waitForScores(page);
      assert.deepEqual(await scores(page), ['1,618E308', '1,409E308', '1,513E308']);
      assert.deepEqual(await page.evaluate(OVERFLOWS), []);
      await answerMode(page, ['0', '3', '1', '39', '65', '10']);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.getElementById('net-of1').value !== '');
      assert.deepEqual(await values(page, 'net-of1', 'net-of2', 'net-of3'), ['-0,75', '-8,75', '62,5']);
      assert.deepEqual(await page.evaluate(OVERFLOWS), []);
      // The measure sees a field too narrow for its text.
      await page.evaluate(() => { document.getElementById('score1').style.flex = '0 0 3em'; });
      assert.match((await page.evaluate(OVERFLOWS)).join(), /^score1 /);
    } finally {
      await browser?.close();
      served.server.kill();
    }
  });
});
