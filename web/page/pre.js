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
