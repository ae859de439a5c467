// The page as an installed, offline, phone and screen-reader game: each scenario in a browser context
// of its own, so that the service worker and the player's folder of one never reach another.
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from '../serve.mjs';
import { Player, collectErrors, expect, expectNoErrors, fail, putOptionFile, sleep, waitFor } from '../common.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, '../../..');

// Every file of a site folder, as the service worker's list must name them.
function siteFiles(folder, prefix = '') {
    const out = [];
    for (const name of readdirSync(path.join(folder, prefix))) {
        const relative = prefix ? `${prefix}/${name}` : name;
        if (statSync(path.join(folder, relative)).isDirectory())
            out.push(...siteFiles(folder, relative));
        else if (relative !== 'sw.js')
            out.push(relative);
    }
    return out.sort();
}

// The option file in the player's folder before the game starts: three questions, the text report
// only. The popup blocker lets a finishing click open one tab: a second report would be refused, and
// the message box that says so would stop the passes these scenarios watch.
async function putOptions(page) {
    await putOptionFile(page, '3\r\n1\r\n0\r\n0\r\nPresented by test\r\n');
}

async function newPage(browser, viewport) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = collectErrors(page);
    if (viewport)
        await page.emulate({ viewport, userAgent: await browser.userAgent() });
    return { context, page, errors };
}

// The worker of the page's site, active, and the names of the site's caches.
async function offlineState(page) {
    return page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const names = (await caches.keys()).filter((name) => name.startsWith('zelvik-'));
        return {
            active: Boolean(registration && registration.active && registration.active.state === 'activated'),
            waiting: Boolean(registration && registration.waiting),
            installing: Boolean(registration && registration.installing),
            controlled: Boolean(navigator.serviceWorker.controller),
            caches: names.sort(),
        };
    });
}

async function cachedFiles(page, name) {
    return page.evaluate(async (name) => {
        const cache = await caches.open(name);
        const scope = new URL('./', location.href).href;
        return (await cache.keys()).map((request) => request.url.slice(scope.length)).sort();
    }, name);
}

// Asks the browser to look for a new version, and follows the new worker to the end of its
// install: 'installed' (it waits for the old pages to go), 'redundant' (the install failed), or
// 'none' when no new worker came.
async function lookForUpdate(page) {
    return page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const found = new Promise((resolve) => registration.addEventListener('updatefound', () => resolve(registration.installing), { once: true }));
        await registration.update().catch(() => null);
        const worker = await Promise.race([found, new Promise((resolve) => setTimeout(() => resolve(null), 15000))]);
        if (!worker)
            return 'none';
        const done = () => ['installed', 'activated', 'redundant'].includes(worker.state);
        if (!done())
            await new Promise((resolve) => worker.addEventListener('statechange', () => done() && resolve()));
        return worker.state;
    });
}

async function waitForOffline(page) {
    let state = null;
    // The page itself is taken over by the worker, as every later page of the site is.
    await waitFor('the offline copy', async () => (state = await offlineState(page)).active && state.controlled && state.caches.length === 1);
    return state.caches[0];
}

// After one visit the network goes, and a reload plays a whole test from the cache.
async function offlinePlay(browser, address, site) {
    const { context, page, errors } = await newPage(browser);
    await page.goto(address);
    await putOptions(page);
    const cache = await waitForOffline(page);
    expect('cached files', await cachedFiles(page, cache), siteFiles(site));
    await page.setOfflineMode(true);
    await page.reload();
    const fromWorker = await page.evaluate(() => performance.getEntriesByType('navigation')[0].workerStart > 0);
    if (!fromWorker)
        fail('the page was not loaded through the service worker');
    await new Player(page).playTest(3);
    expectNoErrors(errors);
    await context.close();
}

