// A player in Debian's Chromium: serves the site, waits for the title, starts, answers three
// questions by clicks (or taps) and three by keys, and comes back to the title; at a desktop's
// screen, at a phone's (touch, device scale 3) and at device scale 2. The canvas is read at the
// known points the desktop players check. With --bench it runs the speed figures of bench/web/ instead.
// Usage: node player.mjs <site folder> <node_modules> [--bench]
import { existsSync, mkdtempSync, readdirSync, rmSync, symlinkSync, copyFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { serve } from './serve.mjs';
import { Player, collectErrors, expect, expectNoErrors, fail, kEdgeDark, kStartFace, putOptionFile, readPlayerFile, sleep } from './common.mjs';
import { scenarios as uiScenarios } from './scenarios/ui.mjs';
import { scenarios as pwaScenarios } from './scenarios/pwa.mjs';

const [site, nodeModules, mode] = process.argv.slice(2).map((a, i) => (i < 2 ? path.resolve(a) : a));
const require = createRequire(path.join(nodeModules, 'noop.js'));
const puppeteer = require('puppeteer-core');
const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, '../..');

// Six questions, both reports.
const kOptions = '6\r\n1\r\n1\r\n0\r\nPresented by test\r\n';

async function playOnce(browser, address, setting) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = collectErrors(page);
    await page.emulate({ viewport: setting.viewport, userAgent: await browser.userAgent() });
    await page.goto(address);
    await putOptionFile(page, kOptions);
    await page.reload();
    // Each point read at all its device pixels: finer detail shows as "mixed".
    const play = new Player(page, { touch: Boolean(setting.viewport.hasTouch), whole: true, tries: 50 });
    expect('page title', await page.title(), 'カナリエ');
    await play.waitForTitle();
    // The title at the known points: the Start button's face, its edges, the focus mark.
    expect('Start button face', await play.at(460, 370, 520, 365), `${kStartFace} ${kStartFace}`);
    expect('Start button light edge', await play.at(500, 360), '255,255,255');
    expect('Start button dark edge', await play.at(597, 380, 597, 397), `${kEdgeDark} ${kEdgeDark}`);
    expect('Start focus mark', await play.at(453, 363, 454, 363), `${kEdgeDark} ${kStartFace}`);
    const ratio = Number(await page.$eval('#screen', (c) => c.dataset.ratio));
    if (ratio > 1) {
        const detail = await play.detail(451, 361, 596, 396);
        if (detail < 60)
            fail(`Start caption: ${detail} canvas points with finer detail, expected at least 60`);
    }
    await play.start();
    for (let question = 1; question <= 6; ++question) {
        const panel = await play.waitForQuestion();
        if (question === 1) {
            // Six progress cells: the inner black frame (199, 7)-(297, 25) under the green rounded
            // frame (197, 5)-(299, 26); the green frame's corner pixel stays undrawn.
            expect('outer progress frame', await play.at(197, 15, 198, 15, 220, 5, 298, 15),
                '0,101,0 0,101,0 0,101,0 0,101,0');
            expect('inner progress frame', await play.at(199, 15, 296, 15, 220, 7), '0,0,0 0,0,0 0,0,0');
            if ((await play.at(299, 15)) === '0,101,0')
                fail('the rounded frame reaches past its right edge');
            if ((await play.at(197, 5)) === '0,101,0')
                fail("the rounded frame's corner is drawn");
            expect('choice panel', await play.at(17, 405, 612, 405), '255,255,255 255,255,255');
            if ((await play.at(460, 370)) === kStartFace)
                fail('a button before any answer');
        }
        const before = await play.state();
        expect(`question ${question}: asking`, before, 1);
        if (question <= 3)
            await play.answerByClick(panel);
        else
            await play.answerByKeys();
        // The next question shows (its panel moves or the progress grows), or the result runs.
        if (question < 6)
            await sleep(400);
    }
    // The finishing key opened the text report's tab; the browser's popup blocker allows one tab per
    // gesture, so the HTML report is offered in the launch-failure message with its link.
    // The new tab came to the front; the game's page is played on.
    await page.bringToFront();
    await play.waitFor('the HTML report\'s message', async () => page.evaluate(() => document.getElementById('message').open));
    expect('HTML report message', await page.evaluate(() => document.querySelector('#message .message-text').textContent),
        'ブラウザが起動できません');
    expect('its link', await page.evaluate(() => document.querySelector('#message .message-link a').href.startsWith('blob:')), true);
    await page.click('#message button');
    await play.waitForTitle();
    expect('back on the title', await play.state(), 0);
    // The reports, in the player's folder in the browser's storage.
    await play.waitFor('the reports to be saved', async () => (await readPlayerFile(page, '/player/Data/temp.txt')) !== null);
    const text = new TextDecoder('utf-8', { fatal: true }).decode(new Uint8Array(await readPlayerFile(page, '/player/Data/temp.txt')));
    if (!text.startsWith('カナリエ 診断結果\n') || text.includes('\r'))
        fail('the text report is not UTF-8 with LF starting with its header');
    const html = await readPlayerFile(page, '/player/Data/temp.html');
    if (!html || !String.fromCharCode(...html.slice(0, 9)).toLowerCase().startsWith('<!doctype'))
        fail('the HTML report was not written');
    expectNoErrors(errors);
    await context.close();
    console.log(`player: ${setting.name}: a whole game played through (device scale ${ratio})`);
}

