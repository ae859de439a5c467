// The page's shell in Chromium: the menu bar by keys and by touch, the options and About dialogs,
// the reports' tabs under the popup blocker, the printed report's PDF, one game per browser and
// quitting. Each scenario runs in a fresh browser context, so storage does not leak between them.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { canvasPoint, collectErrors, expect, expectNoErrors, fail, gameState, putOptionFile, readPlayerFile, sleep, waitFor } from '../common.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, '../../..');

const kRangeMessage = '1 から 25 までの整数を入力してください。';
const kNoNumberMessage = '整数を入力してください。';
const kBrowserFailure = 'ブラウザが起動できません';
const kOtherTab = 'カナリエは別のタブで開いています';

// A page of its own context, with the page's errors collected.
async function openPage(browser, address, viewport = { width: 800, height: 600 }) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.errors = collectErrors(page);
    await page.emulate({ viewport, userAgent: await browser.userAgent() });
    await page.goto(address);
    return { context, page };
}

// Polls from here rather than in the page: a page behind a report's tab runs its timers slowly.
async function waitInPage(page, what, fn, ...args) {
    const describe = async () => {
        const seen = await page.evaluate(() => {
            const notice = document.getElementById('notice');
            const canvas = document.getElementById('screen');
            return `state ${canvas.dataset.state}, notice ${notice && !notice.hidden ? notice.textContent : 'none'}`;
        }).catch((e) => String(e));
        return ` (${seen})${page.errors && page.errors.length ? `; errors on the page: ${page.errors.join('; ')}` : ''}`;
    };
    await waitFor(what, () => page.evaluate(fn, ...args), { tries: 200, every: 100, describe });
}

async function waitForState(page, state, which = '') {
    await waitInPage(page, `game state ${state}${which}`, (s) => document.getElementById('screen').dataset.state === String(s), state);
}

async function press(page, key, modifier = null) {
    if (modifier)
        await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    if (modifier)
        await page.keyboard.up(modifier);
    // The game's button takes a key only once a pass has drawn it since its last one.
    await sleep(250);
}

// The game played by keys alone: Enter starts; per question Down, Enter answers the first choice,
// Up reaches the button and Enter goes on (the last Enter finishes the test).
// With `finishByClick` the last question's button is clicked with the mouse instead.
async function playByKeys(page, questions, finishByClick = false) {
    await page.focus('#screen');
    await press(page, 'Enter');
    await waitForState(page, 1);
    for (let q = 0; q < questions; ++q) {
        const last = q === questions - 1;
        for (const key of last && finishByClick ? ['ArrowDown', 'Enter'] : ['ArrowDown', 'Enter', 'ArrowUp', 'Enter'])
            await press(page, key);
        await sleep(150);
    }
    if (finishByClick) {
        // The button's middle.
        const [x, y] = await canvasPoint(page, 525, 380);
        await page.mouse.move(x, y);
        await sleep(200);
        await page.mouse.click(x, y);
    }
}

async function activeText(page) {
    return page.evaluate(() => document.activeElement && document.activeElement.textContent.trim());
}

async function messageText(page) {
    return page.evaluate(() => {
        const box = document.getElementById('message');
        return box.open ? box.querySelector('.message-text').textContent : null;
    });
}

// The option file in the player's folder, and the page reloaded to read it.
async function loadOptionFile(page, text) {
    await putOptionFile(page, text);
    await page.reload();
    await waitForState(page, 0);
}

async function optionFileText(page) {
    const bytes = await readPlayerFile(page, '/player/Data/question/option.dds');
    return bytes && new TextDecoder('shift_jis', { fatal: true }).decode(new Uint8Array(bytes));
}

async function supportSite(page) {
    return page.$eval('#about .support-site', (b) => b.textContent);
}

async function openOptionsByKeys(page) {
    await press(page, 'KeyE', 'Alt');
    expect('focus after Alt+E', await activeText(page), 'オプション(O)...');
    await press(page, 'KeyO');
    await waitInPage(page, 'the options dialog', () => document.getElementById('options').open);
    expect('focus in the options', await page.evaluate(() => document.activeElement.id), 'options-count');
}

