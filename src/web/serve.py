#!/usr/bin/python3
"""Serves a folder on 127.0.0.1 only, on a free port (or the one given), with
the MIME types the page needs whatever the machine's mime.types says.

    serve.py FOLDER [PORT]

Prints the URL on its first line of output, then serves until stopped."""
import functools
import http.server
import os
import stat
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    # HTTP/1.1: browsers ignore an ETag in an HTTP/1.0 answer.
    protocol_version = "HTTP/1.1"
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".css": "text/css; charset=utf-8",
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
        ".png": "image/png",
    }

    # Each file's version goes out as its ETag: its time of change to the
    # nanosecond and its size. Last-Modified counts whole seconds, so a file
    # put right within the second of the copy a browser holds (an upload
    # finished just after a cut one) would be answered "not modified".
    etag = None

    def file_path(self):
        """The file a GET of this address sends: a folder's index.html."""
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            return os.path.join(path, "index.html")
        return path

    def served_file(self):
        """The status of the file this address sends, None where there is
        none to send: only a file whose real path, links followed, lies in
        the folder. Raises ValueError for an address no file can have (a
        NUL, a name the file system cannot hold)."""
        try:
            path = os.path.realpath(self.file_path())
            status = os.stat(path)
        except OSError:
            return None
        except UnicodeError as error:
            raise ValueError(error) from error
        folder = os.path.realpath(self.directory)
        if os.path.commonpath([folder, path]) != folder or not stat.S_ISREG(status.st_mode):
            return None
        return status

    def send_head(self):
        try:
            status = self.served_file()
        except ValueError:
            self.send_error(http.HTTPStatus.BAD_REQUEST)
            return None
        # A folder's address without its slash is sent on to it; anything
        # else without a file of the folder is not there.
        folder = os.path.isdir(self.translate_path(self.path)) and not self.path.split("?")[0].endswith("/")
        if not status and not folder:
            self.send_error(http.HTTPStatus.NOT_FOUND)
            return None
        if status:
            self.etag = f'"{status.st_mtime_ns:x}-{status.st_size:x}"'
            if self.etag in (tag.strip() for tag in self.headers.get("If-None-Match", "").split(",")):
                self.send_response(http.HTTPStatus.NOT_MODIFIED)
                self.end_headers()
                return None
        return super().send_head()

    def end_headers(self):
        if self.etag:
            self.send_header("ETag", self.etag)
            self.etag = None
        super().end_headers()

    def log_message(self, format, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        pass  # a browser that drops a connection it no longer needs is no error


def main(handler_class=Handler):
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    handler = functools.partial(handler_class, directory=folder)
    with Server(("127.0.0.1", port), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
