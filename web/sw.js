// The page's service worker: keeps one whole build of the site for offline play. web/make_site.py
// fills in the build's id and its files with their SHA-256; a new build is a new worker script, which
// fetches and checks every file before it takes over, so a player never gets old and new files mixed.
'use strict';

const BUILD = '@BUILD@';
const FILES = '@FILES@';

// The site's folder: the worker lives at its top, wherever the host put it.
const BASE = new URL('./', self.location.href).href;
// Caches belong to the origin; the folder in their name keeps two copies of the site on one host apart.
const PREFIX = 'lugaw ' + BASE + ' ';
const CACHE = PREFIX + BUILD;
const NAMES = new Set(FILES.map(function (file) { return file[0]; }));

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), function (b) { return b.toString(16).padStart(2, '0'); }).join('');
}

// A file of this build, from the network past any HTTP cache, refused unless it is the listed one.
async function fetchChecked(name, hash) {
  const response = await fetch(new URL(name, BASE).href, { cache: 'no-cache' });
  if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
  const body = await response.clone().arrayBuffer();
  const got = hex(await crypto.subtle.digest('SHA-256', body));
  if (got !== hash) throw new Error(name + ' is not the file of build ' + BUILD + ' (the host is part-way through an update?)');
  // A host that answered through a redirect (index.html to the folder, say): browsers refuse such a
  // response for a page load, so the same bytes are kept as a plain answer.
  if (response.redirected) return new Response(body, { status: 200, headers: response.headers });
  return response;
}

self.addEventListener('install', function (event) {
  // Everything or nothing: a failed file fails the install, and the worker before stays in charge.
  event.waitUntil((async function () {
    const responses = await Promise.all(FILES.map(function (file) { return fetchChecked(file[0], file[1]); }));
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map(function (file, i) { return cache.put(new URL(file[0], BASE).href, responses[i]); }));
  })().catch(async function (error) {
    await caches.delete(CACHE);
    throw error;
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil((async function () {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// A page that has loaded all it needs asks a new worker to take over: its next load is the new build.
self.addEventListener('message', function (event) {
  if (event.data === 'lugaw-activate') self.skipWaiting();
  else if (event.data === 'lugaw-build' && event.source) event.source.postMessage({ lugawBuild: BUILD });
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const path = url.origin + url.pathname;
  if (!path.startsWith(BASE)) return;
  let name = path.slice(BASE.length);
  if (name === '' && request.mode === 'navigate') name = 'index.html';
  if (!NAMES.has(name)) return;
  event.respondWith((async function () {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(BASE + name);
    return hit || fetch(request);
  })());
});
