// Runs inside the page's program before it starts (linked with --pre-js).
//
// The data folder (profile, settings, the games service's database, the analytics log) lives in
// IndexedDB: it is read in before the game starts, and every finished save copies it back (the
// game calls canopyPersist after each write, not on a timer).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['XDG_DATA_HOME'] = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('canopy-data');
  FS.syncfs(true, function (err) {
    // Unread, the kept data is not written over either: this visit's progress stays in memory.
    if (err) console.error('canopysling: the kept data could not be read (nothing is kept this visit): ' + err);
    else Module['canopyDataRead']();
    removeRunDependency('canopy-data');
  });

  // A script or stage file named on the command line (a path relative to the page, such as
  // tests/solutions/map0001.json) is fetched from the site and laid at that path before the
  // game starts; one that cannot be fetched stays missing, and the game says so.
  var args = Module['arguments'] || [];
  for (var i = 1; i < args.length; i++) {
    if (args[i - 1] !== '--script' && args[i - 1] !== '--stage-file') continue;
    (function (name) {
      if (name.charAt(0) === '/' || name.indexOf('..') >= 0) return;
      var dependency = 'canopy-file ' + name;
      addRunDependency(dependency);
      fetch(name).then(function (response) {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      }).then(function (bytes) {
        var folder = PATH.dirname('/' + name);
        if (folder !== '/') FS.mkdirTree(folder);
        FS.writeFile('/' + name, new Uint8Array(bytes));
      }).catch(function (err) {
        console.error('canopysling: cannot fetch ' + name + ': ' + err.message);
      }).then(function () {
        removeRunDependency(dependency);
      });
    })(args[i]);
  }
});

// The copy back. IDBFS's own syncfs first reads every key the database holds, one step a file,
// and only then writes: a tab closed in between keeps nothing. Here the page remembers what the
// database holds (what it read at the start, then what each copy wrote), so a copy compares the
// folder with that at once and issues its writes in one transaction, committed straight away,
// at the end of the same task as the save (the saves of one frame make one copy). Transactions
// on the database run in the order they were made, so a later copy never lands before an
// earlier one. Leaving the page (hidden, or closed) copies whatever has not gone yet.
(function () {
  var MOUNT = '/data';
  var read = false;  // the kept data was read in: from then on the folder is copied back
  var known = null;  // path -> { timestamp }: what the database holds, as this page wrote it
  var queued = false;
  var running = 0;
  var failed = false;

  function localSet() {
    var set = null;
    IDBFS.getLocalSet(FS.lookupPath(MOUNT).node.mount, function (err, local) {
      if (err) console.error('canopysling: the data folder could not be read: ' + err);
      set = local || null;
    });
    return set;
  }
  // What the database holds once a copy of `local` lands. A file changed again within the
  // millisecond of its copy would look the same next time: it counts as not yet kept.
  function remember(local, at) {
    known = {};
    Object.keys(local.entries).forEach(function (path) {
      var t = local.entries[path].timestamp;
      known[path] = { timestamp: t.getTime() >= at ? new Date(0) : t };
    });
  }
  function settled(err) {
    running--;
    if (err) {
      failed = true;
      known = null;  // the next copy compares with the database itself
      console.error('canopysling: the data could not be kept: ' + err);
    }
    if (!running) {
      Module['canopyKept'] = !failed;
      failed = false;
    }
  }
  function copy() {
    queued = false;
    var local = read && localSet();
    if (!local) return;
    var at = Date.now();
    var db = IDBFS.dbs[MOUNT];
    running++;
    Module['canopyKept'] = false;
    if (!known || !db) {
      FS.syncfs(false, function (err) {
        if (!err) remember(local, at);
        settled(err);
      });
      return;
    }
    var transaction = null;
    var remote = { type: 'remote', entries: known, db: {
      transaction: function (stores, mode) { return (transaction = db.transaction(stores, mode)); }
    } };
    try {
      remember(local, at);
      IDBFS.reconcile(local, remote, settled);
    } catch (e) {
      settled(e);
      return;
    }
    // Every write is issued by now: the database need not wait for more.
    if (transaction && transaction.commit) transaction.commit();
  }
  Module['canopyDataRead'] = function () {
    var local = localSet();
    if (!local) return;
    read = true;
    remember(local, Date.now());
  };
  Module['canopyPersist'] = function () {
    if (queued) return;
    queued = true;
    queueMicrotask(copy);
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') copy();
  });
  window.addEventListener('pagehide', copy);
})();
