// Design links in the WebAssembly sheet: a link the page writes opens, in a
// fresh page, the same boxes to the digit; a link is read as a whole, and
// whatever it holds that the page cannot take gets one message naming it.
"use strict";

const {test} = require("node:test");
const assert = require("node:assert/strict");
const {loadSheet, VEHICLES, MODES} = require("./sheet.js");

const CORE = process.env.TRELVIK_WEB_CORE;

function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    return s / 4294967296;
  };
}

// What a page shows: every box's text and state, the choices, units and page.
const shown = (state) => ({boxes: state.boxes, choices: state.choices, units: state.units, page: state.page});

// The inputs a user may type, and numbers of the sizes engineers type.
const CURVE_BOXES = {foresight: [-180, 540, 0], backsight: [0, 360, 0], curve_length: [0, 1500, 1],
                     length1: [0, 60, 1], length2: [0, 60, 1], length3: [0, 60, 1]};
const DIP_BOXES = {design_grade: [0.5, 15, 1], approach_grade: [1, 20, 1], reverse_grade: [1, 12, 1],
                   dip_depth: [0.2, 4, 2], chord_length: [1, 60, 1], approach_distance: [20, 400, 1],
                   reverse_slope_distance: [10, 120, 1], vehicle_length: [10, 90, 1], vehicle_clearance: [0.2, 4, 2]};
const INPUTS = new Set([...Object.keys(CURVE_BOXES), ...Object.keys(DIP_BOXES)]);
const LENGTHS = new Set(["curve_length", "length1", "length2", "length3", "dip_depth", "chord_length",
                         "approach_distance", "reverse_slope_distance", "vehicle_length", "vehicle_clearance"]);

// A user's session: the units, then clicks and typing in any order (typing
// into a box that is read-only at that moment does nothing, as on the page),
// then one Apply, and sometimes a Check after it.
function session(sheet, next, units) {
  sheet.reset();
  sheet.setUnits(units);
  const dip = next() < 0.6;
  if (dip)
    sheet.showPage("dip");
  const pick = (list) => list[Math.floor(next() * list.length)];
  const number = (key, [low, high, decimals]) => {
    const metric = units === "metric" && LENGTHS.has(key);
    const value = low + next() * (high - low);
    return metric ? (value * 0.3048).toFixed(decimals + 1) : value.toFixed(decimals);
  };
  const steps = 4 + Math.floor(next() * 14);
  for (let i = 0; i < steps; ++i) {
    const roll = next();
    if (roll < 0.15)
      sheet.choose("vehicle", Math.floor(next() * VEHICLES.length));
    else if (roll < 0.3 && dip)
      sheet.choose("mode", Math.floor(next() * MODES.length));
    else if (roll < 0.65 || !dip) {
      const key = pick(Object.keys(CURVE_BOXES));
      sheet.type(key, number(key, CURVE_BOXES[key]));
    } else {
      const key = pick(Object.keys(DIP_BOXES));
      sheet.type(key, number(key, DIP_BOXES[key]));
    }
  }
  if (dip)
    sheet.showPage(pick(["dip", "profile", "curve", "plan"]));
  // With no page modified the Apply button is off: nothing was applied, so
  // there is no design for a link to hold.
  const applicable = sheet.state().applyAvailable;
  sheet.apply();
  if (dip && next() < 0.4)
    sheet.check();
  return applicable ? sheet.state() : null;
}

