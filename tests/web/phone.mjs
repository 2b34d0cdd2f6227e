// What the web tests do as a player and read through the page's test door (window.ringside,
// the automation requests of `ringside --drive`).
import {expect} from '@playwright/test';

export const screenshots = new URL('../../docs/web/', import.meta.url).pathname;

// Opens the game and waits for its first drawn frame; console errors and page errors are
// collected in the returned list.
export async function openGame(page, query = '') {
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(query ? `./?${query}` : './');
  await page.evaluate(() => window.ringside.firstFrame);
  return errors;
}

export async function drive(page, request) {
  const reply = await page.evaluate((r) => window.ringside.drive(r), request);
  expect(reply.ok, JSON.stringify(reply)).toBe(true);
  return reply;
}

export async function waitFrames(page, frames) {
  await page.evaluate(
    (count) =>
      new Promise((resolve) => {
        const next = (left) => (left ? requestAnimationFrame(() => next(left - 1)) : resolve());
        next(count);
      }),
    frames);
}

// Where a UI element sits on the page, in CSS pixels.
export async function placeOf(page, path) {
  const {x, y} = await drive(page, {op: 'place', path});
  const box = await page.locator('#canvas').boundingBox();
  return {x: box.x + x * box.width, y: box.y + y * box.height};
}

export async function objectTagged(page, tag) {
  const {objects} = await drive(page, {op: 'find', tag});
  expect(objects.length, `an object tagged ${tag}`).toBeGreaterThan(0);
  return objects[0];
}

export async function field(page, id, component, name) {
  return (await drive(page, {op: 'get', id, component, field: name})).value;
}

// A finger pressed at `from`, dragged to `to` and held there (the browser's own touch input,
// which reaches the page as pointer events); returns the lift.
export async function touchAndHold(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, at) =>
    cdp.send('Input.dispatchTouchEvent', {type, touchPoints: at ? [{...at, id: 1}] : []});
  await touch('touchStart', from);
  for (let step = 1; step <= 4; ++step) {
    await touch('touchMove', {x: from.x + ((to.x - from.x) * step) / 4, y: from.y + ((to.y - from.y) * step) / 4});
  }
  return () => touch('touchEnd');
}

// How many different colours a coarse sample of the drawn canvas holds: a blank or
// single-colour canvas has one or two.
export async function canvasColours(page) {
  return page.evaluate(() => {
    const source = document.getElementById('canvas');
    const sample = document.createElement('canvas');
    sample.width = 64;
    sample.height = 32;
    const context = sample.getContext('2d');
    context.drawImage(source, 0, 0, sample.width, sample.height);
    const pixels = context.getImageData(0, 0, sample.width, sample.height).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4) colours.add((pixels[i] >> 4) * 256 + (pixels[i + 1] >> 4) * 16 + (pixels[i + 2] >> 4));
    return colours.size;
  });
}

// The game's records from here on: recordMark() now, then punchedSince(mark) later.
export async function recordMark(page) {
  return (await drive(page, {op: 'records', since: 0})).next;
}

// Whether the fighter named `name` has started a punch since `mark` (a punch is over in a few
// frames, so its trace in the records is surer than its state at one moment).
export async function punchedSince(page, mark, name) {
  const {records} = await drive(page, {op: 'records', since: mark});
  return records.some((r) => r.kind === 'animationTrigger' && r.object.startsWith(name) &&
                             r.trigger.startsWith('Punch'));
}

// The opponent stands still and unguarded and the weapons go (PUNCH would pick one up), so
// what the hero does is the test's input's doing alone. An opponent stopped mid-walk would
// drift on, so it is made to stand; one that may block would turn a blow away by chance.
export async function quietRing(page) {
  const {objects} = await drive(page, {op: 'find', tag: 'Enemy'});
  for (const enemy of objects) {
    const ai = {id: enemy.id, component: 'EnemyAI'};
    await drive(page, {op: 'set', ...ai, field: 'enabled', value: false});
    await drive(page, {op: 'call', ...ai, method: 'Ready'});
    await drive(page, {op: 'set', ...ai, field: 'defendChance', value: 0});
  }
  for (const weapon of (await drive(page, {op: 'find', component: 'WeaponPickup'})).objects) {
    await drive(page, {op: 'set', id: weapon.id, component: 'Transform', field: 'active', value: false});
  }
}

// The hero and its opponent as the touch tests read them.
async function fighters(page) {
  const hero = await objectTagged(page, 'Player');
  const enemy = await objectTagged(page, 'Enemy');
  const heroX = async () => (await objectTagged(page, 'Player')).position[0];
  const reach = async () => Math.abs((await heroX()) - (await objectTagged(page, 'Enemy')).position[0]);
  const state = () => field(page, hero.id, 'UnitState', 'currentState');
  return {hero, enemy, heroX, reach, state};
}

