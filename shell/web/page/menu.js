// The menu bar: opens its menus by pointer, touch and keys (Alt and a menu's letter, arrows,
// Escape), enables their commands by the game's rules, and runs them. On a phone held upright it
// folds into one menu button.
//
// `host` gives the game (null while this tab has none) and carries out what the page itself
// handles: { game(), editOptions(), about(), exit(), focusGame() }.
export class Menu {
    constructor(area, host) {
        this.area = area;
        this.bar = area.querySelector('[role="menubar"]');
        this.fold = area.querySelector('.menu-fold');
        this.host = host;
        this.menus = [...this.bar.querySelectorAll('.menu')];
        this.titles = this.menus.map((menu) => menu.querySelector('.menu-title'));
        // One title at a time takes Tab's focus; the arrows move it along the bar.
        this.titles.forEach((title, i) => (title.tabIndex = i === 0 ? 0 : -1));

        this.menus.forEach((menu, i) => {
            this.titles[i].addEventListener('click', () => this.toggle(i, false));
            this.titles[i].addEventListener('keydown', (event) => this.titleKey(event, i));
            menu.querySelector('.menu-items').addEventListener('keydown', (event) => this.itemsKey(event, i));
        });
        for (const item of this.bar.querySelectorAll('[data-command], [data-action]'))
            item.addEventListener('click', () => this.choose(item));
        this.fold.addEventListener('click', () => this.setUnfolded(!this.area.classList.contains('unfolded')));
        document.addEventListener('pointerdown', (event) => {
            if (!this.area.contains(event.target))
                this.setUnfolded(false);
        });
        // Alt and a menu's letter open that menu from anywhere in the page, as the desktop's bar.
        document.addEventListener('keydown', (event) => this.accessKey(event));
    }

    get openIndex() {
        return this.menus.findIndex((menu) => !menu.querySelector('.menu-items').hidden);
    }

    items(i) {
        return [...this.menus[i].querySelectorAll('[role="menuitem"]:not(.menu-title)')];
    }

    enabledItems(i) {
        return this.items(i).filter((item) => !item.disabled);
    }

    // The same rules as the desktop's: the commands about a test only during one, the options only
    // on the title; quitting and About whenever the game runs in this tab.
    updateCommands() {
        const game = this.host.game();
        for (const item of this.bar.querySelectorAll('[data-command]'))
            item.disabled = !game || !game.isEnabled(item.dataset.command);
        for (const item of this.bar.querySelectorAll('[data-action="exit"]'))
            item.disabled = !game;
        for (const item of this.bar.querySelectorAll('[data-command], [data-action]'))
            item.setAttribute('aria-disabled', String(item.disabled));
    }

    // Opens menu i (closing any other), focusing its first enabled item when asked.
    open(i, focusItem) {
        this.closeAll(false);
        if (this.isFolded())
            this.setUnfolded(true);
        this.updateCommands();
        this.menus[i].querySelector('.menu-items').hidden = false;
        this.titles[i].setAttribute('aria-expanded', 'true');
        this.setRoving(i);
        const first = this.enabledItems(i)[0];
        if (focusItem && first)
            first.focus();
        else
            this.titles[i].focus();
    }

    toggle(i, focusItem) {
        if (this.openIndex === i)
            this.closeAll(false);
        else
            this.open(i, focusItem);
    }

    closeAll(refocusGame) {
        for (const [i, menu] of this.menus.entries()) {
            menu.querySelector('.menu-items').hidden = true;
            this.titles[i].setAttribute('aria-expanded', 'false');
        }
        if (refocusGame) {
            this.setUnfolded(false);
            this.host.focusGame();
        }
    }

    isFolded() {
        return getComputedStyle(this.fold).display !== 'none';
    }

    setUnfolded(unfolded) {
        this.area.classList.toggle('unfolded', unfolded);
        this.fold.setAttribute('aria-expanded', String(unfolded));
        if (!unfolded)
            this.closeAll(false);
    }

    setRoving(i) {
        this.titles.forEach((title, j) => (title.tabIndex = j === i ? 0 : -1));
    }

    choose(item) {
        if (item.disabled)
            return;
        this.closeAll(true);
        const game = this.host.game();
        if (item.dataset.command === 'editOptions')
            this.host.editOptions();
        else if (item.dataset.command && game)
            game.run(item.dataset.command);
        else if (item.dataset.action === 'about')
            this.host.about();
        else if (item.dataset.action === 'exit')
            this.host.exit();
    }

    accessKey(event) {
        if (!event.altKey || event.ctrlKey || event.metaKey || document.querySelector('dialog[open]'))
            return;
        const letter = event.code.startsWith('Key') ? event.code.slice(3) : '';
        const i = this.titles.findIndex((title) => title.dataset.access === letter);
        if (i < 0)
            return;
        event.preventDefault();
        this.open(i, true);
    }

    titleKey(event, i) {
        const n = this.menus.length;
        switch (event.key) {
        case 'ArrowRight':
        case 'ArrowLeft': {
            const next = (i + (event.key === 'ArrowRight' ? 1 : n - 1)) % n;
            if (this.openIndex >= 0) {
                this.open(next, true);
            } else {
                this.setRoving(next);
                this.titles[next].focus();
            }
            break;
        }
        case 'ArrowDown':
        case 'Enter':
        case ' ':
            this.open(i, true);
            break;
        case 'ArrowUp': {
            this.open(i, false);
            const items = this.enabledItems(i);
            if (items.length)
                items[items.length - 1].focus();
            break;
        }
        case 'Escape':
            this.closeAll(true);
            break;
        default:
            return;
        }
        event.preventDefault();
        event.stopPropagation();
    }

    itemsKey(event, i) {
        const items = this.enabledItems(i);
        const at = items.indexOf(document.activeElement);
        const n = this.menus.length;
        switch (event.key) {
        case 'ArrowDown':
        case 'ArrowUp':
            if (items.length) {
                const step = event.key === 'ArrowDown' ? 1 : items.length - 1;
                items[at < 0 ? 0 : (at + step) % items.length].focus();
            }
            break;
        case 'Home':
            items[0]?.focus();
            break;
        case 'End':
            items[items.length - 1]?.focus();
            break;
        case 'ArrowRight':
        case 'ArrowLeft':
            this.open((i + (event.key === 'ArrowRight' ? 1 : n - 1)) % n, true);
            break;
        case 'Escape':
            // The first Escape closes the menu and leaves the bar's focus on its title.
            this.closeAll(false);
            this.titles[i].focus();
            break;
        case 'Tab':
            this.closeAll(false);
            return;
        default: {
            // An item's letter, with or without Alt, chooses it when it is on offer.
            const letter = event.code.startsWith('Key') ? event.code.slice(3) : '';
            const item = this.items(i).find((candidate) => candidate.dataset.access === letter);
            if (!letter || event.ctrlKey || event.metaKey)
                return;
            if (item && !item.disabled)
                this.choose(item);
            break;
        }
        }
        event.preventDefault();
        event.stopPropagation();
    }
}