// Types into the count field (its text is selected, so typing replaces it) and presses Enter, the
// default button; returns the message the game shows, closing it, or null when the dialog closed.
async function submitCount(page, text) {
    await page.keyboard.type(text);
    await press(page, 'Enter');
    const message = await messageText(page);
    if (message === null)
        return null;
    await press(page, 'Enter');
    const field = await page.evaluate(() => {
        const f = document.activeElement;
        return [document.getElementById('options').open, f.id, f.selectionStart, f.selectionEnd, f.value.length];
    });
    expect(`after "${message}"`, field, [true, 'options-count', 0, text.length, text.length]);
    return message;
}

async function menuItems(page, menu) {
    return page.$$eval(`.menu[data-menu="${menu}"] .menu-items [role="menuitem"]`,
        (items) => items.map((i) => `${i.textContent}${i.disabled ? ' (grey)' : ''}`));
}

export const scenarios = [
    {
        name: 'menu bar by keys',
        async run(browser, address) {
            const { context, page } = await openPage(browser, address);
            await waitForState(page, 0);
            expect('menu bar', await page.$$eval('[role="menubar"] > .menu > .menu-title', (t) => t.map((x) => x.textContent)),
                ['ファイル(F)', '編集(E)', 'やり直し(R)', 'ヘルプ(H)']);
            // On the title the test's commands are grey and the options are on offer.
            await press(page, 'KeyR', 'Alt');
            expect('やり直し on the title', await menuItems(page, 'redo'),
                ['一つ前の質問に戻る(B) (grey)', '同じ質問で最初からやり直す(S) (grey)', '別の質問で最初からやり直す(O) (grey)']);
            expect('focus with nothing on offer', await activeText(page), 'やり直し(R)');
            await press(page, 'ArrowLeft');
            expect('Left opens the menu before', await activeText(page), 'オプション(O)...');
            await press(page, 'ArrowLeft');
            expect('ファイル on the title', await menuItems(page, 'file'), ['タイトルに戻る(T) (grey)', 'アプリケーションの終了(X)']);
            expect('focus skips grey items', await activeText(page), 'アプリケーションの終了(X)');
            await press(page, 'Escape');
            expect('Escape closes the menu', await page.$$eval('.menu-items:not([hidden])', (m) => m.length), 0);
            expect('focus on its title', await activeText(page), 'ファイル(F)');
            await press(page, 'Escape');
            expect('a second Escape gives the game the keys', await page.evaluate(() => document.activeElement.id), 'screen');

            // During a test, the reverse.
            await press(page, 'Enter');
            await waitForState(page, 1);
            await press(page, 'KeyE', 'Alt');
            expect('編集 during a test', await menuItems(page, 'edit'), ['オプション(O)... (grey)']);
            await press(page, 'ArrowRight');
            expect('Right opens the next menu', await activeText(page), '一つ前の質問に戻る(B)');
            await press(page, 'ArrowDown');
            expect('Down moves past the separator', await activeText(page), '同じ質問で最初からやり直す(S)');
            await press(page, 'ArrowUp');
            await press(page, 'ArrowUp');
            expect('Up wraps round', await activeText(page), '別の質問で最初からやり直す(O)');
            await press(page, 'Escape');
            await press(page, 'Escape');
            // Alt+F, then T: back to the title.
            await press(page, 'KeyF', 'Alt');
            await press(page, 'KeyT');
            await waitForState(page, 0);
            expectNoErrors(page.errors);
            await context.close();
        },
    },
    {
        name: 'About box, and no game input under a dialog',
        async run(browser, address) {
            const { context, page } = await openPage(browser, address);
            await waitForState(page, 0);
            await press(page, 'KeyH', 'Alt');
            await press(page, 'Enter');
            await waitInPage(page, 'the About box', () => document.getElementById('about').open);
            const about = await page.$eval('#about', (d) => d.innerText.replace(/\s+/g, ' ').trim());
            for (const text of ['カナリエ', 'Version 1.50', 'Copyright (C) ぽるみね', 'サポートサイト', 'OK'])
                if (!about.includes(text))
                    fail(`the About box lacks "${text}": ${about}`);
            const site = await supportSite(page);
            if (!/^https?:\/\//.test(site))
                fail(`the support-site button reads "${site}"`);
            expect('focus in the About box', await activeText(page), site);
            const icon = await page.$eval('#about .about-icon', (i) => i.decode().then(() => [i.naturalWidth, i.naturalHeight]));
            expect('the icon', icon, [32, 32]);

            // Under the box the game takes neither keys nor clicks.
            const startGame = () => page.evaluate(() => {
                const canvas = document.getElementById('screen');
                canvas.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
            });
            await startGame();
            await sleep(300);
            expect('state under the About box', await gameState(page), 0);

            // The support site opens in a new tab (which finds no network here) and the box stays open.
            const seen = [];
            const note = (t) => t.type() === 'page' && seen.push(t);
            context.on('targetcreated', note);
            context.on('targetchanged', note);
            await page.keyboard.press('Enter');
            for (let i = 0; i < 100 && !seen.some((t) => t.url() === site); ++i)
                await sleep(100);
            if (!seen.some((t) => t.url() === site))
                fail(`no tab opened the support site; tabs: ${seen.map((t) => t.url()).join(' ')}`);
            expect('About box after the site', await page.$eval('#about', (d) => d.open), true);
            for (const t of new Set(seen)) {
                const other = await t.page();
                if (other && other !== page)
                    await other.close();
            }
            await page.bringToFront();
            await press(page, 'Escape');
            expect('Escape closes the box', await page.$eval('#about', (d) => d.open), false);
            await startGame();
            await waitForState(page, 1);
            await context.close();
        },
    },
    {
        name: 'options by keys, kept over a reload',
        async run(browser, address) {
            const { context, page } = await openPage(browser, address);
            await waitForState(page, 0);
            await openOptionsByKeys(page);
            expect('the dialog as it opens', await page.evaluate(() => {
                const f = document.querySelector('#options form').elements;
                return [f.count.value, f.notepad.checked, f.browser.checked, f.printer.checked];
            }), ['10', true, false, false]);
            // The messages, in the order the fields are checked, and the field ready for the next try.
            expect('0', await submitCount(page, '0'), kRangeMessage);
            expect('26', await submitCount(page, '26'), kRangeMessage);
            expect('x', await submitCount(page, 'x'), kNoNumberMessage);
            // Unchecking the only form of the result greys OK, and Enter confirms nothing.
            await page.click('#options input[name="notepad"]');
            expect('OK with no result form', await page.$eval('#options .ok', (b) => b.disabled), true);
            await page.focus('#options-count');
            await press(page, 'Enter');
            expect('Enter on a grey OK', await page.$eval('#options', (d) => d.open), true);
            await page.click('#options input[name="notepad"]');
            await page.focus('#options-count');
            await page.evaluate(() => document.activeElement.select());
            expect('3', await submitCount(page, '3'), null);
            await waitInPage(page, 'the option file to be stored', () => document.getElementById('options').dataset.saved === '1');
            const site = await supportSite(page);
            expect('option file', await optionFileText(page), `3\r\n1\r\n0\r\n0\r\nPresented by ぽるみね - ${site}`);

            // Cancel keeps nothing of what was typed.
            await openOptionsByKeys(page);
            await page.keyboard.type('7');
            await press(page, 'Escape');
            expect('Escape closes the options', await page.$eval('#options', (d) => d.open), false);

            await page.reload();
            await waitForState(page, 0);
            await openOptionsByKeys(page);
            expect('count after a reload', await page.$eval('#options-count', (f) => f.value), '3');
            await press(page, 'Escape');
            // The new count is the next test's.
            await page.focus('#screen');
            await playByKeys(page, 3);
            // The text report's tab came to the front.
            await page.bringToFront();
            await waitForState(page, 0);
            expectNoErrors(page.errors);
            await context.close();
        },
    },
    {
        name: 'reports in new tabs under the popup blocker, then quitting',
        async run(browser, address) {
            const { context, page } = await openPage(browser, address);
            await waitForState(page, 0);
            await loadOptionFile(page, '1\r\n1\r\n1\r\n0\r\nPresented by test');
            const tabs = [];
            context.on('targetcreated', (t) => t.type() === 'page' && tabs.push(t));
            await playByKeys(page, 1, true);
            // The click that finished the test opens the text report. A browser may allow only one tab
            // per gesture: the HTML report then comes as the launch-failure message with its link, which
            // the player's next click opens.
            for (let i = 0; i < 100 && !(await messageText(page)) && tabs.length < 2; ++i)
                await sleep(100);
            const refused = tabs.length < 2;
            if (refused) {
                // The allowed tab's creation may reach the test after the message does.
                for (let i = 0; i < 50 && tabs.length < 1; ++i)
                    await sleep(100);
                expect('tabs after the finishing click', tabs.length, 1);
                expect('message', await messageText(page), kBrowserFailure);
                await page.bringToFront();
                await page.click('#message .message-link a');
                for (let i = 0; i < 50 && tabs.length < 2; ++i)
                    await sleep(100);
            }
            expect('report tabs', tabs.length, 2);
            const shown = [];
            for (const tab of tabs) {
                const shownPage = await tab.page();
                await shownPage.waitForFunction(() => document.readyState === 'complete');
                shown.push(await shownPage.evaluate(() => ({
                    type: document.contentType,
                    charset: document.characterSet,
                    title: document.title,
                    heading: document.querySelector('h3') && document.querySelector('h3').textContent,
                    text: document.body.innerText,
                })));
            }
            const text = shown.find((s) => s.type === 'text/plain');
            const html = shown.find((s) => s.type === 'text/html');
            if (!text || !html)
                fail(`the report tabs show ${shown.map((s) => s.type).join(' and ')}`);
            expect('text tab charset', text.charset, 'UTF-8');
            if (!text.text.startsWith('カナリエ 診断結果\n'))
                fail(`the text tab shows: ${text.text.slice(0, 40)}`);
            expect('HTML tab', [html.charset, html.title, html.heading], ['Shift_JIS', 'カナリエ', 'カナリエ 診断結果']);
            await page.bringToFront();
            if (refused)
                await page.click('#message button');
            await waitForState(page, 0);
            // The reports are in the player's folder too.
            await waitInPage(page, 'the canvas to store the folder', () => Number(document.getElementById('screen').dataset.saved) > 0);
            if (!(await readPlayerFile(page, '/player/Data/temp.txt')) || !(await readPlayerFile(page, '/player/Data/temp.html')))
                fail('the reports are not kept in the player\'s folder');

            // Quitting cleans up as the desktop's exit: the reports of the run go.
            await press(page, 'KeyF', 'Alt');
            await press(page, 'KeyX');
            await waitInPage(page, 'the end', () => document.getElementById('notice') && !document.getElementById('notice').hidden);
            expect('the end', await page.$eval('#notice', (n) => [n.firstChild.textContent, n.lastChild.textContent]),
                ['カナリエを終了しました', 'もう一度始める']);
            expect('reports after quitting', [await readPlayerFile(page, '/player/Data/temp.txt'),
                await readPlayerFile(page, '/player/Data/temp.html')], [null, null]);
            const passes = await page.$eval('#screen', (c) => c.dataset.passes);
            await sleep(400);
            expect('passes after quitting', await page.$eval('#screen', (c) => c.dataset.passes), passes);
            await page.click('#notice button');
            await waitForState(page, 0);
            expectNoErrors(page.errors);
            await context.close();
        },
    },
    {
        name: 'printed report to PDF at JIS B5',
        async run(browser, address) {
            const { context, page } = await openPage(browser, address);
            // The browser's print dialog cannot be driven here: the test counts the calls and takes the
            // print-only view to PDF as the dialog's "Save as PDF" would.
            await page.evaluateOnNewDocument(() => {
                window.print = () => {
                    document.documentElement.dataset.printCalls = String(Number(document.documentElement.dataset.printCalls || 0) + 1);
                };
            });
            await page.reload();
            await waitForState(page, 0);
            await loadOptionFile(page, '6\r\n0\r\n0\r\n1\r\nPresented by test');
            await playByKeys(page, 6);
            await waitInPage(page, 'the print view', () => document.getElementById('print-view').dataset.pages);
            expect('print dialogs', await page.evaluate(() => document.documentElement.dataset.printCalls), '1');
            const layout = await page.$eval('#print-view', (v) => v.dataset.layout);
            const pages = Number(/^pages (\d+)$/m.exec(layout)[1]);
            if (pages < 2)
                fail(`six questions printed on ${pages} page(s)`);
            const work = mkdtempSync(path.join(os.tmpdir(), 'zelvik-print-'));
            try {
                const pdf = path.join(work, 'report.pdf');
                await page.pdf({ path: pdf, preferCSSPageSize: true });
                // The page is the sheet: no margins, so the layout's origin is the paper's corner.
                const paper = `paper ${(182 / 25.4) * 72} ${(257 / 25.4) * 72}\norigin 0 0\n`;
                writeFileSync(path.join(work, 'layout.txt'), paper + layout);
                try {
                    execFileSync('python3', [path.join(root, 'tests/print/check_print.py'), path.join(work, 'layout.txt'), pdf],
                        { stdio: ['ignore', 'pipe', 'pipe'] });
                } catch (e) {
                    fail(`the PDF does not match the layout:\n${e.stdout}${e.stderr}`);
                }
            } finally {
                rmSync(work, { recursive: true, force: true });
            }
            await waitForState(page, 0);
            expectNoErrors(page.errors);
            await context.close();
        },
    },
    {
        name: 'one game per browser',
        async run(browser, address) {
            const { context, page: first } = await openPage(browser, address);
            await waitForState(first, 0, ' in the first tab');
            // A new count in the first tab, to see the game move with its folder.
            await openOptionsByKeys(first);
            expect('4', await submitCount(first, '4'), null);
            await waitInPage(first, 'the option file to be stored', () => document.getElementById('options').dataset.saved === '1');

            const second = await context.newPage();
            second.errors = collectErrors(second);
            await second.goto(address);
            await waitInPage(second, 'the other-tab line', () => document.getElementById('notice') && !document.getElementById('notice').hidden);
            expect('second tab', await second.$eval('#notice', (n) => n.firstChild.textContent), kOtherTab);
            await sleep(500);
            expect('the second tab starts nothing', await second.$eval('#screen', (c) => c.dataset.state ?? null), null);

            await second.click('#notice button');
            await waitForState(second, 0, ' in the second tab');
            await waitInPage(first, 'the first tab to give way', () => document.getElementById('notice') && !document.getElementById('notice').hidden);
            expect('first tab', await first.$eval('#notice', (n) => n.firstChild.textContent), kOtherTab);
            const passes = await first.$eval('#screen', (c) => c.dataset.passes);
            await sleep(400);
            expect('the first tab\'s game has stopped', await first.$eval('#screen', (c) => c.dataset.passes), passes);
            await second.bringToFront();
            await openOptionsByKeys(second);
            expect('count in the second tab', await second.$eval('#options-count', (f) => f.value), '4');
            await press(second, 'Escape');

            // And back: the first tab takes the game again.
            await first.bringToFront();
            await first.click('#notice button');
            await waitForState(first, 0, ' in the first tab, taken back');
            await waitInPage(second, 'the second tab to give way', () => document.getElementById('notice') && !document.getElementById('notice').hidden);
            for (const page of [first, second])
                expectNoErrors(page.errors);
            await context.close();
        },
    },
    {
        name: 'phone: folded menu and options by touch',
        async run(browser, address) {
            const { context, page } = await openPage(browser, address,
                { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
            await waitForState(page, 0);
            const shown = (selector) => page.$eval(selector, (e) => e.getBoundingClientRect().width > 0);
            expect('menu folded', [await shown('.menu-fold'), await shown('#menubar')], [true, false]);
            const tap = async (selector) => {
                await (await page.$(selector)).tap();
                await sleep(250);
            };
            await tap('.menu-fold');
            expect('menu unfolded', await shown('#menubar'), true);
            // A tap elsewhere folds it again, as it closes a menu.
            await page.touchscreen.tap(200, 820);
            await sleep(250);
            expect('menu folded by a tap elsewhere', await shown('#menubar'), false);
            await tap('.menu-fold');
            await tap('.menu[data-menu="edit"] .menu-title');
            await tap('[data-command="editOptions"]');
            await waitInPage(page, 'the options dialog', () => document.getElementById('options').open);
            expect('menu folded again', await shown('#menubar'), false);
            await tap('#options .spin-up');
            await tap('#options .spin-up');
            expect('count after two taps up', await page.$eval('#options-count', (f) => f.value), '12');
            await tap('#options .spin-down');
            await tap('#options .ok');
            await waitInPage(page, 'the option file to be stored', () => document.getElementById('options').dataset.saved === '1');
            const file = await optionFileText(page);
            if (!file || !file.startsWith('11\r\n1\r\n0\r\n0\r\n'))
                fail(`option file after the taps: ${JSON.stringify(file)}`);
            expectNoErrors(page.errors);
            await context.close();
        },
    },
];
