// The browser file's Design Vehicles through the core's calls, as the page
// makes them: the list and the side view, Use for the curve against typing
// the same boxes, own vehicles kept as a vehicle file, hostile imports, and
// the link key design-vehicle.
"use strict";

const {test} = require("node:test");
const assert = require("node:assert/strict");
const {loadSheet} = require("./sheet.js");

const CORE = process.env.TRELVIK_WEB_CORE;
const RESULTS = ["central_angle", "radius", "effective_length", "off_tracking", "max_lane_width"];
const results = (state) => RESULTS.map((key) => state.boxes[key].text);

test("the list, a vehicle's dimensions and its side view, in the sheet's units", async () => {
  const sheet = await loadSheet(CORE);
  const list = sheet.vehicles("metric");
  assert.equal(list[0].name, "WB-62");
  assert.deepEqual(list[0].details.find((row) => row[0] === "Length 1").slice(0, 2), ["Length 1", "5.94 m"]);
  const low = list.find((v) => v.name === "Design low-clearance vehicle");
  assert.equal(low.curve, false);
  assert.equal(low.check, true);
  const drawing = sheet.vehicleSvg("wb-62", "us");
  assert.match(drawing.svg, /L1 = 19\.5 ft/);
  assert.match(drawing.svg, /L2 = 41\.0 ft/);
  assert.match(drawing.description, /Length 2 = 41\.0 ft/);
});

test("Use for the curve, then Apply, gives the boxes of typing the same lengths", async () => {
  const sheet = await loadSheet(CORE);
  for (const [name, units] of [["WB-62", "us"], ["WB-12", "us"], ["WB-12", "metric"],
                               ["Example stinger-type log truck", "us"]]) {
    sheet.reset();
    sheet.setUnits(units);
    sheet.useVehicle(name, false);
    const used = sheet.state();
    assert.equal(used.page, "curve");
    const lengths = ["length1", "length2", "length3"].map((key) => used.boxes[key].text);
    sheet.type("foresight", "90");
    sheet.type("backsight", "315");
    sheet.type("curve_length", units === "metric" ? "60.96" : "200");
    sheet.apply();
    const applied = results(sheet.state());

    sheet.reset();
    sheet.setUnits(units);
    sheet.choose("vehicle", 1);
    ["length1", "length2", "length3"].forEach((key, i) => sheet.type(key, lengths[i]));
    sheet.choose("vehicle", used.choices.vehicle);
    sheet.type("foresight", "90");
    sheet.type("backsight", "315");
    sheet.type("curve_length", units === "metric" ? "60.96" : "200");
    sheet.apply();
    assert.deepEqual(results(sheet.state()), applied, name + " in " + units);
    assert.notEqual(applied[2], "");
  }
  sheet.reset();
  sheet.useVehicle("Design low-clearance vehicle", true);
  assert.equal(sheet.state().boxes.vehicle_length.text, "36");
  assert.equal(sheet.state().page, "dip");
  sheet.useVehicle("Design low-clearance vehicle", false);
  assert.deepEqual(sheet.state().messages,
                   ["This vehicle is for the clearance check alone: it has no lengths for the curve."]);
});

test("own vehicles: added, edited, taken names asked about, removed, kept as a vehicle file", async () => {
  const sheet = await loadSheet(CORE);
  assert.equal(sheet.putVehicle("", {name: "Mine", type: "stinger", length1: "20", length2: "5", length3: "30"})
    .result, "done");
  assert.deepEqual(sheet.putVehicle("", {name: "Bad", type: "tractor-trailer", length1: "-1", length2: "5"}),
                   {result: "refused", message: "Length 1 must be above 0 ft and at most 1000 ft."});
  const taken = sheet.putVehicle("", {name: "MINE", type: "tractor-trailer", length1: "1", length2: "2"});
  assert.deepEqual(taken, {result: "taken", message: "You already have a vehicle named \"Mine\". Replace it?"});
  assert.equal(sheet.vehicles().find((v) => v.name === "Mine").form.type, "stinger");
  assert.equal(sheet.putVehicle("Mine", {name: "Mine", type: "stinger", length1: "22", length2: "5", length3: "30"})
    .result, "done");
  const kept = sheet.exportVehicles();
  // A new page, as the next visit: the stored file brings them back.
  sheet.reset();
  assert.equal(sheet.vehicles().filter((v) => v.own).length, 0);
  assert.equal(sheet.loadVehicles(kept).result, "done");
  const mine = sheet.vehicles().find((v) => v.name === "Mine");
  assert.equal(mine.own, true);
  assert.equal(mine.form.length1, "22");
  assert.equal(sheet.removeVehicle("Mine").result, "done");
  assert.equal(sheet.vehicles().filter((v) => v.own).length, 0);
  assert.equal(sheet.removeVehicle("WB-62").result, "refused");
});

