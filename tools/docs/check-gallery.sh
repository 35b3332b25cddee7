#!/usr/bin/env bash
# Every image of the README's gallery stays at most 300 KB (tools/docs/shrink-png.sh makes it so).
#   tools/docs/check-gallery.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
dir="$root/docs/screenshots"
[[ -d "$dir" ]] || { echo "check-gallery: no $dir"; exit 2; }
mapfile -t big < <(find "$dir" -name '*.png' -size +300k -printf '%P: %k KB\n' | sort)
if ((${#big[@]})); then
  printf 'docs/screenshots/%s, over 300 KB; run tools/docs/shrink-png.sh on it\n' "${big[@]}"
  exit 1
fi
echo "check-gallery: $(find "$dir" -name '*.png' | wc -l) images, each at most 300 KB"
