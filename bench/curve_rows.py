#!/usr/bin/python3
"""The horizontal curves of a CSV, row by row, with the csv module: the
yardstick trelvik-calc's batch is measured against. It reads the columns
make_curve_rows.py writes and writes what `trelvik-calc curve --csv` writes
for them, byte for byte: each row's cells, then its five results, the inputs
its cells left to the defaults, its message and an empty error."""

import csv
import math
import sys

NO_CURVE = "There is no curve to analyze, check your azimuths."
THREE_LENGTHS = "You must enter a value in all three lengths to run this analysis."
CANNOT_MAKE_CORNER = "The effective length is larger than the radius, you can't make the corner."
RESULTS = ["central_angle", "radius", "effective_length", "off_tracking", "max_lane_width"]
# The inputs in the order the computation reads them, by column, with their
# option's name and what a fresh page holds.
DEFAULTS = [("foresight", "foresight=0 degrees"), ("backsight", "backsight=0 degrees"),
            ("curve_length", "curve-length=0 ft"), ("vehicle", "vehicle=tractor-trailer"),
            ("length1", "length1=0 ft"), ("length2", "length2=0 ft"), ("length3", "length3=0 ft")]


def text(value, decimals, unit):
    if not math.isfinite(value):
        return "undefined"
    return "%.*f%s" % (decimals, value, unit)


def feet(value):
    return text(value, 1, " ft")


def defaults(cells, column, stinger):
    """The inputs no cell gave, as the inputs column lists them."""
    given = []
    for name, text in DEFAULTS:
        if name in column and cells[column[name]]:
            continue
        if name == "length3" and not stinger:
            text += " (read-only, counted)"
        given.append(text)
    return "; ".join(given)


def curve(cells, column):
    def number(name):
        cell = cells[column[name]] if name in column else ""
        return float(cell) if cell else 0.0

    foresight = int(cells[column["foresight"]] or 0)
    backsight = int(cells[column["backsight"]] or 0)
    length = number("curve_length")
    l1, l2, l3 = number("length1"), number("length2"), number("length3")
    stinger = "vehicle" in column and cells[column["vehicle"]].lower() == "stinger"

    results = [""] * 5
    angle = abs(backsight - foresight + 180) if foresight > backsight else abs(foresight - backsight + 180)
    if angle == 0:
        return results, NO_CURVE
    results[0] = text(angle, 0, " degrees")
    radius = length / (angle * 0.0174533)
    results[1] = feet(radius)
    if stinger:
        if not l3 > 0:
            return results, THREE_LENGTHS
        square = math.pow(l1, 2) - math.pow(l2, 2) + math.pow(l3, 2)
        effective = math.sqrt(square) if square >= 0 else math.nan
    else:
        effective = math.sqrt(math.pow(l2, 2) + math.pow(l3, 2) + math.pow(l1, 2))
    results[2] = feet(effective)
    if effective > radius:
        return results, CANNOT_MAKE_CORNER
    x = (radius * angle * (-0.015)) / effective + 0.216
    off_tracking = (radius - math.sqrt(math.pow(radius, 2) - math.pow(effective, 2))) * (1 - math.exp(x))
    results[3] = feet(off_tracking)
    results[4] = feet(off_tracking + 12)
    return results, ""


def main():
    source = open(sys.argv[1], newline="") if len(sys.argv) > 1 and sys.argv[1] != "-" else sys.stdin
    reader = csv.reader(source)
    writer = csv.writer(sys.stdout, lineterminator="\n")
    header = next(reader)
    column = {name.lower().replace("-", "_"): i for i, name in enumerate(header)}
    writer.writerow(header + RESULTS + ["inputs", "messages", "error"])
    for cells in reader:
        results, message = curve(cells, column)
        stinger = "vehicle" in column and cells[column["vehicle"]].lower() == "stinger"
        writer.writerow(cells + results + [defaults(cells, column, stinger), message, ""])


if __name__ == "__main__":
    main()
