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

// The save folder lives in IndexedDB: read back before the game starts, stored after writes.
Module.lugawSaveFolder = null;
Module.lugawSyncing = false;
Module.lugawSyncAgain = false;
Module.lugawMountSave = function (folder) {
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  Module.lugawSaveFolder = folder;
  FS.syncfs(true, function (err) {
    if (err) console.warn('lugaw: the save folder could not be read back:', err);
    Module.ccall('lugaw_web_start', null, [], []);
    if (Module.lugawStarted) Module.lugawStarted();
  });
};
Module.lugawSync = function (done) {
  if (!Module.lugawSaveFolder) { if (done) done(); return; }
  if (Module.lugawSyncing) { Module.lugawSyncAgain = true; if (done) setTimeout(function () { Module.lugawSync(done); }, 50); return; }
  Module.lugawSyncing = true;
  FS.syncfs(false, function (err) {
    Module.lugawSyncing = false;
    if (err) console.warn('lugaw: the save folder could not be stored:', err);
    if (Module.lugawSyncAgain) { Module.lugawSyncAgain = false; Module.lugawSync(); }
    if (done) done(err);
  });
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
