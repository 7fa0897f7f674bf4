"""Serves a folder of static files on a loopback port, as the page needs them.

The page is ES modules (.js) and WebAssembly (.wasm): browsers run a module
only when it is served as JavaScript, and compile WebAssembly while it
arrives only when it is served as such. Python's table of types comes partly
from the system's, so this server names them itself.

    python3 tools/web/serve.py FOLDER [PORT]      (PORT 0 or none: a free one)

prints the address and serves until interrupted. The browser tests and the
benchmark start it in a thread of their own through `start`.
"""
import functools
import http.server
import sys
import threading

TYPES = {
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".svg": "image/svg+xml",
    ".css": "text/css",
    ".html": "text/html",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        # A rebuilt module must be the one the next load gets.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def make(folder, port=0):
    """A server of `folder` on 127.0.0.1:`port` (0: a free port), not started."""
    handler = functools.partial(Handler, directory=folder)
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


def start(folder):
    """Serves `folder` from a thread; returns (server, base address). Stop it
    with server.shutdown() and server.server_close()."""
    server = make(folder)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def main():
    if len(sys.argv) not in (2, 3):
        print("usage: serve.py FOLDER [PORT]", file=sys.stderr)
        return 2
    server = make(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 0)
    print(f"The page is at http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C ends)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
