// Keeps the whole site in one cache per version so that the game plays with the network off. The
// build writes the version and every file with its SHA-256 in here; a new build is a new worker.
const kVersion = '@SITE_VERSION@';
const kFiles = '@SITE_FILES@';
const kPrefix = 'zelvik-';
const kCache = kPrefix + kVersion;

function hex(buffer) {
    return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// A dropped connection is tried again a few times; a file the server refuses is not.
async function fetchAgain(path) {
    for (let attempt = 1; ; ++attempt) {
        try {
            const response = await fetch(path, { cache: 'reload' });
            if (!response.ok)
                throw new Error(`${path}: ${response.status}`);
            return response;
        } catch (error) {
            if (attempt >= 3 || error.message.startsWith(path))
                throw error;
            await new Promise((resolve) => setTimeout(resolve, 500 * attempt));
        }
    }
}

// Every file, fetched past the HTTP cache and checked against its hash before anything is stored:
// a server that is half way through an update, or a missing file, fails the install, and the
// version before stays whole and in use.
async function fetchAll() {
    const responses = await Promise.all(Object.entries(kFiles).map(async ([path, sha256]) => {
        const response = await fetchAgain(path);
        const body = await response.clone().arrayBuffer();
        if (hex(await crypto.subtle.digest('SHA-256', body)) !== sha256)
            throw new Error(`${path}: not the file of version ${kVersion}`);
        return [path, response];
    }));
    // A cache of that name left by an install that failed half way is discarded first.
    await caches.delete(kCache);
    const cache = await caches.open(kCache);
    await Promise.all(responses.map(([path, response]) => cache.put(path, response)));
}

self.addEventListener('install', (event) => {
    event.waitUntil(fetchAll());
});

// The new version takes over only once no page of the old one is open (a page never mixes files of
// two versions), and then the old caches go.
self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith(kPrefix) && name !== kCache)
                await caches.delete(name);
        }
        await self.clients.claim();
    })());
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== 'GET' || url.origin !== self.location.origin)
        return;
    const scope = new URL(self.registration.scope);
    let path = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
    if (path === '')
        path = 'index.html';
    if (path === null || !(path in kFiles))
        return;
    event.respondWith((async () => {
        const cache = await caches.open(kCache);
        return (await cache.match(path)) || fetch(request);
    })());
});
