"""The files of a built site whose names carry the build: the page's script
and stylesheet (page-BUILD.js, .css) and the core (quarvelle-BUILD.js,
.wasm, .wasm.js), found by their kind. The patterns also name them to the
faulty server and the browser's blocking."""
import contextlib
import glob
import os
import shutil
import tempfile

PATTERNS = {
    "loader": "quarvelle-*[0-9a-f].js",
    "wasm": "quarvelle-*.wasm",
    "wasm script": "quarvelle-*.wasm.js",
    "script": "page-*.js",
    "style": "page-*.css",
}


def build_file(site, kind):
    """The one file of that kind in the site's folder (its name, not its path)."""
    found = glob.glob(os.path.join(site, PATTERNS[kind]))
    assert len(found) == 1, f"{site}: {len(found)} files of kind {kind!r}: {found}"
    return os.path.basename(found[0])


def build_mark(site):
    """The build the site's page names: the mark in its file names."""
    return build_file(site, "wasm")[len("quarvelle-"):-len(".wasm")]


@contextlib.contextmanager
def scratch(prefix):
    """A folder of its own for a copy of a site, removed on leaving."""
    folder = tempfile.mkdtemp(prefix=prefix)
    try:
        yield folder
    finally:
        shutil.rmtree(folder, ignore_errors=True)
