// The web edition's speed in Chromium, printed, never asserted:
// - the heaviest question pass in WebAssembly against a clear plus picture copy in WebAssembly, at
//   device scales 1 and 2 (each the median of repeated runs on one screen);
// - the time from navigation to the first painted title against a bare page that loads the same
//   files and paints one frame;
// - the main thread's busy time per second on a question screen, in front and in a background tab.

async function passTimes(page, ratio) {
    return page.evaluate(async (ratio) => {
        const { LineBreaker } = await import('./lib/linebreak/src/linebreaker.js');
        const createZelvik = (await import('./zelvik.js')).default;
        // A site of before its pictures and font came as files of their own packs them with the module.
        const files = await import('./files.js').catch(() => null);
        const fetched = files && files.fetchFiles();
        const module = await createZelvik({ LineBreaker });
        if (files)
            await files.installFiles(module, fetched);
        const game = new module.Game();
        // The browser's clock is coarse: each sample times a batch of ten runs.
        const median = (run) => {
            const times = [];
            for (let i = 0; i < 11; ++i) {
                const t0 = performance.now();
                for (let j = 0; j < 10; ++j)
                    run();
                times.push((performance.now() - t0) / 10);
            }
            times.sort((a, b) => a - b);
            return times[5];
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

// The game's page installs its offline copy after the first frame: a context closed half way
// through that install can take the browser's connection with it, so each waits for it first.
async function closeContext(context) {
    for (const page of await context.pages())
        await page.evaluate(() => navigator.serviceWorker && Promise.race([navigator.serviceWorker.ready, new Promise((r) => setTimeout(r, 10000))]));
    await context.close();
}

// Each load in a browser context of its own: nothing cached, no storage, as a first visit.
async function firstFrame(browser, url) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 800, height: 600 });
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => performance.getEntriesByName('zelvik-first-frame').length > 0, { timeout: 60000 });
    const time = await page.evaluate(() => performance.getEntriesByName('zelvik-first-frame')[0].startTime);
    await closeContext(context);
    return time;
}

// The renderer's busy time over a few seconds, in milliseconds per second, and the passes drawn.
async function busy(page, session, seconds) {
    const sample = async () => {
        const { metrics } = await session.send('Performance.getMetrics');
        const task = metrics.find((m) => m.name === 'TaskDuration').value;
        const passes = Number(await page.$eval('#screen', (c) => c.dataset.passes));
        return { task, passes };
    };
    const start = await sample();
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const end = await sample();
    return { msPerSecond: ((end.task - start.task) * 1000) / seconds, passes: end.passes - start.passes };
}

// A question on screen, then the tab sent to the background behind another and brought back.
async function idle(browser, address) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 800, height: 600 });
    await page.goto(address);
    await page.waitForFunction(() => document.getElementById('screen').dataset.state === '0', { timeout: 60000 });
    const box = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
    await page.mouse.click(box.left + 525.5, box.top + 380.5);
    await page.waitForFunction(() => document.getElementById('screen').dataset.state === '1', { timeout: 10000 });
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    const front = await busy(page, session, 10);
    const other = await context.newPage();
    await other.bringToFront();
    const hidden = await page.evaluate(() => document.visibilityState);
    const back = await busy(page, session, 10);
    await page.bringToFront();
    await new Promise((r) => setTimeout(r, 500));
    const state = await page.$eval('#screen', (c) => c.dataset.state);
    await session.detach();
    console.log(`bench: question screen in front: ${front.msPerSecond.toFixed(1)} ms busy per second, ${front.passes} passes in 10 s`);
    console.log(`bench: question screen in a background tab (${hidden}): ${back.msPerSecond.toFixed(2)} ms busy per second, ` +
        `${back.passes} passes in 10 s; back in front on state ${state}`);
    await closeContext(context);
}

export async function bench(browser, address) {
    // Each page loaded a few times by turns, and the median kept.
    const times = { game: [], bare: [] };
    for (let i = 0; i < 5; ++i) {
        times.game.push(await firstFrame(browser, address));
        times.bare.push(await firstFrame(browser, address + 'bench-bare.html'));
    }
    const median = (v) => v.sort((a, b) => a - b)[Math.floor(v.length / 2)];
    const game = median(times.game), bareTime = median(times.bare);
    console.log(`bench: first painted title ${game.toFixed(0)} ms after navigation, bare page ${bareTime.toFixed(0)} ms, ` +
        `ratio ${(game / bareTime).toFixed(2)} (at most 1.5)`);
    await idle(browser, address);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 800, height: 600 });
    await page.goto(address);
    for (const ratio of [1, 2]) {
        const { heaviest, copy } = await passTimes(page, ratio);
        console.log(`bench: device scale ${ratio}: heaviest question pass ${heaviest.toFixed(2)} ms, ` +
            `clear and picture copy ${copy.toFixed(2)} ms, ratio ${(heaviest / copy).toFixed(2)} (at most 3)`);
    }
    await closeContext(context);
}
