// The offline copy: every file of this version (files.js lists them) is cached on install and
// served from the cache; a new version gets a new cache and the old ones are deleted.
importScripts('files.js');
var files = self.pocketFiles;
var cacheName = 'pocket-clinic-' + files.version;
var names = Object.keys(files.files);

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(cacheName).then(function(cache) {
    return cache.addAll(['./'].concat(names).map(function(n) { return new Request(n, { cache: 'no-cache' }); }));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(keys) {
    return Promise.all(keys.filter(function(k) { return k.indexOf('pocket-clinic-') === 0 && k !== cacheName; })
      .map(function(k) { return caches.delete(k); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName).then(function(cache) {
    return cache.match(request, { ignoreSearch: true }).then(function(hit) {
      return hit || fetch(request);
    });
  }));
});
