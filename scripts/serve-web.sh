#!/usr/bin/env bash
# Serves the web edition's site (dist/web/, left by scripts/build-web.sh) on 127.0.0.1 with Python's
# http.server and prints its address. An optional argument is the port (default 8630; 0 picks a free
# one).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
site="${WEB_SITE_DIR:-$root/dist/web}"
port="${1:-8630}"
[[ -f "$site/index.html" ]] || { echo "No site in $site: run scripts/build-web.sh first" >&2; exit 1; }
exec python3 -u - "$site" "$port" <<'PY'
import functools, http.server, sys

site, port = sys.argv[1], int(sys.argv[2])
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=site)
# The module and its data are fetched by type.
handler.func.extensions_map.update({".wasm": "application/wasm", ".js": "text/javascript", ".mjs": "text/javascript",
                                    ".webp": "image/webp", ".webmanifest": "application/manifest+json"})
http.server.SimpleHTTPRequestHandler.log_message = lambda *args: None
class Server(http.server.ThreadingHTTPServer):
    # A browser opens several connections at once, and the offline copy fetches the whole site.
    request_queue_size = 64
    # A browser that closes a connection early (a page left while loading) is no error of the site.
    def handle_error(self, request, client_address):
        pass

with Server(("127.0.0.1", port), handler) as server:
    print("カナリエ: http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    server.serve_forever()
PY
