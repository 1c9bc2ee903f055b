#!/usr/bin/env python3
"""Serves the browser build's folder on 127.0.0.1 with the right types for .wasm and .data."""

import argparse
import functools
import http.server
import sys


class GameRequestHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        # A rebuilt game is picked up on reload. The isolation headers let the page use threads
        # should the build ever start them; the single-threaded build does not need them.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.quiet:
            return
        super().log_message(format, *args)


def make_server(folder, port, quiet=False):
    handler = functools.partial(GameRequestHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.quiet = quiet
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", help="the folder holding index.html, lugaw.js, lugaw.wasm and lugaw.data")
    parser.add_argument("--port", type=int, default=8080, help="0 picks a free port")
    args = parser.parse_args()
    try:
        server = make_server(args.folder, args.port)
    except OSError as e:
        sys.exit(f"web/serve.py: cannot listen on 127.0.0.1:{args.port}: {e.strerror}")
    print(f"Serving the games at http://127.0.0.1:{server.server_address[1]}/  (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
