// The page's side of the game: what the game prints goes to the console (its errors as console
// errors), the loading notice goes with the first drawn frame, the service worker is
// registered, the first touch asks for fullscreen and landscape, and window.ringside is the
// small door the web tests drive the game through.
'use strict';

(function () {
  const loading = document.getElementById('loading');
  const failed = document.getElementById('failed');
  let frameDrawn;
  let drawn = false;
  const firstFrame = new Promise((resolve) => { frameDrawn = resolve; });

  function fail(text) {
    loading.classList.add('done');
    failed.textContent = text;
    failed.hidden = false;
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: (text) => console.log(text),
    // The game prefixes its errors with "error: "; everything else it logs is information.
    // An error before the first frame means the game could not start: the page says why.
    printErr: (text) => {
      if (!text.startsWith('error: ')) return console.log(text);
      console.error(text);
      if (!drawn) fail('The game could not start: ' + text.slice('error: '.length));
    },
    onFirstFrame: () => {
      drawn = true;
      failed.hidden = true;  // whatever was said before, the game runs
      loading.classList.add('done');
      frameDrawn(Module.firstFrameMs);
    },
    onAbort: (what) => fail('The game stopped: ' + what),
  };

  // The test door: the automation requests of `ringside --drive`, answered by the game.
  window.ringside = {
    firstFrame,
    drive(request) {
      const reply = Module.ccall('rs_web_drive', 'string', ['string'], [JSON.stringify(request)]);
      return reply ? JSON.parse(reply) : {ok: false, error: 'the game has not started'};
    },
    // The states of the game's sound outputs (Web Audio: "suspended" until the page is first
    // touched, "running" after); empty before the game has opened one.
    soundStates() {
      if (typeof AL === 'undefined' || !AL.contexts) return [];
      return Object.values(AL.contexts).filter((c) => c && c.audioCtx).map((c) => c.audioCtx.state);
    },
  };

  if (!window.WebGL2RenderingContext) fail('This browser cannot draw the game (it has no WebGL 2).');

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('service-worker.js').catch((error) => {
        console.warn('ringside: the game cannot be kept offline: ' + error);
      });
    });
  }

  // On a phone the first touch takes the whole screen and turns it to landscape where the
  // browser allows; elsewhere the "turn your phone" notice asks the player to.
  function takeScreen(event) {
    if (event.pointerType !== 'touch') return;
    window.removeEventListener('pointerdown', takeScreen, true);
    const root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({navigationUI: 'hide'})
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => {});
  }
  window.addEventListener('pointerdown', takeScreen, true);

  // No pinch zoom, double-tap zoom or long-press menus under the thumbs.
  for (const type of ['gesturestart', 'dblclick', 'contextmenu']) {
    document.addEventListener(type, (event) => event.preventDefault(), {passive: false});
  }
  document.addEventListener('touchmove', (event) => event.preventDefault(), {passive: false});
})();
