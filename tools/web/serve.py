#!/usr/bin/env python3
"""Serves the browser build as a web host would: every file compressed, brotli when the browser
asks for it (Accept-Encoding: br) and a .br copy exists, else gzip; every file revalidated on
every load (its ETag answers with 304 when unchanged: the files' names carry no version).

    tools/web/serve.py DIR [--host HOST] [--port PORT]

Port 0 picks a free port. Prints "Serving DIR on http://HOST:PORT/" once it listens.
"""
import argparse
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".svg": "image/svg+xml",
}


class Files:
    """The served files' bytes and their gzip copies, made once and kept while unchanged."""

    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.lock = threading.Lock()
        self.cache = {}

    def resolve(self, url_path):
        name = url_path.split("?", 1)[0].split("#", 1)[0]
        if name.endswith("/"):
            name += "index.html"
        full = os.path.realpath(os.path.join(self.root, name.lstrip("/")))
        if not full.startswith(self.root + os.sep) or not os.path.isfile(full):
            return None
        return full

    def get(self, full):
        stamp = os.stat(full).st_mtime_ns
        with self.lock:
            kept = self.cache.get(full)
            if kept and kept[0] == stamp:
                return kept[1], kept[2]
        with open(full, "rb") as f:
            raw = f.read()
        packed = gzip.compress(raw, 9, mtime=0)
        with self.lock:
            self.cache[full] = (stamp, raw, packed)
        return raw, packed


def handler_for(files):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_HEAD(self):
            self.respond(head=True)

        def do_GET(self):
            self.respond(head=False)

        def respond(self, head):
            full = files.resolve(self.path)
            if full is None:
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            raw, gz = files.get(full)
            tag = '"%x-%x"' % (os.stat(full).st_mtime_ns, len(raw))
            if self.headers.get("If-None-Match") == tag:
                self.send_response(304)
                self.send_header("ETag", tag)
                self.end_headers()
                return
            accepted = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
            body, encoding = raw, None
            if "br" in accepted and os.path.isfile(full + ".br"):
                with open(full + ".br", "rb") as f:
                    body, encoding = f.read(), "br"
            elif "gzip" in accepted and len(gz) < len(raw):
                body, encoding = gz, "gzip"
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(full)[1], "application/octet-stream"))
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.end_headers()
            if not head:
                self.wfile.write(body)

        def log_message(self, fmt, *args):
            if os.environ.get("POCKET_SERVE_QUIET") != "1":
                sys.stderr.write("%s %s\n" % (self.address_string(), fmt % args))

    return Handler


def main():
    parser = argparse.ArgumentParser(description="Serve the browser build compressed.")
    parser.add_argument("dir")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8000)
    args = parser.parse_args()
    if not os.path.isdir(args.dir):
        parser.error("no such folder: " + args.dir)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler_for(Files(args.dir)))
    server.daemon_threads = True
    print("Serving %s on http://%s:%d/" % (args.dir, args.host, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
