#!/bin/sh
# The batch's yardsticks write what trelvik-calc writes: on a few thousand
# random curves (both vehicles, and every row that stops early) the Python
# script, the minimal C++ loop and `trelvik-calc curve --csv` give the same
# bytes. Usage: same_bytes_test.sh TRELVIK_CALC MINIMAL_LOOP BENCH_DIR
set -eu
calc=$1 loop=$2 bench=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$bench/make_curve_rows.py" 4000 --seed 7 --output "$work/curves.csv"
# Every kind of row is there, or the comparison proves less than it says.
for kind in 'stinger' 'Stinger' 'tractor-trailer' ',,[0-9.]*,[0-9.]*,$'; do
    grep -q -- "$kind" "$work/curves.csv" || { echo "no row matches $kind"; exit 1; }
done

"$calc" curve --csv "$work/curves.csv" --output "$work/calc.csv" 2>/dev/null
python3 "$bench/curve_rows.py" "$work/curves.csv" > "$work/python.csv"
"$loop" "$work/curves.csv" > "$work/loop.csv"

for message in 'There is no curve to analyze' 'You must enter a value in all three lengths' \
               "you can't make the corner" 'undefined'; do
    grep -q "$message" "$work/calc.csv" || { echo "no row gives: $message"; exit 1; }
done
test "$(wc -l < "$work/calc.csv")" -eq 4001
cmp "$work/calc.csv" "$work/python.csv"
cmp "$work/calc.csv" "$work/loop.csv"
echo "4000 rows: trelvik-calc, the Python script and the minimal loop agree byte for byte"
