#!/usr/bin/env python3
"""Makes trelvik.html, one file that works offline: the page, its style, its
script, the WebAssembly core (one JavaScript file with the module inside)
and a subset of the drawing font, all inlined."""
import argparse
import base64
import hashlib
import io
import json
import pathlib
import re
import subprocess
import zlib

from fontTools import subset
from fontTools.ttLib import TTFont

# Every character the page, its labels, messages and drawings use.
CHARACTERS = "".join(chr(c) for c in range(0x20, 0x7F)) + "\u00a0\u00b0\u00b1\u00b2\u00b7\u00d7\u0394\u2013\u2014" \
    "\u2019\u2022\u2026\u2212\u221a\u2265\u2264"
FAMILY = "Trelvik Sans"


def font_face(path, weight):
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["kern", "liga"]
    options.name_IDs = []  # the reserved name goes; the page calls it its own
    options.notdef_outline = True
    font = TTFont(path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=CHARACTERS)
    subsetter.subset(font)
    out = io.BytesIO()
    font.flavor = "woff2"
    font.save(out)
    data = base64.b64encode(out.getvalue()).decode("ascii")
    return (f"@font-face{{font-family:'{FAMILY}';font-weight:{weight};"
            f"src:url(data:font/woff2;base64,{data}) format('woff2');}}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--core", required=True, help="the WebAssembly core, as one JavaScript file")
    parser.add_argument("--fonts", required=True, help="the folder of LiberationSans-Regular.ttf and -Bold.ttf")
    parser.add_argument("--node", required=True, help="Node.js, to ask the core for the pages' layout")
    parser.add_argument("--version", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()
    here = pathlib.Path(__file__).resolve().parent / "page"
    fonts = pathlib.Path(args.fonts)
    page = (here / "trelvik.html.in").read_text(encoding="utf-8")
    # The WebAssembly leaves the core's script for a data block the page
    # hands to the core as bytes, so that the core never fetches it.
    core = pathlib.Path(args.core).read_text(encoding="utf-8")
    found = re.search(r'wasmBinaryFile="data:application/octet-stream;base64,([A-Za-z0-9+/=]+)"', core)
    if not found:
        raise SystemExit("make_page.py: the core holds no inlined WebAssembly")
    core = core[:found.start(1)] + core[found.end(1):]
    # Deflated, the module is a third of the text the browser has to read
    # before the page can start; the page inflates it with the browser's own
    # DecompressionStream("deflate-raw").
    deflater = zlib.compressobj(9, zlib.DEFLATED, -15)
    wasm = deflater.compress(base64.b64decode(found.group(1))) + deflater.flush()
    # The pages' layout, as the core gives it: the page builds its boxes from
    # it while the core is still compiling.
    layout = subprocess.run(
        [args.node, "-e", "require(process.argv[1])().then((core) => "
         "process.stdout.write(core.UTF8ToString(core._trelvik_layout())))", str(pathlib.Path(args.core).resolve())],
        check=True, capture_output=True, text=True).stdout
    json.loads(layout)
    # A script's text may not close its own element.
    scripts = {
        "@@LOADER@@": (here / "loader.js").read_text(encoding="utf-8").replace("</script", "<\\/script"),
        "@@CORE@@": core.replace("</script", "<\\/script"),
        "@@ROAD@@": (here / "road.js").read_text(encoding="utf-8").replace("</script", "<\\/script"),
        "@@PAGE@@": (here / "trelvik.js").read_text(encoding="utf-8").replace("</script", "<\\/script"),
    }
    # Only these scripts may run: each by the hash of its text.
    hashes = " ".join("'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"
                      for text in scripts.values())
    parts = {
        "@@FONT_FACES@@": font_face(fonts / "LiberationSans-Regular.ttf", 400)
        + font_face(fonts / "LiberationSans-Bold.ttf", 700),
        "@@CSS@@": (here / "trelvik.css").read_text(encoding="utf-8"),
        "@@VERSION@@": args.version,
        "@@SCRIPT_HASHES@@": hashes,
        "@@CORE_BINARY@@": base64.b64encode(wasm).decode("ascii"),
        "@@LAYOUT@@": layout.replace("</", "<\\/"),
    }
    for key, value in parts.items():
        page = page.replace(key, value)
    # The scripts last, so that no marker inside them is replaced.
    for key, value in scripts.items():
        page = page.replace(key, value)
    pathlib.Path(args.output).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
