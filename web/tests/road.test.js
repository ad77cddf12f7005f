// The browser's Road tab through its core: a three-curve LandXML file and a
// twenty-curve spreadsheet export open as a road whose rows are trelvik-calc's
// own, a row loads into the curve page, and a hostile file is refused whole.
"use strict";

const {test} = require("node:test");
const assert = require("node:assert/strict");
const {spawnSync} = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const {loadSheet} = require("./sheet.js");

const CORE = process.env.TRELVIK_WEB_CORE;
const CALC = process.env.TRELVIK_CALC;
const EXAMPLES = path.join(__dirname, "..", "..", "tests", "examples");
const LANDXML = path.join(EXAMPLES, "landxml", "forest_road_us.xml");
const LANDXML_METRIC = path.join(EXAMPLES, "landxml", "forest_road_metric.xml");
const CSV = path.join(EXAMPLES, "road", "forest_road_20_curves.csv");

function jsonLines(args) {
  const run = spawnSync(CALC, args, {encoding: "utf8"});
  assert.equal(run.status, 0, run.stderr);
  return run.stdout.trim().split("\n").map((line) => JSON.parse(line));
}

// A row's cell by its heading; the curves' rows, not the notes'.
const cell = (road, row, heading) => row.cells[road.headings.indexOf(heading)];
const curves = (road) => road.rows.filter((row) => row.row);
const OWN_RADIUS = "Computed from the curve's own radius and central angle, in decimal degrees.";

test("a three-curve LandXML road gives trelvik-calc --landxml's rows, in either unit system", async () => {
  const sheet = await loadSheet(CORE);
  for (const [file, units, vehicle] of [[LANDXML, "us", "WB-62"], [LANDXML, "metric", "WB-67"],
                                        [LANDXML_METRIC, "metric", "WB-15"]]) {
    sheet.reset();
    sheet.setUnits(units);
    const road = sheet.openRoad(fs.readFileSync(file), path.basename(file), vehicle);
    assert.equal(road.error, "", file);
    const native = jsonLines(["curve", "--landxml", file, "--design-vehicle", vehicle, "--units", units,
                              "--json"]).filter((r) => r.radius);
    assert.equal(curves(road).length, native.length, file);
    assert.ok(native.length >= 2, file);
    curves(road).forEach((row, i) => {
      const expected = native[i];
      for (const [heading, key] of [["Alignment", "alignment"], ["PC station", "pc_station"],
                                    ["PI station", "pi_station"], ["PT station", "pt_station"],
                                    ["Central angle", "central_angle"], ["Radius", "radius"],
                                    ["Curve length", "curve_length"], ["Effective length", "effective_length"],
                                    ["Off-tracking", "off_tracking"], ["Maximum lane width", "max_lane_width"],
                                    ["Simulated off-tracking", "simulated_off_tracking"]])
        assert.equal(cell(road, row, heading), expected[key], `${file} ${units} row ${i + 1} ${heading}`);
      assert.equal(cell(road, row, "Vehicle"), "tractor-trailer (" + vehicle + ")");
      // Every curve's own-radius note is said once, in the title.
      assert.equal(cell(road, row, "Messages or error"),
                   expected.messages.filter((m) => m !== OWN_RADIUS).join("\n"), `${file} row ${i + 1}`);
    });
    assert.match(road.title, /; each curve computed from its own radius and central angle$/);
    // The file's notes, in the table before the alignment's curves: the spiral skipped, by its station.
    const notes = jsonLines(["curve", "--landxml", file, "--json", "--units", units]).filter((r) => !r.radius);
    assert.deepEqual(road.rows.filter((row) => !row.row).map((row) => cell(road, row, "Alignment") + ": " +
                                                                      cell(road, row, "Messages or error")),
                     notes.map((r) => r.alignment + ": " + r.messages.join(" ")), file);
  }
});

