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
    Module.ccall('lugaw_web_start', null, ['number', 'number', 'string'],
                 [hasSeed ? 1 : 0, hasSeed ? Number(seed) : 0, game || '']);
    lugawScripts.started = true;
    lugawScripts.waiting.splice(0).forEach(function (run) { run(); });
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
