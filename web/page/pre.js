// Runs inside the page's program before it starts (linked with --pre-js).
//
// The data folder (profile, settings, the games service's database, the analytics log and the
// picture cache) lives in IndexedDB: it is read in before the game starts, and every finished
// save copies it back (the game calls canopyPersist after each write, not on a timer).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['XDG_DATA_HOME'] = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('canopy-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('canopysling: the kept data could not be read: ' + err);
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

(function () {
  var copying = false;
  var again = false;
  Module['canopyPersist'] = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    Module['canopyKept'] = false;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.error('canopysling: the data could not be kept: ' + err);
      if (again) {
        again = false;
        Module['canopyPersist']();
        return;
      }
      Module['canopyKept'] = true;
    });
  };
})();