test("a twenty-curve spreadsheet export gives trelvik-calc --csv's rows, for the road's vehicle", async () => {
  const sheet = await loadSheet(CORE);
  for (const vehicle of ["WB-62", "WB-67"]) {
    const road = sheet.openRoad(fs.readFileSync(CSV), "forest_road_20_curves.csv", vehicle);
    assert.equal(road.error, "");
    const native = jsonLines(["curve", "--csv", CSV, "--design-vehicle", vehicle, "--json", "--swept-path"]);
    assert.equal(curves(road).length, 20);
    assert.equal(native.length, 20);
    curves(road).forEach((row, i) => {
      for (const [heading, key] of [["Central angle", "central_angle"], ["Radius", "radius"],
                                    ["Off-tracking", "off_tracking"], ["Maximum lane width", "max_lane_width"],
                                    ["Simulated off-tracking", "simulated_off_tracking"]])
        assert.equal(cell(road, row, heading), native[i][key] || "", `${vehicle} row ${i + 1} ${heading}`);
      assert.equal(cell(road, row, "Messages or error"),
                   (native[i].error ? [native[i].error] : native[i].messages).join("\n"), `${vehicle} row ${i + 1}`);
      // The file's own columns as it has them; its Station column is the PI
      // station, shown once as that.
      for (const [name, text] of Object.entries(native[i].columns)) {
        if (name !== "Station")
          assert.equal(cell(road, row, name), text, `row ${i + 1} ${name}`);
      }
      assert.equal(cell(road, row, "PI station"), native[i].columns.Station, `row ${i + 1}`);
    });
  }
  assert.ok(!sheet.road().headings.includes("Station"));
  // Another vehicle computes every row again, as opening it for that vehicle does.
  const opened = sheet.openRoad(fs.readFileSync(CSV), "forest_road_20_curves.csv", "WB-67");
  sheet.openRoad(fs.readFileSync(CSV), "forest_road_20_curves.csv", "WB-62");
  assert.deepEqual(sheet.roadVehicle("WB-67").rows, opened.rows);
});

test("a row loads into the curve page as typing it would, its PI station on the plan", async () => {
  const sheet = await loadSheet(CORE);
  const road = sheet.openRoad(fs.readFileSync(CSV), "forest_road_20_curves.csv", "WB-62");
  const third = curves(road)[2];
  assert.equal(sheet.loadRoadRow(3), 1);
  const state = sheet.state();
  assert.equal(state.page, "curve");
  assert.equal(state.boxes.foresight.text, "180");
  assert.equal(state.boxes.backsight.text, "300");
  assert.equal(state.boxes.curve_length.text, "320");
  assert.equal(state.boxes.radius.text, cell(road, third, "Radius"));
  assert.equal(state.boxes.max_lane_width.text, cell(road, third, "Maximum lane width"));
  assert.equal(state.piStation, "12+91.00");
  const report = sheet.drawings().plan.report;
  const results = Object.fromEntries(report.sections.flatMap((s) => s.results));
  assert.equal(results["PC station"], cell(road, third, "PC station"));
  assert.equal(results["PT station"], cell(road, third, "PT station"));
  // A LandXML curve of a whole-degree angle gives the page its own azimuths and station.
  const landxml = sheet.openRoad(fs.readFileSync(LANDXML), "forest_road_us.xml", "WB-62");
  sheet.loadRoadRow(1);
  assert.equal(sheet.state().boxes.radius.text, cell(landxml, curves(landxml)[0], "Radius"));
  assert.equal(sheet.state().piStation, cell(landxml, curves(landxml)[0], "PI station"));
  assert.equal(sheet.loadRoadRow(99), 0, "no such row");
  assert.equal(sheet.loadRoadRow(0), 0, "a note's row loads nothing");
});

test("the road's report: the program's table, then a page per computed curve with its plan", async () => {
  const sheet = await loadSheet(CORE);
  sheet.openRoad(fs.readFileSync(LANDXML), "forest_road_us.xml", "WB-62");
  const report = sheet.roadReport();
  assert.equal(report.title, "Trelvik: the curves of forest_road_us.xml for the Standard tractor-trailer (WB-62), " +
                             "Length 1 19.5 ft, Length 2 41.0 ft, Length 3 0.0 ft; each curve computed from its own " +
                             "radius and central angle");
  assert.equal(report.units, "US customary units");
  assert.deepEqual(report.road.rows, sheet.road().rows);
  assert.equal(report.pages.length, 3);
  report.pages.forEach((page, i) => {
    // A LandXML curve starts at the file's PC station; its PI and PT follow from it.
    const results = Object.fromEntries(page.report.sections.flatMap((s) => s.results));
    const row = curves(report.road)[i];
    assert.equal(results["PI station"], cell(report.road, row, "PI station"), `page ${i + 1}`);
    assert.equal(results["PT station"], cell(report.road, row, "PT station"), `page ${i + 1}`);
    for (const point of ["PC", "PI", "PT"])
      assert.ok(page.svg.includes(">" + point + " " + cell(report.road, row, point + " station") + "<"),
                `page ${i + 1} plan ${point}`);
  });
  // Switching units computes the road again in the other system.
  sheet.setUnits("metric");
  assert.equal(cell(sheet.road(), curves(sheet.road())[0], "Radius"), "77.62 m");
  assert.equal(sheet.roadReport().units, "Metric units");
});

