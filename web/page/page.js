// The page around the game: its command line from the address, its output to the console,
// the loading bar, and full screen through the browser's own request.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');

  // index.html?args=--stage%202%20--mode%20wind: the words of `args` are the arguments.
  var words = (new URLSearchParams(window.location.search).get('args') || '').split(' ').filter(function (w) {
    return w.length > 0;
  });

  var pending = 0;
  window.Module = {
    arguments: words,
    canvas: canvas,
    // One console line per line the game prints (the --report JSON is one line).
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    setStatus: function (text) {
      // "Downloading data... (loaded/total)" while the packed resources arrive.
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) fill.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + '%';
    },
    monitorRunDependencies: function (left) {
      pending = Math.max(pending, left);
      if (left === 0) fill.style.width = '100%';
    },
    postRun: [function () { loading.style.display = 'none'; }],
    // Times in milliseconds from the page's request.
    canopyFirstFrame: function () { window.canopyFirstFrameAt = performance.now(); },
    // The run is over (--until, --frames): its report is printed and its last frame stays.
    canopyEnded: function () {
      window.canopyEndedAt = performance.now();
      window.canopyRunEnded = true;
      document.dispatchEvent(new Event('canopyended'));
    },
    onAbort: function (what) { console.error('canopysling: stopped: ' + what); }
  };

  // Full screen is the browser's own, for the whole page: the canvas keeps its place and
  // fills the screen as it filled the window. A tap asks for it on a touch screen; F11 and
  // Alt+Enter toggle it as they do in the desktop game.
  function fullscreen(on) {
    var root = document.documentElement;
    if (on && !document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
    } else if (!on && document.fullscreenElement && document.exitFullscreen) {
      document.exitFullscreen().catch(function () {});
    }
  }
  canvas.addEventListener('pointerup', function (e) {
    if (e.pointerType === 'touch') fullscreen(true);
  });
  window.addEventListener('keydown', function (e) {
    if (e.key === 'F11' || (e.altKey && e.key === 'Enter')) {
      e.preventDefault();
      e.stopImmediatePropagation();
      fullscreen(!document.fullscreenElement);
    }
  }, true);
})();
