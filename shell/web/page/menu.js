// The menu bar: opens its menus, enables their commands as the desktop does, and runs them.
export class Menu {
    constructor(bar, game, view) {
        this.bar = bar;
        this.game = game;
        this.view = view;
        for (const menu of bar.querySelectorAll('.menu')) {
            const title = menu.querySelector('.menu-title');
            title.addEventListener('click', () => this.toggle(menu));
        }
        for (const item of bar.querySelectorAll('[data-command]'))
            item.addEventListener('click', () => this.run(item.dataset.command));
        document.addEventListener('pointerdown', (event) => {
            if (!bar.contains(event.target))
                this.closeAll();
        });
    }

    toggle(menu) {
        const items = menu.querySelector('.menu-items');
        const opening = items.hidden;
        this.closeAll();
        if (!opening)
            return;
        this.updateCommands();
        items.hidden = false;
        menu.querySelector('.menu-title').setAttribute('aria-expanded', 'true');
    }

    closeAll() {
        for (const menu of this.bar.querySelectorAll('.menu')) {
            menu.querySelector('.menu-items').hidden = true;
            menu.querySelector('.menu-title').setAttribute('aria-expanded', 'false');
        }
    }

    // The same rules as the desktop's: the commands about a test only during one.
    updateCommands() {
        for (const item of this.bar.querySelectorAll('[data-command]'))
            item.disabled = !this.game.isEnabled(item.dataset.command);
    }

    run(command) {
        this.closeAll();
        this.game.run(command);
        this.view.focus();
    }
}
