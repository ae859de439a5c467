// Shows the game's message boxes as modal <dialog>s; while one is open the game waits.
export class Dialogs {
    constructor(messageDialog) {
        this.messageDialog = messageDialog;
        this.queue = [];
        messageDialog.addEventListener('close', () => this.showNext());
    }

    get open() {
        return this.messageDialog.open;
    }

    // Boxes a pass asks for show one after another, as the desktop's would.
    message(text, icon) {
        this.queue.push({ text, icon });
        if (!this.open)
            this.showNext();
    }

    showNext() {
        const next = this.queue.shift();
        if (!next)
            return;
        this.messageDialog.querySelector('.message-text').textContent = next.text;
        this.messageDialog.dataset.icon = next.icon;
        this.messageDialog.showModal();
    }
}
