// The Curve Plan's PI station in the browser: the core places the curve on
// its road as the program and trelvik-calc do, in the plan's data, its
// labels, the report and the link.
"use strict";

const {test} = require("node:test");
const assert = require("node:assert/strict");
const {execFileSync} = require("node:child_process");
const {loadSheet} = require("./sheet.js");

const CORE = process.env.TRELVIK_WEB_CORE;
const CALC = process.env.TRELVIK_CALC;

const FIRST_CURVE = "foresight=90&backsight=315&curve-length=200&length1=15&length2=40";
const METRIC_CURVE = "foresight=90&backsight=315&curve-length=60.96&length1=4.57&length2=12.19&units=metric";

function native(link, station) {
  const options = ["curve", "--json", "--pi-station", station];
  for (const pair of link.split("&")) {
    const [key, value] = pair.split("=");
    options.push("--" + key, decodeURIComponent(value));
  }
  return JSON.parse(execFileSync(CALC, options, {encoding: "utf8"}));
}

const rows = (report) => Object.fromEntries(report.sections.flatMap((s) => s.inputs.concat(s.results)));

// The first worked curve at PI 10+00: T = 254.64791 tan(22.5 deg) = 105.4786 ft,
// so the PC is at 8+94.52 and the PT a curve length of 200 ft on, at 10+94.52.
const CASES = [
  {name: "US station", link: FIRST_CURVE, typed: "10+00", pi: "10+00.00", pc: "8+94.52", pt: "10+94.52"},
  {name: "US plain number", link: FIRST_CURVE, typed: "1000", pi: "10+00.00", pc: "8+94.52", pt: "10+94.52"},
  {name: "before the origin", link: FIRST_CURVE, typed: "-0+50", pi: "-0+50.00"},
  {name: "metric", link: METRIC_CURVE, typed: "1+000", pi: "1+000.000"},
];

test("the PI station places PC and PT in the data, the labels, the report and the link, as natively", async () => {
  const sheet = await loadSheet(CORE);
  for (const c of CASES) {
    sheet.reset();
    sheet.openLink(c.link);
    sheet.piStation(c.typed);
    const state = sheet.state();
    assert.deepEqual(state.messages, [], c.name);
    assert.equal(state.piStation, c.typed, c.name);
    const expected = native(c.link, c.typed);
    if (c.pc) {
      assert.equal(expected.pc_station, c.pc, c.name + ": trelvik-calc");
      assert.equal(expected.pt_station, c.pt, c.name + ": trelvik-calc");
    }
    const plan = sheet.drawings().plan;
    const report = rows(plan.report);
    assert.equal(report["PI station"], c.pi, c.name);
    assert.equal(report["PC station"], expected.pc_station, c.name);
    assert.equal(report["PT station"], expected.pt_station, c.name);
    for (const label of ["PC " + expected.pc_station, "PI " + c.pi, "PT " + expected.pt_station,
                         "PC station " + expected.pc_station, "PT station " + expected.pt_station])
      assert.ok(plan.svg.includes(">" + label + "<"), `${c.name}: the plan shows "${label}"`);
    // The link carries the station in the box's form, and opens the same plan.
    assert.ok(state.link.includes("pi-station=" + encodeURIComponent(c.pi)), c.name + ": " + state.link);
    const link = state.link;
    sheet.reset();
    sheet.openLink(link);
    assert.equal(sheet.state().link, link, c.name);
    assert.equal(sheet.state().piStation, c.pi, c.name);
    assert.equal(sheet.drawings().plan.svg, plan.svg, c.name + ": the reopened plan");
  }
});

test("a text that is no station gets the box's message and keeps the last station", async () => {
  const sheet = await loadSheet(CORE);
  sheet.openLink(FIRST_CURVE);
  sheet.piStation("10+00");
  for (const [units, text, message] of [["us", "12+345", "Please enter a station, such as 12+34.56."],
                                        ["us", "ten", "Please enter a station, such as 12+34.56."],
                                        ["metric", "1+23", "Please enter a station, such as 1+234.567."]]) {
    sheet.setUnits(units);
    sheet.piStation(text);
    const state = sheet.state();
    assert.deepEqual(state.messages, [message], text);
    assert.equal(state.focus, "pi_station", text);
    assert.equal(state.piStation, text, "the box keeps what was typed");
    assert.ok(state.link.includes("pi-station=10%2B00.00") || state.link.includes("pi-station=0%2B304.800"), text);
    assert.equal(rows(sheet.drawings().plan.report)["PC station"], units === "us" ? "8+94.52" : "0+272.650", text);
  }
  // Emptied, the plan has no stations.
  sheet.piStation("");
  assert.equal(rows(sheet.drawings().plan.report)["PC station"], undefined);
  assert.ok(!sheet.state().link.includes("pi-station"));
});

test("switching units shows the same station in the other system's form, and back", async () => {
  const sheet = await loadSheet(CORE);
  sheet.openLink(FIRST_CURVE);
  sheet.piStation("10+00");
  sheet.setUnits("metric");
  assert.equal(sheet.state().piStation, "0+304.800");
  sheet.setUnits("us");
  assert.equal(sheet.state().piStation, "10+00.00");
  assert.equal(rows(sheet.drawings().plan.report)["PT station"], "10+94.52");
});

test("a link's station that does not read is named and left out; the rest is applied", async () => {
  const sheet = await loadSheet(CORE);
  sheet.openLink(FIRST_CURVE + "&pi-station=12%2B345");
  const state = sheet.state();
  assert.deepEqual(state.messages, ["pi-station: '12+345' is not a station; it is left out."]);
  assert.equal(state.boxes.radius.text, "254.6 ft");
  assert.ok(!state.link.includes("pi-station"));
  // A metric link reads its station in metres: PC 304.800 m less T = 105.4786 ft = 32.150 m.
  sheet.reset();
  sheet.openLink(METRIC_CURVE + "&pi-station=0%2B304.800");
  assert.equal(rows(sheet.drawings().plan.report)["PC station"], "0+272.650");
});

test("a design file keeps the PI station: saved from the box, opened into it", async () => {
  const sheet = await loadSheet(CORE);
  sheet.openLink(FIRST_CURVE);
  sheet.piStation("10+00");
  const text = sheet.saveDesign();
  sheet.reset();
  const opened = sheet.openDesign(Buffer.from(text), "curve.trelvik");
  assert.equal(opened.opened, true);
  assert.equal(sheet.state().piStation, "10+00.00");
  assert.equal(rows(sheet.drawings().plan.report)["PT station"], "10+94.52");
  // Saved again, the file says the same.
  assert.equal(sheet.saveDesign(), text);
  // A design without a station empties the box.
  sheet.reset();
  sheet.openLink(FIRST_CURVE);
  const none = sheet.saveDesign();
  sheet.piStation("5+00");
  sheet.openDesign(Buffer.from(none), "plain.trelvik");
  assert.equal(sheet.state().piStation, "");
  assert.equal(rows(sheet.drawings().plan.report)["PC station"], undefined);
});
