// Makes the page's service worker (sw.js beside index.html) with Workbox, from the
// files as built: the page, the game's script, wasm and data (the font is inside the
// data), the manifest and the icons are precached with a hash of their contents, so
// after one visit the page opens and plays with no network, and a build that changes
// any of them makes a new worker. The new worker waits until the page tells it to
// take over (the player's tap on the page's notice, outside a match).
//
// usage: node web/make-sw.mjs PAGE_DIR NODE_MODULES_DIR
import path from 'node:path';
import { createRequire } from 'node:module';

const [pageDir, modulesDir] = process.argv.slice(2);
if (!pageDir || !modulesDir) {
  console.error('usage: node web/make-sw.mjs PAGE_DIR NODE_MODULES_DIR');
  process.exit(2);
}
const require = createRequire(path.join(path.resolve(modulesDir), 'x.js'));
const { generateSW } = require('workbox-build');

const files = ['index.html', 'tidepush.js', 'tidepush.wasm', 'tidepush.data', 'manifest.webmanifest', 'icons/*.png'];
const { count, size, warnings } = await generateSW({
  globDirectory: pageDir,
  globPatterns: files,
  swDest: path.join(pageDir, 'sw.js'),
  cacheId: 'tidepush',
  // The wasm is near 3 MB; Workbox leaves out files over 2 MB unless told.
  maximumFileSizeToCacheInBytes: 16 * 1024 * 1024,
  // Testers' flags (?seed=7&level=3) open the same page.
  ignoreURLParametersMatching: [/.*/],
  directoryIndex: 'index.html',
  clientsClaim: true,
  skipWaiting: false,
  cleanupOutdatedCaches: true,
  inlineWorkboxRuntime: true,
  sourcemap: false,
  mode: 'production',
});
for (const w of warnings) console.error(`make-sw: ${w}`);
if (count < files.length) {
  console.error(`make-sw: only ${count} files found in ${pageDir}`);
  process.exit(1);
}
console.log(`make-sw: ${count} files precached, ${(size / 1048576).toFixed(2)} MB`);
