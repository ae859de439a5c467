// The About box: the icon, the name, the version, the maker's notice and the support-site button,
// which opens the address in a new tab (the game checks that it is a web address first). It has no
// caption bar; OK and Escape close it, and Enter at once opens the support site.
const kTemplate = `
<form method="dialog">
  <div class="about-grid">
    <img class="about-icon" alt="カナリエのアイコン" width="32" height="32">
    <div>
      <p class="about-name"><span>カナリエ</span> <span class="about-version">Version 1.50</span></p>
      <p class="about-notice">Copyright (C) ぽるみね</p>
      <p class="about-site-label">サポートサイト</p>
    </div>
  </div>
  <div class="dialog-buttons">
    <button type="button" class="support-site"></button>
    <button type="submit" class="ok" value="ok">OK</button>
  </div>
</form>`;

export class AboutBox {
    constructor(module, focusGame) {
        const dialog = document.createElement('dialog');
        dialog.id = 'about';
        dialog.setAttribute('aria-label', 'カナリエのバージョン情報');
        dialog.innerHTML = kTemplate;
        document.body.append(dialog);
        this.dialog = dialog;
        this.site = dialog.querySelector('.support-site');
        this.site.textContent = module.supportSite();
        this.site.addEventListener('click', () => module.openSupportSite());
        const icon = new Blob([module.appIcon().slice()], { type: 'image/bmp' });
        dialog.querySelector('.about-icon').src = URL.createObjectURL(icon);
        dialog.addEventListener('close', () => focusGame());
    }

    open() {
        if (this.dialog.open)
            return;
        this.dialog.showModal();
        this.site.focus();
    }
}
