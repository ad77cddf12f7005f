#!/usr/bin/env python3
"""Draws the two design vehicles in side view with Length 1, 2 and 3 marked,
as the curve calculator's effective length counts them:
    docs/vehicle_diagrams.py docs/pictures"""
import pathlib
import sys

SCALE = 9.0  # pixels per foot
GROUND = 120


def axle(x):
    return (f'<circle cx="{x:.1f}" cy="{GROUND - 9}" r="9" fill="#fff" stroke="#000" stroke-width="2"/>'
            f'<line x1="{x:.1f}" y1="{GROUND - 9}" x2="{x:.1f}" y2="{GROUND + 14}" stroke="#000" '
            f'stroke-dasharray="3 3"/>')


def dimension(x1, x2, y, label):
    mid = (x1 + x2) / 2
    return (f'<line x1="{x1:.1f}" y1="{y}" x2="{x2:.1f}" y2="{y}" stroke="#000" marker-start="url(#a)" '
            f'marker-end="url(#a)"/>'
            f'<text x="{mid:.1f}" y="{y - 5}" text-anchor="middle">{label}</text>')


def svg(title, parts, width):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="190" viewBox="0 0 {width} 190" '
            f'font-family="Liberation Sans, Arial, sans-serif" font-size="13" role="img">'
            f'<title>{title}</title>'
            '<defs><marker id="a" viewBox="0 0 10 10" refX="5" refY="5" markerWidth="7" markerHeight="7" '
            'orient="auto-start-reverse"><path d="M0,2 L10,5 L0,8 z"/></marker></defs>'
            f'<rect width="{width}" height="190" fill="#fff"/>'
            f'<line x1="10" y1="{GROUND}" x2="{width - 10}" y2="{GROUND}" stroke="#777"/>'
            + "".join(parts) + "</svg>\n")


def tractor_trailer():
    # Steering axle, drive axles with the fifth wheel over them, trailer axles.
    front, drive, rear = 40, 40 + 15 * SCALE, 40 + 55 * SCALE
    parts = [
        f'<rect x="{front - 25}" y="{GROUND - 60}" width="60" height="42" fill="#ddd" stroke="#000"/>',
        f'<rect x="{front + 35}" y="{GROUND - 30}" width="{drive - front - 10}" height="10" fill="#bbb" stroke="#000"/>',
        f'<rect x="{drive - 20}" y="{GROUND - 80}" width="{rear - drive + 60}" height="40" fill="#eee" stroke="#000"/>',
        axle(front), axle(drive), axle(rear),
        f'<circle cx="{drive:.1f}" cy="{GROUND - 35}" r="4" fill="#000"/>',
        f'<text x="{drive + 8:.1f}" y="{GROUND - 45}">kingpin</text>',
        dimension(front, drive, GROUND + 35, "Length 1"),
        dimension(drive, rear, GROUND + 35, "Length 2"),
        f'<text x="10" y="178">Length 3 is not used: its box is read-only for this vehicle.</text>',
    ]
    return svg("Standard tractor-trailer: Length 1 and Length 2", parts, int(rear + 80))


def stinger():
    # Steering axle, drive axles, the stinger's hitch behind them, the log trailer's axles.
    front, drive, hitch, rear = 40, 40 + 20 * SCALE, 40 + 25 * SCALE, 40 + 55 * SCALE
    parts = [
        f'<rect x="{front - 25}" y="{GROUND - 60}" width="60" height="42" fill="#ddd" stroke="#000"/>',
        f'<rect x="{front + 35}" y="{GROUND - 30}" width="{drive - front}" height="10" fill="#bbb" stroke="#000"/>',
        f'<line x1="{drive:.1f}" y1="{GROUND - 25}" x2="{hitch:.1f}" y2="{GROUND - 25}" stroke="#000" stroke-width="4"/>',
        f'<circle cx="{hitch:.1f}" cy="{GROUND - 25}" r="4" fill="#000"/>',
        f'<text x="{hitch - 10:.1f}" y="{GROUND - 33}">hitch</text>',
        f'<line x1="{hitch:.1f}" y1="{GROUND - 25}" x2="{rear:.1f}" y2="{GROUND - 30}" stroke="#000" stroke-width="3"/>',
        f'<rect x="{drive + 10}" y="{GROUND - 95}" width="{rear - drive + 20}" height="30" fill="#c9a36b" stroke="#000"/>',
        axle(front), axle(drive), axle(rear),
        dimension(front, drive, GROUND + 35, "Length 1"),
        dimension(drive, hitch, GROUND + 58, "Length 2"),
        dimension(hitch, rear, GROUND + 35, "Length 3"),
    ]
    return svg("Stinger-type log truck: Length 1, Length 2 and Length 3", parts, int(rear + 80))


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "docs/pictures")
    out.mkdir(parents=True, exist_ok=True)
    (out / "tractor-trailer.svg").write_text(tractor_trailer(), encoding="utf-8")
    (out / "stinger.svg").write_text(stinger(), encoding="utf-8")


if __name__ == "__main__":
    main()
