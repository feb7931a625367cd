'use strict';
// Drives Debian's firefox-esr over WebDriver BiDi (puppeteer-core) for the
// Python checks: one JSON command a line on stdin, one JSON answer a line on
// stdout, in order. The browser is started before the first answer, a
// ready line, and closed on "close" or when stdin ends.
//
//   node firefox_bridge.js MODULES_DIR '{"ratio": 2, "width": 1000, "height": 800}'
//
// Commands: {"op": "goto", "url"}, {"op": "evaluate", "script", "args"} (a
// function body, as WebDriver's execute script takes), {"op": "click", "n"}
// (the n-th key), {"op": "key", "name"}, {"op": "viewport", "width",
// "height"}, {"op": "accessibleCounts", "within", "queries"}, {"op":
// "close"}. Answers: {"ok": value} or {"error": text}.
const path = require('path');
const readline = require('readline');

const [modules, settingsText] = process.argv.slice(2);
const puppeteer = require(path.join(modules, 'puppeteer-core'));
const settings = JSON.parse(settingsText || '{}');

const answer = (message) => process.stdout.write(JSON.stringify(message) + '\n');

async function start() {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: settings.executable || '/usr/bin/firefox-esr',
    headless: true,
    args: [`--width=${settings.width || 1000}`, `--height=${settings.height || 800}`],
    extraPrefsFirefox: {
      'layout.css.devPixelsPerPx': String(settings.ratio || 1),
      ...(settings.prefs || {}),
    },
    defaultViewport: null,
    timeout: 60000,
    protocolTimeout: 120000,
  });
  const [page] = await browser.pages();
  page.setDefaultTimeout(60000);
  page.setDefaultNavigationTimeout(60000);
  return { browser, page };
}

const run = {
  goto: ({ page }, { url }) => page.goto(url, { waitUntil: 'load' }).then(() => null),
  evaluate: ({ page }, { script, args }) =>
    page.evaluate(`(async function () { ${script}\n}).apply(null, ${JSON.stringify(args || [])})`),
  click: async ({ page }, { n }) => {
    const keys = await page.$$('button.key');
    if (!keys[n - 1])
      throw new Error(`no key ${n}: ${keys.length} keys`);
    await keys[n - 1].click();
    return null;
  },
  key: ({ page }, { name }) => page.keyboard.press(name).then(() => null),
  viewport: ({ page }, { width, height }) => page.setViewport({ width, height }).then(() => null),
  // For each [role, name] (name null: any), how many elements within the
  // selector's the browser's accessibility tree gives that role and name.
  accessibleCounts: async ({ page }, { within, queries }) => {
    const quoted = (text) => `"${text.replace(/\\/g, '\\\\').replace(/"/g, '\\"')}"`;
    const counts = [];
    for (const [role, name] of queries) {
      const found = await page.$$(`::-p-aria([role=${quoted(role)}]${name === null ? '' : `[name=${quoted(name)}]`})`);
      let inside = 0;
      for (const handle of found) {
        if (await handle.evaluate((e, selector) => !!e.closest(selector), within))
          inside += 1;
        await handle.dispose();
      }
      counts.push(inside);
    }
    return counts;
  },
};

async function main() {
  let session;
  try {
    session = await start();
  } catch (error) {
    answer({ error: `firefox did not start: ${error.message}` });
    process.exit(1);
  }
  answer({ ok: 'ready' });
  const lines = readline.createInterface({ input: process.stdin });
  for await (const line of lines) {
    const command = JSON.parse(line);
    if (command.op === 'close')
      break;
    try {
      if (!run[command.op])
        throw new Error(`unknown command ${command.op}`);
      const value = await run[command.op](session, command);
      answer({ ok: value === undefined ? null : value });
    } catch (error) {
      answer({ error: error.message });
    }
  }
  await session.browser.close().catch(() => {});
  answer({ ok: 'closed' });
}

main();
