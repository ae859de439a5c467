// The printed report for the browser's print dialog: the game draws each page at the printer's
// resolution; the page keeps them as pictures in a view that only printing shows, each at the
// physical size of JIS B5, and opens the print dialog when the document is complete. "Save as PDF"
// there gives the player the diagnosis as a PDF.
export class Printer {
    constructor() {
        const view = document.createElement('div');
        view.id = 'print-view';
        document.body.append(view);
        this.view = view;
        this.pending = [];
        this.urls = [];
    }

    begin() {
        for (const url of this.urls)
            URL.revokeObjectURL(url);
        this.urls = [];
        this.pending = [];
        this.view.replaceChildren();
        delete this.view.dataset.pages;
    }

    // `grey` holds one byte per dot and is valid only during the call.
    page(grey, width, height) {
        const canvas = document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        const context = canvas.getContext('2d');
        const image = context.createImageData(width, height);
        const dots = new Uint32Array(image.data.buffer);
        const opaque = new Uint32Array(new Uint8Array([0, 0, 0, 255]).buffer)[0];
        const unit = new Uint32Array(new Uint8Array([1, 1, 1, 0]).buffer)[0];
        for (let i = 0; i < grey.length; ++i)
            dots[i] = opaque | (unit * grey[i]);
        context.putImageData(image, 0, 0);
        this.pending.push(new Promise((resolve) => canvas.toBlob(resolve, 'image/png')));
    }

    async end(layout) {
        const blobs = await Promise.all(this.pending);
        this.pending = [];
        const pictures = blobs.map((blob, i) => {
            const url = URL.createObjectURL(blob);
            this.urls.push(url);
            const picture = new Image();
            picture.src = url;
            picture.alt = `${i + 1} ページ`;
            return picture;
        });
        await Promise.all(pictures.map((picture) => picture.decode()));
        this.view.replaceChildren(...pictures);
        // Where each block of the report went, in the printer's dots.
        this.view.dataset.layout = layout;
        this.view.dataset.pages = String(pictures.length);
        window.print();
    }
}
