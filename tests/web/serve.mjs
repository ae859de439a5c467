// Serves a folder with the project's own static server on a free port of 127.0.0.1, as a player's
// browser would reach the site.
import { spawn } from 'node:child_process';
import path from 'node:path';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');

export async function serve(folder) {
    const server = spawn(path.join(root, 'scripts/serve-web.sh'), ['0'], {
        env: { ...process.env, WEB_SITE_DIR: folder },
        stdio: ['ignore', 'pipe', 'inherit'],
    });
    const address = await new Promise((resolve, reject) => {
        let out = '';
        server.stdout.on('data', (chunk) => {
            out += chunk;
            const match = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
            if (match)
                resolve(match[0]);
        });
        server.on('exit', () => reject(new Error('the server stopped')));
    });
    return { server, address };
}
