// Shows the game's message boxes as modal <dialog>s; while one is open the game waits.
export class Dialogs {
    constructor(messageDialog) {
        this.messageDialog = messageDialog;
        this.queue = [];
        this.halted = false;
        messageDialog.addEventListener('close', () => this.showNext());
    }

    // A message box is open, or the game no longer runs in this tab: no redraw pass.
    get open() {
        return this.halted || this.messageDialog.open;
    }

    // Any of the page's modal dialogs is open (options, About, a message box), or the game no longer
    // runs: the game takes no input, as the desktop's window takes none under a modal box.
    get inputBlocked() {
        return this.halted || document.querySelector('dialog[open]') !== null;
    }

    // The game has ended in this tab (quit, or taken over by another tab).
    halt() {
        this.halted = true;
    }

    // Boxes a pass asks for show one after another, as the desktop's would. `link`, when given, is
    // { href, text }: what the box offers to open instead of what the browser refused.
    message(text, icon, link = null) {
        this.queue.push({ text, icon, link });
        if (!this.messageDialog.open)
            this.showNext();
    }

    showNext() {
        const next = this.queue.shift();
        if (!next)
            return;
        this.messageDialog.querySelector('.message-text').textContent = next.text;
        let link = this.messageDialog.querySelector('.message-link');
        if (!link) {
            link = document.createElement('p');
            link.className = 'message-link';
            link.append(document.createElement('a'));
            this.messageDialog.querySelector('.message-text').after(link);
        }
        link.hidden = !next.link;
        if (next.link) {
            const anchor = link.firstChild;
            anchor.href = next.link.href;
            anchor.target = '_blank';
            anchor.rel = 'noopener';
            anchor.textContent = next.link.text;
        }
        this.messageDialog.dataset.icon = next.icon;
        this.messageDialog.showModal();
    }
}
