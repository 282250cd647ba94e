// Loads the game: downloads the wasm (compiling it as it arrives) and the data package with a
// progress bar drawn from the bytes that arrived, then starts pocket-clinic.js with both in hand,
// and registers the service worker.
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

  // The bytes of name as they arrive, counted for the bar.
  function counted(name, response) {
    if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
    if (!response.body || !response.body.getReader || typeof ReadableStream === 'undefined') return response;
    var reader = response.body.getReader();
    var length = 0;
    var stream = new ReadableStream({
      pull: function(controller) {
        return reader.read().then(function(step) {
          if (step.done) {
            controller.close();
            return;
          }
          length += step.value.byteLength;
          received[name] = length;
          show();
          controller.enqueue(step.value);
        });
      },
    });
    return new Response(stream, { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
  }

  function download(name) {
    return fetch(name).then(function(response) {
      return counted(name, response).arrayBuffer();
    }).then(function(buffer) {
      received[name] = buffer.byteLength;
      show();
      return buffer;
    });
  }

  // The wasm is compiled while it downloads (beside the data), then instantiated by the game's
  // script through Module.instantiateWasm.
  function compileWasm(name) {
    var responded = fetch(name).then(function(response) { return counted(name, response); });
    if (WebAssembly.compileStreaming) {
      return responded.then(function(response) { return WebAssembly.compileStreaming(response); });
    }
    return responded.then(function(response) { return response.arrayBuffer(); })
      .then(function(buffer) { return WebAssembly.compile(buffer); });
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
  Promise.all([compileWasm(parts[0]), download(parts[1])]).then(function(done) {
    var wasm = done[0], data = done[1];
    Module.instantiateWasm = function(imports, receive) {
      WebAssembly.instantiate(wasm, imports).then(function(instance) { receive(instance, wasm); }, fail);
      return {};
    };
    Module.getPreloadedPackage = function() { return data; };
    var script = document.createElement('script');
    script.src = 'pocket-clinic.js';
    script.onerror = function() { fail(new Error('pocket-clinic.js did not load')); };
    document.body.appendChild(script);
    registerWorker();
  }, fail);
})();
