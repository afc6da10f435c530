// The page's offline copy: the service worker keeps this version's files
// in a cache of its own and answers from it, so that after one visit the
// game starts with the network off. The page itself comes from the network
// while there is one, so a new version is seen; its worker then fills a new
// cache and removes the old ones.
'use strict';

const cacheName = 'towngame-@TOWNGAME_VERSION@';
const cachedFiles = @TOWNGAME_CACHED_JSON@;

self.addEventListener('install', (e) => {
    e.waitUntil(caches.open(cacheName)
                    .then((cache) => cache.addAll(cachedFiles))
                    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
    e.waitUntil(caches.keys()
                    .then((names) => Promise.all(
                              names.filter((n) => n.startsWith('towngame-') && n !== cacheName)
                                  .map((n) => caches.delete(n))))
                    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (e) => {
    const url = new URL(e.request.url);
    if (e.request.method !== 'GET' || url.origin !== location.origin) {
        return;
    }
    if (e.request.mode === 'navigate') {
        e.respondWith(fetch(e.request).catch(
            () => caches.match(new URL('index.html', self.registration.scope).href)));
        return;
    }
    e.respondWith(caches.match(e.request).then((hit) => hit || fetch(e.request)));
});