const settings = [
    { name: 'desktop', viewport: { width: 800, height: 600, deviceScaleFactor: 1 } },
    { name: 'phone', viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
    { name: 'device scale 2', viewport: { width: 800, height: 600, deviceScaleFactor: 2 } },
];

export async function launch() {
    return puppeteer.launch({
        executablePath: '/usr/bin/chromium',
        headless: true,
        // The popup blocker stays on, as in a player's browser.
        ignoreDefaultArgs: ['--disable-popup-blocking'],
        args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync'],
    });
}

async function main() {
    if (!existsSync('/usr/bin/chromium')) {
        console.log('player: no /usr/bin/chromium (Debian package chromium): skipped');
        process.exit(77);
    }
    // The benchmark's bare page is served beside the site's files, never put into the site.
    let folder = site;
    if (mode === '--bench') {
        folder = mkdtempSync(path.join(os.tmpdir(), 'zelvik-bench-'));
        for (const name of readdirSync(site))
            symlinkSync(path.join(site, name), path.join(folder, name));
        copyFileSync(path.join(root, 'bench/web/bare.html'), path.join(folder, 'bench-bare.html'));
    }
    const { server, address } = await serve(folder);
    const browser = await launch();
    let failed = 0;
    try {
        if (mode === '--bench') {
            const { bench } = await import('../../bench/web/bench.mjs');
            await bench(browser, address, settings);
        } else {
            // ZELVIK_WEB_SCENARIO=<part of a name> runs only the scenarios so named.
            const only = process.env.ZELVIK_WEB_SCENARIO;
            for (const setting of only ? [] : settings) {
                try {
                    await playOnce(browser, address, setting);
                } catch (e) {
                    ++failed;
                    console.log(`FAIL: ${setting.name}: ${e.message}`);
                }
            }
            for (const scenario of [...uiScenarios, ...pwaScenarios]) {
                if (only && !scenario.name.includes(only))
                    continue;
                const started = performance.now();
                try {
                    await scenario.run(browser, address);
                    console.log(`player: ${scenario.name}: passed (${((performance.now() - started) / 1000).toFixed(1)} s)`);
                } catch (e) {
                    ++failed;
                    console.log(`FAIL: ${scenario.name}: ${e.message}`);
                }
            }
        }
    } finally {
        await browser.close();
        server.kill();
        if (folder !== site)
            rmSync(folder, { recursive: true });
    }
    process.exit(failed ? 1 : 0);
}

await main();
