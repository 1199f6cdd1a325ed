'use strict';
// Keeps the page's files, so that the quiz plays offline once loaded. The
// build writes this build's name and its files below; a new build is a new
// worker, which fetches the new files and drops the old ones.
const build = '@BUILD@';
const files = [@FILES@];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(build).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => names.filter((name) => name.startsWith('tolvani-') && name !== build))
        .then((old) => Promise.all(old.map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The kept copy first, the network for what is not kept.
self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET')
        return;
    event.respondWith(caches.open(build)
        .then((cache) => cache.match(event.request, {ignoreSearch: true}))
        .then((kept) => kept || fetch(event.request)));
});