test("an import that is no vehicle file gives one message naming it and changes no vehicle", async () => {
  const sheet = await loadSheet(CORE);
  sheet.putVehicle("", {name: "Mine", type: "tractor-trailer", length1: "15", length2: "40"});
  const before = sheet.exportVehicles();
  const good = '{"format": "trelvik-vehicles", "version": 1, "vehicles": [{"name": "Mine", "type": "stinger", ' +
               '"length1": 20, "length2": 5, "length3": 30}]}';
  for (const [text, says] of [["not json", "not JSON"], [good.slice(0, -5), "cut short"],
                              ["[".repeat(100000), "nested deeper"], ["x".repeat(1024 * 1024 + 1), "larger than 1 MB"],
                              [good.replace("20", "-20"), "Length 1 must be above 0"]]) {
    const outcome = sheet.importVehicles(text, "bad.json");
    assert.equal(outcome.result, "refused");
    assert.ok(outcome.message.startsWith("bad.json: "), outcome.message);
    assert.ok(outcome.message.includes(says), outcome.message);
    assert.equal(sheet.exportVehicles(), before);
  }
  assert.deepEqual(sheet.importVehicles(good, "theirs.json"),
                   {result: "taken", message: "theirs.json: you already have vehicles named \"Mine\". Replace them?"});
  assert.equal(sheet.exportVehicles(), before);
  assert.equal(sheet.importVehicles(good, "theirs.json", 1).result, "done");
  assert.equal(sheet.vehicles().find((v) => v.name === "Mine").form.type, "stinger");
});

test("the link key design-vehicle fills the lengths as the page does; a length given as well wins", async () => {
  const sheet = await loadSheet(CORE);
  sheet.reset();
  sheet.openLink("foresight=90&backsight=315&curve-length=200&design-vehicle=wb-62");
  let state = sheet.state();
  assert.deepEqual([state.boxes.length1.text, state.boxes.length2.text], ["19.5", "41"]);
  assert.deepEqual(state.messages, []);
  const byName = results(state);
  sheet.reset();
  sheet.openLink("foresight=90&backsight=315&curve-length=200&length1=19.5&length2=41");
  assert.deepEqual(results(sheet.state()), byName);
  assert.match(state.link, /length1=19\.5&length2=41/);

  sheet.reset();
  sheet.openLink("foresight=90&backsight=315&curve-length=200&design-vehicle=Example%20Stinger-type%20Log%20Truck" +
                 "&length2=6");
  state = sheet.state();
  assert.equal(state.choices.vehicle, 1);
  assert.deepEqual(["length1", "length2", "length3"].map((k) => state.boxes[k].text), ["20", "6", "30"]);

  sheet.reset();
  sheet.openLink("chord-length=20&design-vehicle=design%20low-clearance%20vehicle");
  state = sheet.state();
  assert.equal(state.boxes.vehicle_length.text, "36");
  assert.notEqual(state.boxes.min_clearance.text, "", "the link's vehicle is checked");

  sheet.reset();
  sheet.openLink("foresight=90&design-vehicle=WB-99");
  assert.ok(sheet.state().messages.includes("design-vehicle: 'WB-99' is not a design vehicle; it is left out."));
});
