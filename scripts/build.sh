#!/usr/bin/env bash
# Configures and builds Offboard into build/ (set BUILD_DIR to change it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOFFBOARD_WERROR="$werror" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
