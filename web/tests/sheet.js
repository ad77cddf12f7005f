// The WebAssembly sheet in Node, driven as a user drives the page: choose
// the vehicle or mode, type each box, then Apply or Check.
"use strict";

const path = require("node:path");

async function loadSheet(coreFile) {
  const factory = require(path.resolve(coreFile));
  const core = await factory();
  const text = (name) => core.UTF8ToString(core.ccall("trelvik_" + name, "number", [], []));
  // Strings on the core's heap, as the page passes them: any length fits.
  const call = (name, kinds, args) => {
    const held = [];
    try {
      return core.ccall("trelvik_" + name, null, kinds.map(() => "number"), args.map((arg, i) => {
        if (kinds[i] !== "string")
          return arg;
        const size = core.lengthBytesUTF8(arg) + 1;
        held.push(core._malloc(size));
        core.stringToUTF8(arg, held[held.length - 1], size);
        return held[held.length - 1];
      }));
    } finally {
      held.forEach((at) => core._free(at));
    }
  };
  const callFor = (name, kinds, args) => {
    const held = [];
    try {
      return core.ccall("trelvik_" + name, "number", kinds.map(() => "number"), args.map((arg, i) => {
        if (kinds[i] !== "string")
          return arg;
        const size = core.lengthBytesUTF8(arg) + 1;
        held.push(core._malloc(size));
        core.stringToUTF8(arg, held[held.length - 1], size);
        return held[held.length - 1];
      }));
    } finally {
      held.forEach((at) => core._free(at));
    }
  };
  return {
    layout: () => JSON.parse(text("layout")),
    state: () => JSON.parse(text("state")),
    drawings: (width = 720, height = 468) =>
      JSON.parse(core.UTF8ToString(core.ccall("trelvik_drawings", "number", ["number", "number"], [width, height]))),
    reset: () => core.ccall("trelvik_reset", null, [], []),
    type: (key, value) => call("type", ["string", "string"], [key, value]),
    choose: (key, index) => call("choose", ["string", "number"], [key, index]),
    showPage: (name) => call("show_page", ["string"], [name]),
    apply: () => core.ccall("trelvik_apply", null, [], []),
    check: () => core.ccall("trelvik_check", null, [], []),
    setUnits: (name) => call("set_units", ["string"], [name]),
    openLink: (fragment) => call("open_link", ["string"], [fragment]),
    // The Design Vehicles page's calls; those that answer give parsed JSON.
    vehicles: (units = "us") => JSON.parse(core.UTF8ToString(callFor("vehicles", ["string"], [units]))),
    vehicleSvg: (name, units = "us") =>
      JSON.parse(core.UTF8ToString(callFor("vehicle_svg", ["string", "string", "number", "number"], [name, units, 600, 260]))),
    loadVehicles: (text) => JSON.parse(core.UTF8ToString(callFor("vehicles_load", ["string"], [text]))),
    putVehicle: (editing, texts, units = "us", replace = 0) => JSON.parse(core.UTF8ToString(callFor("vehicle_put",
      [...Array(10).fill("string"), "number"],
      [editing, texts.name, texts.type, texts.length1 || "", texts.length2 || "", texts.length3 || "",
       texts.dipLength || "", texts.dipClearance || "", texts.note || "", units, replace]))),
    removeVehicle: (name) => JSON.parse(core.UTF8ToString(callFor("vehicle_remove", ["string"], [name]))),
    importVehicles: (text, file, replace = 0) =>
      JSON.parse(core.UTF8ToString(callFor("vehicles_import", ["string", "string", "number"], [text, file, replace]))),
    exportVehicles: () => text("vehicles_export"),
    useVehicle: (name, forCheck) => call("use_vehicle", ["string", "number"], [name, forCheck ? 1 : 0]),
    // Design files: the text saved under a title block, and a file's bytes
    // opened, as the page's Save design and Open design pass them.
    saveDesign: (title = {}) => core.UTF8ToString(callFor("design_save", Array(8).fill("string"),
      ["project", "road", "designer", "checker", "curve-site", "curve-notes", "dip-site", "dip-notes"]
        .map((key) => title[key] || ""))),
    openDesign: (bytes, name) => {
      const at = core._malloc(Math.max(1, bytes.length));
      try {
        core.HEAPU8.set(bytes, at);
        return JSON.parse(core.UTF8ToString(callFor("design_open", ["number", "number", "string"],
                                                    [at, bytes.length, name])));
      } finally {
        core._free(at);
      }
    },
  };
}

const VEHICLES = ["tractor-trailer", "stinger"];
const MODES = ["vd1", "vd2", "existing", "ideal"];
// Boxes by trelvik-calc's option names: the key is the option with
// underscores for dashes, as --json names it.
const keyOf = (option) => option.replace(/-/g, "_");

// Runs one design as a fresh page would: the units, the choice, the boxes,
// then the action; returns the state the page then shows.
function run(sheet, {command, units, typed}) {
  sheet.reset();
  sheet.setUnits(units || "us");
  if (command !== "curve")
    sheet.showPage("dip");
  const given = new Map(typed);
  if (given.has("vehicle"))
    sheet.choose("vehicle", VEHICLES.indexOf(given.get("vehicle")));
  // Existing Dip/Clearance Checking designs with the design grade but shows
  // it read-only: a user types it before choosing the mode.
  const existing = given.get("mode") === "existing";
  if (existing && given.has("design-grade"))
    sheet.type("design_grade", given.get("design-grade"));
  if (given.has("mode"))
    sheet.choose("mode", MODES.indexOf(given.get("mode")));
  for (const [option, text] of typed) {
    if (option === "vehicle" || option === "mode" || (existing && option === "design-grade"))
      continue;
    // A check reads the grades in any mode; a user picks one where they take typing.
    if (command === "check" && sheet.state().boxes[keyOf(option)].readOnly)
      sheet.choose("mode", 0);
    sheet.type(keyOf(option), text);
  }
  if (command === "check")
    sheet.check();
  else
    sheet.apply();
  return sheet.state();
}

module.exports = {loadSheet, run, keyOf, VEHICLES, MODES};
