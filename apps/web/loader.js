// Loads the game: registers the service worker, downloads the wasm and the data package with a
// progress bar drawn from the bytes that arrived, then starts pocket-clinic.js with both in hand.
// The expected sizes come from files.js (written at build time), so the bar is right even when the
// host sends the files compressed.
(function() {
  'use strict';
  var files = (window.pocketFiles && window.pocketFiles.files) || {};
  var parts = ['pocket-clinic.wasm', 'pocket-clinic.data'];
  var bar = document.getElementById('progress-bar');
  var label = document.getElementById('status-text');
  var received = {};
  var total = parts.reduce(function(sum, name) { return sum + (files[name] || 0); }, 0);

  window.pocketLoad = { fraction: 0, updates: 0 };
  function show() {
    var got = parts.reduce(function(sum, name) { return sum + (received[name] || 0); }, 0);
    var fraction = total > 0 ? Math.min(1, got / total) : 0;
    window.pocketLoad.fraction = fraction;
    window.pocketLoad.updates += 1;
    if (bar) bar.style.width = (100 * fraction).toFixed(1) + '%';
    if (label) label.textContent = fraction < 1 ? 'Loading… ' + Math.floor(100 * fraction) + '%' : 'Starting…';
  }

  function download(name) {
    return fetch(name).then(function(response) {
      if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function(buffer) { received[name] = buffer.byteLength; show(); return buffer; });
      }
      var reader = response.body.getReader();
      var chunks = [], length = 0;
      var pump = function() {
        return reader.read().then(function(step) {
          if (step.done) return;
          chunks.push(step.value);
          length += step.value.byteLength;
          received[name] = length;
          show();
          return pump();
        });
      };
      return pump().then(function() {
        var out = new Uint8Array(length), at = 0;
        chunks.forEach(function(c) { out.set(c, at); at += c.byteLength; });
        return out.buffer;
      });
    });
  }

  function fail(err) {
    if (label) label.textContent = 'The game could not be loaded: ' + err.message + '. Check the connection and reload.';
    console.log('Loading failed: ' + err.message);
  }

  // After the downloads, so its own copies come from the browser's cache and do not compete.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch(function(err) {
      console.log('The offline copy is not available: ' + err);
    });
  }

  show();
  Promise.all(parts.map(download)).then(function(buffers) {
    Module.wasmBinary = buffers[0];
    var data = buffers[1];
    Module.getPreloadedPackage = function() { return data; };
    var script = document.createElement('script');
    script.src = 'pocket-clinic.js';
    script.onerror = function() { fail(new Error('pocket-clinic.js did not load')); };
    document.body.appendChild(script);
    registerWorker();
  }, fail);
})();
