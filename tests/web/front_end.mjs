// The menus as a thumb walks them: each button is found where the game draws it (the test
// door's "place" request), then tapped on the touch screen.
import {expect} from '@playwright/test';

import {drive, placeOf, screenshots, waitFrames} from './phone.mjs';

export async function sceneOnScreen(page) {
  return (await drive(page, {op: 'scene'})).scene;
}

export async function waitForScene(page, scene, timeout = 30_000) {
  await expect.poll(() => sceneOnScreen(page), {timeout, message: `the scene ${scene}`}).toBe(scene);
}

export async function waitUntilShown(page, path, timeout = 15_000) {
  const shown = () => page.evaluate((p) => window.ringside.drive({op: 'place', path: p}).ok, path);
  await expect.poll(shown, {timeout, message: `${path} on screen`}).toBe(true);
}

// Waits until the UI element at `path` is on screen, then taps its centre.
export async function tapOn(page, path) {
  await waitUntilShown(page, path);
  const at = await placeOf(page, path);
  await page.touchscreen.tap(at.x, at.y);
}

export async function shoot(page, name) {
  await waitFrames(page, 10);  // the screen has settled
  await page.screenshot({path: `${screenshots}${name}.png`});
}

export async function shootWhenShown(page, path, name) {
  await waitUntilShown(page, path);
  await shoot(page, name);
}

// The roster index a selection carousel (the object `side`) shows, from its field `index`.
export async function carouselShows(page, side, index) {
  const {objects} = await drive(page, {op: 'find', name: side});
  expect(objects.length, `a carousel ${side}`).toBeGreaterThan(0);
  return (await drive(page, {op: 'get', id: objects[0].id, component: 'CharacterSelection', field: index})).value;
}

// What the picks left in the game data: the mode and the two roster indices.
export async function matchPicks(page) {
  const staticField = async (name) =>
    (await drive(page, {op: 'get', component: 'GlobalGameDataManager', field: name})).value;
  return {
    mode: await staticField('gameMode'),
    hero: await staticField('currentPlayerSelected'),
    opponent: await staticField('opponetPlayerSelected'),
  };
}

// The browser keeps sound silent until the page is first touched. Headless Chromium lets
// every page's sound play at once, whatever its autoplay switch says, so this stands in for
// the phone's rule: each audio context starts suspended, and resuming it does nothing before
// the page has had a touch, a click or a key.
export async function keepSoundSilentUntilTouched(page) {
  await page.addInitScript(() => {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        super.suspend();
      }
      resume() {
        return navigator.userActivation.hasBeenActive ? super.resume() : Promise.resolve();
      }
    };
    window.webkitAudioContext = window.AudioContext;
  });
}

export async function soundStates(page) {
  return page.evaluate(() => window.ringside.soundStates());
}
