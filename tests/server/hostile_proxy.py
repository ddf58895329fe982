#!/usr/bin/env python3
"""hostile_proxy.py TARGET RULE...: stands between the game and its server on a port of its own, which it prints
first. Every request goes on to TARGET (such as http://127.0.0.1:8080), so the server does what it is asked; a rule
"METHOD PATH KIND COUNT" then spoils the replies of the first COUNT requests whose path begins with PATH. KIND is one
of:
  empty      a 200 with no body
  huge       a 200 whose JSON goes on for 200 MB
  garbage    a 200 whose body is not JSON
  misshapen  the server's reply with its "user" turned into a list
  hang       no reply at all: the connection is held for ten minutes, far past the game's time-out
Only the standard library is used, and only the loopback address is served."""

import http.client
import http.server
import json
import sys
import threading
import time
import urllib.parse

HUGE_BYTES = 200 * 1024 * 1024
HANG_SECONDS = 600


class Rule:
    def __init__(self, text):
        self.method, self.path, self.kind, count = text.split()
        self.left = int(count)


def main():
    target = urllib.parse.urlsplit(sys.argv[1])
    rules = [Rule(text) for text in sys.argv[2:]]
    lock = threading.Lock()

    def spoiler(method, path):
        with lock:
            for rule in rules:
                if rule.left > 0 and rule.method == method and path.startswith(rule.path):
                    rule.left -= 1
                    return rule.kind
        return None

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *arguments):
            pass

        def relay(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length else None
            headers = {name: value for name, value in self.headers.items() if name.lower() not in ("host", "connection")}
            upstream = http.client.HTTPConnection(target.hostname, target.port, timeout=30)
            upstream.request(self.command, self.path, body=body, headers=headers)
            reply = upstream.getresponse()
            content = reply.read()
            kind = spoiler(self.command, urllib.parse.urlsplit(self.path).path)
            if kind:
                print(f"spoiling {self.command} {self.path} with {kind}", file=sys.stderr, flush=True)
            if kind == "huge":
                self.send_huge()
                return
            if kind == "hang":
                time.sleep(HANG_SECONDS)
                self.close_connection = True
                return
            status, content_type = reply.status, reply.getheader("Content-Type", "application/json")
            if kind == "empty":
                status, content = 200, b""
            elif kind == "garbage":
                status, content, content_type = 200, b"<html><body>Sign in to the hotel's network</body></html>", "text/html"
            elif kind == "misshapen":
                spoilt = json.loads(content)
                spoilt["user"] = [spoilt.get("user")]
                content = json.dumps(spoilt).encode()
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(content)))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(content)
            self.close_connection = True

        def send_huge(self):
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(HUGE_BYTES))
            self.send_header("Connection", "close")
            self.end_headers()
            chunk = b"[" * (1 << 20)
            try:
                for _ in range(HUGE_BYTES // len(chunk)):
                    self.wfile.write(chunk)
            except (BrokenPipeError, ConnectionResetError):
                pass
            self.close_connection = True

        do_GET = do_POST = do_PATCH = do_PUT = do_DELETE = relay

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