// The stick pushed towards the opponent (the screen's right is world -x) and held until
// `arrived()` says so; the screenshot is `shot`.
async function walkWithStick(page, arrived, shot) {
  const {hero, enemy, state} = await fighters(page);
  await expect.poll(state, {timeout: 5_000}).toBe('IDLE');
  const towards = enemy.position[0] < hero.position[0] ? 1 : -1;
  const stick = await placeOf(page, 'UI/TouchScreenControls/Stick');
  const lift = await touchAndHold(page, stick, {x: stick.x + towards * 60, y: stick.y});
  // Looked at often, so the finger lifts before the hero walks into the opponent.
  await expect.poll(arrived, {timeout: 15_000, intervals: [50], message: 'the stick walked the hero'})
    .toBe(true);
  await page.screenshot({path: `${screenshots}${shot}.png`});
  await lift();
}

// A tap on PUNCH starts a punch: a punch is short, so its trace in the records is surer
// than the hero's state at one moment.
async function tapPunch(page) {
  const {hero, state} = await fighters(page);
  const punch = await placeOf(page, 'UI/TouchScreenControls/PunchButton');
  await expect.poll(state, {timeout: 3_000}).toBe('IDLE');
  const mark = await recordMark(page);
  await page.touchscreen.tap(punch.x, punch.y);
  await expect.poll(() => punchedSince(page, mark, hero.name), {timeout: 2_000}).toBe(true);
}

// A player's first blow on an opponent that holds still: the stick walks the hero up to it
// and a tap on PUNCH lands a punch (the opponent's health drops). Screenshots: `shots.walk`,
// `shots.punch`.
export async function walkToOpponentAndPunch(page, shots) {
  await quietRing(page);
  const {enemy, reach} = await fighters(page);
  const start = await reach();
  await walkWithStick(page, async () => (await reach()) < Math.min(1.2, start - 0.5), shots.walk);
  const healthBefore = await field(page, enemy.id, 'HealthSystem', 'CurrentHp');
  await tapPunch(page);
  await expect.poll(() => field(page, enemy.id, 'HealthSystem', 'CurrentHp'), {timeout: 5_000})
    .toBeLessThan(healthBefore);
  await page.screenshot({path: `${screenshots}${shots.punch}.png`});
}

// In a match the opponent has come at the hero before the test can stop it, and it slides on
// for a moment after its AI is stopped; this waits until it has stood still for a while.
async function opponentSettles(page) {
  let last = null;
  await expect.poll(async () => {
    const [x, , z] = (await objectTagged(page, 'Enemy')).position;
    const still = last !== null && Math.hypot(x - last[0], z - last[1]) < 0.01;
    last = [x, z];
    return still;
  }, {timeout: 10_000, intervals: [250], message: 'the opponent stood still'}).toBe(true);
}

// Puts the opponent `distance` metres from the hero along world x (the side `towards` says),
// in line with it; a body put in place stops moving.
async function placeOpponent(page, towards, distance) {
  const [x, y, z] = (await objectTagged(page, 'Player')).position;
  const {id} = await objectTagged(page, 'Enemy');
  await drive(page, {op: 'set', id, component: 'Transform', field: 'position',
                     value: [x + towards * distance, y, z]});
  await opponentSettles(page);
}

// In a match: the stick walks the hero a metre towards the ring's middle, then a tap on PUNCH
// lands a punch on the opponent standing in front of it. The match's opponent has come at the
// hero and wandered before the test could stop it, so it is put in its place for each step: a
// few metres ahead for the walk, within a punch's reach for the blow.
export async function walkAndPunchInMatch(page, shots) {
  await quietRing(page);
  await opponentSettles(page);
  const {enemy, heroX} = await fighters(page);
  const startX = await heroX();
  const towards = startX > 0 ? -1 : 1;  // in world x, into the ring
  await placeOpponent(page, towards, 3);
  const walked = async () => ((await heroX()) - startX) * towards;
  await walkWithStick(page, async () => (await walked()) > 1, shots.walk);
  await placeOpponent(page, towards, 0.9);
  const healthBefore = await field(page, enemy.id, 'HealthSystem', 'CurrentHp');
  await tapPunch(page);
  await expect.poll(() => field(page, enemy.id, 'HealthSystem', 'CurrentHp'), {timeout: 5_000})
    .toBeLessThan(healthBefore);
  await page.screenshot({path: `${screenshots}${shots.punch}.png`});
}
