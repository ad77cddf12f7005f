// The WebAssembly core gives the very texts and messages of the program:
// every worked example, and a few thousand random designs compared with the
// native trelvik-calc.
"use strict";

const {test} = require("node:test");
const assert = require("node:assert/strict");
const {execFileSync} = require("node:child_process");
const fs = require("node:fs");
const {loadSheet, run, keyOf, VEHICLES, MODES} = require("./sheet.js");

const CORE = process.env.TRELVIK_WEB_CORE;
const CALC = process.env.TRELVIK_CALC;
const EXAMPLES = process.env.TRELVIK_EXAMPLES;

test("the WebAssembly writes and reads every double of the table as the native build does", () => {
  const run = (command, args) => execFileSync(command, args, {encoding: "utf8", maxBuffer: 1 << 28}).split("\n");
  const native = run(process.env.TRELVIK_FLOAT_TEXTS, []);
  const web = run(process.execPath, [process.env.TRELVIK_WEB_FLOAT_TEXTS]);
  assert.ok(native.length > 100000, `${native.length} lines`);
  const differ = native.findIndex((line, i) => web[i] !== line);
  assert.equal(differ, -1, differ < 0 ? "" : `line ${differ + 1}: native ${native[differ]}, WebAssembly ${web[differ]}`);
  assert.equal(web.length, native.length);
});

test("every worked example shows its texts and messages", async () => {
  const sheet = await loadSheet(CORE);
  const examples = JSON.parse(execFileSync(EXAMPLES, {encoding: "utf8"}));
  assert.ok(examples.length > 20);
  for (const example of examples) {
    const state = run(sheet, example);
    for (const [key, text] of example.shown)
      assert.equal(state.boxes[key].text, text, `${example.name} ${key}`);
    assert.deepEqual(state.messages, example.messages, example.name);
  }
});

// A small generator of its own, so that every run compares the same designs.
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    return s / 4294967296;
  };
}

function designs(command, count, next) {
  const number = (low, high, decimals) => (low + next() * (high - low)).toFixed(decimals);
  const rows = [];
  for (let i = 0; i < count; ++i) {
    const units = next() < 0.5 ? "us" : "metric";
    const length = (low, high) => (units === "metric" ? number(low * 0.3048, high * 0.3048, 2) : number(low, high, 1));
    const typed = [];
    if (command === "curve") {
      const vehicle = VEHICLES[Math.floor(next() * 2)];
      typed.push(["foresight", String(Math.floor(next() * 720) - 180)], ["backsight", String(Math.floor(next() * 360))],
                 ["curve-length", length(0, 1500)], ["vehicle", vehicle], ["length1", length(0, 60)],
                 ["length2", length(0, 60)]);
      if (vehicle === "stinger" && next() < 0.8)
        typed.push(["length3", length(0, 60)]);
    } else if (command === "dip") {
      const mode = MODES[Math.floor(next() * 4)];
      typed.push(["mode", mode], ["design-grade", number(0.5, 15, 1)], ["chord-length", length(1, 60)]);
      if (mode === "vd1" || mode === "vd2")
        typed.push(["dip-depth", length(0.2, 4)]);
      if (mode === "vd1" || mode === "existing")
        typed.push(["approach-grade", number(1, 20, 1)]);
      if (mode === "vd2")
        typed.push(["approach-distance", length(20, 400)], ["reverse-slope-distance", length(10, 120)]);
      if (mode === "vd1" || mode === "existing")
        typed.push(["reverse-grade", number(1, 12, 1)]);
      if (mode === "existing")
        typed.push(["vehicle-length", length(10, 90)], ["vehicle-clearance", length(0.2, 4)]);
    } else {
      typed.push(["approach-grade", number(1, 40, 1)], ["reverse-grade", number(1, 30, 1)],
                 ["chord-length", length(1, 60)], ["vehicle-length", length(-20, 90)],
                 ["vehicle-clearance", length(0, 4)]);
    }
    rows.push({command, units, typed});
  }
  return rows;
}

// The native answers, all rows of a command in one batch run.
function nativeAnswers(command, rows) {
  const options = [];
  for (const row of rows) {
    for (const [option] of row.typed.concat([["units"]])) {
      if (!options.includes(option))
        options.push(option);
    }
  }
  const lines = [options.join(",")];
  for (const row of rows) {
    const given = new Map(row.typed.concat([["units", row.units]]));
    lines.push(options.map((o) => given.get(o) || "").join(","));
  }
  const out = execFileSync(CALC, [command, "--csv", "-", "--json"], {input: lines.join("\n") + "\n", encoding: "utf8",
                                                                       maxBuffer: 1 << 28});
  return out.trim().split("\n").map((line) => JSON.parse(line));
}

