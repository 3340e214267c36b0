// The service worker keeps this version of the page for offline use. It
// installs after the page has loaded, so every file it stores is one the page
// has just downloaded: it takes each from an earlier version's cache or from
// the browser's HTTP cache, and asks the network only for what neither holds,
// so a first visit transfers each file once. Every stored file must have the
// SHA-256 this version lists, so a cache never mixes two versions. The page
// itself (index.html) is asked of the network first, so a new version or a
// rollback is seen on the next visit, and comes from the cache when the
// network fails. The download page and its files are left to the browser.
const CACHE = '{{cacheName}}';
// Each file the page loads, relative to the worker's scope ('./' is the
// page), with the SHA-256 of its bytes.
const FILES = {{files}};
// How long the page waits for the network before it is served from the cache.
const NETWORK_WAIT_MS = 3000;

const hex = (buffer) => [...new Uint8Array(buffer)].map((byte) => byte.toString(16).padStart(2, '0')).join('');

async function holds(response, digest) {
  if (!response || !response.ok) return false;
  const bytes = await response.clone().arrayBuffer();
  return hex(await crypto.subtle.digest('SHA-256', bytes)) === digest;
}

// This version's bytes of `file`: an earlier version's cache, then the HTTP
// cache (whatever its age), then the network.
async function fetchVerified(file, digest) {
  const sources = [
    () => caches.match(file),
    () => fetch(file, { cache: 'force-cache' }),
    () => fetch(file, { cache: 'no-cache' }),
  ];
  for (const source of sources) {
    const response = await source().catch(() => undefined);
    if (await holds(response, digest)) return response;
  }
  throw new Error(`${file}: no response holds this version's bytes`);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      const responses = await Promise.all(
        Object.entries(FILES).map(([file, digest]) => fetchVerified(file, digest)));
      await Promise.all(Object.keys(FILES).map((file, i) => cache.put(file, responses[i])));
    } catch (error) {
      await caches.delete(CACHE);  // the next visit tries again from nothing
      throw error;
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((name) => name.startsWith('tavlora-') && name !== CACHE).map((name) => caches.delete(name)),
      ))
      .then(() => self.clients.claim()),
  );
});

async function page(request) {
  const network = fetch(request);
  network.catch(() => {});  // answered from the cache when it fails
  const late = new Promise((resolve) => { setTimeout(resolve, NETWORK_WAIT_MS, 'late'); });
  const cached = () => caches.open(CACHE).then((cache) => cache.match('./'));
  try {
    const first = await Promise.race([network, late]);
    if (first !== 'late' && first.ok) return first;
    return (await cached()) || (await network);
  } catch {
    return (await cached()) || Response.error();
  }
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (request.method !== 'GET' || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const file = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate' && (file === '' || file === 'index.html')) {
    event.respondWith(page(request));
  } else if (file !== '' && Object.hasOwn(FILES, file)) {
    event.respondWith(
      caches.open(CACHE)
        .then((cache) => cache.match(file))
        .then((cached) => cached || fetch(request)),
    );
  }
});
