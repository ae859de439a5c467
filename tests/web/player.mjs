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
import { scenarios as uiScenarios } from './scenarios/ui.mjs';
import { scenarios as pwaScenarios } from './scenarios/pwa.mjs';

const [site, nodeModules, mode] = process.argv.slice(2).map((a, i) => (i < 2 ? path.resolve(a) : a));
const require = createRequire(path.join(nodeModules, 'noop.js'));
const puppeteer = require('puppeteer-core');
const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, '../..');

const kStartFace = '255,240,245';
const kEdgeDark = '135,120,125';

function fail(message) {
    throw new Error(message);
}

function expect(name, actual, expected) {
    if (actual !== expected)
        fail(`${name}: got '${actual}', expected '${expected}'`);
}

// What one player sees and does on one page.
class Play {
    constructor(page, touch) {
        this.page = page;
        this.touch = touch;
    }

    // The colours of canvas points: "r,g,b", or "mixed" where the point's device pixels differ.
    async at(...coords) {
        return this.page.evaluate((coords) => {
            const canvas = document.getElementById('screen');
            const ratio = Number(canvas.dataset.ratio);
            if (!ratio)
                return coords.map(() => 'none').filter((_, i) => i % 2 === 0).join(' '); // no frame yet
            const device = (v) => Math.floor(v * ratio + 0.5);
            const context = canvas.getContext('2d');
            const out = [];
            for (let i = 0; i < coords.length; i += 2) {
                const [x, y] = [coords[i], coords[i + 1]];
                const x0 = device(x), y0 = device(y);
                const data = context.getImageData(x0, y0, device(x + 1) - x0, device(y + 1) - y0).data;
                const colours = new Set();
                for (let p = 0; p < data.length; p += 4)
                    colours.add(`${data[p]},${data[p + 1]},${data[p + 2]}`);
                out.push(colours.size === 1 ? [...colours][0] : 'mixed');
            }
            return out.join(' ');
        }, coords);
    }

    // How many canvas points of a rectangle show detail finer than a point.
    async detail(x0, y0, x1, y1) {
        let found = 0;
        for (let y = y0; y < y1; ++y) {
            const row = [];
            for (let x = x0; x < x1; ++x)
                row.push(x, y);
            found += (await this.at(...row)).split(' ').filter((c) => c === 'mixed').length;
        }
        return found;
    }

    async state() {
        return this.page.$eval('#screen', (c) => Number(c.dataset.state));
    }

    async waitFor(what, check, tries = 50) {
        for (let i = 0; i < tries; ++i) {
            if (await check())
                return;
            await new Promise((r) => setTimeout(r, 200));
        }
        fail(`waited in vain for ${what}`);
    }

    async waitForTitle() {
        await this.waitFor('the title', async () => (await this.at(460, 370)) === kStartFace);
    }

    // A click (a tap on a phone) at a canvas point.
    async click(x, y) {
        const box = await this.page.$eval('#screen', (c) => {
            const r = c.getBoundingClientRect();
            return { left: r.left, top: r.top, width: r.width, height: r.height };
        });
        const cx = box.left + ((x + 0.5) * box.width) / 630;
        const cy = box.top + ((y + 0.5) * box.height) / 460;
        if (this.touch) {
            await this.page.touchscreen.tap(cx, cy);
        } else {
            await this.page.mouse.move(cx, cy);
            await new Promise((r) => setTimeout(r, 200));
            await this.page.mouse.click(cx, cy);
        }
        await new Promise((r) => setTimeout(r, 300));
    }

    async key(name) {
        await this.page.keyboard.press(name);
        // The button takes a key only once drawn since its last one: a pass comes between.
        await new Promise((r) => setTimeout(r, 300));
    }

    async start() {
        await this.click(525, 380);
    }

    // The top of the choice panel, where the white column at x = 17 begins above y = 409.
    async panelTop() {
        let top = null;
        for (let y = 409; y > 40; y -= 1) {
            if ((await this.at(17, y)) !== '255,255,255')
                break;
            top = y;
        }
        return top;
    }

    async waitForQuestion() {
        let top = null;
        await this.waitFor('a question', async () => (top = await this.panelTop()) !== null);
        return top;
    }

    // The first choice starts 20 pixels below the panel's top: a click 5 pixels into its text, then
    // the button.
    async answerByClick(panel) {
        await this.click(300, panel + 25);
        await this.click(525, 380);
    }

    // Down highlights the first choice, Enter answers it, Up moves to the button, Enter goes on.
    async answerByKeys() {
        await this.page.focus('#screen');
        for (const key of ['ArrowDown', 'Enter', 'ArrowUp', 'Enter'])
            await this.key(key);
    }
}

// The option file in the player's folder, put into the browser's storage before the game starts:
// six questions, both reports.
async function putOptionFile(page) {
    await page.evaluate(async () => {
        const db = await new Promise((resolve, reject) => {
            const request = indexedDB.open('/player', 21);
            request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => reject(request.error);
        });
        const text = '6\r\n1\r\n1\r\n0\r\nPresented by test\r\n';
        const store = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
        const now = new Date();
        store.put({ timestamp: now, mode: 0o40777 }, '/player/Data');
        store.put({ timestamp: now, mode: 0o40777 }, '/player/Data/question');
        store.put({ timestamp: now, mode: 0o100666, contents: new TextEncoder().encode(text) },
            '/player/Data/question/option.dds');
        await new Promise((resolve) => (store.transaction.oncomplete = resolve));
        db.close();
    });
}

async function readPlayerFile(page, file) {
    return page.evaluate(async (file) => {
        const db = await new Promise((resolve, reject) => {
            const request = indexedDB.open('/player');
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => reject(request.error);
        });
        const entry = await new Promise((resolve) => {
            const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
            get.onsuccess = () => resolve(get.result);
            get.onerror = () => resolve(null);
        });
        db.close();
        return entry && entry.contents ? Array.from(entry.contents) : null;
    }, file);
}

async function playOnce(browser, address, setting) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
    await page.emulate({ viewport: setting.viewport, userAgent: await browser.userAgent() });
    await page.goto(address);
    await putOptionFile(page);
    await page.reload();
    const play = new Play(page, setting.viewport.hasTouch);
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
            await new Promise((r) => setTimeout(r, 400));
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
    if (errors.length)
        fail(`errors on the page: ${errors.join('; ')}`);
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
