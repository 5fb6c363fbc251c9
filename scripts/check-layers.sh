#!/usr/bin/env bash
# Fails on an include that runs against the layer order of src/: a file may
# include its own folder, a folder of a lower layer, or a folder of its own
# layer that does not include it back. The order is written here and in the
# README's architecture section; keep the two alike.
#
#   scripts/check-layers.sh [SRC_DIR]    (default: the src/ beside this script)
set -euo pipefail

src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src}"

# Bottom to top; folders on one line form one layer.
layers=(
  "engine"
  "signals assets"
  "simulation backend"
  "services consumables board audio ads loading ui shop tutorial server"
  "flow automation"
  "composition"
  "app"
)

order=""
for index in "${!layers[@]}"; do
  for folder in ${layers[$index]}; do order+="$folder=$index "; done
done

# One pass over every include line: file:line:text.
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$src" --include='*.h' --include='*.cpp' |
  awk -v src="$src/" -v order="$order" -v folders="$(cd "$src" && ls -d */ | tr -d / | tr '\n' ' ')" '
    BEGIN {
      n = split(order, pairs, " ")
      for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); layer[kv[1]] = kv[2] }
      n = split(folders, list, " ")
      for (i = 1; i <= n; i++) if (!(list[i] in layer)) {
        printf "src/%s: not in the layer order (add it to scripts/check-layers.sh and the README)\n", list[i]
        failures++
      }
    }
    {
      file = substr($0, length(src) + 1)
      split(file, parts, ":"); path = parts[1]; line = parts[2]
      split(path, dirs, "/"); from = dirs[1]
      text = $0; sub(/^[^"]*"/, "", text); split(text, t, "/"); to = t[1]
      # A file'"'"'s own folder, and paths that are no source folder (a tool'"'"'s
      # local header), are no layer matter.
      if (to == from || !(to in layer) || !(from in layer)) next
      if (layer[to] > layer[from]) {
        printf "src/%s:%s: %s (layer %d) includes %s (layer %d), which sits above it\n", path, line, from, layer[from], to, layer[to]
        failures++
      } else if (layer[to] == layer[from]) {
        sideways[from " " to] = "src/" path ":" line
      }
    }
    END {
      # Within a layer, two folders may not lean on each other.
      for (pair in sideways) {
        split(pair, ft, " ")
        back = ft[2] " " ft[1]
        if (ft[1] < ft[2] && (back in sideways)) {
          printf "%s and %s: %s and %s include each other\n", sideways[pair], sideways[back], ft[1], ft[2]
          failures++
        }
      }
      if (failures > 0) { printf "check-layers: %d include(s) against the layer order\n", failures; exit 1 }
      print "check-layers: every include follows the layer order"
    }'