// The site's pictures come back from lossless WebP as the very BMP files of Data/picture, and the
// browser reads the manifest without a complaint: the name, the title's colour, both icons.
async function siteFilesKept(browser, address) {
    const { context, page } = await newPage(browser);
    await page.goto(address);
    const session = await page.createCDPSession();
    const { errors, data } = await session.send('Page.getAppManifest');
    await session.detach();
    expect('manifest errors', errors, []);
    const manifest = JSON.parse(data);
    expect('manifest name', manifest.name, 'カナリエ');
    expect('theme colour', [manifest.theme_color, await page.$eval('meta[name="theme-color"]', (m) => m.content)], ['#f6b4cb', '#f6b4cb']);
    for (const icon of manifest.icons) {
        const size = await page.evaluate(async (src) => {
            const bitmap = await createImageBitmap(await (await fetch(src)).blob());
            return `${bitmap.width}x${bitmap.height}`;
        }, icon.src);
        expect(`icon ${icon.src}`, size, icon.sizes);
    }
    expect('icon sizes', manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
    for (const name of ['0', '1', '2', '3']) {
        const bytes = await page.evaluate(async (name) => {
            const { pictureAsBmp } = await import('./files.js');
            return Array.from(await pictureAsBmp(`picture/${name}.webp`));
        }, name);
        const original = readFileSync(path.join(root, 'Data/picture', `${name}.bmp`));
        if (!original.equals(Buffer.from(bytes)))
            fail(`picture ${name}: the decoded BMP differs from Data/picture/${name}.bmp`);
    }
    await context.close();
}

// A new version replaces the cache whole: one whose files do not match its list (a server half way
// through an update) leaves the old version in place; a whole one takes over once the old page has
// gone, and only its files stay.
async function offlineUpdate(browser, address, site) {
    const folder = mkdtempSync(path.join(os.tmpdir(), 'zelvik-update-'));
    cpSync(site, folder, { recursive: true });
    const { server, address: copy } = await serve(folder);
    try {
        const { context, page } = await newPage(browser);
        await page.goto(copy);
        const first = await waitForOffline(page);
        const sw = readFileSync(path.join(folder, 'sw.js'), 'utf8');
        const css = readFileSync(path.join(folder, 'style.css'), 'utf8') + '\n/* the next version */\n';
        writeFileSync(path.join(folder, 'style.css'), css);
        const nextVersion = (version) => sw.replace(/const kVersion = "[0-9a-f]+";/, `const kVersion = "${version}";`);
        // The half-updated server: a new worker, but style.css not the one its list names.
        // The server's dates count whole seconds: a worker written within the second of the last
        // one would be answered "not modified", and the browser would keep the last one's script.
        const writeWorker = (text, seconds) => {
            writeFileSync(path.join(folder, 'sw.js'), text);
            const date = new Date(Date.now() + seconds * 1000);
            utimesSync(path.join(folder, 'sw.js'), date, date);
        };
        writeWorker(nextVersion('00000000half0000'), 5);
        expect('the half version\'s worker', await lookForUpdate(page), 'redundant');
        const afterHalf = await offlineState(page);
        expect('caches after a half update', afterHalf.caches, [first]);
        expect('a waiting worker after a half update', afterHalf.waiting, false);
        // The whole next version.
        const { createHash } = await import('node:crypto');
        const hash = createHash('sha256').update(css).digest('hex');
        writeWorker(nextVersion('00000000next0000').replace(/"style\.css": "[0-9a-f]+"/, `"style.css": "${hash}"`), 10);
        expect('the next version\'s worker', await lookForUpdate(page), 'installed');
        expect('the next version waiting', (await offlineState(page)).waiting, true);
        // The old page keeps its version; once it has gone, a new page gets the next one, whole.
        await page.close();
        const next = await context.newPage();
        await next.goto(copy);
        await waitFor('the next version alone', async () => {
            const state = await offlineState(next);
            return state.active && !state.waiting && state.caches.length === 1 && state.caches[0] !== first;
        });
        const [cache] = (await offlineState(next)).caches;
        expect('files of the next version', await cachedFiles(next, cache), siteFiles(folder));
        const cachedCss = await next.evaluate(async (name) => (await (await caches.open(name)).match('style.css')).text(), cache);
        expect('style.css of the next version', cachedCss, css);
        await context.close();
    } finally {
        server.kill();
        rmSync(folder, { recursive: true });
    }
}

// The canvas as shown and as drawn: its CSS box and its backing store in device pixels.
async function canvasFit(page) {
    return page.$eval('#screen', (c) => {
        const r = c.getBoundingClientRect();
        return { left: r.left, right: r.right, bottom: r.bottom, width: r.width, pixels: c.width,
            viewWidth: window.innerWidth, viewHeight: window.innerHeight, dpr: window.devicePixelRatio };
    });
}

function expectFit(name, fit) {
    if (fit.left < 0 || fit.right > fit.viewWidth + 0.5 || fit.bottom > fit.viewHeight + 0.5)
        fail(`${name}: the canvas (${fit.right} x ${fit.bottom}) does not fit the screen (${fit.viewWidth} x ${fit.viewHeight})`);
    // Drawn at the device's density: one backing pixel per device pixel, give or take the rounding.
    if (Math.abs(fit.pixels - fit.width * fit.dpr) > 2)
        fail(`${name}: ${fit.pixels} device pixels for ${fit.width} CSS pixels at ${fit.dpr}`);
}

// A phone held upright and then sideways, touch only: the canvas fits and is drawn at the device's
// density, nothing lets a double tap zoom, and a whole test is played by taps.
async function phone(browser, address) {
    const upright = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    const { context, page, errors } = await newPage(browser, upright);
    await page.goto(address);
    await putOptions(page);
    await page.reload();
    const player = new Player(page, { touch: true });
    await player.waitForTitle();
    const fit = await canvasFit(page);
    expect('upright: canvas width', fit.width, 390);
    expectFit('upright', fit);
    // Headless Chromium shows no double-tap zoom to watch; what keeps it off is checked instead: a
    // viewport at the device's width, and a canvas whose touches are all the game's.
    const viewport = await page.$eval('meta[name="viewport"]', (m) => m.content);
    if (!/width=device-width/.test(viewport) || !/initial-scale=1/.test(viewport))
        fail(`viewport: ${viewport}`);
    expect('touch action on the canvas', await page.$eval('#screen', (c) => getComputedStyle(c).touchAction), 'none');
    await page.setViewport({ ...upright, width: 844, height: 390, isLandscape: true });
    await waitFor('a frame for the sideways screen', async () => {
        const sideways = await canvasFit(page);
        return sideways.viewWidth === 844 && Math.abs(sideways.pixels - sideways.width * sideways.dpr) <= 2;
    });
    expectFit('sideways', await canvasFit(page));
    await player.playTest(3);
    expectNoErrors(errors);
    await context.close();
}

// The accessibility tree as a screen reader gets it (the browser's whole tree, less its ignored
// nodes), each node by its role, name and states.
async function readerView(page) {
    // A report's tab may have come to the front: a page behind it lays nothing out, and the browser
    // would wait for it to build its tree.
    await page.bringToFront();
    const session = await page.createCDPSession();
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    await session.detach();
    const property = (node, name) => (node.properties || []).find((p) => p.name === name)?.value?.value;
    return nodes.filter((node) => !node.ignored).map((node) => ({
        role: node.role?.value,
        name: node.name?.value ?? '',
        checked: property(node, 'checked') === 'true',
        focused: property(node, 'focused') === true,
        disabled: property(node, 'disabled') === true,
    }));
}

// The reader's press on a node it found by role and name: the element's default action.
async function pressNode(page, selector) {
    await page.bringToFront();
    const handle = await page.$(`aria/${selector}`);
    if (!handle)
        fail(`no ${selector} in the accessibility tree`);
    await handle.evaluate((element) => element.click());
    await handle.dispose();
    await sleep(300);
}

// The Start button, then on each question the progress, the heading, the question and the radio
// group with its states; a whole test played through the tree's actions alone, and what the polite
// live region said, each once.
async function screenReader(browser, address) {
    const { context, page, errors } = await newPage(browser, { width: 800, height: 600 });
    await page.goto(address);
    await putOptions(page);
    await page.reload();
    await page.waitForSelector('#reader-1:not([hidden])');
    await page.evaluate(() => {
        window.said = [];
        const live = document.querySelector('#reader [aria-live="polite"]');
        new MutationObserver(() => live.textContent && window.said.push(live.textContent))
            .observe(live, { childList: true, subtree: true, characterData: true });
    });
    let nodes = await readerView(page);
    if (!nodes.some((n) => n.role === 'button' && n.name === 'スタート'))
        fail('no Start button in the accessibility tree');
    await pressNode(page, 'スタート[role="button"]');
    const texts = (list) => list.filter((n) => n.role === 'StaticText' || n.role === 'heading').map((n) => n.name);
    for (let question = 1; question <= 3; ++question) {
        await waitFor(`question ${question} in the tree`, async () => {
            nodes = await readerView(page);
            return texts(nodes).some((t) => t.includes(`${question}`) && t.includes('全3問'));
        });
        const heading = nodes.find((n) => n.role === 'heading');
        if (!heading || !heading.name)
            fail(`question ${question}: no heading`);
        const group = nodes.find((n) => n.role === 'radiogroup');
        const radios = nodes.filter((n) => n.role === 'radio');
        if (!group || radios.length < 2)
            fail(`question ${question}: no radio group of choices (${radios.length} radios)`);
        if (!group.name)
            fail(`question ${question}: the radio group is not named by its question`);
        expect(`question ${question}: checked before an answer`, radios.map((r) => Boolean(r.checked)), radios.map(() => false));
        if (nodes.some((n) => n.role === 'button' && ['次の質問へ', '結果を表示する'].includes(n.name)))
            fail(`question ${question}: a button before any answer`);
        await pressNode(page, `${radios[1].name}[role="radio"]`);
        await waitFor(`question ${question}: the second choice checked`, async () => {
            const checked = (await readerView(page)).filter((n) => n.role === 'radio').map((r) => Boolean(r.checked));
            return JSON.stringify(checked) === JSON.stringify(radios.map((_, i) => i === 1));
        });
        const button = question < 3 ? '次の質問へ' : '結果を表示する';
        await waitFor(`question ${question}: the button`, async () =>
            (await readerView(page)).some((n) => n.role === 'button' && n.name === button));
        await pressNode(page, `${button}[role="button"]`);
    }
    await waitFor('the title again', async () => (await readerView(page)).some((n) => n.role === 'button' && n.name === 'スタート'));
    await sleep(500);
    const said = await page.evaluate(() => window.said);
    const ends = said.filter((s) => s.includes('心理テストが終わりました'));
    expect('end of the test said', ends.length, 1);
    for (let i = 1; i < said.length; ++i) {
        if (said[i] === said[i - 1])
            fail(`said twice in a row: ${said[i]}`);
    }
    // The keyboard's highlight is the reader's focus: Down on a question focuses the first choice.
    await pressNode(page, 'スタート[role="button"]');
    await waitFor('a question again', async () => (await readerView(page)).some((n) => n.role === 'radio'));
    await page.focus('#screen');
    await page.keyboard.press('ArrowDown');
    await waitFor('the first choice focused', async () => {
        const radios = (await readerView(page)).filter((n) => n.role === 'radio');
        return radios.length > 0 && radios[0].focused === true && radios.slice(1).every((r) => !r.focused);
    });
    expectNoErrors(errors);
    await context.close();
}

// Keys alone from the title to the title again, the focus given to the canvas once: the focus
// follows the game's highlight through the screen reader's copy and never falls off the game.
async function keyboardAlone(browser, address) {
    const { context, page, errors } = await newPage(browser, { width: 800, height: 600 });
    await page.goto(address);
    await putOptions(page);
    await page.reload();
    const player = new Player(page);
    await player.waitForTitle();
    await page.focus('#screen');
    await sleep(300);
    const press = async (key) => {
        await page.keyboard.press(key);
        await sleep(300);
    };
    await press('Enter');
    for (let question = 1; question <= 3; ++question) {
        await waitFor(`question ${question}`, async () => (await player.state()) === 1 && (await player.panelTop()) !== null);
        const progress = await page.$eval('#reader-2', (p) => p.textContent);
        if (!progress.startsWith(`問題${question}（`))
            fail(`question ${question}: the progress says ${progress}`);
        for (const key of ['ArrowDown', 'Enter', 'ArrowUp', 'Enter'])
            await press(key);
    }
    await player.waitForTitle();
    const focus = await page.evaluate(() => document.activeElement.id);
    if (focus !== 'screen' && !focus.startsWith('reader-'))
        fail(`the focus fell to ${focus || 'the page itself'}`);
    expectNoErrors(errors);
    await context.close();
}

// `site` is the folder the address serves.
export function makeScenarios(site) {
    return [
        { name: 'offline play', run: (browser, address) => offlinePlay(browser, address, site) },
        { name: 'site files', run: siteFilesKept },
        { name: 'offline update', run: (browser, address) => offlineUpdate(browser, address, site) },
        { name: 'phone', run: phone },
        { name: 'screen reader', run: screenReader },
        { name: 'keyboard alone', run: keyboardAlone },
    ];
}

// The site the tests serve is the one the test command names (player.mjs's first argument).
export const scenarios = makeScenarios(path.resolve(process.argv[2] || path.join(root, 'dist/web')));
