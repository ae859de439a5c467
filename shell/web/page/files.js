// Puts the site's pictures and font into the module's file system before the game starts. The
// pictures travel as lossless WebP and become again the 24-bit BMP files the game reads.

async function bytesOf(url) {
    const response = await fetch(url);
    if (!response.ok)
        throw new Error(`${url}: ${response.status}`);
    return new Uint8Array(await response.arrayBuffer());
}

// A bottom-up 24-bit BMP with the header our art generator writes.
function encodeBmp({ width, height, data }) {
    const stride = (width * 3 + 3) & ~3;
    const bytes = new Uint8Array(54 + stride * height);
    const view = new DataView(bytes.buffer);
    bytes[0] = 0x42;
    bytes[1] = 0x4d;
    view.setUint32(2, bytes.length, true);
    view.setUint32(10, 54, true);
    view.setUint32(14, 40, true);
    view.setInt32(18, width, true);
    view.setInt32(22, height, true);
    view.setUint16(26, 1, true);
    view.setUint16(28, 24, true);
    view.setUint32(34, stride * height, true);
    view.setInt32(38, 2835, true);
    view.setInt32(42, 2835, true);
    for (let y = 0; y < height; ++y) {
        let out = 54 + (height - 1 - y) * stride;
        for (let x = 0, p = y * width * 4; x < width; ++x, p += 4) {
            bytes[out++] = data[p + 2];
            bytes[out++] = data[p + 1];
            bytes[out++] = data[p];
        }
    }
    return bytes;
}

// The browser decodes; no colour management touches the pixels.
export async function pictureAsBmp(url) {
    const blob = new Blob([await bytesOf(url)], { type: 'image/webp' });
    const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d', { colorSpace: 'srgb' });
    context.drawImage(bitmap, 0, 0);
    bitmap.close();
    return encodeBmp(context.getImageData(0, 0, canvas.width, canvas.height));
}

// Fetched while the module loads; written once it is there.
export function fetchFiles() {
    const font = bytesOf('font/zelvik-gothic.ttf');
    const pictures = fetch('picture/index.json')
        .then((response) => response.json())
        .then((names) => Promise.all(names.map(async (name) => [name, await pictureAsBmp(`picture/${name}.webp`)])));
    return Promise.all([font, pictures]);
}

export async function installFiles(module, fetched) {
    const [font, pictures] = await fetched;
    module.zelvikWriteFile('/zelvik/font/zelvik-gothic.ttf', font);
    for (const [name, bmp] of pictures)
        module.zelvikWriteFile(`/zelvik/Data/picture/${name}.bmp`, bmp);
}
