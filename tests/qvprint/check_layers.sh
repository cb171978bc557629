#!/usr/bin/env bash
# Fails when a source file of one folder includes a header of a folder above
# it. Usage: check_layers.sh ROOT FOLDER... with the folders from the bottom
# up; includes name headers by their folder ("render/PaintPage.h").
set -euo pipefail
root=$1
shift
declare -A level
n=0
for folder in "$@"; do
    level[$folder]=$n
    n=$((n + 1))
done

status=0
for folder in "$@"; do
    [ -d "$root/$folder" ] || continue
    while IFS= read -r hit; do
        file=${hit%%:*}
        included=$(sed -E 's/.*#include "([^"]*)".*/\1/' <<<"${hit#*:}")
        target=${included%%/*}
        [ "$target" != "$included" ] || continue
        [ -n "${level[$target]+set}" ] || continue
        if [ "${level[$target]}" -gt "${level[$folder]}" ]; then
            echo "${file#"$root"/}: $folder includes $included, a header of a folder above it"
            status=1
        fi
    done < <(grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
                 "$root/$folder"/*.h "$root/$folder"/*.cpp 2>/dev/null || true)
done
exit $status
