#!/usr/bin/env bash
# Prepares a Debian 12 machine and builds the project into build/.
# Installs only the packages that are missing, so a second run is quick.
# Arguments are passed to CMake's configure step (e.g. -DCORVEX_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql qt6-translations-l10n
  libzint-dev libxlsxwriter-dev libminizip-dev libfreexl-dev
  fonts-noto-cjk fonts-arphic-ukai fonts-arphic-uming
  xvfb xauth imagemagick xdotool poppler-utils sqlite3 libsqlite3-dev
  libpq-dev
  postgresql-15
  cups cups-client printer-driver-cups-pdf
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_type=${BUILD_TYPE:-RelWithDebInfo}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "$@"
cmake --build build
