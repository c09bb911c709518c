// The page's side of tidepush, run before the game's own code (emcc --pre-js).
//
// Saves: the game keeps its data folder at /data, an in-memory copy of an IndexedDB
// database (IDBFS). The copy is loaded before main() runs; after a frame in which the
// game wrote a file durably, the game calls Module.tpStore() and runs no further
// frame until Module.tpStoring() is false again, so a write that returned is in
// IndexedDB by the next frame. A failure to store is said once, on the page and in
// the console; the game goes on in memory.
//
// Out of sight (another app, a locked phone) or closing, the page gets no more
// frames: the game pauses if the player wants that and keeps what it has, and the
// data folder goes to IndexedDB at once.
//
// Sound: a browser starts it only inside a tap, and a finger's touchstart does not
// count (its touchend does). The mixer does not run until the sound starts, so the
// effect of the very tap that starts it plays from its beginning.
//
// The game starts at the player's first tap on the page's title card (index.html):
// inside that tap the browser lets the game open its sound, and a page that only
// loads (a visit, an audit) does none of the game's start-up work. The runtime is
// loaded and the saves are read meanwhile, so the tap starts at once. A tester's
// ?autoplay starts without the tap.
//
// The address may carry a few of the game's flags for testers:
// index.html?seed=7&level=3&autoplay (any other is ignored with a console line).

var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var DATA = '/data';
  var TAKES_VALUE = { seed: true, level: true, cohort: true, autoplay: false, verbose: false };

  var args = ['--data-dir', DATA];
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (!Object.prototype.hasOwnProperty.call(TAKES_VALUE, key)) {
      console.warn('tidepush: ignoring ?' + key + ' in the address');
      return;
    }
    args.push('--' + key);
    if (TAKES_VALUE[key]) args.push(value);
  });
  Module.arguments = args;

  Module.noInitialRun = true;
  var startWanted = /(^|[?&])autoplay(=|&|$)/.test(location.search.slice(1)), started = false;
  Module.tpStart = function () {
    startWanted = true;
    if (!Module.calledRun || started) return;
    started = true;
    if (Module.tpOnStart) Module.tpOnStart();
    Module.callMain(args);
  };
  Module.tpStarted = function () { return started; };
  var ready = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    if (ready) ready();
    if (Module.tpOnReady) Module.tpOnReady();
    // A tap during loading, or ?autoplay: start now (after this call returns, as the
    // runtime only counts as run then).
    if (startWanted || Module.tpStartWanted) setTimeout(Module.tpStart, 0);
  };
  Module.canvas = document.getElementById('canvas');

  var told = false;
  function storageFailed(what, err) {
    if (told) return;  // once: a player needs to hear it, not at every save
    told = true;
    var reason = (err && (err.message || err.name || err.errno)) || String(err);
    console.error('tidepush: ' + what + ': ' + reason);
    var box = document.getElementById('notice');
    if (box) {
      box.textContent = 'Progress cannot be saved in this browser (' + reason + '). You can play on; ' +
        'what you win is kept until the page closes.';
      box.hidden = false;
    }
  }

  var storing = false, again = false;
  Module.tpStoring = function () { return storing ? 1 : 0; };
  Module.tpStore = function () {
    if (storing) { again = true; return; }
    storing = true;
    FS.syncfs(false, function (err) {
      storing = false;
      if (err) storageFailed('cannot store progress in IndexedDB', err);
      if (again) { again = false; Module.tpStore(); }
    });
  };

  Module.preRun = [].concat(Module.preRun || [], function () {
    FS.mkdir(DATA);
    try {
      FS.mount(IDBFS, {}, DATA);
    } catch (e) {
      storageFailed('no IndexedDB here', e);
      return;
    }
    addRunDependency('tidepush-saves');
    FS.syncfs(true, function (err) {
      if (err) storageFailed('cannot read saved progress from IndexedDB', err);
      removeRunDependency('tidepush-saves');
    });
  });

  function pageHidden() {
    if (!Module.calledRun) return;
    try {
      Module.ccall('tp_page_hidden', null, [], []);
    } catch (e) {
      console.error('tidepush: ' + e);
    }
    Module.tpStore();
  }
  document.addEventListener('visibilitychange', function () { if (document.hidden) pageHidden(); });
  window.addEventListener('pagehide', pageHidden);

  var UNLOCKING = ['touchend', 'pointerup', 'mouseup', 'keydown', 'click'];
  function startSound() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx) return;
    if (ctx.state === 'running') {
      UNLOCKING.forEach(function (type) { document.removeEventListener(type, startSound, true); });
      return;
    }
    ctx.resume();
  }
  UNLOCKING.forEach(function (type) { document.addEventListener(type, startSound, true); });
  Module.tpSoundState = function () {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    return ctx ? ctx.state : 'none';
  };

  // Whether a match is being played: a new build is offered only outside one.
  Module.tpInMatch = function () { return Module.calledRun ? Module.ccall('tp_in_match', 'number', [], []) : 0; };

  // The state the tests read: JSON of the store, the match and where a finger goes.
  Module.tpState = function () { return JSON.parse(Module.ccall('tp_state', 'string', [], [])); };
})();
