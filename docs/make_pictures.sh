#!/usr/bin/env bash
# Makes the README's and the guide's pictures: the drawings with trelvik-calc,
# from the worked examples, so they always show what the program draws, and
# the two vehicles' lengths:  docs/make_pictures.sh [build]
set -euo pipefail
cd "$(dirname "$0")/.."
calc=${1:-build}/cli/trelvik-calc
out=docs/pictures
mkdir -p "$out"
"$calc" curve --foresight 90 --backsight 315 --curve-length 200 --length1 15 --length2 40 \
    --png "$out/curve-plan.png" --size 1200x780 > /dev/null
"$calc" dip --mode existing --approach-grade 10 --reverse-grade 5 --chord-length 30 \
    --vehicle-length 60 --vehicle-clearance 0.8 --png "$out/dip-profile.png" --size 1200x780 > /dev/null
"$calc" curve --units metric --foresight 10 --backsight 100 --curve-length 152.4 --vehicle stinger \
    --length1 6.10 --length2 1.52 --length3 9.14 --png "$out/curve-plan-metric.png" --size 1200x780 > /dev/null
"$calc" dip --mode ideal --png "$out/dip-ideal.png" --size 1200x780 > /dev/null
"$calc" check --chord-length 20 --vehicle-length 40 --vehicle-clearance 1 \
    --png "$out/check-clearing.png" --size 1200x780 > /dev/null
python3 docs/vehicle_diagrams.py "$out"
echo "written: $(ls "$out" | tr '\n' ' ')"
