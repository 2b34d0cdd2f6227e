// Figures for the browser build (they never fail anything): the download (the game's files,
// raw, gzip and brotli), page load to the first drawn frame, frames per second of a bot-played
// One on One match and practice ring with Chromium held to two cores, and the tab's memory.
//   scripts/build-web && node bench/web/measure.mjs [SECONDS]     (the site must be served:
//   scripts/serve-web in another shell; RINGSIDE_WEB_URL overrides http://127.0.0.1:8018/,
//   RINGSIDE_WEB_CORES the cores 0,1)
import {execFileSync} from 'node:child_process';
import {chmodSync, mkdtempSync, readdirSync, readFileSync, statSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const root = new URL('../../', import.meta.url).pathname;
const require = createRequire(join(root, 'tests/web/package.json'));
const {chromium} = require('playwright');

const site = join(root, process.env.RINGSIDE_WEB_BUILD_DIR || 'build-web', 'web');
const url = process.env.RINGSIDE_WEB_URL || 'http://127.0.0.1:8018/';
const fightSeconds = Number(process.argv[2] || 20);
// The two cores Chromium is held to (RINGSIDE_WEB_CORES), so runs side by side stay apart.
const cores = process.env.RINGSIDE_WEB_CORES || '0,1';
if (!/^[0-9]+([,-][0-9]+)*$/.test(cores)) {
  throw new Error(`RINGSIDE_WEB_CORES: "${cores}" is not a core list such as 10,11`);
}
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

function downloadSizes() {
  const files = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else files.push(path);
    }
  };
  walk(site);
  let raw = 0, gzip = 0, brotli = 0, game = {raw: 0, gzip: 0, brotli: 0};
  for (const file of files) {
    const bytes = readFileSync(file);
    const sizes = {
      raw: bytes.length,
      gzip: gzipSync(bytes, {level: 9}).length,
      brotli: brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11}}).length,
    };
    raw += sizes.raw, gzip += sizes.gzip, brotli += sizes.brotli;
    if (/ringside\.(js|wasm|data)$/.test(file)) {
      console.log(`  ${file.slice(site.length + 1).padEnd(16)} ${mb(sizes.raw)} raw, ` +
                  `${mb(sizes.gzip)} gzip, ${mb(sizes.brotli)} brotli`);
      for (const k of Object.keys(game)) game[k] += sizes[k];
    }
  }
  console.log(`  wasm+js+data     ${mb(game.raw)} raw, ${mb(game.gzip)} gzip, ${mb(game.brotli)} brotli`);
  console.log(`  whole site       ${mb(raw)} raw, ${mb(gzip)} gzip, ${mb(brotli)} brotli (${files.length} files)`);
}

// Chromium pinned to two cores, as a modest phone has for the game.
function twoCoreChromium() {
  const dir = mkdtempSync(join(tmpdir(), 'ringside-bench-'));
  const wrapper = join(dir, 'chromium');
  writeFileSync(wrapper, `#!/bin/sh\nexec taskset -c ${cores} /usr/bin/chromium "$@"\n`);
  chmodSync(wrapper, 0o755);
  return wrapper;
}

// The resident memory of the browser's renderer processes (the tab), by their ids.
async function rendererMemory(browser) {
  const cdp = await browser.newBrowserCDPSession();
  const {processInfo} = await cdp.send('SystemInfo.getProcessInfo');
  const renderers = processInfo.filter((p) => p.type === 'renderer').map((p) => String(p.id));
  if (!renderers.length) return 0;
  const out = execFileSync('ps', ['-o', 'rss=', '-p', renderers.join(',')], {encoding: 'utf8'});
  return out.split('\n').filter(Boolean).reduce((sum, kb) => sum + Number(kb) * 1024, 0);
}

async function main() {
  console.log(`download (${site}):`);
  downloadSizes();
  const browser = await chromium.launch({
    executablePath: twoCoreChromium(),
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  const phone = {viewport: {width: 915, height: 412}, deviceScaleFactor: 2.625, isMobile: true,
                 hasTouch: true};
  const loads = [];
  for (let run = 0; run < 5; ++run) {
    const context = await browser.newContext({...phone, serviceWorkers: 'block'});
    const page = await context.newPage();
    await page.goto(url);  // the first launch's first screen, as a player meets it
    loads.push(await page.evaluate(() => window.ringside.firstFrame));
    await context.close();
  }
  loads.sort((a, b) => a - b);
  console.log(`page load to the first drawn frame (no cache, 2 cores): median ${loads[2].toFixed(0)} ms ` +
              `(${loads.map((t) => t.toFixed(0)).join(', ')})`);

  for (const [fight, query] of [
    ['One on One match', 'scene=TeamGame&mode=OneOnOne&player=0&opponent=1'],
    ['practice ring', 'scene=Training'],
  ]) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(`${url}?${query}&autoplay&bot-level=3&seed=7`);
    await page.evaluate(() => window.ringside.firstFrame);
    await page.waitForTimeout(2000);  // past the loading hitches
    const frames = await page.evaluate((seconds) => new Promise((resolve) => {
      const times = [];
      const tick = (t) => {
        times.push(t);
        if (t - times[0] < seconds * 1000) requestAnimationFrame(tick);
        else resolve(times);
      };
      requestAnimationFrame(tick);
    }), fightSeconds);
    const gaps = frames.slice(1).map((t, i) => t - frames[i]).sort((a, b) => a - b);
    const fps = (frames.length - 1) / ((frames.at(-1) - frames[0]) / 1000);
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width,
                                              document.getElementById('canvas').height]);
    console.log(`${fight} (bot-played, canvas ${canvas[0]}x${canvas[1]}, 2 cores): ` +
                `${fps.toFixed(1)} fps over ${fightSeconds} s, median frame ${gaps[gaps.length >> 1].toFixed(1)} ms, ` +
                `95th ${gaps[Math.floor(gaps.length * 0.95)].toFixed(1)} ms`);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const {metrics} = await cdp.send('Performance.getMetrics');
    const metric = (name) => metrics.find((m) => m.name === name)?.value || 0;
    const wasm = await page.evaluate(() => (window.Module.HEAP8 ? window.Module.HEAP8.length : 0));
    console.log(`memory: JS heap ${mb(metric('JSHeapUsedSize'))} used of ${mb(metric('JSHeapTotalSize'))}, ` +
                `wasm memory ${wasm ? mb(wasm) : 'n/a'}, renderer processes ${mb(await rendererMemory(browser))} resident`);
    await context.close();
  }
  await browser.close();
}

await main();