test("a link the page writes reopens every box to the digit, in both units, every mode and vehicle", async () => {
  const sheet = await loadSheet(CORE);
  const reopened = await loadSheet(CORE);
  const next = random(24081);
  const seen = new Set();
  let readOnlyCounted = 0, stood = 0;
  for (let i = 0; i < 2000; ++i) {
    const units = next() < 0.5 ? "us" : "metric";
    const state = session(sheet, next, units);
    if (!state || state.focus)
      continue;
    seen.add(`${units} vehicle ${state.choices.vehicle}` + (/mode=/.test(state.link) ? ` mode ${state.choices.mode}` : ""));
    const inLink = new URLSearchParams(state.link);
    if ((state.choices.vehicle === 0 && inLink.has("length3")) ||
        (state.choices.mode === 2 && inLink.has("design-grade")))
      ++readOnlyCounted;
    reopened.reset();
    reopened.openLink(state.link);
    const again = reopened.state();
    // An input box that is read-only in the mode and that the design does not
    // read is computed by it; where the design stopped before it, the box
    // still holds whatever the page held before, which is no part of the
    // design and is not in its link.
    const stale = (key) => state.boxes[key].readOnly && INPUTS.has(key) && !inLink.has(key.replace(/_/g, "-"));
    for (const key of Object.keys(state.boxes)) {
      if (stale(key) && again.boxes[key].text !== state.boxes[key].text) {
        again.boxes[key] = state.boxes[key];
        ++stood;
      }
    }
    assert.deepEqual(shown(again), shown(state), `session ${i}: ${state.link}`);
    assert.equal(again.link, state.link, `session ${i}: the link is the same link`);
    assert.ok(!again.messages.some((m) => /link/.test(m)), `session ${i}: ${again.messages}`);
  }
  for (const units of ["us", "metric"]) {
    for (let vehicle = 0; vehicle < 2; ++vehicle) {
      for (let mode = 0; mode < 4; ++mode)
        assert.ok(seen.has(`${units} vehicle ${vehicle} mode ${mode}`), `${units} ${vehicle} ${mode} tried`);
    }
  }
  assert.ok(readOnlyCounted > 100, "read-only boxes that count were in many links");
  assert.ok(stood < 100, `${stood} stopped designs left older texts in boxes they compute`);
});

test("read-only boxes that the computation reads travel in the link", async () => {
  const sheet = await loadSheet(CORE);
  const again = await loadSheet(CORE);
  // Stinger 20/42/32, then the tractor-trailer: Length 3 still counts.
  sheet.reset();
  sheet.choose("vehicle", 1);
  for (const [key, text] of [["foresight", "0"], ["backsight", "90"], ["curve_length", "300"], ["length1", "20"],
                             ["length2", "42"], ["length3", "32"]])
    sheet.type(key, text);
  sheet.choose("vehicle", 0);
  sheet.apply();
  const curve = sheet.state();
  assert.equal(curve.boxes.effective_length.text, "56.5 ft");
  assert.match(curve.link, /length3=32/);
  again.reset();
  again.openLink(curve.link);
  assert.equal(again.state().boxes.effective_length.text, "56.5 ft");
  // Existing Dip with a design grade of 8 typed earlier designs on 8%.
  sheet.reset();
  sheet.showPage("dip");
  sheet.type("design_grade", "8");
  sheet.choose("mode", 2);
  for (const [key, text] of [["approach_grade", "10"], ["reverse_grade", "5"], ["chord_length", "30"],
                             ["vehicle_length", "60"], ["vehicle_clearance", "0.8"]])
    sheet.type(key, text);
  sheet.apply();
  const dip = sheet.state();
  assert.match(dip.link, /design-grade=8/);
  again.reset();
  again.openLink(dip.link);
  assert.equal(again.state().boxes.approach_distance.text, dip.boxes.approach_distance.text);
  assert.equal(again.state().boxes.design_grade.text, "8");
});

test("a link is read as a whole, whatever the order or case of what it names", async () => {
  const sheet = await loadSheet(CORE);
  const open = (link) => {
    sheet.reset();
    sheet.openLink(link);
    return sheet.state();
  };
  // The mode and the grades in any order: the design grade never overwrites the approach grade.
  const forward = open("mode=vd1&design-grade=6&approach-grade=9&reverse-grade=4&dip-depth=1.5&chord-length=20");
  const backward = open("chord-length=20&dip-depth=1.5&reverse-grade=4&approach-grade=9&design-grade=6&mode=vd1");
  assert.equal(forward.boxes.approach_grade.text, "9");
  assert.deepEqual(backward.boxes, forward.boxes);
  // Names as trelvik-calc reads them.
  const metric = open("foresight=90&backsight=315&curve-length=60.96&length1=4.57&length2=12.19&units=METRIC");
  assert.equal(metric.units, "metric");
  assert.equal(metric.boxes.radius.text, "77.62 m");
  const upper = open("mode=VD1&vehicle=Stinger&design-grade=6&approach-grade=9&chord-length=20&length3=10");
  assert.equal(upper.choices.mode, 0);
  assert.equal(upper.choices.vehicle, 1);
  // No units: US customary, wherever it is opened.
  assert.equal(open("foresight=90&backsight=315&curve-length=200&length1=15&length2=40").boxes.radius.text, "254.6 ft");
  assert.deepEqual(open("").messages, []);
});

