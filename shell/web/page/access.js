// The canvas for screen readers: a copy of the shared accessible model in the DOM, laid over the
// canvas where each item is drawn. What the model's announcer decides is said once, politely.
const kClientWidth = 630;
const kClientHeight = 460;
const kSlotGameName = 0;
const kSlotStartButton = 1;
const kSlotProgress = 2;
const kSlotHeading = 3;
const kSlotQuestionText = 4;
const kSlotFirstChoice = 5;
const kSlotQuestionButton = kSlotFirstChoice + 7;

export class Access {
    constructor(root, view, module) {
        this.root = root;
        this.view = view;
        this.model = new module.Accessibility(view.game);
        this.elements = [];
        this.build();
        this.show(this.model.screen());
    }

    // One element per slot for the life of the page, so a reader keeps "the second choice" from
    // question to question.
    build() {
        const make = (tag, slot, attributes = {}) => {
            const element = document.createElement(tag);
            element.id = `reader-${slot}`;
            element.hidden = true;
            for (const [name, value] of Object.entries(attributes))
                element.setAttribute(name, value);
            this.elements[slot] = element;
            return element;
        };
        this.root.setAttribute('role', 'group');
        this.root.append(make('p', kSlotGameName), make('button', kSlotStartButton, { type: 'button' }),
            make('p', kSlotProgress), make('h2', kSlotHeading), make('p', kSlotQuestionText));
        this.group = document.createElement('div');
        this.group.setAttribute('role', 'radiogroup');
        this.group.setAttribute('aria-labelledby', `reader-${kSlotQuestionText}`);
        for (let slot = kSlotFirstChoice; slot < kSlotQuestionButton; ++slot)
            this.group.append(make('div', slot, { role: 'radio' }));
        this.root.append(this.group, make('button', kSlotQuestionButton, { type: 'button' }));
        this.live = document.createElement('div');
        this.live.className = 'live';
        this.live.setAttribute('aria-live', 'polite');
        this.root.append(this.live);
        for (const [slot, element] of this.elements.entries()) {
            if (!element)
                continue;
            element.addEventListener('click', (event) => {
                event.preventDefault();
                this.press(slot);
            });
            element.addEventListener('keydown', (event) => this.key(slot, event));
        }
    }

    // The keyboard focus is the game's: on the canvas or on its copy.
    hasFocus() {
        const active = document.activeElement;
        return active === this.view.canvas || this.root.contains(active);
    }

    // The game is ending: the copy is emptied and lets go of the model, which reads the game.
    dispose() {
        this.root.hidden = true;
        this.root.replaceChildren();
        this.model.delete();
        this.model = null;
    }

    update() {
        const result = this.model.update(this.hasFocus());
        if (!result)
            return;
        this.show(result.screen);
        const said = [];
        for (const event of result.events) {
            if (event.type === 'focus')
                this.moveFocus(event.slot);
            else if (event.type === 'announce')
                said.push(event.text);
            else if (event.type === 'viewDescription' && result.screen.screen === 'question')
                said.unshift(result.screen.description);
        }
        if (said.length)
            this.say(said.join(''));
    }

    show(screen) {
        this.root.setAttribute('aria-label', screen.name || 'カナリエ');
        this.screen = screen;
        const bySlot = new Map(screen.items.map((item) => [item.slot, item]));
        const checked = screen.items.find((item) => item.checked);
        const focused = screen.items.find((item) => item.focused);
        this.group.hidden = !screen.items.some((item) => item.slot >= kSlotFirstChoice && item.slot < kSlotQuestionButton);
        for (const [slot, element] of this.elements.entries()) {
            if (!element)
                continue;
            const item = bySlot.get(slot);
            const hide = !item || !item.shown;
            // The keyboard stays the game's when the item it was on leaves the screen.
            if (hide && element === document.activeElement)
                this.view.canvas.focus({ preventScroll: true });
            element.hidden = hide;
            if (!item)
                continue;
            element.textContent = item.name;
            if (item.description)
                element.setAttribute('aria-description', item.description);
            else
                element.removeAttribute('aria-description');
            if (element.getAttribute('role') === 'radio')
                element.setAttribute('aria-checked', String(item.checked));
            if (item.pressable)
                element.setAttribute('aria-disabled', String(!item.enabled));
            // One stop for the keyboard's Tab in the group of choices: the highlighted one, or else the
            // checked one, or else the first.
            const choice = slot >= kSlotFirstChoice && slot < kSlotQuestionButton;
            const stop = choice ? slot === (focused?.slot ?? checked?.slot ?? kSlotFirstChoice) : item.pressable;
            element.tabIndex = stop ? 0 : -1;
            this.place(element, item.rect);
        }
    }

    place(element, rect) {
        if (rect.right <= rect.left || rect.bottom <= rect.top)
            return;
        element.style.left = `${(rect.left * 100) / kClientWidth}%`;
        element.style.top = `${(rect.top * 100) / kClientHeight}%`;
        element.style.width = `${((rect.right - rect.left) * 100) / kClientWidth}%`;
        element.style.height = `${((rect.bottom - rect.top) * 100) / kClientHeight}%`;
    }

    // Only while the keyboard is the game's: the highlight follows the pointer too, and must not
    // pull the focus away from a menu or a dialog.
    moveFocus(slot) {
        if (!this.hasFocus())
            return;
        const element = slot >= 0 ? this.elements[slot] : this.view.canvas;
        if (element && !element.hidden && document.activeElement !== element)
            element.focus({ preventScroll: true });
    }

    // A node of its own for each sentence: a reader says a sentence again when it is said again.
    say(text) {
        const sentence = document.createElement('p');
        sentence.textContent = text;
        this.live.replaceChildren(sentence);
    }

    // The reader's action on an item, or Enter and Space on an item the game's highlight is not on.
    press(slot) {
        // No press reaches the game under the options, the About box or a message box.
        if (this.view.dialogs.inputBlocked)
            return;
        this.model.press(slot);
        this.update();
    }

    // Keys on the highlighted item go to the game as they would on the canvas.
    key(slot, event) {
        const item = this.screen.items.find((i) => i.slot === slot);
        if ((event.key === 'Enter' || event.key === ' ') && item && !item.focused) {
            event.preventDefault();
            this.press(slot);
            return;
        }
        this.view.key(event);
    }
}
