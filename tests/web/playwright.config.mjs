// The web tests: the browser build in Debian's Chromium with a phone's screen and touch.
// scripts/build-web first; the config serves build-web/web itself.
import {defineConfig} from '@playwright/test';

export const port = Number(process.env.RINGSIDE_WEB_PORT || 8018);

export default defineConfig({
  testDir: '.',
  testMatch: '*.spec.mjs',
  timeout: 60_000,
  workers: 2,
  reporter: [['list']],
  outputDir: '../../build-web/test-results',
  webServer: {
    command: `../../scripts/serve-web ${port}`,
    url: `http://127.0.0.1:${port}/`,
    reuseExistingServer: !process.env.CI,
    timeout: 20_000,
  },
  use: {
    baseURL: `http://127.0.0.1:${port}/`,
    browserName: 'chromium',
    // A phone held sideways.
    viewport: {width: 915, height: 412},
    deviceScaleFactor: 2.625,
    isMobile: true,
    hasTouch: true,
    launchOptions: {
      executablePath: process.env.RINGSIDE_CHROMIUM || '/usr/bin/chromium',
      // WebGL 2 through the software rasteriser: the machine has no GPU.
      args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
    },
  },
});
