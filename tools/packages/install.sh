#!/usr/bin/env bash
# Installs the Debian packages of the named lists (tools/packages/NAME.txt) that are missing.
#   tools/packages/install.sh run build [test ...]
# Asks apt only when something is missing, so a machine that has them all starts at once.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
missing=()
for list in "$@"; do
  [ -f "$here/$list.txt" ] || { echo "no package list $list (tools/packages/$list.txt)" >&2; exit 2; }
  while read -r pkg; do
    pkg=${pkg%%#*}
    pkg=${pkg//[[:space:]]/}
    [ -z "$pkg" ] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done < "$here/$list.txt"
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# CI updates the lists once before its first install.
[ -n "${VORTREL_APT_UPDATED:-}" ] || $sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
