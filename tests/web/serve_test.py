#!/usr/bin/python3
"""The local server (src/web/serve.py) serves only its folder's files: a
symbolic link out of the folder, a path climbing out of it and a folder
without its page are not there (404), an address no file can have (a NUL,
a broken UTF-8 sequence) is refused (400), and every request gets an
answer. Links within the folder and folders' pages are served.

    serve_test.py
"""
import http.client
import os
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_runner import run_checks  # noqa: E402
from chromium import served  # noqa: E402
from site_files import scratch  # noqa: E402

# (what, path as sent, status, body or None)
CASES = [
    ("a file", "/page.txt", 200, b"page\n"),
    ("a folder's page", "/sub/", 200, b"sub\n"),
    ("a folder without its slash, sent on to it", "/sub", 301, None),
    ("a link within the folder", "/inside.txt", 200, b"page\n"),
    ("a link to a file out of the folder", "/outside.txt", 404, None),
    ("a link to a folder out of the folder", "/etc/passwd", 404, None),
    ("a folder without a page, not listed", "/empty/", 404, None),
    ("climbing out", "/../secret.txt", 404, None),
    ("climbing out, escaped", "/%2e%2e/secret.txt", 404, None),
    ("climbing out, its slash escaped", "/..%2fsecret.txt", 404, None),
    ("a NUL before another ending", "/index.html%00.js", 400, None),
    ("a NUL at the end", "/page.txt%00", 400, None),
    ("a UTF-8 surrogate", "/%ed%a0%80", 400, None),
    ("a byte that is no UTF-8", "/%ff", 404, None),
    ("nothing of that name", "/nothing.txt", 404, None),
]


def ask(url, path):
    where = urllib.parse.urlsplit(url)
    connection = http.client.HTTPConnection(where.hostname, where.port, timeout=10)
    try:
        connection.putrequest("GET", path, skip_accept_encoding=True)
        connection.endheaders()
        answer = connection.getresponse()
        return answer.status, answer.read()
    except (http.client.HTTPException, OSError) as error:
        return f"no answer ({error.__class__.__name__})", b""
    finally:
        connection.close()


def check_only_its_files():
    with scratch("quarvelle-serve-") as root:
        folder = os.path.join(root, "site")
        for name, text in [("page.txt", "page\n"), ("sub/index.html", "sub\n"), ("index.html", "index\n")]:
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                f.write(text)
        os.mkdir(os.path.join(folder, "empty"))
        with open(os.path.join(root, "secret.txt"), "w", encoding="utf-8") as f:
            f.write("secret\n")
        os.symlink("page.txt", os.path.join(folder, "inside.txt"))
        os.symlink(os.path.join(root, "secret.txt"), os.path.join(folder, "outside.txt"))
        os.symlink("/etc", os.path.join(folder, "etc"))
        problems = []
        with served(folder) as url:
            for what, path, status, body in CASES:
                got, text = ask(url, path)
                if got != status or (body is not None and text != body) or b"secret" in text or b"root:" in text:
                    problems.append(f"{what} ({path}): {got} {text[:60]!r}, want {status}")
        assert not problems, "\n".join(problems)


def main():
    return run_checks([("serve.py serves only its folder's files", check_only_its_files)])


if __name__ == "__main__":
    sys.exit(main())
