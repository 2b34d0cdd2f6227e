// The phone build as a player meets it: the page loads clean and draws, touch plays the
// fight, stored keys outlive a reload and the installed game runs with the network off.
import {expect, test} from '@playwright/test';

import {
  canvasColours, drive, objectTagged, openGame, punchedSince, quietRing, recordMark, screenshots,
  waitFrames, walkToOpponentAndPunch,
} from './phone.mjs';

// The way into a fight for the tests that need only one: the practice ring, opened straight
// from the address (front_end.spec.mjs walks the menus into a match by touch).
async function enterFight(page) {
  const errors = await openGame(page, 'scene=Training');
  await waitFrames(page, 30);
  return errors;
}

// The practice ring, and a One on One match picked by the address as the menus will pick it.
for (const [name, query] of [
  ['training', 'scene=Training'],
  ['match', 'scene=TeamGame&mode=OneOnOne&player=0&opponent=1&autoplay'],
]) {
  test(`the page loads with no console error and the game draws: ${name}`, async ({page}) => {
    const errors = await openGame(page, query);
    await waitFrames(page, 30);
    expect(await canvasColours(page)).toBeGreaterThan(20);
    await expect(page.locator('#loading')).toBeHidden();
    await objectTagged(page, 'Player');
    await page.screenshot({path: `${screenshots}${name}.png`});
    expect(errors).toEqual([]);
  });
}

test('in the practice ring a touch on the stick walks the hero and a tap on PUNCH lands a punch', async ({page}) => {
  const errors = await openGame(page, 'scene=Training');
  await walkToOpponentAndPunch(page, {walk: 'walk', punch: 'punch'});
  expect(errors).toEqual([]);
});

test('a reload keeps the stored keys', async ({page}) => {
  await openGame(page);
  await drive(page, {op: 'storeKey', key: 'webReloadCheck', value: 7});
  await expect.poll(() => page.evaluate(() => window.Module.storeWrites || 0)).toBeGreaterThan(0);
  await page.reload();
  await page.evaluate(() => window.ringside.firstFrame);
  const {prefs} = await drive(page, {op: 'prefs'});
  expect(prefs.webReloadCheck).toBe(7);
});

test('the service worker serves the game with the network off', async ({page, context}) => {
  await openGame(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await expect.poll(() => page.evaluate(() => !!navigator.serviceWorker.controller)).toBe(true);
  await context.setOffline(true);
  const errors = await openGame(page, 'scene=Training');
  await waitFrames(page, 30);
  expect(await canvasColours(page)).toBeGreaterThan(20);
  await page.screenshot({path: `${screenshots}offline.png`});
  await context.setOffline(false);
  expect(errors).toEqual([]);
});

test('the keyboard walks the hero', async ({page}) => {
  const errors = await enterFight(page);
  const heroX = async () => (await objectTagged(page, 'Player')).position[0];
  const start = await heroX();
  await page.keyboard.down('ArrowLeft');
  await expect.poll(heroX, {timeout: 5_000}).toBeGreaterThan(start + 0.5);  // screen left is +x
  await page.keyboard.up('ArrowLeft');
  expect(errors).toEqual([]);
});

test('an address naming no scene gets a clear notice, not a dead page', async ({page}) => {
  await page.goto('./?scene=Nowhere');
  await expect(page.locator('#failed')).toBeVisible({timeout: 15_000});
  await expect(page.locator('#failed')).toContainText('Nowhere');
});

test('a phone held upright is asked to turn', async ({page}) => {
  await page.setViewportSize({width: 412, height: 915});
  await openGame(page, 'scene=Training');
  await expect(page.locator('#turn')).toBeVisible();
  await page.screenshot({path: `${screenshots}portrait.png`});
});

// A standard-layout pad as the Gamepad API reports it; the test moves its stick and buttons.
async function plugInPad(page) {
  await page.addInitScript(() => {
    const pad = {
      id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
      axes: [0, 0, 0, 0],
      buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
    };
    window.testPad = pad;
    navigator.getGamepads = () => [pad];
  });
}

test('a game controller walks the hero and punches', async ({page}) => {
  await plugInPad(page);
  const errors = await openGame(page, 'scene=Training');
  await quietRing(page);
  const hero = await objectTagged(page, 'Player');
  const heroX = async () => (await objectTagged(page, 'Player')).position[0];
  const start = await heroX();
  await page.evaluate(() => { window.testPad.axes[0] = 1; window.testPad.timestamp++; });
  await expect.poll(heroX, {timeout: 5_000}).toBeLessThan(start - 0.5);  // stick right: world -x
  await page.evaluate(() => { window.testPad.axes[0] = 0; window.testPad.timestamp++; });

  // The left face button punches.
  const mark = await recordMark(page);
  await page.evaluate(() => {
    window.testPad.buttons[2] = {pressed: true, touched: true, value: 1};
    window.testPad.timestamp++;
  });
  await expect.poll(() => punchedSince(page, mark, hero.name), {timeout: 2_000}).toBe(true);
  expect(errors).toEqual([]);
});

test('the game pauses while its tab is hidden', async ({page}) => {
  await enterFight(page);
  const frame = async () => (await drive(page, {op: 'time'})).frame;
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hiddenAt = await frame();
  await page.waitForTimeout(500);
  expect(await frame()).toBe(hiddenAt);
  await setHidden(false);
  await expect.poll(frame).toBeGreaterThan(hiddenAt + 5);
});