test("what a link holds that the page cannot take gets one message naming it, and leaves the address", async () => {
  const sheet = await loadSheet(CORE);
  const cases = [
    ["units=imperial&curve-length=200", "units: 'imperial' is not a unit system: use us or metric; it is left out.",
     "units=us"],
    ["mode=vd3&chord-length=20", "mode: 'vd3' is not a mode: use vd1, vd2, existing or ideal; it is left out.",
     "mode=ideal"],
    ["vehicle=truck", "vehicle: 'truck' is not a vehicle: use tractor-trailer or stinger; it is left out.",
     "vehicle=tractor-trailer"],
    ["page=settings", "page: 'settings' is not a page: use curve, dip, plan or profile; it is left out.", "page=curve"],
    ["radius=200", "'radius' in the link is not an input of either calculator; it is left out.", "curve-length=0"],
    ["colour=red&foresight=10", "'colour' in the link is not an input of either calculator; it is left out.",
     "foresight=10"],
    ["mode=vd1&approach-distance=300&chord-length=20",
     "approach-distance: read-only in Variable Design 1, which computes it; the link's '300' is left out.", "mode=vd1"],
    ["foresight=10&foresight=20", "foresight: given more than once in the link; the first is read.", "foresight=10"],
    ["foresight", "'foresight' in the link is not a key=value pair; it is left out.", "foresight=0"],
  ];
  for (const [link, message, applied] of cases) {
    sheet.reset();
    sheet.openLink(link);
    const state = sheet.state();
    assert.deepEqual(state.messages.filter((m) => m.includes("left out") || m.includes("first is read")), [message],
                     link);
    assert.equal(state.messages.indexOf(message), 0, `${link}: the link's message first`);
    assert.ok(new URLSearchParams(state.link).toString().includes(applied), `${link}: ${state.link}`);
    assert.ok(!state.link.includes("imperial") && !state.link.includes("vd3") && !state.link.includes("300") &&
              !state.link.includes("settings") && !state.link.includes("colour"), state.link);
    assert.notEqual(state.page, "", link);
  }
});

test("texts of any length are read without harm; a link past the bound gets one message", async () => {
  const sheet = await loadSheet(CORE);
  const huge = "1".repeat(1400000);
  sheet.reset();
  sheet.type("curve_length", huge);
  sheet.apply();
  assert.equal(sheet.state().boxes.curve_length.text.length, huge.length);
  sheet.reset();
  sheet.openLink("curve-length=" + huge);
  const state = sheet.state();
  assert.deepEqual(state.messages, ["This link is longer than 65536 characters; it is not read."]);
  assert.equal(state.boxes.curve_length.text, "0");
  // Still alive: the next design computes.
  sheet.reset();
  sheet.openLink("foresight=90&backsight=315&curve-length=200&length1=15&length2=40");
  assert.equal(sheet.state().boxes.radius.text, "254.6 ft");
});

test("a box holds one line, as the browser's box does, so both hold the same text", async () => {
  const sheet = await loadSheet(CORE);
  sheet.reset();
  sheet.openLink("foresight=90&backsight=315&curve-length=1%0A00&length1=15&length2=40");
  const state = sheet.state();
  assert.equal(state.boxes.curve_length.text, "100");
  sheet.reset();
  sheet.type("curve_length", "2\r\n00");
  assert.equal(sheet.state().boxes.curve_length.text, "200");
});

test("a box in error on another page brings its page to the front with the focus", async () => {
  const sheet = await loadSheet(CORE);
  sheet.reset();
  sheet.openLink("curve-length=abc&page=dip");
  const state = sheet.state();
  assert.equal(state.page, "curve");
  assert.equal(state.focus, "curve_length");
  assert.deepEqual(state.messages, ["Please enter a number."]);
});