test("a hostile or foreign file is refused whole, with one message and no rows", async () => {
  const sheet = await loadSheet(CORE);
  const laughs = fs.readFileSync(path.join(EXAMPLES, "landxml", "refused", "billion_laughs.xml"));
  let road = sheet.openRoad(laughs, "road.xml", "WB-62");
  assert.equal(road.error, sheet.readLandxml(laughs, "road.xml").error);
  assert.deepEqual(road.rows, []);
  for (const bytes of [Buffer.from("Station,Radius\n1+00,200\n"), Buffer.from("\u0000\u0001\u0002 not a road"),
                       Buffer.alloc(0)]) {
    road = sheet.openRoad(bytes, "road.csv", "WB-62");
    assert.match(road.error, /^road\.csv: /, JSON.stringify(road.error));
    assert.equal(road.error.split("\n").length, 1);
    assert.deepEqual(road.rows, []);
  }
});

test("Save design keeps the road, and Open design gives it back with the row loaded", async () => {
  const sheet = await loadSheet(CORE);
  sheet.reset();
  const opened = sheet.openRoad(fs.readFileSync(CSV), path.basename(CSV), "WB-67");
  assert.equal(opened.error, "");
  assert.equal(sheet.loadRoadRow(3), 1);
  const file = sheet.saveDesign({project: "Ridge road"});
  assert.equal(JSON.parse(file).road.chosen_row, 3);

  // Another road replaces it, then the file brings the first one back.
  sheet.openRoad(fs.readFileSync(LANDXML), path.basename(LANDXML), "WB-62");
  const answer = sheet.openDesign(Buffer.from(file), "ridge.trelvik");
  assert.equal(answer.opened, true);
  const back = sheet.road();
  assert.deepEqual(back.rows.map((row) => row.cells), opened.rows.map((row) => row.cells));
  // Saved again, the same file.
  assert.equal(sheet.saveDesign({project: "Ridge road"}), file);
});

test("a road reopened from its design file gives the table and the printed road it gave before saving", async () => {
  const sheet = await loadSheet(CORE);
  for (const [file, units] of [[LANDXML, "us"], [LANDXML_METRIC, "metric"], [CSV, "metric"]]) {
    sheet.reset();
    sheet.setUnits(units);
    assert.equal(sheet.openRoad(fs.readFileSync(file), path.basename(file), "WB-62").error, "", file);
    const road = sheet.road(), report = sheet.roadReport();
    const saved = sheet.saveDesign({project: "Forest road 12"});
    sheet.openRoad(fs.readFileSync(file === CSV ? LANDXML : CSV), "other", "WB-67");
    assert.equal(sheet.openDesign(Buffer.from(saved), "road.trelvik").opened, true, file);
    assert.deepEqual(sheet.road(), road, file);
    assert.deepEqual(sheet.roadReport(), report, file);
  }
});

test("a design's road for a vehicle this catalogue lacks keeps it across a switch of units", async () => {
  const sheet = await loadSheet(CORE);
  sheet.reset();
  sheet.openRoad(fs.readFileSync(CSV), path.basename(CSV), "WB-62");
  const design = JSON.parse(sheet.saveDesign());
  design.road.vehicle = {type: "stinger", design_vehicle: "Ridge crew's truck", length1: 22, length2: 6, length3: 34};
  assert.equal(sheet.openDesign(Buffer.from(JSON.stringify(design)), "ridge.trelvik").opened, true);
  const road = sheet.road();
  assert.match(road.vehicle, /Ridge crew's truck/);
  sheet.setUnits("metric");
  assert.match(sheet.road().vehicle, /Ridge crew's truck\), Length 1 6\.71 m/);
  sheet.setUnits("us");
  assert.deepEqual(sheet.road(), road);
});
