"""A small HTTP server for Kestro's tests, bound to 127.0.0.1.

Serves the files of one folder. Query parameters shape the reply:
  throttle=N   send at most N bytes per second
  drop=N       close the connection after N bytes of the body
  hangup=1     close the connection without any reply
  silent=1     keep the connection open and never reply
  filler=N     reply 200 with N zero bytes and no Content-Length (for any path)
It prints its port on the first line of standard output and stops by itself
when the process that started it goes away.
"""

import http.server
import os
import re
import socketserver
import sys
import threading
import time
import urllib.parse

ROOT = os.path.abspath(sys.argv[1])
LOG = sys.argv[2] if len(sys.argv) > 2 else None
LOG_LOCK = threading.Lock()
PARENT = os.getppid()

TYPES = {
    ".mp4": "video/mp4",
    ".webm": "video/webm",
    ".m4a": "audio/mp4",
    ".m3u8": "application/vnd.apple.mpegurl",
    ".ts": "video/mp2t",
    ".html": "text/html; charset=utf-8",
    ".mpd": "application/dash+xml",
    ".bin": "application/octet-stream",
}


def log_transfer(*fields):
    if LOG is None:
        return
    with LOG_LOCK, open(LOG, "a", encoding="utf-8") as log:
        log.write("\t".join(str(field) for field in fields) + "\n")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        self.reply(head=True)

    def do_GET(self):
        self.reply(head=False)

    def reply(self, head):
        parsed = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(parsed.query)
        relative = urllib.parse.unquote(parsed.path).lstrip("/")
        path = os.path.realpath(os.path.join(ROOT, relative))
        if "while" in query and not os.path.exists(os.path.join(ROOT, query["while"][0])):
            query = {}
        if "hangup" in query:
            self.close_connection = True
            self.connection.shutdown(2)
            return
        if "silent" in query:
            # Until the client gives up and closes its end.
            self.connection.recv(1)
            self.close_connection = True
            return
        if "filler" in query:
            self.send_response(200)
            self.send_header("Content-Type", "image/png")
            self.send_header("Connection", "close")
            self.end_headers()
            self.close_connection = True
            left = int(query["filler"][0])
            block = bytes(1 << 16)
            try:
                while left > 0 and not head:
                    self.wfile.write(block[:min(left, len(block))])
                    left -= len(block)
            except (BrokenPipeError, ConnectionResetError):
                pass
            return
        if not path.startswith(ROOT + os.sep) or not os.path.isfile(path):
            body = b"not found"
            self.send_response(404)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if not head:
                self.wfile.write(body)
            return

        size = os.path.getsize(path)
        start, end = 0, size - 1
        status = 200
        match = re.match(r"bytes=(\d*)-(\d*)$", self.headers.get("Range", ""))
        if match and size > 0:
            if match.group(1):
                start = int(match.group(1))
                if match.group(2):
                    end = min(int(match.group(2)), size - 1)
            elif match.group(2):
                start = max(0, size - int(match.group(2)))
            if start > end:
                self.send_response(416)
                self.send_header("Content-Range", f"bytes */{size}")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            status = 206

        length = end - start + 1 if size > 0 else 0
        self.send_response(status)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(length))
        self.send_header("Accept-Ranges", "bytes")
        if status == 206:
            self.send_header("Content-Range", f"bytes {start}-{end}/{size}")
        self.end_headers()
        if head:
            return

        throttle = int(query.get("throttle", ["0"])[0])
        drop = int(query.get("drop", ["-1"])[0])
        chunk = max(1, throttle // 20) if throttle else 1 << 20
        sent = 0
        log_transfer("begin", relative)
        try:
            with open(path, "rb") as source:
                source.seek(start)
                while sent < length:
                    if 0 <= drop <= sent:
                        self.close_connection = True
                        self.connection.shutdown(2)
                        return
                    want = min(chunk, length - sent)
                    if drop >= 0:
                        want = min(want, drop - sent) or 1
                    data = source.read(want)
                    if not data:
                        break
                    try:
                        self.wfile.write(data)
                    except (BrokenPipeError, ConnectionResetError):
                        return
                    sent += len(data)
                    if throttle:
                        time.sleep(len(data) / throttle)
        finally:
            log_transfer("end", relative, sent, length)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def watch_parent(server):
    while os.getppid() == PARENT:
        time.sleep(0.5)
    server.shutdown()


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    threading.Thread(target=watch_parent, args=(server,), daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
