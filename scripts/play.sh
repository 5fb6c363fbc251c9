#!/usr/bin/env bash
# Sets up, builds and starts the game on its embedded defaults.
# Extra arguments go to the game (see ./build/src/app/offboard --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
exec "${BUILD_DIR:-$root/build}/src/app/offboard" "$@"
