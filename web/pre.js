// Runs inside the game's module, before it starts: what the page's program needs from the browser.

// SDL 2.26's audio code calls these two helpers, which this emscripten does not provide.
var lugawAudioContexts = [];
function autoResumeAudioContext(ctx) {
  // Browsers start sound only after a gesture; the page resumes every context on the first tap, and one
  // made after it at once.
  if (ctx && lugawAudioContexts.indexOf(ctx) < 0) {
    lugawAudioContexts.push(ctx);
    if (window.lugawPage && window.lugawPage.gestured && document.visibilityState !== 'hidden') ctx.resume();
  }
}
function dynCall(sig, ptr, args) {
  var f = wasmTable.get(ptr);
  return args && args.length ? f.apply(null, args) : f();
}
Module.lugawAudioContexts = lugawAudioContexts;

// The save folder lives in IndexedDB, one record a file. Several tabs of the game may be open: each
// keeps the folder in memory and stores only the files it changed, so that no tab removes or replaces
// what another stored, and tells the others (a BroadcastChannel), which read that file back; the score
// board that arrives is merged with the tab's own before anything is added to it.
var LUGAW_STORE = 'lugaw-save';
var LUGAW_FILES = 'files';
Module.lugawSaveFolder = null;
Module.lugawSyncing = false;
Module.lugawSyncAgain = false;
// What this tab last stored or read back, by file name: { stamp, data }.
Module.lugawKnown = {};
Module.lugawChannel = null;

function lugawOpenStore(done) {
  var request;
  try { request = indexedDB.open(LUGAW_STORE, 1); } catch (e) { done(e); return; }
  request.onupgradeneeded = function () { request.result.createObjectStore(LUGAW_FILES); };
  request.onsuccess = function () { done(null, request.result); };
  request.onerror = function () { done(request.error || new Error('IndexedDB could not be opened')); };
}

// The store is opened as soon as this script runs, while the program and its data still download; the
// save folder is read from it once the program has started (lugawStore).
var lugawStoreOpened = null;
var lugawStoreWaiting = [];
lugawOpenStore(function (err, db) {
  lugawStoreOpened = { err: err, db: db };
  lugawStoreWaiting.splice(0).forEach(function (done) { done(err, db); });
});
function lugawStore(done) {
  if (lugawStoreOpened) done(lugawStoreOpened.err, lugawStoreOpened.db);
  else lugawStoreWaiting.push(done);
}

// Files that are this tab's own business: the lock and the temporary files of a save.
function lugawKept(name) {
  return !/\.(lock|tmp)$/.test(name);
}

