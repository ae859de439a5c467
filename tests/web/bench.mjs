// The web edition's speed in Chromium, printed, never asserted:
// - the heaviest question pass in WebAssembly against a clear plus picture copy in WebAssembly, at
//   device scales 1 and 2 (each the median of repeated runs on one screen);
// - the time from navigation to the first painted title against a bare page that loads the same
//   files and paints one frame.
import { readFileSync } from 'node:fs';
import path from 'node:path';

const here = path.dirname(new URL(import.meta.url).pathname);

async function passTimes(page, ratio) {
    return page.evaluate(async (ratio) => {
        const { LineBreaker } = await import('./lib/linebreak/src/linebreaker.js');
        const createZelvik = (await import('./zelvik.js')).default;
        const module = await createZelvik({ LineBreaker });
        const game = new module.Game();
        const median = (run) => {
            const times = [];
            for (let i = 0; i < 25; ++i) {
                const t0 = performance.now();
                run();
                times.push(performance.now() - t0);
            }
            times.sort((a, b) => a - b);
            return times[12];
        };
        game.redrawPass(ratio);
        game.keyDown(0x0d); // Enter starts
        let heaviest = 0;
        for (let question = 0; question < 10 && game.state() === 1; ++question) {
            heaviest = Math.max(heaviest, median(() => game.redrawPass(ratio)));
            for (const key of [0x28, 0x0d, 0x26, 0x0d]) { // Down, Enter, Up, Enter
                game.redrawPass(ratio);
                game.keyDown(key);
            }
        }
        const copy = median(() => game.clearAndCopyPicture(ratio));
        return { heaviest, copy };
    }, ratio);
}

async function firstFrame(page, url) {
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => performance.getEntriesByName('zelvik-first-frame').length > 0, { timeout: 60000 });
    return page.evaluate(() => performance.getEntriesByName('zelvik-first-frame')[0].startTime);
}

export async function bench(browser, address) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 800, height: 600 });
    await page.setRequestInterception(true);
    const bare = readFileSync(path.join(here, 'bare.html'));
    page.on('request', (request) => {
        if (request.url().endsWith('/bench-bare.html'))
            request.respond({ status: 200, contentType: 'text/html', body: bare });
        else
            request.continue();
    });
    await page.goto(address);
    for (const ratio of [1, 2]) {
        const { heaviest, copy } = await passTimes(page, ratio);
        console.log(`bench: device scale ${ratio}: heaviest question pass ${heaviest.toFixed(2)} ms, ` +
            `clear and picture copy ${copy.toFixed(2)} ms, ratio ${(heaviest / copy).toFixed(2)} (at most 3)`);
    }
    // Each page loaded a few times, from the browser's cache as a returning player's would be, and
    // the median kept.
    const times = { game: [], bare: [] };
    for (let i = 0; i < 5; ++i) {
        times.game.push(await firstFrame(page, address));
        times.bare.push(await firstFrame(page, address + 'bench-bare.html'));
    }
    const median = (v) => v.sort((a, b) => a - b)[Math.floor(v.length / 2)];
    const game = median(times.game), bareTime = median(times.bare);
    console.log(`bench: first painted title ${game.toFixed(0)} ms after navigation, bare page ${bareTime.toFixed(0)} ms, ` +
        `ratio ${(game / bareTime).toFixed(2)} (at most 1.5)`);
    await context.close();
}
