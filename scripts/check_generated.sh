#!/usr/bin/env bash
# Regenerates every committed table from the project alone and fails on any difference:
#   the Sun and planet series (src/astro/series/<body>_terms.hpp) and the Moon's series
#   (src/astro/series/moon_series_table.cpp) from the CSV files in tools/data/series,
#   the ayanamsa table (src/core/ayanamsa/ayanamsa_table.cpp) and the fixed stars
#   (src/astro/bodyvalues/fixed_star_table.cpp, fixed_star_catalogue.cpp) from the installed Swiss Ephemeris (libswe-dev,
#   swe-basic-data), and the default time-zone histories (resources/TZ.tz_def, resources/*.tz) from
#   the system's time-zone data (tzdata), and the standard graded-speed events models
#   (resources/Lib/stand_graded_speed*.hyp).
#   scripts/check_generated.sh [build folder]     (default: build, configured when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ] || cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target series_tables series_tables_moon ayanamsa_table fixed_stars zone_histories graded_speed_models >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/series"
"$build/tools/series_tables/series_tables" tools/data/series "$tmp/series" >/dev/null
"$build/tools/series_tables_moon/series_tables_moon" tools/data/series/moon.csv "$tmp/moon_series_table.cpp" >/dev/null
"$build/tools/ayanamsa_table/ayanamsa_table" "$tmp/ayanamsa_table.cpp" >/dev/null
"$build/tools/fixed_stars/fixed_stars" "$tmp/fixed_star_table.cpp" "$tmp/fixed_star_catalogue.cpp" >/dev/null
mkdir -p "$tmp/zones"
"$build/tools/zone_histories/zone_histories" "$tmp/zones" >/dev/null
mkdir -p "$tmp/lib"
"$build/tools/graded_speed_models/graded_speed_models" "$tmp/lib" >/dev/null
status=0
compare() { # generated committed
  if ! diff -u "$2" "$1" >"$tmp/diff"; then
    echo "$2 differs from what its generator writes:"
    head -n 20 "$tmp/diff"
    status=1
  fi
}
count=0
for made in "$tmp"/series/*_terms.hpp; do
  compare "$made" "src/astro/series/$(basename "$made")"
  count=$((count + 1))
done
compare "$tmp/moon_series_table.cpp" src/astro/series/moon_series_table.cpp
compare "$tmp/ayanamsa_table.cpp" src/core/ayanamsa/ayanamsa_table.cpp
compare "$tmp/fixed_star_table.cpp" src/astro/bodyvalues/fixed_star_table.cpp
compare "$tmp/fixed_star_catalogue.cpp" src/astro/bodyvalues/fixed_star_catalogue.cpp
zones=0
for made in "$tmp"/zones/*; do
  compare "$made" "resources/$(basename "$made")"
  zones=$((zones + 1))
done
for made in "$tmp"/lib/*.hyp; do
  compare "$made" "resources/Lib/$(basename "$made")"
done
committed=$(ls src/astro/series/*_terms.hpp | wc -l)
if [ "$count" -ne "$committed" ]; then
  echo "the series generator wrote $count term tables, the project holds $committed"
  status=1
fi
[ "$status" -eq 0 ] && echo "Generated tables: $((count + 4)) and $zones time-zone histories regenerated, no difference"
exit "$status"
