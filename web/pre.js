// The page's side of tidepush, run before the game's own code (emcc --pre-js).
//
// Saves: the game keeps its data folder at /data, an in-memory copy of an IndexedDB
// database (IDBFS). The copy is loaded before main() runs; after a frame in which the
// game wrote a file durably, the game calls Module.tpStore() and runs no further
// frame until Module.tpStoring() is false again, so a write that returned is in
// IndexedDB by the next frame. A failure to store is said once, on the page and in
// the console; the game goes on in memory.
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

  // The state the tests read: JSON of the store, the match and where a finger goes.
  Module.tpState = function () { return JSON.parse(Module.ccall('tp_state', 'string', [], [])); };
})();
