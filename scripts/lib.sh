# Shared by the set-up scripts: install what is missing, then build.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian packages the program needs to build and run.
run_packages=(g++ cmake make pkg-config qt6-base-dev libxcb1-dev qt6-qpa-plugins fonts-ipafont-gothic)
# And those the tests use as well.
test_packages=(xvfb xauth xdotool x11-utils imagemagick strace desktop-file-utils appstream python3 python3-xlib valgrind dpkg-dev file
  clang libc++-dev libc++abi-dev
  dbus dbus-x11 at-spi2-core python3-pyatspi
  orca speech-dispatcher speech-dispatcher-espeak-ng libao4 openbox locales)
# The web edition: CMake and make to build it, the compiler to WebAssembly
# (node runs its optimizer and the build's last step), the icon renderers,
# Japanese system fonts and python3 to serve the page; for its tests a real
# browser driven by WebDriver.
web_packages=(cmake make emscripten nodejs librsvg2-bin imagemagick fonts-ipafont-gothic python3)
web_test_packages=(chromium chromium-driver python3-selenium poppler-utils
  webkit2gtk-driver xvfb xauth firefox-esr)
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
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
}

build() { # preset: release, asan, clang, libcxx or web
  (cd "$root" && cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j"$(nproc)")
}
