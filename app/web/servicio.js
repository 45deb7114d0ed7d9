// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page's files, so that after one visit Quorvis starts with no
// network (a school's network down, a Chromebook on a bus). The cache is named
// after a digest of the files it holds, written in when the site is put
// together: when they change on the server, this script changes with them,
// the browser installs it anew on the next visit, and the old cache goes.
"use strict";
const CACHE = "quorvis-@VERSION@";
const ARCHIVOS = @ARCHIVOS@;

self.addEventListener("install", (evento) => {
  evento.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(ARCHIVOS);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (evento) => {
  evento.waitUntil((async () => {
    for (const nombre of await caches.keys()) {
      if (nombre !== CACHE && nombre.startsWith("quorvis-")) await caches.delete(nombre);
    }
    await self.clients.claim();
  })());
});

// Where neither the cache nor the network has the page, the browser would
// say so in its own language: the class reads it in Spanish.
const SIN_RED = `<!doctype html>
<html lang="es"><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Quorvis: sin conexión</title>
<body style="font: 16px/1.4 sans-serif; margin: 2em">
<h1 style="color: #000080; font-style: italic">Quorvis</h1>
<p>No hay conexión con el servidor y esta página aún no se guardó en este equipo.
Compruebe la conexión y vuelva a cargar la página.</p>
<button type="button" onclick="location.reload()">Volver a intentar</button>
</body></html>`;

self.addEventListener("fetch", (evento) => {
  const pedido = evento.request;
  if (pedido.method !== "GET" || new URL(pedido.url).origin !== location.origin) return;
  evento.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const guardada = await cache.match(pedido, { ignoreSearch: true });
    if (guardada) return guardada;
    try {
      return await fetch(pedido);
    } catch (error) {
      if (pedido.mode === "navigate") {
        return new Response(SIN_RED, {
          status: 503, headers: { "Content-Type": "text/html; charset=utf-8" } });
      }
      throw error;
    }
  })());
});
