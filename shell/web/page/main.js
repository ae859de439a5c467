// Starts the game: loads the module with the page's line breaker, waits until no other tab plays,
// then hands it the canvas, the menu and the dialogs.
import createZelvik from './zelvik.js';
import { LineBreaker } from './lib/linebreak/src/linebreaker.js';
import { AboutBox } from './about.js';
import { Dialogs } from './dialogs.js';
import { Instance, showNotice } from './instance.js';
import { Menu } from './menu.js';
import { OptionsDialog } from './options.js';
import { Printer } from './print.js';
import { Reports } from './reports.js';
import { View } from './view.js';
import { fetchFiles, installFiles } from './files.js';
import { registerOffline } from './offline.js';
import { Access } from './access.js';

const files = fetchFiles();
const dialogs = new Dialogs(document.getElementById('message'));
// Whether another tab plays is asked while the module loads.
const instance = new Instance();
const claimed = instance.claim();
const printer = new Printer();
let reports = null;
const module = await createZelvik({
    LineBreaker,
    zelvikShowMessage: (text, icon) => dialogs.message(text, icon),
    zelvikOpen: (target, failure) => reports.open(target, failure),
    zelvikPrintBegin: () => printer.begin(),
    zelvikPrintPage: (grey, width, height) => printer.page(grey, width, height),
    zelvikPrintEnd: (layout) => printer.end(layout),
});
reports = new Reports(module, dialogs);

let game = null;
let view = null;
let access = null;
const focusGame = () => view && view.focus();
const options = new OptionsDialog(module, dialogs, () => game, focusGame);
const about = new AboutBox(module, focusGame);

// Ends the game as the desktop's exit does, as far as a page can: the game's clean-up runs (the
// reports it wrote go) and the player's folder is stored; the tab cannot close itself.
async function endGame() {
    if (!game)
        return;
    dialogs.halt();
    for (const dialog of document.querySelectorAll('dialog[open]'))
        dialog.close();
    // The reader's copy goes before the game it reads.
    access.dispose();
    game.delete();
    game = null;
    await module.zelvikSaveFiles();
}

const menu = new Menu(document.getElementById('menu-area'), {
    game: () => game,
    editOptions: () => options.open(),
    about: () => about.open(),
    exit: async () => {
        await endGame();
        instance.release();
        showNotice('カナリエを終了しました', 'もう一度始める', () => location.reload());
    },
    focusGame,
});
instance.onTakenOver = endGame;

await installFiles(module, files);
document.getElementById('loading').hidden = true;
await claimed;
// Another tab may have written the player's folder since the module read it.
await module.zelvikLoadFiles();
// Taken over while loading, the other tab plays and this one starts nothing.
if (instance.playing) {
    game = new module.Game();
    view = new View(document.getElementById('screen'), game, module, dialogs);
    access = new Access(document.getElementById('reader'), view, module);
    view.onPass = () => access.update();
    menu.updateCommands();
    view.start();
}
// The offline copy fetches the whole site once more: only after the game is on screen.
requestAnimationFrame(() => setTimeout(registerOffline, 0));
