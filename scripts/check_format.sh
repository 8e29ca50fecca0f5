#!/usr/bin/env bash
# Checks (or with --fix applies) the project's clang-format style on every tracked C++ file.
# Generated tables (a "do not edit" mark in their first lines) are left as their generators write them.
# Also refuses a QFont made from a family name written out (QFont("Arial"), QFont f(QStringLiteral(...)))
# outside src/platform: fonts go through the family table (platform/canvas/font_families.hpp).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run --Werror)
[ "${1:-}" = "--fix" ] && mode=(-i)
files=()
while IFS= read -r f; do
  head -n 3 "$f" | grep -qi 'do not edit' && continue
  files+=("$f")
done < <(git ls-files '*.cpp' '*.hpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0
literal='QFont[[:space:]]*([A-Za-z_][A-Za-z0-9_]*[[:space:]]*)?[({][[:space:]]*(QStringLiteral|QString|QLatin1String|u)?[[:space:](]*"'
if git ls-files '*.cpp' '*.hpp' '*.h' | grep -v '^src/platform/' | xargs grep -nE "$literal"; then
  echo "check_format: a QFont of a family name written out; use platform::WidgetFont or ToQFont" >&2
  exit 1
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format "${mode[@]}"
