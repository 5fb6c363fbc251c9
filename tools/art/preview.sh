#!/usr/bin/env bash
# Regenerates the sprites, then rasterises the contact sheets with svg-preview
# (built into BUILD_DIR, default build/) into content/Sprites/preview/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
scenes="$build_dir/art-scenes"
rm -rf "$scenes"
cmake --build "$build_dir" --target svg-preview >/dev/null
python3 "$root/tools/art/generate.py" --scenes "$scenes"
mkdir -p "$root/content/Sprites/preview"
for scene in "$scenes"/*.txt; do
  name="$(basename "$scene" .txt)"
  "$build_dir/tools/svg-preview/svg-preview" scene "$scene" "$root/content/Sprites/preview/$name.png" \
    --root "$root/content/Sprites"
done
"$build_dir/tools/svg-preview/svg-preview" check "$root/content/Sprites"
