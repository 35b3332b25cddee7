#!/usr/bin/env bash
# Installs the Debian packages of the named lists (tools/packages/NAME.txt) that are missing.
# A list has one package a line, then optionally a command that stands in for it.
#   tools/packages/install.sh run build [test ...]
# Asks apt only when something is missing, so a machine that has them all starts at once.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
missing=()
for list in "$@"; do
  [ -f "$here/$list.txt" ] || { echo "no package list $list (tools/packages/$list.txt)" >&2; exit 2; }
  # A line is a package, and optionally a command that stands in for it when already on PATH
  # (npm comes with some builds of node that conflict with Debian's npm package).
  while read -r pkg command _; do
    pkg=${pkg%%#*}
    [ -z "$pkg" ] && continue
    [ "${command:0:1}" = "#" ] && command=""
    [ -n "$command" ] && command -v "$command" >/dev/null 2>&1 && continue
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
