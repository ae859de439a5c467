// Compares every frame of the same games on two builds of the site, pixel for pixel: the proof that
// a change of the site's forms (the font cut down, the pictures compressed) changed nothing the
// player sees. Each game's questions are chosen from a fixed clock, the same on both sites; each
// game runs 25 questions, answered by keys, at device scales 1 and 3.
// Usage: node compare-pixels.mjs <site before> <site after> <node_modules> [games]
import { createRequire } from 'node:module';
import path from 'node:path';
import { serve } from '../../tests/web/serve.mjs';

const [before, after, nodeModules] = process.argv.slice(2, 5).map((a) => path.resolve(a));
const games = Number(process.argv[5] || 8);
const require = createRequire(path.join(nodeModules, 'noop.js'));
const puppeteer = require('puppeteer-core');

// The SHA-256 of every frame of one game, with the questions it asked.
async function frames(browser, address, clock, ratio) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument((clock) => {
        Date.now = () => clock;
    }, clock);
    // A blank page of the site's origin with the site's import map, served by the browser itself.
    const indexHtml = await (await fetch(address + 'index.html')).text();
    const importMap = indexHtml.match(/<script type="importmap">[\s\S]*?<\/script>/)[0];
    await page.setRequestInterception(true);
    page.on('request', (request) => {
        if (request.url().endsWith('/compare.html'))
            request.respond({ contentType: 'text/html', body: `<!DOCTYPE html><meta charset="utf-8">${importMap}` });
        else
            request.continue();
    });
    await page.goto(address + 'compare.html');
    const result = await page.evaluate(async (ratio) => {
        // 25 questions, no reports.
        const db = await new Promise((resolve) => {
            const request = indexedDB.open('/player', 21);
            request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
            request.onsuccess = () => resolve(request.result);
        });
        const store = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
        const now = new Date(0);
        store.put({ timestamp: now, mode: 0o40777 }, '/player/Data');
        store.put({ timestamp: now, mode: 0o40777 }, '/player/Data/question');
        store.put({ timestamp: now, mode: 0o100666, contents: new TextEncoder().encode('25\r\n0\r\n0\r\n0\r\nx\r\n') },
            '/player/Data/question/option.dds');
        await new Promise((resolve) => (store.transaction.oncomplete = resolve));
        db.close();
        const { LineBreaker } = await import('./lib/linebreak/src/linebreaker.js');
        const createZelvik = (await import('./zelvik.js')).default;
        let files = null;
        try {
            files = await import('./files.js');
        } catch {
            // A site that packs its pictures and font with the module.
        }
        const fetched = files && files.fetchFiles();
        const module = await createZelvik({ LineBreaker, zelvikShowMessage: () => {} });
        if (files)
            await files.installFiles(module, fetched);
        const game = new module.Game();
        const hashes = [];
        const pass = async () => {
            game.redrawPass(ratio);
            const digest = await crypto.subtle.digest('SHA-256', new Uint8Array(game.frame()));
            hashes.push(Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join(''));
        };
        await pass();
        game.keyDown(0x0d);
        let asked = 0;
        for (let i = 0; i < 30 && game.state() === 1; ++i) {
            ++asked;
            for (const key of [0x28, 0x0d, 0x26, 0x0d]) { // Down, Enter, Up, Enter
                await pass();
                game.keyDown(key);
            }
        }
        await pass();
        return { hashes, asked };
    }, ratio);
    await context.close();
    return result;
}

const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'] });
const one = await serve(before);
const two = await serve(after);
let compared = 0;
let differing = 0;
let asked = 0;
try {
    for (let game = 0; game < games; ++game) {
        const clock = Date.UTC(2026, 0, 1) + game * 7919000;
        for (const ratio of [1, 3]) {
            const a = await frames(browser, one.address, clock, ratio);
            const b = await frames(browser, two.address, clock, ratio);
            if (a.hashes.length !== b.hashes.length)
                throw new Error(`game ${game} at ${ratio}: ${a.hashes.length} frames before, ${b.hashes.length} after`);
            compared += a.hashes.length;
            asked += ratio === 1 ? a.asked : 0;
            a.hashes.forEach((hash, i) => {
                if (hash !== b.hashes[i]) {
                    ++differing;
                    console.log(`compare: game ${game} at scale ${ratio}: frame ${i} differs`);
                }
            });
        }
    }
} finally {
    await browser.close();
    one.server.kill();
    two.server.kill();
}
console.log(`compare: ${games} games, ${asked} questions asked, ${compared} frames compared, ${differing} differ`);
process.exit(differing ? 1 : 0);
