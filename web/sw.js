// The page's service worker: keeps the game's files after the first load, so the game starts
// again with no network. The build writes the files' own digest into VERSION, so a new build
// is a new worker with a cache of its own; the old cache goes once the new one is complete.
// Everything else (the promotion feed, its thumbnails) goes to the network as it would without
// a worker, and fails as it would when there is none.
"use strict";
const VERSION = "@VERSION@";
const CACHE = `sitework-${VERSION}`;
const FILES = ["./", "index.html", "manifest.webmanifest", "sitework.js", "sitework.wasm",
               "sitework.data", "icon-192.png", "icon-512.png"];
const KEPT = new Set(FILES.map((f) => new URL(f, self.registration.scope).href));

self.addEventListener("install", (event) => {
  // The page registers the worker once its own downloads are done, so these revalidate what the
  // browser's cache holds (a 304 each) rather than download the game again.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("sitework-") && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  url.search = "";  // the page's own options (?testclock, ?log=1) name the same page
  url.hash = "";
  const page = request.mode === "navigate" && url.href.startsWith(self.registration.scope);
  if (!page && !KEPT.has(url.href)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(page ? "./" : url.href))
    .then((kept) => kept || fetch(request)));
});
