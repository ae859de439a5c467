// Starts the game: loads the module with the page's line breaker, then hands it the canvas and the menu.
import createZelvik from './zelvik.js';
import { LineBreaker } from './lib/linebreak/src/linebreaker.js';
import { Dialogs } from './dialogs.js';
import { Menu } from './menu.js';
import { View } from './view.js';

const dialogs = new Dialogs(document.getElementById('message'));
const module = await createZelvik({
    LineBreaker,
    zelvikShowMessage: (text, icon) => dialogs.message(text, icon),
});
const game = new module.Game();
const view = new View(document.getElementById('screen'), game, module, dialogs);
new Menu(document.getElementById('menubar'), game, view);
document.getElementById('loading').hidden = true;
view.start();