function lugawSame(a, b) {
  if (!a || !b || a.length !== b.length) return false;
  for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

// What this tab knows of a file as it is in memory now: its time and size, and its bytes when small
// (a larger file, a screenshot, is told apart by its time and size alone).
function lugawNote(name, stamp, data) {
  var stat = FS.stat(Module.lugawSaveFolder + '/' + name);
  Module.lugawKnown[name] = { stamp: stamp, data: data.length <= 65536 ? data : null,
                              time: stat.mtime.getTime(), size: stat.size };
}

// The files of the folder, and which of them changed since this tab last stored or read them.
function lugawLocalFiles() {
  var folder = Module.lugawSaveFolder;
  var files = {};
  FS.readdir(folder).forEach(function (name) {
    if (name === '.' || name === '..' || !lugawKept(name)) return;
    var path = folder + '/' + name;
    var stat = FS.stat(path);
    if (!FS.isFile(stat.mode)) return;
    var known = Module.lugawKnown[name];
    if (known && known.time === stat.mtime.getTime() && known.size === stat.size) {
      files[name] = null; // unchanged
      return;
    }
    var data = FS.readFile(path);
    files[name] = known && known.data && lugawSame(known.data, data) ? null : data;
  });
  return files;
}

// A played list that arrives is joined with this tab's: a game either tab played counts as played.
function lugawJoinPlayed(mine, theirs) {
  var text = function (data) { return new TextDecoder().decode(data).split(/\r?\n/); };
  var lines = text(mine);
  if (lines[0] !== 'LugawPlayed 1') return theirs;
  text(theirs).slice(1).forEach(function (line) { if (line && lines.indexOf(line) < 0) lines.splice(lines.length - 1, 0, line); });
  var joined = lines.join('\n');
  if (joined[joined.length - 1] !== '\n') joined += '\n';
  return new TextEncoder().encode(joined);
}

// Another tab stored a file: this tab reads it back.
function lugawArrived(name, record) {
  var path = Module.lugawSaveFolder + '/' + name;
  var known = Module.lugawKnown[name];
  if (known && known.stamp === record.stamp) return;
  var mine = FS.analyzePath(path).exists ? FS.readFile(path) : null;
  var data = record.data;
  if (name === 'LugawLog.txt' && mine) {
    // Each tab writes its own log; the stored one is whichever tab stored last.
    return;
  }
  if (name === 'Played.txt' && mine) data = lugawJoinPlayed(mine, data);
  FS.writeFile(path, data);
  // The game merges the board that arrived with its own plays, and saves again what it lacks.
  if (name === 'Scores.txt') Module.ccall('lugaw_web_file_arrived', null, ['string'], [name]);
  var now = FS.readFile(path);
  if (lugawSame(now, record.data)) {
    lugawNote(name, record.stamp, record.data);
  } else {
    // What this tab adds goes back to the store.
    Module.lugawKnown[name] = { stamp: record.stamp, data: record.data, time: -1, size: -1 };
    Module.lugawSync();
  }
}

// The files an earlier build kept (emscripten's IDBFS, a database named after the folder), for a
// store that holds nothing yet: read once, so that an update keeps the player's scores.
function lugawEarlierFiles(folder, done) {
  var found = {};
  var request;
  try { request = indexedDB.open(folder); } catch (e) { done(found); return; }
  request.onupgradeneeded = function () { request.transaction.abort(); };
  request.onerror = function () { done(found); };
  request.onsuccess = function () {
    var db = request.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); done(found); return; }
    var cursor = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
    cursor.onsuccess = function () {
      var at = cursor.result;
      if (!at) { db.close(); done(found); return; }
      var name = String(at.key).slice(folder.length + 1);
      if (at.value && at.value.contents && name && name.indexOf('/') < 0 && lugawKept(name)) {
        found[name] = new Uint8Array(at.value.contents);
      }
      at.continue();
    };
    cursor.onerror = function () { db.close(); done(found); };
  };
}

Module.lugawMountSave = function (folder) {
  FS.mkdir(folder);
  Module.lugawSaveFolder = folder;
  var start = function () {
    // ?seed=N as --seed N (the game starts as a headless run does and waits for a script or the
    // player), ?game=porridge|voter as --game.
    var query = new URLSearchParams(location.search);
    var seed = query.get('seed');
    var hasSeed = seed !== null && /^[0-9]{1,15}$/.test(seed);
    if (seed !== null && !hasSeed) console.warn('lugaw: ?seed=' + seed + ' is not a seed (a whole number)');
    var game = query.get('game');
    if (game !== null && game !== 'porridge' && game !== 'voter') {
      console.warn('lugaw: ?game=' + game + ' is not a game (porridge or voter)');
      game = '';
    }
    // When the game's start began and ended (the pictures and sounds are made in it), for the benchmark.
    var page = window.lugawPage || {};
    page.startBegan = performance.now();
    Module.ccall('lugaw_web_start', null, ['number', 'number', 'string'],
                 [hasSeed ? 1 : 0, hasSeed ? Number(seed) : 0, game || '']);
    page.startEnded = performance.now();
    lugawScripts.started = true;
    lugawScripts.waiting.splice(0).forEach(function (run) { run(); });
    if (Module.lugawStarted) Module.lugawStarted();
  };
  var listen = function (db) {
    if (typeof BroadcastChannel === 'undefined') return;
    Module.lugawChannel = new BroadcastChannel(LUGAW_STORE);
    Module.lugawChannel.onmessage = function (event) {
      var name = event.data && event.data.name;
      if (!name || !lugawKept(name)) return;
      var get = db.transaction(LUGAW_FILES, 'readonly').objectStore(LUGAW_FILES).get(name);
      get.onsuccess = function () { if (get.result) lugawArrived(name, get.result); };
    };
  };
  lugawStore(function (err, db) {
    if (err) { console.warn('lugaw: the save folder could not be read back:', err); start(); return; }
    Module.lugawDb = db;
    var count = 0;
    var request = db.transaction(LUGAW_FILES, 'readonly').objectStore(LUGAW_FILES).openCursor();
    request.onsuccess = function () {
      var cursor = request.result;
      if (cursor) {
        if (lugawKept(cursor.key)) {
          FS.writeFile(folder + '/' + cursor.key, cursor.value.data);
          lugawNote(cursor.key, cursor.value.stamp, cursor.value.data);
          ++count;
        }
        cursor.continue();
        return;
      }
      listen(db);
      if (count > 0) { start(); return; }
      lugawEarlierFiles(folder, function (found) {
        Object.keys(found).forEach(function (name) { FS.writeFile(folder + '/' + name, found[name]); });
        start();
        if (Object.keys(found).length) Module.lugawSync();
      });
    };
    request.onerror = function () { console.warn('lugaw: the save folder could not be read back:', request.error); start(); };
  });
};

