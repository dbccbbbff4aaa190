#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and playing need. Does nothing (and does
# not touch the network) when every package is already installed; otherwise refreshes the package
# lists once and installs only what is missing, through sudo when not run as root.
# Usage: tools/install-deps.sh [--web] [--log FILE]   (with --log, apt's output goes to FILE and
# one line says what is being installed; --web adds the browser build's tool chain)
set -euo pipefail

log=""
web=false
while (($# > 0)); do
  case $1 in
    --web) web=true ;;
    --log)
      log=${2:-}
      (($# > 1)) && shift
      ;;
  esac
  shift
done

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libbullet-dev libsqlite3-dev libfreetype-dev fonts-dejavu-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  glslang-tools xvfb xauth libgl1-mesa-dri libgl1-mesa-dev libegl1-mesa-dev mesa-utils
  clang-format clang libclang-rt-14-dev
)
if $web; then
  # Emscripten's JavaScript optimizer needs acorn; apt-get source needs dpkg-source; the
  # browser tests need Chromium, npm (for playwright-core) and ImageMagick (tools/web-smoke).
  packages+=(emscripten node-acorn dpkg-dev python3 chromium imagemagick)
  # A Node from elsewhere (a newer one) brings its own npm, which Debian's package would clash
  # with.
  command -v npm >/dev/null || packages+=(npm)
fi

if ! command -v dpkg-query >/dev/null; then
  echo "install-deps: dpkg-query not found; this script expects Debian 12." >&2
  exit 1
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [[ $status != "install ok installed" ]]; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

as_root=()
if ((EUID != 0)); then
  if ! command -v sudo >/dev/null; then
    echo "install-deps: missing packages: ${missing[*]}" >&2
    echo "install-deps: run as root or install sudo to let this script install them." >&2
    exit 1
  fi
  as_root=(sudo)
fi

install() {
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
}

if [[ -z $log ]]; then
  echo "install-deps: installing ${missing[*]}"
  install
else
  echo "Installing ${#missing[@]} missing packages (${missing[*]}); this takes a few minutes ..."
  install >>"$log" 2>&1
fi
