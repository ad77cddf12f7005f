#!/usr/bin/env bash
# Makes the README's pictures with trelvik-calc, from the worked examples, so
# they always show what the program draws:  docs/make_pictures.sh [build]
set -euo pipefail
cd "$(dirname "$0")/.."
calc=${1:-build}/cli/trelvik-calc
out=docs/pictures
mkdir -p "$out"
"$calc" curve --foresight 90 --backsight 315 --curve-length 200 --length1 15 --length2 40 \
    --png "$out/curve-plan.png" --size 1200x780 > /dev/null
"$calc" dip --mode existing --approach-grade 10 --reverse-grade 5 --chord-length 30 \
    --vehicle-length 60 --vehicle-clearance 0.8 --png "$out/dip-profile.png" --size 1200x780 > /dev/null
echo "written: $out/curve-plan.png $out/dip-profile.png"