// Stores the files this tab changed (and forgets those it removed, unless another tab stored them
// since), each in a record of its own.
Module.lugawSync = function (done) {
  var db = Module.lugawDb;
  if (!Module.lugawSaveFolder || !db) { if (done) done(); return; }
  if (Module.lugawSyncing) { Module.lugawSyncAgain = true; if (done) setTimeout(function () { Module.lugawSync(done); }, 50); return; }
  Module.lugawSyncing = true;
  var finish = function (err) {
    Module.lugawSyncing = false;
    if (err) console.warn('lugaw: the save folder could not be stored:', err);
    if (Module.lugawSyncAgain) { Module.lugawSyncAgain = false; Module.lugawSync(); }
    if (done) done(err);
  };
  var local;
  try { local = lugawLocalFiles(); } catch (e) { finish(e); return; }
  var changed = [];
  var removed = [];
  Object.keys(local).forEach(function (name) { if (local[name]) changed.push(name); });
  Object.keys(Module.lugawKnown).forEach(function (name) { if (!(name in local)) removed.push(name); });
  if (!changed.length && !removed.length) { finish(null); return; }
  var tx = db.transaction(LUGAW_FILES, 'readwrite');
  var files = tx.objectStore(LUGAW_FILES);
  var told = [];
  changed.forEach(function (name) {
    var record = { stamp: Date.now() + ':' + Math.random(), data: local[name] };
    files.put(record, name);
    lugawNote(name, record.stamp, record.data);
    told.push(name);
  });
  removed.forEach(function (name) {
    var known = Module.lugawKnown[name];
    delete Module.lugawKnown[name];
    var get = files.get(name);
    get.onsuccess = function () {
      if (get.result && get.result.stamp === known.stamp) files.delete(name);
    };
  });
  tx.oncomplete = function () {
    if (Module.lugawChannel) told.forEach(function (name) { Module.lugawChannel.postMessage({ name: name }); });
    finish(null);
  };
  tx.onerror = function () { finish(tx.error); };
  tx.onabort = function () { finish(tx.error); };
};

// A file the game saved for the player (an F12 screenshot) is also offered as a download.
Module.lugawSaved = function (path, download) {
  Module.lugawSync();
  if (!download) return;
  var data = FS.readFile(path);
  var url = URL.createObjectURL(new Blob([data], { type: 'image/png' }));
  var a = document.createElement('a');
  a.href = url;
  a.download = path.split('/').pop();
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function () { URL.revokeObjectURL(url); }, 1000);
};

// A string handed to the game: copied into its memory, which the game frees.
function lugawNewString(text) {
  var size = lengthBytesUTF8(text) + 1;
  var pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
}

// Scripts in the page: window.lugaw.runScript(text) plays the commands of a --script file on the running
// game and resolves to {exitCode, output, errors}: the exit code the desktop gives (0; 1 for a failed
// expectation; 2 for a malformed script), what it prints on standard output (dump lines) and on standard
// error (what failed, and where). Scripts run one after another.
var lugawScripts = { started: false, waiting: [], next: 1, pending: {} };
Module.lugawScriptDone = function (id, exitCode, output, errors) {
  var resolve = lugawScripts.pending[id];
  delete lugawScripts.pending[id];
  if (resolve) resolve({ exitCode: exitCode, output: output, errors: errors });
};
window.lugaw = {
  runScript: function (text) {
    return new Promise(function (resolve) {
      var run = function () {
        var id = lugawScripts.next++;
        lugawScripts.pending[id] = resolve;
        Module._lugaw_web_run_script(id, lugawNewString(String(text)));
      };
      if (lugawScripts.started) run(); else lugawScripts.waiting.push(run);
    });
  }
};

