// The page around the client: its command line from the address (?script=NAME, ?seed=N, ?size=WxH), the game
// server at the page's own origin, settings kept in IndexedDB, the loading bar, the phone's orientation, the first
// tap's duties (sound, full screen, the orientation's permission) and, when a script ends,
// window.bonusArcade = {done, exitCode, lines}.
(function () {
  'use strict';
  var params = new URLSearchParams(window.location.search);
  var lines = [];
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  window.bonusArcade = { done: false, exitCode: null, lines: lines };

  function finish(code) {
    if (window.bonusArcade.done) return;
    window.bonusArcade = { done: true, exitCode: code, lines: lines };
    console.log('bonus-arcade exited with ' + code);
  }

  function showProgress(fraction, text) {
    if (!loading) return;
    loading.querySelector('.fill').style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text) loading.querySelector('.text').textContent = text;
  }

  // ?size=WxH fixes the canvas in CSS pixels (the drawing buffer is that times the device's pixel ratio).
  var args = ['--server-url', window.location.origin + '/'];
  var size = /^(\d+)x(\d+)$/.exec(params.get('size') || '');
  if (size) {
    canvas.style.width = size[1] + 'px';
    canvas.style.height = size[2] + 'px';
    args.push('--size', size[1] + 'x' + size[2]);
  } else {
    args.push('--size', window.innerWidth + 'x' + window.innerHeight);
  }
  var seed = params.get('seed');
  if (seed !== null && /^\d+$/.test(seed)) args.push('--seed', seed);
  var script = params.get('script');
  var scriptOk = script === null || /^[A-Za-z0-9_.-]+$/.test(script) && script.indexOf('..') < 0;
  if (script !== null && scriptOk) {
    // A script runs on settings of its own, as the desktop demo does: the same run every time, the player's own
    // settings left alone.
    // (?keep-settings: on the page's own settings in IndexedDB instead, to try what a reload keeps.)
    args.push('--script', '/scripts/' + script);
    if (!params.has('keep-settings')) args.push('--prefs-dir', '/script-prefs');
    if (params.has('verbose')) args.push('--verbose');
  }

  Module.canvas = canvas;
  Module.arguments = args;
  Module.print = function (text) {
    lines.push(text);
    console.log(text);
  };
  Module.printErr = function (text) {
    console.warn(text);
  };
  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m) showProgress(Number(m[1]) / Number(m[2]));
  };
  Module.onExit = finish;
  Module.onAbort = function (what) {
    lines.push('aborted: ' + what);
    finish(-1);
  };
  Module.preRun = Module.preRun || [];
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    if (loading) loading.remove();
    loading = null;
  });

  // Settings live in IndexedDB: read in before main. The settings file's writes fsync, and in this build an fsync
  // under an IndexedDB mount waits for the mount to reach IndexedDB, so each flush lands there before the next frame.
  Module.preRun.push(function () {
    FS.mkdir('/prefs');
    FS.mount(IDBFS, {}, '/prefs');
    Module.addRunDependency('prefs');
    FS.syncfs(true, function (err) {
      if (err) console.warn('settings could not be read from IndexedDB: ' + err);
      Module.removeRunDependency('prefs');
    });
  });
  if (script !== null) {
    Module.preRun.push(function () {
      Module.addRunDependency('script');
      var fail = function (why) {
        lines.push('cannot read the script ' + script + ': ' + why);
        console.error(lines[lines.length - 1]);
        finish(2);
      };
      if (!scriptOk) return fail('not a plain file name');
      fetch('scripts/' + encodeURIComponent(script)).then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      }).then(function (data) {
        FS.mkdir('/scripts');
        FS.writeFile('/scripts/' + script, new Uint8Array(data));
        Module.removeRunDependency('script');
      }).catch(function (e) {
        fail(e.message);
      });
    });
  }

  // The phone's orientation, read by the engine once per frame. A browser without a sensor sends none, or one with
  // empty angles: the engine then keeps the drag steering.
  Module.baOrientation = { count: 0, alpha: 0, beta: 0, gamma: 0 };
  function onOrientation(e) {
    if (typeof e.alpha !== 'number' || typeof e.beta !== 'number' || typeof e.gamma !== 'number') return;
    var o = Module.baOrientation;
    o.alpha = e.alpha;
    o.beta = e.beta;
    o.gamma = e.gamma;
    o.count++;
  }
  var orientationAsked = false;
  function listenToOrientation() {
    if (orientationAsked || !window.DeviceOrientationEvent) return;
    orientationAsked = true;
    // Some browsers give the events only once the player allows them, asked from a tap.
    if (typeof DeviceOrientationEvent.requestPermission === 'function') {
      DeviceOrientationEvent.requestPermission().then(function (answer) {
        if (answer === 'granted') window.addEventListener('deviceorientation', onOrientation);
      }).catch(function () {});
    } else {
      window.addEventListener('deviceorientation', onOrientation);
    }
  }
  if (!window.DeviceOrientationEvent || typeof DeviceOrientationEvent.requestPermission !== 'function') {
    listenToOrientation();
  }

  // The camera, asked for on the first tap: once the player allows it the engine lists it, and plays it while a game
  // shows its picture (play(true)); grab() draws the video's newest frame into a canvas and gives its pixels.
  var media = navigator.mediaDevices;
  var camera = {
    allowed: false, asked: false, stream: null, video: null, canvas: null, frame: null, shown: -1, playing: false,
    ask: function () {
      if (camera.asked || !media || typeof media.getUserMedia !== 'function') return;
      camera.asked = true;
      media.getUserMedia({ video: { facingMode: 'environment' }, audio: false }).then(function (stream) {
        camera.allowed = true;
        stream.getTracks().forEach(function (t) { t.stop(); }); // asked only: the light stays off until a game
      }).catch(function () {});
    },
    play: function (on) {
      camera.playing = on;
      if (!on) {
        if (camera.stream) camera.stream.getTracks().forEach(function (t) { t.stop(); });
        camera.stream = null;
        return;
      }
      if (camera.stream || !camera.allowed) return;
      media.getUserMedia({ video: { facingMode: 'environment' }, audio: false }).then(function (stream) {
        if (!camera.playing) return stream.getTracks().forEach(function (t) { t.stop(); });
        camera.stream = stream;
        if (!camera.video) {
          camera.video = document.createElement('video');
          camera.video.muted = true;
          camera.video.playsInline = true;
        }
        camera.video.srcObject = stream;
        camera.video.play().catch(function () {});
        camera.shown = -1;
      }).catch(function () {});
    },
    grab: function () {
      var v = camera.video;
      if (!camera.stream || !v || v.readyState < 2 || !v.videoWidth || v.currentTime === camera.shown) return null;
      camera.shown = v.currentTime;
      if (!camera.canvas) camera.canvas = document.createElement('canvas');
      var c = camera.canvas;
      if (c.width !== v.videoWidth || c.height !== v.videoHeight) {
        c.width = v.videoWidth;
        c.height = v.videoHeight;
      }
      var g = c.getContext('2d', { willReadFrequently: true });
      g.drawImage(v, 0, 0);
      camera.frame = g.getImageData(0, 0, c.width, c.height);
      return camera.frame;
    }
  };
  Module.baCamera = camera;

  // The first tap (or key) may start sound, ask for full screen, for the orientation and the camera: browsers allow
  // them only then.
  var phone = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  function firstGesture() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    listenToOrientation();
    camera.ask();
  }
  function onGesture() {
    firstGesture();
    if (phone && document.fullscreenEnabled && !document.fullscreenElement && !size) {
      document.documentElement.requestFullscreen().catch(function () {});
    }
  }
  ['pointerup', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, onGesture, { capture: true, passive: true });
  });
  // The page itself never scrolls or zooms under a finger.
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
})();
