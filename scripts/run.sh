#!/usr/bin/env bash
# Installs what is missing, builds, and starts Ionaras on the bundled example file.
# Without a display, says so and runs the command-line tool on the example instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
example="$PWD/build/bin/data/exemples/exemple.dia"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: running the command-line tool on the example instead."
  ./build/bin/ionaras-cli --version
  if ./build/bin/ionaras-cli --help | grep -q '^  info '; then
    ./build/bin/ionaras-cli info "$example"
  else
    ./build/bin/ionaras-cli columns | head -20
  fi
  exit 0
fi
exec ./build/bin/ionaras "$example"
