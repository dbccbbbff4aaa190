// The page's saved records (linked with --pre-js; BrowserRecordStorage.cpp calls it). Each
// record is written to local storage, synchronously, so a reload or a closed tab finds it at
// once, and mirrored into IndexedDB, whose committed transactions survive the browser being
// killed: Chromium keeps the last second or two of local storage writes in memory only. Every
// item starts with its write count ("#17\n"); a read takes the copy with the higher count.
Module['wbSaves'] = (function () {
  var DATABASE = 'wavebreak-saves', STORE = 'records', PRELOAD_MS = 3000;
  var mirrored = {};  // name -> item, as IndexedDB holds it
  var counts = {};    // name -> the highest write count seen
  var database = null, waiting = [];

  function parse(item) {
    if (item === null || item === undefined) return null;
    var head = /^#(\d+)\n/.exec(item);
    return head ? {count: Number(head[1]), text: item.slice(head[0].length), item: item}
                : {count: 0, text: item, item: item};
  }
  function newest(name) {
    var local = parse(localStorage.getItem(name)), kept = parse(mirrored[name]);
    var best = !local || (kept && kept.count > local.count) ? kept : local;
    if (best) counts[name] = Math.max(counts[name] || 0, best.count);
    return best;
  }
  function mirror(name, item) {
    mirrored[name] = item;
    if (!database) {
      waiting.push([name, item]);
      return;
    }
    try {
      var put = database.transaction(STORE, 'readwrite');
      put.objectStore(STORE).put(item, name);
      put.onerror = function () { console.warn('wavebreak: no IndexedDB copy of ' + name); };
    } catch (e) {
      console.warn('wavebreak: no IndexedDB copy of ' + name + ': ' + e);
    }
  }
  function store(name, item) {
    localStorage.setItem(name, item);
    mirror(name, item);
  }

  // What IndexedDB holds is read before the game starts; a browser without it, or one slow to
  // answer, plays on local storage alone.
  if (typeof indexedDB !== 'undefined') {
    Module['preRun'] = [].concat(Module['preRun'] || []);
    Module['preRun'].push(function () {
      addRunDependency('wavebreak-saves');
      var finished = false;
      function done(opened) {
        if (finished) return;
        finished = true;
        database = opened || null;
        var pending = waiting;
        waiting = [];
        if (database) pending.forEach(function (entry) { mirror(entry[0], entry[1]); });
        removeRunDependency('wavebreak-saves');
      }
      setTimeout(function () { done(null); }, PRELOAD_MS);
      try {
        var open = indexedDB.open(DATABASE, 1);
        open.onupgradeneeded = function () { open.result.createObjectStore(STORE); };
        open.onerror = function () { done(null); };
        open.onsuccess = function () {
          var opened = open.result;
          var read = opened.transaction(STORE).objectStore(STORE).openCursor();
          read.onsuccess = function () {
            var cursor = read.result;
            if (!cursor) return done(opened);
            mirrored[cursor.key] = cursor.value;
            cursor.continue();
          };
          read.onerror = function () { done(opened); };
        };
      } catch (e) {
        done(null);
      }
    });
  }

  return {
    available: function () { localStorage.getItem(DATABASE); },
    read: function (name) {
      var best = newest(name);
      return best ? best.text : null;
    },
    write: function (name, text) {
      var count = Math.max(counts[name] || 0, (parse(localStorage.getItem(name)) || {count: 0}).count) + 1;
      store(name, '#' + count + '\n' + text);
      counts[name] = count;
    },
    copy: function (from, to) {
      var best = newest(from);
      if (!best) throw new Error('there is nothing to copy');
      store(to, best.item);
    }
  };
})();
