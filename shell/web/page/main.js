// Starts the game: loads the module with the page's line breaker, then hands it the canvas and the menu.
import createZelvik from './zelvik.js';
import { LineBreaker } from './lib/linebreak/src/linebreaker.js';
import { Dialogs } from './dialogs.js';
import { Menu } from './menu.js';
import { View } from './view.js';
import { fetchFiles, installFiles } from './files.js';
import { registerOffline } from './offline.js';
import { Access } from './access.js';

const files = fetchFiles();
const dialogs = new Dialogs(document.getElementById('message'));
const module = await createZelvik({
    LineBreaker,
    zelvikShowMessage: (text, icon) => dialogs.message(text, icon),
});
await installFiles(module, files);
const game = new module.Game();
const view = new View(document.getElementById('screen'), game, module, dialogs);
const access = new Access(document.getElementById('reader'), view, module);
view.onPass = () => access.update();
new Menu(document.getElementById('menubar'), game, view);
document.getElementById('loading').hidden = true;
view.start();
// The offline copy fetches the whole site once more: only after the game is on screen.
requestAnimationFrame(() => setTimeout(registerOffline, 0));
