#!/usr/bin/env bash
# Checks that the folders of a deliverable depend downwards only: a file of
# a folder may include headers of its own folder and of the folders listed
# before it, never of a folder listed after it.
#
#   scripts/check-layers.sh ROOT FOLDER...   (the lowest folder first)
#
# Prints every include that points upwards and exits 1 when there is one.
set -euo pipefail
root=$1
shift
folders=("$@")

rank() {
  local i
  for i in "${!folders[@]}"; do
    if [ "${folders[$i]}" = "$1" ]; then
      echo "$i"
      return
    fi
  done
  echo -1
}

status=0
for folder in "${folders[@]}"; do
  # A layer may be empty for now (a folder still to come keeps its place).
  [ -d "$root/$folder" ] || continue
  own=$(rank "$folder")
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")
    other=$(rank "$target")
    if [ "$other" -gt "$own" ]; then
      echo "$file includes $target/, a folder above $folder/: ${line#*:}"
      status=1
    fi
  done < <(grep -rnE '^#include "[^/"]+/' "$root/$folder" --include='*.h' --include='*.cpp' || true)
done
# Every folder with sources must have its place in the order.
for dir in "$root"/*/; do
  name=$(basename "$dir")
  if [ "$(rank "$name")" -lt 0 ] && ls "$dir" | grep -qE '\.(h|cpp)$'; then
    echo "folder $root/$name/ has no place in the layer order"
    status=1
  fi
done
exit $status
