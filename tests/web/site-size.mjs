// The site as a server sends it, each file compressed with gzip at its usual level: at most 3 MB in
// all, so a phone on a slow line starts the game soon. Prints the figure and the heaviest files.
// Usage: node site-size.mjs <site folder>
import { readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

const kLimit = 3_000_000;
const site = path.resolve(process.argv[2]);

function files(folder) {
    return readdirSync(folder).flatMap((name) => {
        const file = path.join(folder, name);
        return statSync(file).isDirectory() ? files(file) : [file];
    });
}

const sizes = files(site).map((file) => ({ file: path.relative(site, file), bytes: gzipSync(readFileSync(file), { level: 6 }).length }));
const total = sizes.reduce((sum, s) => sum + s.bytes, 0);
sizes.sort((a, b) => b.bytes - a.bytes);
for (const { file, bytes } of sizes.slice(0, 5))
    console.log(`site size: ${file}: ${bytes} bytes gzipped`);
console.log(`site size: ${sizes.length} files, ${total} bytes gzipped in all (limit ${kLimit})`);
if (sizes.length === 0 || total > kLimit) {
    console.log('site size: FAIL');
    process.exit(1);
}