// A page waiting with its seed goes on once the player touches, clicks or types.
['pointerdown', 'touchstart', 'mousedown', 'keydown'].forEach(function (type) {
  window.addEventListener(type, function () {
    if (lugawScripts.started) Module._lugaw_web_player_input();
  }, { capture: true, passive: true });
});

// Typing on a phone: a real text input element, see-through, stands over the game's text field while one
// is on screen (the game draws the field). A touch on it focuses it, so that the phone's keyboard opens,
// and the game's field takes the focus too; a field the game focuses otherwise gives the element the focus.
// The element's whole value goes to the field on every change, so composed text and corrections replace
// what they stand for; Enter (the keyboard's Done) ends the edit as Enter does, leaving the element drops
// the focus. A desktop keyboard types into it the same way.
// shown: 0 hidden, 1 the field has the focus, 2 the field waits for a touch.
Module.lugawTextInput = function (shown, x, y, w, h, text) {
  var input = Module.lugawTextElement;
  if (!input) {
    input = Module.lugawTextElement = document.createElement('input');
    input.type = 'text';
    input.id = 'lugaw-text';
    input.setAttribute('autocomplete', 'off');
    input.setAttribute('enterkeyhint', 'done');
    input.setAttribute('aria-label', 'Name');
    var style = input.style;
    style.position = 'absolute';
    style.margin = '0';
    style.padding = '0';
    style.border = '0';
    style.outline = 'none';
    style.background = 'transparent';
    style.color = 'transparent';
    style.caretColor = 'transparent';
    // 16 px or more: a phone does not zoom the page to a smaller field.
    style.fontSize = '16px';
    style.zIndex = '2';
    style.display = 'none';
    input.lugawShown = 0;
    var send = function () { Module._lugaw_web_set_text(lugawNewString(input.value)); };
    input.addEventListener('input', send);
    input.addEventListener('compositionend', send);
    input.addEventListener('focus', function () {
      input.lugawEnded = false;
      if (input.lugawShown === 2) Module._lugaw_web_focus_text();
    });
    // The game's own keys (Esc, M, F11) are not the page's while a name is typed.
    ['keydown', 'keyup', 'keypress'].forEach(function (type) {
      input.addEventListener(type, function (e) {
        e.stopPropagation();
        if (type !== 'keydown' || e.isComposing) return;
        if (e.key === 'Enter' || e.keyCode === 13) {
          e.preventDefault();
          send();
          input.lugawEnded = true;
          Module._lugaw_web_end_text(1);
        } else if (e.key === 'Escape') {
          input.lugawEnded = true;
          Module._lugaw_web_end_text(0);
        }
      });
    });
    input.addEventListener('blur', function () {
      if (input.lugawShown === 1 && !input.lugawEnded) Module._lugaw_web_end_text(0);
    });
    document.body.appendChild(input);
  }
  input.lugawShown = shown;
  if (!shown) {
    input.style.display = 'none';
    if (document.activeElement === input) input.blur();
    return;
  }
  // From canvas pixels to the page's.
  var canvas = Module.canvas;
  var box = canvas.getBoundingClientRect();
  var sx = box.width / canvas.width, sy = box.height / canvas.height;
  input.style.left = (box.left + x * sx) + 'px';
  input.style.top = (box.top + y * sy) + 'px';
  input.style.width = Math.max(1, w * sx) + 'px';
  input.style.height = Math.max(1, h * sy) + 'px';
  input.style.display = 'block';
  if (input.value !== text) input.value = text;
  if (shown === 1 && document.activeElement !== input) {
    input.lugawEnded = false;
    input.focus({ preventScroll: true });
    try { input.setSelectionRange(text.length, text.length); } catch (e) { /* not every type allows it */ }
  } else if (shown === 2 && document.activeElement === input) {
    input.lugawEnded = true;
    input.blur();
  }
};
