// Runs inside the game's module, before it starts: what the page's program needs from the browser.

// SDL 2.26's audio code calls these two helpers, which this emscripten does not provide.
var lugawAudioContexts = [];
function autoResumeAudioContext(ctx) {
  // Browsers start sound only after a gesture; the page resumes every context on the first tap.
  if (ctx && lugawAudioContexts.indexOf(ctx) < 0) lugawAudioContexts.push(ctx);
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
  var request = indexedDB.open(LUGAW_STORE, 1);
  request.onupgradeneeded = function () { request.result.createObjectStore(LUGAW_FILES); };
  request.onsuccess = function () { done(null, request.result); };
  request.onerror = function () { done(request.error || new Error('IndexedDB could not be opened')); };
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
    Module.ccall('lugaw_web_start', null, [], []);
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
  lugawOpenStore(function (err, db) {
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
