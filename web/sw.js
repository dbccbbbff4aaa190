// Keeps the page's files so the game starts offline after one visit. The build writes its hash
// and file list in; each build gets a cache of its own, and the old ones go once it takes over.
//
// Cache first: the game starts at once from its own copy, also on a poor connection, and every
// file of a start comes from one build. A new build is found when the page asks for this file
// (on each start), fetched whole into its own cache in the background, and takes over when the
// page says its game has loaded every file (or once no page of the old build is open), so the
// next start runs it.
'use strict';
var BUILD = '@WB_BUILD_HASH@';
var CACHE = 'wavebreak-' + BUILD;
var FILES = [@WB_PAGE_FILES@];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Past the HTTP cache, so a new build never stores an older file.
    return cache.addAll(FILES.map(function (name) { return new Request(name, {cache: 'reload'}); }));
  }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('wavebreak-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself, whatever arguments its address carries.
  var lookup = request.mode === 'navigate' ? caches.match('index.html', {cacheName: CACHE})
                                           : caches.match(request, {cacheName: CACHE, ignoreSearch: true});
  event.respondWith(lookup.then(function (hit) { return hit || fetch(request); }));
});
