#!/usr/bin/python3
"""Writes a CSV of random horizontal curves, the same file for the same seed:
ordinary curves for both vehicles, and the rows that stop early (azimuths
that give no curve, corners the vehicle cannot make, stingers without a
Length 3, stingers whose lengths give no effective length)."""

import argparse
import random
import sys

HEADER = ["site", "foresight", "backsight", "curve_length", "vehicle", "length1", "length2", "length3"]


def decimal(rng, low, high):
    """A length as a surveyor types it: whole, or with one or two decimals."""
    value = rng.uniform(low, high)
    return rng.choice(["%.0f", "%.1f", "%.2f"]) % value


def row(rng, index):
    foresight = rng.randrange(360)
    backsight = rng.randrange(360)
    kind = rng.random()
    if kind < 0.03:
        backsight = (foresight + 180) % 360  # no curve
    curve_length = decimal(rng, 5, 900) if kind > 0.1 else decimal(rng, 5, 60)  # short ones cannot be made
    vehicle = rng.choice(["", "", "tractor-trailer", "stinger", "Stinger"])
    if vehicle.lower() == "stinger":
        length1, length2 = decimal(rng, 15, 25), decimal(rng, 2, 8)
        length3 = decimal(rng, 20, 40) if rng.random() > 0.1 else ""
        if rng.random() < 0.01:
            length1, length2, length3 = "5", "30", "4"  # Length 2 too long: no effective length
    else:
        length1, length2, length3 = decimal(rng, 10, 20), decimal(rng, 30, 50), ""
    station = "%d+%02d" % divmod(index * 50, 100)
    return [station, str(foresight), str(backsight), curve_length, vehicle, length1, length2, length3]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("rows", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--output", default="-")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    out = sys.stdout if args.output == "-" else open(args.output, "w", newline="")
    with out:
        out.write(",".join(HEADER) + "\n")
        for index in range(args.rows):
            out.write(",".join(row(rng, index)) + "\n")


if __name__ == "__main__":
    main()
