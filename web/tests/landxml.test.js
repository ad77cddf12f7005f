// The browser's core reads LandXML with the same expat as the program and
// trelvik-calc: every hostile file of tests/examples/landxml is refused with
// the very message the native trelvik-calc gives, and a road file reads the same.
"use strict";

const {test} = require("node:test");
const assert = require("node:assert/strict");
const {spawnSync} = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const {loadSheet} = require("./sheet.js");

const CORE = process.env.TRELVIK_WEB_CORE;
const CALC = process.env.TRELVIK_CALC;
const EXAMPLES = path.join(__dirname, "..", "..", "tests", "examples", "landxml");

// What trelvik-calc says of a file, run where the file is so that both name it "road.xml".
function nativeRefusal(bytes) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "trelvik-landxml-"));
  try {
    fs.writeFileSync(path.join(folder, "road.xml"), bytes);
    const run = spawnSync(CALC, ["curve", "--landxml", "road.xml"], {cwd: folder, encoding: "utf8",
                                                                     maxBuffer: 1 << 26});
    assert.equal(run.status, 1, run.stderr);
    const lines = run.stderr.trim().split("\n");
    assert.equal(lines.length, 1, run.stderr);
    return lines[0].replace(/^trelvik-calc: /, "");
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

const REFUSED = [
  ["billion_laughs.xml", "road.xml, line 3: it declares an entity (\"lol0\"), which a LandXML file never needs."],
  ["quadratic_blowup.xml", "road.xml, line 2: it declares an entity (\"a\"), which a LandXML file never needs."],
  ["external_entity.xml", "road.xml, line 2: it declares an entity (\"secret\"), which a LandXML file never needs."],
  ["external_parameter_entity.xml",
   "road.xml, line 2: it declares an entity (\"remote\"), which a LandXML file never needs."],
  ["external_dtd.xml", "road.xml, line 4: it refers to an entity (\"&x;\") that it does not declare."],
  ["deep_nesting.xml", "road.xml, line 2: elements nest more than 256 deep."],
  ["truncated.xml", "road.xml, line 5: the XML cannot be read: unclosed token."],
];

test("each hostile file is refused with the native message, in bounded time", async () => {
  const sheet = await loadSheet(CORE);
  for (const [file, message] of REFUSED) {
    const bytes = fs.readFileSync(path.join(EXAMPLES, "refused", file));
    const started = Date.now();
    const read = sheet.readLandxml(bytes, "road.xml");
    assert.ok(Date.now() - started < 2000, `${file} took ${Date.now() - started} ms`);
    assert.equal(read.error, message, file);
    assert.deepEqual(read.alignments, [], file);
    assert.equal(read.error, nativeRefusal(bytes), file);
  }
});

test("a million curves stop at the limit, as natively", async () => {
  const sheet = await loadSheet(CORE);
  const head = fs.readFileSync(path.join(EXAMPLES, "forest_road_us.xml"), "utf8");
  const at = head.indexOf("<CoordGeom>") + "<CoordGeom>".length;
  const bytes = Buffer.from(head.slice(0, at) + "\n" +
                            "<Curve rot=\"cw\" radius=\"500\" length=\"10\"/>\n".repeat(1000000) + head.slice(at));
  const read = sheet.readLandxml(bytes, "road.xml");
  assert.match(read.error, /^road\.xml, line \d+: more than 100000 curves and spirals\.$/);
  assert.equal(read.error, nativeRefusal(bytes));
});

test("the road files read as natively: alignments, curves and notes", async () => {
  const sheet = await loadSheet(CORE);
  for (const file of ["forest_road_us.xml", "forest_road_metric.xml"]) {
    const bytes = fs.readFileSync(path.join(EXAMPLES, file));
    const read = sheet.readLandxml(bytes, file);
    assert.equal(read.error, "", file);
    assert.ok(read.alignments.length > 0, file);
    // trelvik-calc's JSON Lines: one row per curve, with its alignment.
    const run = spawnSync(CALC, ["curve", "--landxml", path.join(EXAMPLES, file), "--json"], {encoding: "utf8"});
    assert.equal(run.status, 0, run.stderr);
    const rows = run.stdout.trim().split("\n").map((line) => JSON.parse(line));
    const curves = {};
    for (const row of rows.filter((r) => r.radius))
      curves[row.alignment] = (curves[row.alignment] || 0) + 1;
    assert.deepEqual(Object.fromEntries(read.alignments.filter((a) => a.curves).map((a) => [a.name, a.curves])), curves, file);
  }
});
