#!/usr/bin/env bash
# Recompresses PNGs in place for the docs gallery: a 256-colour palette (pngquant, dithered, which
# a 1280x720 render keeps without visible banding), then the tightest deflate (optipng). An image
# still over 300 KB steps down to 128, 64 and 32 colours; an image the palette would not shrink
# keeps its colours and is only deflated again. Running it twice changes nothing of note.
#   tools/docs/shrink-png.sh FILE.png...
# Needs the Debian packages in tools/docs/packages.txt.
set -euo pipefail
limit=$((300 * 1024))
here=$(cd "$(dirname "$0")" && pwd)
missing=()
for tool in pngquant optipng; do command -v "$tool" >/dev/null || missing+=("$tool"); done
if ((${#missing[@]})); then
  echo "shrink-png: ${missing[*]} missing: apt-get install -y $(tr '\n' ' ' < "$here/packages.txt")" >&2
  exit 2
fi
(($#)) || { echo "usage: $0 FILE.png..." >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
size() { stat -c %s "$1"; }
over=()
for f in "$@"; do
  [[ -f "$f" ]] || { echo "shrink-png: no file $f" >&2; exit 2; }
  before=$(size "$f")
  optipng -quiet -clobber -o2 -strip all -out "$tmp/best.png" "$f"
  kept="lossless"
  for colours in 256 128 64 32; do
    # 98 and 99 are pngquant's "would not be smaller" and "quality too low": keep what we have.
    pngquant --force --strip --speed 1 --skip-if-larger --output "$tmp/q.png" "$colours" "$f" || [[ $? -ge 98 ]]
    if [[ -f "$tmp/q.png" ]]; then
      optipng -quiet -o2 -strip all "$tmp/q.png"
      if (($(size "$tmp/q.png") < $(size "$tmp/best.png"))); then
        mv "$tmp/q.png" "$tmp/best.png"
        kept="$colours colours"
      fi
      rm -f "$tmp/q.png"
    fi
    (($(size "$tmp/best.png") <= limit)) && break
  done
  after=$(size "$tmp/best.png")
  if ((after < before)); then cp "$tmp/best.png" "$f"; else after=$before; kept="as it was"; fi
  echo "$f: $((before / 1024)) KB -> $((after / 1024)) KB ($kept)"
  ((after <= limit)) || over+=("$f")
done
if ((${#over[@]})); then
  echo "shrink-png: still over $((limit / 1024)) KB: ${over[*]}" >&2
  exit 1
fi