test("random designs give the native program's texts", async () => {
  const sheet = await loadSheet(CORE);
  const next = random(20261218);
  let compared = 0;
  for (const [command, count] of [["curve", 1500], ["dip", 1000], ["check", 1000]]) {
    const rows = designs(command, count, next);
    const answers = nativeAnswers(command, rows);
    assert.equal(answers.length, rows.length);
    rows.forEach((row, i) => {
      const native = answers[i];
      assert.equal(native.error, "", JSON.stringify(row));
      const state = run(sheet, row);
      for (const [key, text] of Object.entries(native)) {
        if (typeof text !== "string" || !state.boxes[key])
          continue;
        assert.equal(state.boxes[key].text, text, `${command} row ${i + 1} ${key}: ${JSON.stringify(row)}`);
      }
      assert.deepEqual(state.messages, native.messages, `${command} row ${i + 1}: ${JSON.stringify(row)}`);
      ++compared;
    });
  }
  assert.equal(compared, 3500);
});

test("a design link opens its design, computed", async () => {
  const sheet = await loadSheet(CORE);
  sheet.openLink("foresight=90&backsight=315&curve-length=60.96&length1=4.57&length2=12.19&units=metric&page=plan");
  const state = sheet.state();
  assert.equal(state.units, "metric");
  assert.equal(state.page, "plan");
  assert.equal(state.boxes.radius.text, "77.62 m");
  const drawings = sheet.drawings();
  assert.ok(drawings.plan.drawing);
  assert.match(drawings.plan.svg, /R = 77\.62 m/);
  assert.equal(drawings.plan.report.units, "Metric units");
  // The link it then gives opens the same design.
  const again = await loadSheet(CORE);
  again.openLink(state.link);
  assert.deepEqual(again.state().boxes, state.boxes);
  // A vehicle in the link is checked too.
  sheet.reset();
  sheet.openLink("mode=ideal&vehicle-length=40&vehicle-clearance=0.5&chord-length=20&page=profile");
  const checked = sheet.state();
  assert.equal(checked.boxes.min_clearance.text, "-0.1");
  assert.deepEqual(checked.messages, ["You are bottoming out!!"]);
  assert.match(sheet.drawings().profile.description, /bottoms out/);
});

// A drawing is kept only while no action left it out of date: each of
// these shows the new design in a drawing asked for at the size it had.
test("a drawing kept is drawn again after an Apply, a unit switch, a link or a design opened", async () => {
  const sheet = await loadSheet(CORE);
  const plan = () => sheet.drawings().plan.svg;
  sheet.openLink("foresight=90&backsight=315&curve-length=200&length1=15&length2=40");
  assert.match(plan(), /R = 254\.6 ft/);
  sheet.type("curve_length", "400");
  assert.match(plan(), /R = 254\.6 ft/, "typing alone changes no drawing");
  sheet.apply();
  assert.match(plan(), /R = 509\.3 ft/);
  sheet.setUnits("metric");
  assert.match(plan(), /R = 155\.23 m/);
  sheet.openLink("foresight=90&backsight=315&curve-length=200&length1=15&length2=40");
  assert.match(plan(), /R = 254\.6 ft/);
  const other = await loadSheet(CORE);
  other.openLink("foresight=90&backsight=315&curve-length=400&length1=15&length2=40");
  const file = Buffer.from(other.saveDesign(), "utf8");
  assert.equal(sheet.openDesign(file, "other.trelvik").opened, true);
  assert.match(plan(), /R = 509\.3 ft/);
});

test("a unit switch shows the result of the last Apply, not the text before the switch", async () => {
  const sheet = await loadSheet(CORE);
  sheet.setUnits("metric");
  sheet.showPage("dip");
  // A box typed again as it stands: a change, so Apply computes.
  sheet.type("chord_length", sheet.state().boxes.chord_length.text);
  sheet.apply();
  assert.equal(sheet.state().boxes.actual_dip_depth.text, "0.44 m");
  sheet.setUnits("us");
  assert.equal(sheet.state().boxes.actual_dip_depth.text, "1.4 ft");
  sheet.type("design_grade", "6");
  sheet.type("chord_length", "10");
  sheet.apply();
  // 1.4002 ft, the same text as 1.438 ft before it.
  assert.equal(sheet.state().boxes.actual_dip_depth.text, "1.4 ft");
  sheet.setUnits("metric");
  assert.equal(sheet.state().boxes.actual_dip_depth.text, "0.43 m");
  sheet.setUnits("us");
  assert.equal(sheet.state().boxes.chord_length.text, "10");
});
