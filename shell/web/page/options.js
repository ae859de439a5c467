// The options dialog, "カナリエの設定": the count with its spin arrows and the three ways the result
// is shown, in the desktop dialog's order. The game reads and checks what OK confirms by the shared
// rules and writes the option file; the page then writes the player's folder back to storage.
const kTemplate = `
<form method="dialog">
  <div class="caption-bar"><span id="options-caption">カナリエの設定</span>
    <button type="button" class="close-box" value="cancel" aria-label="閉じる">×</button></div>
  <div class="options-count">
    <label for="options-count">出題する問題数 ( 1 - 25 )</label>
    <span class="spin-field">
      <input id="options-count" name="count" type="text" inputmode="numeric" autocomplete="off">
      <span class="spin">
        <button type="button" class="spin-up" tabindex="-1" aria-label="増やす">▲</button>
        <button type="button" class="spin-down" tabindex="-1" aria-label="減らす">▼</button>
      </span>
    </span>
    <span>問</span>
  </div>
  <fieldset>
    <legend>心理テストの結果の表示方法</legend>
    <label><input type="checkbox" name="notepad"> メモ帳に表示 ( テキスト形式 )</label>
    <label><input type="checkbox" name="browser"> ブラウザに表示 ( HTML形式 )</label>
    <label><input type="checkbox" name="printer"> 印刷 ( B5用紙 )</label>
  </fieldset>
  <div class="dialog-buttons">
    <button type="submit" class="ok" value="ok">OK</button>
    <button type="button" class="cancel" value="cancel">ｷｬﾝｾﾙ</button>
  </div>
</form>`;

export class OptionsDialog {
    // `game()` is the game of this tab (or null); `saved` is told once the option file is stored.
    constructor(module, dialogs, game, focusGame) {
        this.module = module;
        this.dialogs = dialogs;
        this.game = game;
        this.focusGame = focusGame;
        const dialog = document.createElement('dialog');
        dialog.id = 'options';
        dialog.setAttribute('aria-labelledby', 'options-caption');
        dialog.innerHTML = kTemplate;
        document.body.append(dialog);
        this.dialog = dialog;
        const form = dialog.querySelector('form');
        this.count = form.elements.count;
        this.boxes = ['notepad', 'browser', 'printer'].map((name) => form.elements[name]);
        this.ok = dialog.querySelector('.ok');

        for (const box of this.boxes)
            box.addEventListener('click', () => this.updateOk());
        dialog.querySelector('.spin-up').addEventListener('click', () => this.spin(1));
        dialog.querySelector('.spin-down').addEventListener('click', () => this.spin(-1));
        for (const cancel of dialog.querySelectorAll('.cancel, .close-box'))
            cancel.addEventListener('click', () => dialog.close('cancel'));
        form.addEventListener('submit', (event) => {
            event.preventDefault();
            this.confirm();
        });
        dialog.addEventListener('close', () => this.focusGame());
    }

    open() {
        const game = this.game();
        if (!game || !game.isEnabled('editOptions') || this.dialog.open)
            return;
        const values = game.optionValues();
        this.count.value = String(values.count);
        [values.notepad, values.browser, values.printer].forEach((on, i) => (this.boxes[i].checked = on));
        // OK starts enabled whatever the boxes say; only a click on a box decides it.
        this.ok.disabled = false;
        this.dialog.returnValue = '';
        this.dialog.showModal();
        this.focusCount();
    }

    focusCount() {
        this.count.focus();
        this.count.select();
    }

    updateOk() {
        const [notepad, browser, printer] = this.boxes.map((box) => box.checked);
        this.ok.disabled = !this.module.canConfirmOptions(notepad, browser, printer);
    }

    spin(delta) {
        this.count.value = String(this.module.spinStep(this.count.value, delta));
        this.focusCount();
    }

    confirm() {
        const game = this.game();
        if (this.ok.disabled || !game)
            return;
        const [notepad, browser, printer] = this.boxes.map((box) => box.checked);
        if (!game.confirmOptions(this.count.value, notepad, browser, printer)) {
            // The game has told why in a message box; the field takes the focus again after it.
            if (this.dialogs.messageDialog.open)
                this.dialogs.messageDialog.addEventListener('close', () => this.focusCount(), { once: true });
            else
                this.focusCount();
            return;
        }
        this.dialog.close('ok');
        this.module.zelvikSaveFiles().then(() => {
            this.dialog.dataset.saved = String(Number(this.dialog.dataset.saved || 0) + 1);
        });
    }
}
