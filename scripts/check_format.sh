#!/usr/bin/env bash
# Checks (or with --fix applies) the project's clang-format style on every tracked C++ file.
# Generated tables (a "do not edit" mark in their first lines) are left as their generators write them.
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
printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format "${mode[@]}"
