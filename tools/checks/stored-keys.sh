#!/usr/bin/env bash
# Every stored key is spelled once, in its declaration; everything else names it through
# game::keys, so a misspelt key cannot compile. This finds the key names written as quoted
# literals anywhere else in code, prints each and fails.
#   tools/checks/stored-keys.sh [SOURCE_ROOT]
# Not counted: comments; the first argument of a reflection `.field("...")` or `.method("...")`,
# which names a member; a line marked "not a stored key" (a report field or an object that shares
# a key's name); and the test that pins the save format, which spells every name on purpose.
# Content JSON and docs are data and are not searched.
set -euo pipefail

root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
cd "$root"
decl="game/services/StoredKeys.hpp"
pin="tests/game/services/StoredAndSharedTest.cpp"
dirs=(game frontend app tools bench tests/game tests/frontend tests/reliability)

[[ -f "$decl" ]] || { echo "stored-keys: no $decl under $root"; exit 2; }

# `inline constexpr IntKey lockFrom{"lockFrom", 0};` and `... IntKeyFamily Car{.prefix = "Car", ...}`.
mapfile -t keys < <(sed -nE 's/^inline constexpr (Int|Float|Text)Key [A-Za-z0-9_]+\{"([^"]+)".*/\2/p' "$decl")
mapfile -t families < <(sed -nE 's/^inline constexpr [A-Za-z]+KeyFamily [A-Za-z0-9_]+\{(\.prefix = )?"([^"]+)".*/\2/p' "$decl")
if ((${#keys[@]} == 0 || ${#families[@]} == 0)); then
    echo "stored-keys: found no declarations in $decl; its layout changed and this check must follow"
    exit 2
fi
for name in "${keys[@]}" "${families[@]}"; do
    [[ "$name" =~ ^[A-Za-z0-9_]+$ ]] || { echo "stored-keys: unexpected key name '$name' in $decl"; exit 2; }
done

# A key as a whole literal; a family member as a literal with its index ("Car3") or a prefix
# that is being joined to one ("Car" + n). A bare "Car" may name an object.
exact=$(IFS='|'; echo "${keys[*]}")
prefix=$(IFS='|'; echo "${families[*]}")
pattern="\"($exact)\"|\"($prefix)[0-9]+\"|\"($prefix)\"[[:space:]]*\\+"

existing=()
for d in "${dirs[@]}"; do [[ -d "$d" ]] && existing+=("$d"); done

offenders=0
while IFS= read -r hit; do
    file="${hit%%:*}"
    rest="${hit#*:}"
    text="${rest#*:}"
    [[ "$file" == "$decl" || "$file" == "$pin" ]] && continue
    [[ "$text" == *"not a stored key"* ]] && continue
    code="$text"
    case "$file" in
        *.py | *.sh | *.cmake | *CMakeLists.txt) code=$(sed -E 's/(^|[[:space:]])#.*$//' <<<"$code") ;;
        *) code=$(sed -E 's@(^|[[:space:]])//.*$@@' <<<"$code") ;;
    esac
    code=$(sed -E 's/\.(field|method)\("[A-Za-z0-9_]+"//g' <<<"$code")
    if grep -qE "$pattern" <<<"$code"; then
        echo "$hit"
        offenders=$((offenders + 1))
    fi
done < <(grep -rnIE --exclude='*.json' --exclude='*.md' "$pattern" "${existing[@]}" || true)

if ((offenders > 0)); then
    echo "stored-keys: $offenders line(s) spell a stored key; use its declaration in $decl"
    exit 1
fi
echo "stored-keys: ${#keys[@]} keys and ${#families[@]} families, each spelled only in $decl"
