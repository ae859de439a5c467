// One game per browser: a tab that opens while another tab of the site is playing learns of it
// over a BroadcastChannel and starts nothing; it shows one line with a button that takes the game
// over, and the other tab then ends its game and shows the same line.
const kChannel = 'zelvik-game';
const kAnswerWaitMs = 300;
const kReleaseWaitMs = 3000;
const kTakeOverKey = 'zelvik-take-over';
export const kOtherTabText = 'カナリエは別のタブで開いています';

// A line of text with one button, shown in place of the game.
export function showNotice(text, buttonText, onClick) {
    let notice = document.getElementById('notice');
    if (!notice) {
        notice = document.createElement('p');
        notice.id = 'notice';
        notice.setAttribute('role', 'status');
        notice.append(document.createElement('span'), document.createElement('button'));
        notice.lastChild.type = 'button';
        document.querySelector('main').prepend(notice);
    }
    notice.firstChild.textContent = text;
    notice.lastChild.textContent = buttonText;
    notice.lastChild.onclick = onClick;
    notice.hidden = false;
    document.body.classList.add('no-game');
    return notice;
}

export class Instance {
    constructor() {
        this.channel = new BroadcastChannel(kChannel);
        this.playing = false;
        this.otherPlaying = false;
        this.takingOver = false;
        this.start = null;
        // Called when another tab takes the game over; resolves once this tab's game has ended.
        this.onTakenOver = async () => {};
        this.channel.onmessage = (event) => this.receive(event.data);
    }

    // Resolves when this tab may start its game: at once when no other tab answers, or after the
    // player has taken the game over.
    claim() {
        return new Promise((resolve) => {
            this.start = resolve;
            if (sessionStorage.getItem(kTakeOverKey)) {
                sessionStorage.removeItem(kTakeOverKey);
                this.takeOver();
                return;
            }
            this.channel.postMessage({ type: 'who' });
            setTimeout(() => {
                if (!this.otherPlaying && !this.takingOver)
                    this.begin();
            }, kAnswerWaitMs);
        });
    }

    begin() {
        if (!this.start)
            return;
        this.playing = true;
        this.takingOver = false;
        const notice = document.getElementById('notice');
        if (notice)
            notice.hidden = true;
        document.body.classList.remove('no-game');
        const start = this.start;
        this.start = null;
        start();
    }

    waitForOther() {
        this.otherPlaying = true;
        showNotice(kOtherTabText, 'このタブで遊ぶ', () => this.takeOver());
    }

    takeOver() {
        if (this.takingOver)
            return;
        this.takingOver = true;
        this.channel.postMessage({ type: 'take-over' });
        // A tab that was closed meanwhile answers nothing.
        setTimeout(() => {
            if (this.takingOver)
                this.begin();
        }, kReleaseWaitMs);
    }

    // This tab's game has ended (quit): a waiting tab may take it without asking.
    release() {
        this.playing = false;
        this.channel.postMessage({ type: 'released' });
    }

    async receive(message) {
        switch (message && message.type) {
        case 'who':
            if (this.playing)
                this.channel.postMessage({ type: 'playing' });
            break;
        case 'playing':
            if (!this.playing && this.start && !this.takingOver)
                this.waitForOther();
            break;
        case 'take-over':
            if (!this.playing)
                break;
            this.playing = false;
            await this.onTakenOver();
            this.channel.postMessage({ type: 'released' });
            // Taking it back needs a fresh game: the page starts again and takes over at once.
            showNotice(kOtherTabText, 'このタブで遊ぶ', () => {
                sessionStorage.setItem(kTakeOverKey, '1');
                location.reload();
            });
            break;
        case 'released':
            if (this.takingOver)
                this.begin();
            break;
        default:
            break;
        }
    }
}
