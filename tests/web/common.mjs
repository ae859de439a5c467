// What the browser tests share: their checks, their waits, the player's folder in the browser's
// storage, and a player at the game's canvas.

// The title's Start button: its face and its dark edge, as "r,g,b".
export const kStartFace = '255,240,245';
export const kEdgeDark = '135,120,125';

export function fail(message) {
    throw new Error(message);
}

// Compares as JSON, so arrays and records compare by their contents.
export function expect(name, actual, expected) {
    const a = JSON.stringify(actual);
    const e = JSON.stringify(expected);
    if (a !== e)
        fail(`${name}: got ${a}, expected ${e}`);
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls `check` from here until it holds; `describe` adds what was seen instead to the failure.
export async function waitFor(what, check, { tries = 75, every = 200, describe = null } = {}) {
    for (let i = 0; i < tries; ++i) {
        if (await check())
            return;
        await sleep(every);
    }
    fail(`waited in vain for ${what}${describe ? await describe() : ''}`);
}

// The errors the page reports, collected as they come.
export function collectErrors(page) {
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
    return errors;
}

export function expectNoErrors(errors) {
    if (errors.length)
        fail(`errors on the page: ${errors.join('; ')}`);
}

export async function gameState(page) {
    return page.$eval('#screen', (c) => Number(c.dataset.state));
}

// A point of the canvas in the game's logical pixels (630 x 460) as a point of the page: its middle.
export async function canvasPoint(page, x, y) {
    return page.$eval('#screen', (c, x, y) => {
        const r = c.getBoundingClientRect();
        return [r.left + ((x + 0.5) * r.width) / 630, r.top + ((y + 0.5) * r.height) / 460];
    }, x, y);
}

// The option file in the player's folder, put into the browser's storage as the game's file system
// keeps it; the game reads it when the page next loads.
export async function putOptionFile(page, text) {
    await page.evaluate(async (text) => {
        const db = await new Promise((resolve, reject) => {
            const request = indexedDB.open('/player', 21);
            request.onupgradeneeded = () =>
                request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => reject(request.error);
        });
        const store = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
        const now = new Date();
        store.put({ timestamp: now, mode: 0o40777 }, '/player/Data');
        store.put({ timestamp: now, mode: 0o40777 }, '/player/Data/question');
        store.put({ timestamp: now, mode: 0o100666, contents: new TextEncoder().encode(text) },
            '/player/Data/question/option.dds');
        await new Promise((resolve) => (store.transaction.oncomplete = resolve));
        db.close();
    }, text);
}

// A file of the player's folder as stored in the browser, as bytes, or null.
export async function readPlayerFile(page, file) {
    return page.evaluate(async (file) => {
        const db = await new Promise((resolve, reject) => {
            const request = indexedDB.open('/player');
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => reject(request.error);
        });
        const entry = await new Promise((resolve) => {
            if (!db.objectStoreNames.contains('FILE_DATA'))
                return resolve(null);
            const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
            get.onsuccess = () => resolve(get.result);
            get.onerror = () => resolve(null);
        });
        db.close();
        return entry && entry.contents ? Array.from(entry.contents) : null;
    }, file);
}

// What one player sees and does on one page: canvas points read at the game's logical pixels,
// clicks (taps on a phone) and keys.
//   touch: taps instead of mouse clicks;
//   whole: a point's colour is that of all its device pixels ("mixed" where they differ) rather
//          than that of its first one;
//   tries: how many times (every 200 ms) a wait looks before it gives up.
export class Player {
    constructor(page, { touch = false, whole = false, tries = 75 } = {}) {
        this.page = page;
        this.touch = touch;
        this.whole = whole;
        this.tries = tries;
    }

    // The colours of canvas points, "r,g,b" each, joined by spaces; "none" before the first frame.
    async at(...coords) {
        return this.page.evaluate((coords, whole) => {
            const canvas = document.getElementById('screen');
            const ratio = Number(canvas.dataset.ratio);
            if (!ratio)
                return coords.map(() => 'none').filter((_, i) => i % 2 === 0).join(' ');
            const device = (v) => Math.floor(v * ratio + 0.5);
            const context = canvas.getContext('2d');
            const out = [];
            for (let i = 0; i < coords.length; i += 2) {
                const [x, y] = [coords[i], coords[i + 1]];
                const x0 = device(x), y0 = device(y);
                const width = whole ? device(x + 1) - x0 : 1;
                const height = whole ? device(y + 1) - y0 : 1;
                const data = context.getImageData(x0, y0, width, height).data;
                const colours = new Set();
                for (let p = 0; p < data.length; p += 4)
                    colours.add(`${data[p]},${data[p + 1]},${data[p + 2]}`);
                out.push(colours.size === 1 ? [...colours][0] : 'mixed');
            }
            return out.join(' ');
        }, coords, this.whole);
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
        return gameState(this.page);
    }

    async waitFor(what, check) {
        await waitFor(what, check, { tries: this.tries });
    }

    async waitForTitle() {
        await this.waitFor('the title', async () => (await this.at(460, 370)) === kStartFace);
    }

    async click(x, y) {
        const [cx, cy] = await canvasPoint(this.page, x, y);
        if (this.touch) {
            await this.page.touchscreen.tap(cx, cy);
        } else {
            await this.page.mouse.move(cx, cy);
            await sleep(200);
            await this.page.mouse.click(cx, cy);
        }
        await sleep(300);
    }

    async key(name) {
        await this.page.keyboard.press(name);
        // The button takes a key only once drawn since its last one: a pass comes between.
        await sleep(300);
    }

    async start() {
        await this.click(525, 380);
    }

    // The top of the choice panel, where the white column at x = 17 begins above y = 409, or null.
    async panelTop() {
        let top = null;
        for (let y = 409; y > 40; y -= 1) {
            if ((await this.at(17, y)) !== '255,255,255')
                break;
            top = y;
        }
        return top;
    }

    async waitForQuestion(what = 'a question') {
        let top = null;
        await this.waitFor(what, async () => (top = await this.panelTop()) !== null);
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

    // Start, then each question answered by a click on its first choice and the button; back on
    // the title at the end.
    async playTest(questions) {
        await this.waitForTitle();
        await this.start();
        for (let question = 1; question <= questions; ++question) {
            const panel = await this.waitForQuestion(`question ${question}`);
            expect(`question ${question}: asking`, await this.state(), 1);
            await this.answerByClick(panel);
            await sleep(400);
        }
        await this.waitForTitle();
        expect('back on the title', await this.state(), 0);
    }
}
