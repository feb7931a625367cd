# Shared by the set-up scripts: install what is missing, then build.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian packages the program needs to build and run: its icon is rendered
# from the SVG at build time; the tests built with it use doctest (the core's)
# and Qt's window-system interface (a pen's tap put to the toolkit); the
# quick loop checks the C++ files' format with clang-format. These alone are
# what the quick loop (bash scripts/test quick) needs.
run_packages=(g++ cmake make pkg-config qt6-base-dev libxcb1-dev qt6-qpa-plugins fonts-ipafont-gothic doctest-dev
  librsvg2-bin imagemagick qt6-base-private-dev clang-format)
# And those the tests use as well, with clang-tidy for the analysis
# docs/building.md describes.
test_packages=(doctest-dev xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick strace desktop-file-utils appstream python3 python3-xlib valgrind dpkg-dev file
  clang libc++-dev libc++abi-dev clang-tidy
  dbus dbus-x11 at-spi2-core python3-pyatspi
  orca speech-dispatcher speech-dispatcher-espeak-ng libao4 openbox locales)
# The web edition: CMake and make to build it, the compiler to WebAssembly
# (node runs its optimizer and the build's last step), the icon renderers,
# Japanese system fonts and python3 to serve the page, doctest for the core's
# tests built with it; for its tests a real browser driven by WebDriver, and a
# window manager and xdotool for the browser's own full screen.
web_packages=(cmake make emscripten nodejs librsvg2-bin imagemagick fonts-ipafont-gothic python3 doctest-dev)
web_test_packages=(chromium chromium-driver python3-selenium poppler-utils openbox xdotool x11-utils
  webkit2gtk-driver xvfb xauth firefox-esr)
# The Windows edition, cross-compiled: mingw-w64 (posix threads), the icon
# renderer, NSIS for the installer, wixl and Wine (its msi.dll puts the
# Japanese texts into the MSI) for the MSI; for its tests Wine, a virtual X
# screen, the pointer driver, a screenshot reader, the Japanese typefaces the test
# maps the Windows ones to, msitools to read the MSI, and openssl and
# osslsigncode to sign with a throwaway certificate.
windows_packages=(cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 librsvg2-bin nsis python3
  wixl wine wine64)
windows_test_packages=(doctest-dev wine wine64 xvfb xauth xdotool x11-utils imagemagick fonts-ipafont-gothic
  msitools openssl osslsigncode)
# A release (scripts/release, on top of the three editions' packages): git
# for the source, dpkg-dev for Debian's build flags and the libraries the
# package depends on (found among its files with file), help2man for the
# manual page; for its test Debian's package checker, hardening-check
# (devscripts), msitools to read the MSI's version, unzip and man-db to open
# the site and the manual page.
release_packages=(git dpkg-dev file help2man python3)
release_test_packages=(lintian devscripts msitools appstream unzip man-db)
# The page's tests in Firefox use puppeteer-core from npm. A nodejs that is not
# Debian's may bring its own npm, and conflict with Debian's.
command -v npm >/dev/null || web_test_packages+=(npm)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing Debian packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  # Another apt (an unattended upgrade, a second command) may hold the lock:
  # wait for it rather than fail. apt-get waits for dpkg's lock when told to,
  # but not for the package lists' lock, so the update is tried again.
  local wait=(-o DPkg::Lock::Timeout=1200) errors
  errors=$(mktemp)
  local tries=0
  until "${sudo[@]}" apt-get "${wait[@]}" update -q 2>"$errors"; do
    cat "$errors" >&2
    if ! grep -q 'Could not get lock' "$errors" || [ $((tries += 1)) -ge 120 ]; then
      rm -f "$errors"
      return 1
    fi
    echo "Waiting for another apt to finish..." >&2
    sleep 10
  done
  cat "$errors" >&2
  rm -f "$errors"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait[@]}" install -y -q "${missing[@]}"
}

build() { # configure preset (release, asan, clang, libcxx, web or windows), build preset if another
  (cd "$root" && cmake --preset "$1" >/dev/null && cmake --build --preset "${2:-$1}" -j"$(nproc)")
}
