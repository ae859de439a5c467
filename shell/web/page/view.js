// Shows the game's frames on the canvas at the screen's density and hands it the pointer, touch and keys.
const kClientWidth = 630;
const kClientHeight = 460;
const kTimerPeriodMs = 100;
const kStateFinished = 2;

// The keys the game plays with, as the desktop's virtual-key codes.
const kVirtualKeys = { Enter: 0x0d, ' ': 0x20, ArrowUp: 0x26, ArrowDown: 0x28 };

export class View {
    constructor(canvas, game, module, dialogs) {
        this.canvas = canvas;
        this.context = canvas.getContext('2d', { alpha: false });
        this.game = game;
        this.module = module;
        this.dialogs = dialogs;
        this.passes = 0;
        this.saving = false;
        this.unsaved = false;
        this.saves = 0;
        this.lastState = game.state();
        this.timer = null;
        // Called after every pass (the screen reader's copy follows the canvas).
        this.onPass = null;
    }

    start() {
        const canvas = this.canvas;
        canvas.addEventListener('pointermove', (e) => this.pointer(e, 'move'));
        canvas.addEventListener('pointerdown', (e) => this.pointer(e, 'down'));
        canvas.addEventListener('pointerup', (e) => this.pointer(e, 'up'));
        canvas.addEventListener('keydown', (e) => this.key(e));
        canvas.addEventListener('contextmenu', (e) => e.preventDefault());
        window.addEventListener('pagehide', () => this.module.zelvikSaveFiles());
        // A hidden page draws nothing: the passes stop, and the next one on return goes on from the
        // same state (the game's animations count passes, not time).
        document.addEventListener('visibilitychange', () => (document.hidden ? this.pause() : this.resume()));
        if (document.hidden)
            this.pass();
        else
            this.resume();
        this.focus();
    }

    pause() {
        clearInterval(this.timer);
        this.timer = null;
        this.canvas.dataset.paused = 'true';
    }

    resume() {
        if (this.timer !== null)
            return;
        delete this.canvas.dataset.paused;
        this.pass();
        this.timer = setInterval(() => this.pass(), kTimerPeriodMs);
    }

    focus() {
        this.canvas.focus({ preventScroll: true });
    }

    // Device pixels per logical pixel: the canvas's CSS size times the screen's density.
    ratio() {
        const cssWidth = this.canvas.getBoundingClientRect().width || kClientWidth;
        // The game draws at one to three device pixels per logical pixel.
        return Math.min(3, Math.max(1, (cssWidth / kClientWidth) * (window.devicePixelRatio || 1)));
    }

    // One redraw pass and one copy of its frame; none while a message box is open.
    pass() {
        if (this.dialogs.open)
            return;
        const ratio = this.ratio();
        this.game.redrawPass(ratio);
        ++this.passes;
        const width = this.game.frameWidth();
        const height = this.game.frameHeight();
        if (this.canvas.width !== width || this.canvas.height !== height) {
            this.canvas.width = width;
            this.canvas.height = height;
        }
        // The view of the module's memory is taken after the pass, which may have grown it.
        const pixels = new Uint8ClampedArray(this.game.frame());
        this.context.putImageData(new ImageData(pixels, width, height), 0, 0);
        if (this.passes === 1)
            requestAnimationFrame(() => performance.mark('zelvik-first-frame'));
        this.canvas.dataset.state = String(this.game.state());
        this.canvas.dataset.passes = String(this.passes);
        this.canvas.dataset.ratio = String(ratio);
        this.saveAfterReports();
        if (this.onPass)
            this.onPass();
    }

    // The report step and the options write to the player's folder; it is written back to the
    // browser's storage whenever the game has changed screens, once the last write-back is done.
    saveAfterReports() {
        const state = this.game.state();
        if (state !== this.lastState)
            this.unsaved = true;
        this.lastState = state;
        if (!this.unsaved || this.saving)
            return;
        this.unsaved = false;
        this.saving = true;
        this.module.zelvikSaveFiles().then(() => {
            this.saving = false;
            this.canvas.dataset.saved = String(++this.saves);
        });
    }

    // The position in the game's logical pixels (the canvas may be shown smaller than 630 x 460).
    point(event) {
        const box = this.canvas.getBoundingClientRect();
        return [
            ((event.clientX - box.left) * kClientWidth) / box.width,
            ((event.clientY - box.top) * kClientHeight) / box.height,
        ];
    }

    // A touch is a press and a release at its point; the mouse moves, presses and releases.
    pointer(event, what) {
        if (this.dialogs.inputBlocked)
            return;
        if (event.pointerType === 'mouse' && event.button !== 0 && what !== 'move')
            return;
        const [x, y] = this.point(event);
        if (what === 'down') {
            this.focus();
            event.preventDefault();
            if (event.pointerType !== 'mouse')
                this.game.mouseMove(x, y);
            this.game.lButtonDown(x, y);
        } else if (what === 'up') {
            this.game.lButtonUp(x, y);
            this.reportWithinGesture();
        } else if (event.pointerType === 'mouse') {
            this.game.mouseMove(x, y);
        }
    }

    key(event) {
        if (this.dialogs.inputBlocked || event.altKey || event.ctrlKey || event.metaKey)
            return;
        const vk = kVirtualKeys[event.key];
        if (vk === undefined)
            return;
        event.preventDefault();
        this.game.keyDown(vk);
        this.reportWithinGesture();
    }

    // The click or key that finished the test runs the report step at once: a browser opens the
    // reports' tabs only within the player's gesture.
    reportWithinGesture() {
        if (this.game.state() === kStateFinished)
            this.pass();
    }
}
