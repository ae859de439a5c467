// Opens what the game asks the desktop to open: a report from the player's folder, or the support
// site. A report opens as the file it is: the text as UTF-8 text, the HTML page with its own
// Shift_JIS charset. A browser lets a page open one tab per gesture of the player; a tab it refuses
// gives the game's launch-failure message, with a link that opens the report on the player's next
// click.
const kTypes = { '.txt': 'text/plain;charset=utf-8', '.html': 'text/html;charset=Shift_JIS' };

export class Reports {
    constructor(module, dialogs) {
        this.module = module;
        this.dialogs = dialogs;
        // The latest address of each report, kept for its tab and its link until it is replaced.
        this.urls = new Map();
    }

    open(target, failure) {
        const opened = target.startsWith('/') ? this.openFile(target) : this.openAddress(target);
        if (!opened.url) {
            this.dialogs.message(failure, 'exclamation');
            return;
        }
        const tab = window.open(opened.url, '_blank');
        if (!tab) {
            this.dialogs.message(failure, 'exclamation', { href: opened.url, text: opened.name });
            return;
        }
        // The tab has no business with the game's page.
        try {
            tab.opener = null;
        } catch {
            // Already elsewhere: it cannot reach the page either.
        }
    }

    openFile(path) {
        const bytes = this.module.zelvikReadFile(path);
        const name = path.slice(path.lastIndexOf('/') + 1);
        const type = kTypes[name.slice(name.lastIndexOf('.'))];
        if (!bytes || !type)
            return {};
        const old = this.urls.get(path);
        if (old)
            URL.revokeObjectURL(old);
        const url = URL.createObjectURL(new Blob([bytes], { type }));
        this.urls.set(path, url);
        return { url, name: `${name} を開く` };
    }

    // Only web addresses leave the page.
    openAddress(address) {
        let url;
        try {
            url = new URL(address);
        } catch {
            return {};
        }
        if (url.protocol !== 'http:' && url.protocol !== 'https:')
            return {};
        return { url: url.href, name: url.href };
    }
}
