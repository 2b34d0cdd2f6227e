// The phone build from its first launch, by touch alone: the page opens with no address
// options, the consent question, the splash, the title, One on One, the hero and opponent
// picks and the match, where the stick walks the hero and PUNCH lands a punch. Sound starts
// with the first touch. Each step's screenshot goes to docs/web/flow-*.png.
import {expect, test} from '@playwright/test';

import {
  carouselShows, keepSoundSilentUntilTouched, matchPicks, sceneOnScreen, shoot, shootWhenShown,
  soundStates, tapOn, waitForScene,
} from './front_end.mjs';
import {drive, openGame, quietRing, waitFrames, walkAndPunchInMatch} from './phone.mjs';

test('taps take a first launch through the menus into a One on One fight', async ({page}) => {
  test.setTimeout(120_000);  // the consent wait and the splash take their real 16 s
  await keepSoundSilentUntilTouched(page);
  const errors = await openGame(page);

  expect(await sceneOnScreen(page)).toBe('Consent');
  await expect.poll(() => soundStates(page)).toEqual(['suspended']);
  await shoot(page, 'flow-1-consent');
  await tapOn(page, 'UI/TermsPanel/Panel/YesButton');
  await expect.poll(() => soundStates(page), {message: 'sound after the first touch'})
    .toEqual(['running']);
  const {prefs} = await drive(page, {op: 'prefs'});
  expect(prefs).toMatchObject({TermsShown: 1, userConsent: 1});

  await waitForScene(page, 'Splash');
  await shoot(page, 'flow-2-splash');
  await waitForScene(page, 'MainMenu');
  await shootWhenShown(page, 'UI/Title/Menu/PlayButton', 'flow-3-menu');
  await tapOn(page, 'UI/Title/Menu/PlayButton');
  await shootWhenShown(page, 'UI/ModeSelection/Cards/OneOnOneButton', 'flow-3-modes');

  await tapOn(page, 'UI/ModeSelection/Cards/OneOnOneButton');
  await waitForScene(page, 'CharSelection');
  expect((await matchPicks(page)).mode).toBe('OneOnOne');

  await shootWhenShown(page, 'Selection/UI/CharacterScreen/SelectButton', 'flow-4-hero');
  await tapOn(page, 'Selection/UI/CharacterScreen/SelectButton');
  // The opponent carousel starts on the hero; one step on gives the hero someone else to fight.
  const shownOpponent = () => carouselShows(page, 'OpponentSide', 'opponentPlayer');
  const first = await shownOpponent();
  await tapOn(page, 'Selection/UI/OpponentScreen/NextButton');
  await expect.poll(shownOpponent, {message: 'the opponent carousel stepped on'}).not.toBe(first);
  await shoot(page, 'flow-5-opponent');
  const opponent = await shownOpponent();
  await tapOn(page, 'Selection/UI/OpponentScreen/SelectButton');
  await expect.poll(async () => (await matchPicks(page)).opponent).toBe(opponent);
  const picks = await matchPicks(page);
  expect(picks.opponent).not.toBe(picks.hero);
  await tapOn(page, 'Selection/UI/LeaderBoardScreen/Panel/OkButton');

  await waitForScene(page, 'TeamGame');
  // The opponent is quietened as soon as it is in the ring, before it can come at the hero.
  const opponents = async () => (await drive(page, {op: 'find', tag: 'Enemy'})).objects.length;
  await expect.poll(opponents, {intervals: [50]}).toBeGreaterThan(0);
  await quietRing(page);
  await waitFrames(page, 30);
  await shoot(page, 'flow-6-match');
  await walkAndPunchInMatch(page, {walk: 'flow-7-walk', punch: 'flow-8-punch'});
  expect(errors).toEqual([]);
});
