// The browser side of the game: canvas drawing, touch and mouse input, the back key,
// page visibility, local storage and Web Audio. Linked with --js-library.
mergeInto(LibraryManager.library, {
  $PocketWeb: {
    app: 0,
    canvas: null,
    ctx: null,
    queue: [],          // [kind, x, y] triples, read by pocket_web_poll_input
    pointerId: null,    // the pointer that drives (the first finger down)
    texts: [],          // the last frame's text runs, for the debug hook (taken when asked)
    firstFrameMs: null,
    audio: null,
    buffers: null,      // clip name -> AudioBuffer
    voices: null,       // voice -> AudioBufferSourceNode
    audioUnlocked: false,
    ended: false,
    hiddenAt: null,     // performance.now() when the page was hidden
    audioHeld: false,   // the game holds its sound (a full-screen ad covers it)
    frames: 0,          // frames drawn, the time spent drawing them, the last frame's item count
    drawMs: 0,
    lastItems: 0,
    wholeFrames: 0,     // of the frames drawn: whole pictures, and the pixels painted in all
    paintedPixels: 0,

    // The frame loop. While the picture changes, or input waits, a frame each time the browser
    // shows one (requestAnimationFrame); once it has stayed the same for stillFrames frames, no
    // frame loop at all: the game takes a step every checkMs on a timer (its timers and countdowns
    // go on in game time), paints only if that changed something, and the frames come back then,
    // or at once on input, a resize or the page being shown again.
    stillFrames: 12,
    checkMs: 50,
    loop: { raf: false, timer: null, unchanged: 0, frames: 0, checks: 0, stills: 0, whole: true,
            times: [], steps: 0, stepMs: 0 },
    frameTimes: 240,    // the last frames' times (performance.now() at their start), for the hook

    push: function(kind, x, y) {
      PocketWeb.queue.push(kind, x, y);
      PocketWeb.wake();
    },

    // Frames from the next one the browser shows on.
    wake: function() {
      var loop = PocketWeb.loop;
      if (PocketWeb.ended) return;
      if (loop.timer !== null) {
        clearTimeout(loop.timer);
        loop.timer = null;
      }
      loop.unchanged = 0;
      if (!loop.raf) {
        loop.raf = true;
        requestAnimationFrame(PocketWeb.onFrame);
      }
    },

    // The next frame paints the whole picture (the canvas lost its pixels, or the font arrived).
    repaintWhole: function() {
      PocketWeb.loop.whole = true;
      PocketWeb.wake();
    },

    // One step of the game; true when it painted something.
    // canvas: 0 it lost the last picture, 1 it keeps it, 2 it keeps it but texts are drawn in
    // another font than the engine measured (what changes is painted whole).
    step: function() {
      var loop = PocketWeb.loop;
      var canvas = loop.whole ? 0 : (PocketWeb.fontState === 'loaded' ? 1 : 2);
      loop.whole = false;
      var started = performance.now();
      var painted = !!_pocket_web_frame(PocketWeb.app, canvas);
      loop.stepMs += performance.now() - started;
      loop.steps += 1;
      return painted;
    },

    onFrame: function() {
      var loop = PocketWeb.loop;
      loop.raf = false;
      if (PocketWeb.ended) return;
      loop.frames += 1;
      loop.times.push(performance.now());
      if (loop.times.length > PocketWeb.frameTimes) loop.times.shift();
      var painted = PocketWeb.step();
      if (PocketWeb.ended) return;
      loop.unchanged = painted || PocketWeb.queue.length ? 0 : loop.unchanged + 1;
      if (loop.unchanged < PocketWeb.stillFrames || PocketWeb.fontState === 'loading') {
        loop.raf = true;
        requestAnimationFrame(PocketWeb.onFrame);
      } else {
        loop.stills += 1;
        loop.timer = setTimeout(PocketWeb.check, PocketWeb.checkMs);
      }
    },

    // A still picture: a step on the timer, frames again once it changes. A hidden page takes
    // no steps (its time away reaches the game with the resume).
    check: function() {
      var loop = PocketWeb.loop;
      loop.timer = null;
      if (PocketWeb.ended || document.hidden) return;
      loop.checks += 1;
      if (PocketWeb.step() || PocketWeb.queue.length) {
        PocketWeb.wake();
      } else if (!PocketWeb.ended) {
        loop.timer = setTimeout(PocketWeb.check, PocketWeb.checkMs);
      }
    },

    toCanvas: function(e) {
      var c = PocketWeb.canvas;
      var r = c.getBoundingClientRect();
      return [(e.clientX - r.left) * (c.width / Math.max(r.width, 1)),
              (e.clientY - r.top) * (c.height / Math.max(r.height, 1))];
    },

    // Resizing the canvas clears it: the next frame paints the whole picture.
    fitCanvas: function() {
      var c = PocketWeb.canvas;
      var dpr = window.devicePixelRatio || 1;
      var w = Math.max(1, Math.round(c.clientWidth * dpr));
      var h = Math.max(1, Math.round(c.clientHeight * dpr));
      if (c.width !== w || c.height !== h) PocketWeb.loop.whole = true;
      if (c.width !== w) c.width = w;
      if (c.height !== h) c.height = h;
    },

    unlockAudio: function() {
      PocketWeb.audioUnlocked = true;
      var ac = PocketWeb.audio;
      if (ac && ac.state === 'suspended' && !document.hidden && !PocketWeb.audioHeld) ac.resume();
    },

    // Browsers grant the right to start sound at the end of a touch or on a click, not always
    // at its start: every one of them unlocks.
    listenForAudioUnlock: function() {
      ['touchend', 'click', 'mouseup'].forEach(function(type) {
        document.addEventListener(type, PocketWeb.unlockAudio, { capture: true, passive: true });
      });
    },

    // The entries the game adds above the page's own in the session history, counted in their
    // state, so a quit can step back over all of them (also those of earlier loads of the page).
    historyDepth: function() {
      var state = history.state;
      return state && typeof state.pocketClinic === 'number' ? state.pocketClinic : 0;
    },
    markHistory: function() {
      history.pushState({ pocketClinic: PocketWeb.historyDepth() + 1 }, '');
    },
    leaveHistory: function() {
      var depth = PocketWeb.historyDepth();
      if (depth > 0) history.go(-depth);
    },

    // The screen's safe area (the notch above, the home indicator below) in canvas pixels,
    // read from a probe whose padding is env(safe-area-inset-*) (index.html, style.css).
    safeInsets: function() {
      var probe = document.getElementById('safe-area');
      if (!probe) return [0, 0];
      var style = getComputedStyle(probe);
      var dpr = window.devicePixelRatio || 1;
      var c = PocketWeb.canvas, r = c.getBoundingClientRect();
      var scale = r.height > 0 ? c.height / r.height : dpr;
      return [Math.max(0, parseFloat(style.paddingTop) || 0) * scale,
              Math.max(0, parseFloat(style.paddingBottom) || 0) * scale];
    },

    // Asks once, at the first save, that the browser keep the game's storage when space runs
    // low or the site goes unused for a while.
    persistAsked: false,
    askPersistentStorage: function() {
      if (PocketWeb.persistAsked) return;
      PocketWeb.persistAsked = true;
      var storage = navigator.storage;
      if (!storage || !storage.persist) return;
      storage.persisted().then(function(already) {
        return already || storage.persist();
      }).then(function(kept) {
        console.log('Persistent storage: ' + (kept ? 'granted' : 'not granted'));
      }, function(err) {
        console.log('Persistent storage could not be asked for: ' + err);
      });
    },

    listen: function() {
      var c = PocketWeb.canvas;
      var push = PocketWeb.push;
      var historyMarked = false;
      var markHistory = PocketWeb.markHistory;

      PocketWeb.listenForAudioUnlock();
      c.addEventListener('pointerdown', function(e) {
        e.preventDefault();
        PocketWeb.unlockAudio();
        if (!historyMarked) { historyMarked = true; markHistory(); }
        if (PocketWeb.pointerId !== null) return;
        if (e.pointerType === 'mouse' && e.button !== 0) return;
        PocketWeb.pointerId = e.pointerId;
        try { c.setPointerCapture(e.pointerId); } catch (err) {}
        var p = PocketWeb.toCanvas(e);
        push(0, p[0], p[1]);
      });
      c.addEventListener('pointermove', function(e) {
        if (e.pointerId !== PocketWeb.pointerId) return;
        e.preventDefault();
        var p = PocketWeb.toCanvas(e);
        push(1, p[0], p[1]);
      });
      var lift = function(e) {
        if (e.pointerId !== PocketWeb.pointerId) return;
        e.preventDefault();
        PocketWeb.pointerId = null;
        var p = PocketWeb.toCanvas(e);
        push(2, p[0], p[1]);
      };
      c.addEventListener('pointerup', lift);
      c.addEventListener('pointercancel', lift);

      // No scrolling, zooming, long-press menus or synthesized mouse clicks.
      var stop = function(e) {
        // The page shown after a quit keeps its own taps (its play-again button).
        if (e.target && e.target.closest && e.target.closest('#ended')) return;
        if (e.cancelable) e.preventDefault();
      };
      ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function(type) {
        document.addEventListener(type, stop, { passive: false });
      });
      ['contextmenu', 'dblclick', 'gesturestart', 'selectstart', 'dragstart'].forEach(function(type) {
        document.addEventListener(type, stop);
      });
      document.addEventListener('wheel', function(e) { if (e.ctrlKey) e.preventDefault(); }, { passive: false });

      window.addEventListener('keydown', function(e) {
        PocketWeb.unlockAudio();
        if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') {
          e.preventDefault();
          if (!e.repeat) push(3, 0, 0);
        } else if (window.pocketDemoRunning && !e.repeat) {
          push(3, 0, 0);  // any key ends the demo (the game never sees it)
        }
      });
      // The browser's back gesture: keep one entry of our own and turn its pop into the back key.
      markHistory();
      window.addEventListener('popstate', function() {
        if (PocketWeb.ended) return;
        push(3, 0, 0);
        markHistory();
      });

      // The canvas follows the page's size (read each frame), so a resize needs frames; a canvas
      // whose pixels were dropped (a lost context, restored) is painted whole.
      window.addEventListener('resize', PocketWeb.wake);
      c.addEventListener('contextrestored', PocketWeb.repaintWhole);

      document.addEventListener('visibilitychange', function() {
        var ac = PocketWeb.audio;
        if (document.hidden) {
          if (PocketWeb.hiddenAt === null) PocketWeb.hiddenAt = performance.now();
          push(4, 0, 0);
          if (ac && ac.state === 'running') ac.suspend();
          // The page gets no more frames while hidden: deliver the pause now.
          if (!PocketWeb.ended) _pocket_web_pump(PocketWeb.app);
        } else {
          // The time away goes with the resume: the engine counts it as real time that passed.
          var away = PocketWeb.hiddenAt === null ? 0 : Math.max(0, performance.now() - PocketWeb.hiddenAt);
          PocketWeb.hiddenAt = null;
          push(5, away, 0);
          if (ac && PocketWeb.audioUnlocked && !PocketWeb.audioHeld) ac.resume();
        }
      });
    },

    // The game's font, preloaded with the assets (POCKET_FONT_FILE in the web build) and handed
    // to the page, so the canvas draws the glyphs the engine measured.
    fontFile: '/assets/font.ttf',
    fontFamily: 'PocketClinic',
    fontState: 'none',  // none, loading, loaded, failed
    loadFont: function() {
      if (typeof FontFace === 'undefined' || !document.fonts) { PocketWeb.fontState = 'failed'; return; }
      try {
        var bytes = FS.readFile(PocketWeb.fontFile);
        var face = new FontFace(PocketWeb.fontFamily, bytes);
        PocketWeb.fontState = 'loading';
        face.load().then(function(loaded) {
          document.fonts.add(loaded);
          PocketWeb.fontState = 'loaded';
          PocketWeb.repaintWhole();  // its texts were drawn in another font until now
        }, function(err) {
          PocketWeb.fontState = 'failed';
          console.log('The game font could not be loaded: ' + err);
        });
      } catch (err) {
        PocketWeb.fontState = 'failed';
        console.log('The game font could not be read: ' + err);
      }
    },
    fontString: function(size) {
      return size + 'px ' + PocketWeb.fontFamily + ', sans-serif';
    },

    // One line (the engine breaks them), its anchor on the baseline.
    drawText: function(ctx, text, x, y, size, align, rotation) {
      ctx.font = PocketWeb.fontString(size);
      ctx.textAlign = align === 0 ? 'left' : (align === 2 ? 'right' : 'center');
      if (rotation !== 0) {
        ctx.save();
        ctx.translate(x, y);
        ctx.rotate(-rotation * Math.PI / 180);
        ctx.fillText(text, 0, 0);
        ctx.restore();
      } else {
        ctx.fillText(text, x, y);
      }
    },

    colorString: function(r, g, b) {
      return 'rgb(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ')';
    },

    // Colour strings by their 8-bit channels, so a frame builds none it built before.
    colors: null,       // made in pocket_web_init (a Map)
    color: function(r, g, b) {
      var key = (Math.round(r * 255) << 16) | (Math.round(g * 255) << 8) | Math.round(b * 255);
      var known = PocketWeb.colors.get(key);
      if (known !== undefined) return known;
      var made = PocketWeb.colorString(r, g, b);
      if (PocketWeb.colors.size < 4096) PocketWeb.colors.set(key, made);
      return made;
    },

    // Draws one frame in BatchEncoder's layout (batch_encoder.h): the whole picture, or its regions
    // one by one, each clipped to its own rectangle (the canvas keeps the rest from the frames
    // before).
    draw: function(f, strings) {
      var started = performance.now();
      var c = PocketWeb.canvas, ctx = PocketWeb.ctx;
      if (f.length < 11) return;
      var regions = f[10];
      var clear = PocketWeb.color(f[2], f[3], f[4]);
      var i = 11, count = 0;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      for (var r = 0; r < Math.max(1, regions) && i + 6 <= f.length; ++r) {
        var x = f[i], y = f[i + 1], w = f[i + 2], h = f[i + 3], covered = f[i + 4], n = f[i + 5];
        i += 6;
        if (regions === 0) {
          // The bars beside the viewport, unless it fills the canvas and its first item hides it.
          var bars = !(covered && x <= 0 && y <= 0 && x + w >= c.width && y + h >= c.height);
          if (bars) {
            ctx.fillStyle = '#000';
            ctx.fillRect(0, 0, c.width, c.height);
          }
          PocketWeb.wholeFrames += 1;
          PocketWeb.paintedPixels += c.width * c.height;
        } else {
          PocketWeb.paintedPixels += w * h;
        }
        ctx.save();
        ctx.beginPath();
        ctx.rect(x, y, w, h);
        ctx.clip();
        if (!covered) {
          if (regions > 0) {
            ctx.fillStyle = '#000';
            ctx.fillRect(x, y, w, h);
          }
          ctx.fillStyle = clear;
          ctx.globalAlpha = f[5];
          ctx.fillRect(f[6], f[7], f[8], f[9]);
        }
        i = PocketWeb.drawItems(ctx, f, i, n, strings);
        ctx.restore();
        count += n;
      }
      PocketWeb.frames += 1;
      PocketWeb.drawMs += performance.now() - started;
      PocketWeb.lastItems = count;
      if (PocketWeb.firstFrameMs === null && count > 0) {
        PocketWeb.firstFrameMs = performance.now();
        console.log('first frame drawn at ' + PocketWeb.firstFrameMs.toFixed(1) + ' ms');
        var status = document.getElementById('status');
        if (status) status.remove();
      }
    },

    // Draws count items of a block from f[i] on; returns where the next block starts.
    drawItems: function(ctx, f, i, count, strings) {
      var color = PocketWeb.color;
      ctx.textBaseline = 'alphabetic';
      var style = '', alpha = -1;
      for (var n = 0; n < count && i < f.length; ++n) {
        var kind = f[i];
        var nextStyle = color(f[i + 1], f[i + 2], f[i + 3]);
        var nextAlpha = Math.min(1, Math.max(0, f[i + 4]));
        if (nextStyle !== style) ctx.fillStyle = style = nextStyle;
        if (nextAlpha !== alpha) ctx.globalAlpha = alpha = nextAlpha;
        if (kind === 0) {
          // Each polygon filled on its own: inside a path of several, the browser antialiases it
          // differently, and a region painted again would not match the pixels around it.
          var points = f[i + 5];
          var p = i + 6;
          ctx.beginPath();
          ctx.moveTo(f[p], f[p + 1]);
          for (var k = 1; k < points; ++k) ctx.lineTo(f[p + 2 * k], f[p + 2 * k + 1]);
          ctx.closePath();
          ctx.fill();
          i = p + 2 * points;
        } else {
          PocketWeb.drawText(ctx, strings[f[i + 10]] || '', f[i + 5], f[i + 6], f[i + 7], f[i + 8], f[i + 9]);
          i += 11;
        }
      }
      return i;
    },

    floatsAt: function(floats, count) {
      return HEAPF32.subarray(floats >> 2, (floats >> 2) + count);
    },
    decoder: null,
    stringsAt: function(strings, bytes) {
      if (bytes <= 0) return [];
      if (!PocketWeb.decoder) PocketWeb.decoder = new TextDecoder('utf-8');
      return PocketWeb.decoder.decode(HEAPU8.subarray(strings, strings + bytes - 1)).split('\0');
    },

    // The text runs of a buffer in BatchEncoder's layout.
    readTexts: function(f, strings) {
      var runs = [];
      if (f.length < 17) return runs;
      var i = 17;
      for (var n = 0; n < f[16] && i < f.length; ++n) {
        if (f[i] !== 1) {
          i += 6 + 2 * f[i + 5];
          continue;
        }
        runs.push({ text: strings[f[i + 10]] || '', x: f[i + 5], y: f[i + 6], size: f[i + 7], align: f[i + 8],
                    rotation: f[i + 9] });
        i += 11;
      }
      return runs;
    },

    // The last frame's text runs, asked of the game.
    currentTexts: function() {
      _pocket_web_texts(PocketWeb.app);
      return PocketWeb.texts;
    },

    // Canvas pixels to CSS pixels relative to the page.
    toPage: function(x, y, w, h) {
      var c = PocketWeb.canvas;
      var r = c.getBoundingClientRect();
      var sx = r.width / c.width, sy = r.height / c.height;
      return { x: r.left + x * sx, y: r.top + y * sy, width: w * sx, height: h * sy };
    },

    // The debug hook for tests and the developer console.
    installHook: function() {
      window.pocketClinic = {
        // A shown object's position in CSS pixels, or null: query is a scene path, a unique name,
        // or @Type.method[:ARG] for the control that calls it.
        findObject: function(query) {
          var bytes = lengthBytesUTF8(query) + 1;
          var str = _malloc(bytes);
          var out = _malloc(8);
          stringToUTF8(query, str, bytes);
          var found = _pocket_web_find_object(PocketWeb.app, str, out);
          var point = found ? PocketWeb.toPage(HEAPF32[out >> 2], HEAPF32[(out >> 2) + 1], 0, 0) : null;
          _free(str);
          _free(out);
          return point ? { x: point.x, y: point.y } : null;
        },
        // Input events handed to the game so far, by kind.
        inputCounts: function() {
          var out = _malloc(24);
          _pocket_web_input_counts(PocketWeb.app, out);
          var q = out >> 2;
          var c = { down: HEAPU32[q], move: HEAPU32[q + 1], up: HEAPU32[q + 2], back: HEAPU32[q + 3],
                    pause: HEAPU32[q + 4], resume: HEAPU32[q + 5] };
          _free(out);
          return c;
        },
        // A full-screen ad: null when none shows, else { close: {x, y} in CSS pixels, or null
        // while it may not be closed yet }.
        ad: function() {
          var out = _malloc(8);
          var state = _pocket_web_ad_state(PocketWeb.app, out);
          var close = state === 2 ? PocketWeb.toPage(HEAPF32[out >> 2], HEAPF32[(out >> 2) + 1], 0, 0) : null;
          _free(out);
          if (state === 0) return null;
          return { close: close ? { x: close.x, y: close.y } : null };
        },
        // The last frame's text runs matching text (trimmed, any case), as CSS-pixel rectangles.
        findText: function(text) {
          var want = String(text).trim().toLowerCase();
          var ctx = PocketWeb.ctx;
          return PocketWeb.currentTexts().filter(function(t) { return t.text.trim().toLowerCase() === want; })
            .map(function(t) {
              ctx.font = PocketWeb.fontString(t.size);
              var m = ctx.measureText(t.text);
              var w = m.width;
              var up = m.fontBoundingBoxAscent || 0.93 * t.size, down = m.fontBoundingBoxDescent || 0.24 * t.size;
              var left = t.align === 0 ? t.x : (t.align === 2 ? t.x - w : t.x - w / 2);
              return PocketWeb.toPage(left, t.y - up, w, up + down);
            });
        },
        texts: function() { return PocketWeb.currentTexts().map(function(t) { return t.text; }); },
        // The last frame's texts with their font sizes in CSS pixels.
        textRuns: function() {
          var c = PocketWeb.canvas, r = c.getBoundingClientRect();
          var scale = c.height > 0 ? r.height / c.height : 1;
          return PocketWeb.currentTexts().map(function(t) { return { text: t.text, cssSize: t.size * scale }; });
        },
        // The safe-area insets handed to the game, canvas pixels.
        safeInsets: function() { return PocketWeb.safeInsets(); },
        // The game font's state in the page (none, loading, loaded, failed) and its family name.
        font: function() {
          return { state: PocketWeb.fontState, family: PocketWeb.fontFamily };
        },
        // Bytes: the wasm memory, what malloc took from it (now and at most), what it handed out,
        // and what is left above the heap.
        heap: function() {
          var out = _malloc(40);
          _pocket_web_heap(out);
          var q = out >> 3;
          var result = { memory: HEAPF64[q], arena: HEAPF64[q + 1], inUse: HEAPF64[q + 2], peak: HEAPF64[q + 3],
                         free: HEAPF64[q] - HEAPF64[q + 4] };
          _free(out);
          return result;
        },
        firstFrameMs: function() { return PocketWeb.firstFrameMs; },
        // The engine's real time in seconds (time away included).
        realTime: function() { return _pocket_web_real_time(PocketWeb.app); },
        stats: function() {
          return { frames: PocketWeb.frames, drawMsPerFrame: PocketWeb.frames ? PocketWeb.drawMs / PocketWeb.frames : 0,
                   lastItems: PocketWeb.lastItems, wholeFrames: PocketWeb.wholeFrames,
                   paintedPixels: PocketWeb.paintedPixels, drawMs: PocketWeb.drawMs };
        },
        // The frame loop: whether it runs (a frame asked of the browser), the frames and the still
        // screen's timer steps so far, how often it went still, the last frames' start times, and
        // the game's steps with the milliseconds they took (drawing included).
        loop: function() {
          var loop = PocketWeb.loop;
          return { running: loop.raf, frames: loop.frames, checks: loop.checks, stills: loop.stills,
                   times: loop.times.slice(), steps: loop.steps, stepMs: loop.stepMs };
        },
        // The active scene's name.
        scene: function() { return UTF8ToString(_pocket_web_scene(PocketWeb.app)); },
        // Paints the frame on the canvas whole again (no game step): a test compares the canvas's
        // pixels before and after, which must agree if the partial paints missed nothing.
        repaintWhole: function() { _pocket_web_repaint_whole(PocketWeb.app); },
        // Web Audio: the context's state, the clips uploaded so far, the voices playing.
        audio: function() {
          var ac = PocketWeb.audio;
          return { state: ac ? ac.state : 'none', clips: Array.from(PocketWeb.buffers.keys()),
                   voices: PocketWeb.voices.size };
        },
      };
    },
  },

  pocket_web_init__deps: ['$PocketWeb', 'malloc', 'free', '$FS'],
  pocket_web_init: function(app) {
    PocketWeb.app = app;
    PocketWeb.canvas = document.getElementById('canvas');
    // Desynchronized: the canvas is shown as it is drawn, not copied whole into each frame the
    // page hands the compositor (with the frames painted in part, that copy cost the most).
    PocketWeb.ctx = PocketWeb.canvas.getContext('2d', { alpha: false, desynchronized: true });
    PocketWeb.buffers = new Map();
    PocketWeb.colors = new Map();
    PocketWeb.voices = new Map();
    var AC = window.AudioContext || window.webkitAudioContext;
    if (AC) {
      try { PocketWeb.audio = new AC(); } catch (err) { PocketWeb.audio = null; }
    }
    PocketWeb.loadFont();
    PocketWeb.fitCanvas();
    PocketWeb.listen();
    PocketWeb.installHook();
    PocketWeb.wake();
  },

  pocket_web_canvas_size__deps: ['$PocketWeb'],
  pocket_web_canvas_size: function(width, height) {
    PocketWeb.fitCanvas();
    HEAP32[width >> 2] = PocketWeb.canvas.width;
    HEAP32[height >> 2] = PocketWeb.canvas.height;
  },

  pocket_web_poll_input__deps: ['$PocketWeb'],
  pocket_web_poll_input: function(out, capacity) {
    var q = PocketWeb.queue;
    var n = Math.min(capacity, q.length / 3);
    var base = out >> 2;
    for (var i = 0; i < 3 * n; ++i) HEAPF32[base + i] = q[i];
    PocketWeb.queue = q.slice(3 * n);
    return n;
  },

  pocket_web_draw__deps: ['$PocketWeb'],
  pocket_web_draw: function(floats, floatCount, strings, stringBytes) {
    PocketWeb.draw(PocketWeb.floatsAt(floats, floatCount), PocketWeb.stringsAt(strings, stringBytes));
  },

  pocket_web_take_texts__deps: ['$PocketWeb'],
  pocket_web_take_texts: function(floats, floatCount, strings, stringBytes) {
    PocketWeb.texts = PocketWeb.readTexts(PocketWeb.floatsAt(floats, floatCount), PocketWeb.stringsAt(strings, stringBytes));
  },

  pocket_web_storage_get__deps: ['malloc'],
  pocket_web_storage_get: function(key, length) {
    var value;
    try {
      value = window.localStorage.getItem(UTF8ToString(key));
    } catch (err) {
      return 0;
    }
    if (value === null) return 0;
    var ptr = _malloc(value.length + 1);
    for (var i = 0; i < value.length; ++i) HEAPU8[ptr + i] = value.charCodeAt(i) & 0xff;
    HEAPU32[length >> 2] = value.length;
    return ptr;
  },

  // Bytes are kept one per character, so any byte survives the round trip.
  pocket_web_storage_set__deps: ['$PocketWeb'],
  pocket_web_storage_set: function(key, bytes, length) {
    var parts = [];
    for (var at = 0; at < length; at += 8192) {
      parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(bytes + at, bytes + Math.min(length, at + 8192))));
    }
    try {
      window.localStorage.setItem(UTF8ToString(key), parts.join(''));
      PocketWeb.askPersistentStorage();
      return 1;
    } catch (err) {
      console.log('Settings could not be saved: ' + err);
      return 0;
    }
  },

  pocket_web_audio_has__deps: ['$PocketWeb'],
  pocket_web_audio_has: function(clip) {
    if (!PocketWeb.audio) return 1;  // no Web Audio: nothing to upload
    return PocketWeb.buffers.has(UTF8ToString(clip)) ? 1 : 0;
  },

  pocket_web_audio_upload__deps: ['$PocketWeb'],
  pocket_web_audio_upload: function(clip, samples, count, sampleRate) {
    var ac = PocketWeb.audio;
    if (!ac || count === 0) return;
    var buffer = ac.createBuffer(1, count, sampleRate);
    buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
    PocketWeb.buffers.set(UTF8ToString(clip), buffer);
  },

  pocket_web_audio_stop__deps: ['$PocketWeb'],
  pocket_web_audio_stop: function(voice) {
    var source = PocketWeb.voices.get(voice);
    if (!source) return;
    PocketWeb.voices.delete(voice);
    try { source.stop(); } catch (err) {}
  },

  // The game holds its sound while a full-screen ad covers it, as a hidden page does.
  pocket_web_audio_pause__deps: ['$PocketWeb'],
  pocket_web_audio_pause: function(paused) {
    PocketWeb.audioHeld = !!paused;
    var ac = PocketWeb.audio;
    if (!ac) return;
    if (paused) {
      if (ac.state === 'running') ac.suspend();
    } else if (PocketWeb.audioUnlocked && !document.hidden) {
      ac.resume();
    }
  },

  pocket_web_audio_play__deps: ['$PocketWeb', 'pocket_web_audio_stop'],
  pocket_web_audio_play: function(voice, clip, loop) {
    _pocket_web_audio_stop(voice);
    var ac = PocketWeb.audio;
    if (!ac) return;
    var buffer = PocketWeb.buffers.get(UTF8ToString(clip));
    if (!buffer) return;
    // A one-shot started before the first touch would only pile up until audio may start.
    if (ac.state !== 'running' && !loop) return;
    var source = ac.createBufferSource();
    source.buffer = buffer;
    source.loop = !!loop;
    source.connect(ac.destination);
    source.onended = function() {
      if (PocketWeb.voices.get(voice) === source) PocketWeb.voices.delete(voice);
    };
    source.start();
    PocketWeb.voices.set(voice, source);
  },

  pocket_web_open_url: function(url) {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  },

  // A page served beside the game (privacy.html), opened in a new tab.
  pocket_web_open_page: function(name) {
    var url = new URL(UTF8ToString(name), document.baseURI).href;
    console.log('Open page: ' + url);
    window.open(url, '_blank', 'noopener');
  },

  // The page was opened with ?log=all: the console shows every log line, not only problems.
  pocket_web_log_all: function() {
    return new URLSearchParams(window.location.search).get('log') === 'all';
  },

  pocket_web_safe_insets__deps: ['$PocketWeb'],
  pocket_web_safe_insets: function(top, bottom) {
    var insets = PocketWeb.safeInsets();
    HEAPF32[top >> 2] = insets[0];
    HEAPF32[bottom >> 2] = insets[1];
  },

  pocket_web_quit__deps: ['$PocketWeb'],
  pocket_web_quit: function() {
    PocketWeb.ended = true;
    if (PocketWeb.loop.timer !== null) clearTimeout(PocketWeb.loop.timer);
    PocketWeb.loop.timer = null;
    PocketWeb.voices.forEach(function(source) { try { source.stop(); } catch (err) {} });
    PocketWeb.voices.clear();
    var c = PocketWeb.canvas, ctx = PocketWeb.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, c.width, c.height);
    // The page says so and offers a new start (the settings were saved before the quit).
    var ended = document.getElementById('ended');
    if (ended) {
      ended.hidden = false;
      var again = document.getElementById('play-again');
      if (again) again.onclick = function() { window.location.reload(); };
    }
    // One press of back now leaves the page, not the entries the game kept for its back key.
    PocketWeb.leaveHistory();
    console.log('The game has ended; close the tab or reload to play again.');
  },
});
