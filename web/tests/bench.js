// The browser file's size and speed, as a benchmark, not a test, in headless
// Chromium: the size of trelvik.html; the time from opening it to a page that
// answers; every worked example typed in as a user types it, then Apply (or
// Check) clicked to its boxes shown, with its calculator page in front, with
// its drawing in front, and with its drawing in front and changed by each
// click; 100 alternating Apply and Check clicks; and the
// core's Apply beside the same sheet's Apply compiled for this machine
// (build/bench/trelvik_web_sheet_bench).
//   node web/tests/bench.js build-web/trelvik.html build/tests/examples/worked_examples_json [native-ns-per-apply]
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const {execFileSync} = require("node:child_process");
const puppeteer = require("puppeteer-core");

const file = path.resolve(process.argv[2] || "build-web/trelvik.html");
const examplesTool = process.argv[3] || "build/tests/examples/worked_examples_json";
const nativeNs = Number(process.argv[4] || 0);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const LINK = "#foresight=90&backsight=315&curve-length=200&length1=15&length2=40";
const OPEN_TARGET = 150;  // ms
const APPLY_TARGET = 30;  // ms
const REPEATS = 5;

// The moment the page says it answers, taken by the page itself rather than
// by polling for it.
function markReady() {
  new MutationObserver((changes, observer) => {
    if (document.body && document.body.dataset.ready === "true") {
      window.benchReadyAt = performance.now();
      observer.disconnect();
      // The first frame the browser draws of the page that answers.
      requestAnimationFrame(() => setTimeout(() => { window.benchShownAt = performance.now(); }, 0));
    }
  }).observe(document, {subtree: true, attributes: true, attributeFilter: ["data-ready"]});
}

// Types a worked example into the page as a user does: the units, the page,
// the vehicle or mode, then each box.
function typeExample(example) {
  const $ = (id) => document.getElementById(id);
  const VEHICLES = ["tractor-trailer", "stinger"];
  const MODES = ["vd1", "vd2", "existing", "ideal"];
  const key = (option) => option.replace(/-/g, "_");
  const units = $("units");
  if (units.value !== (example.units || "us")) {
    units.value = example.units || "us";
    units.dispatchEvent(new Event("change"));
  }
  $(example.command === "curve" ? "curve-tab" : "dip-tab").click();
  const given = new Map(example.typed);
  const choose = (group, index) => $(group + "-" + index).click();
  const type = (option, text) => {
    const box = $(key(option));
    box.value = text;
    box.dispatchEvent(new Event("input"));
  };
  if (given.has("vehicle"))
    choose("vehicle", VEHICLES.indexOf(given.get("vehicle")));
  const existing = given.get("mode") === "existing";
  if (existing && given.has("design-grade"))
    type("design-grade", given.get("design-grade"));
  if (given.has("mode"))
    choose("mode", MODES.indexOf(given.get("mode")));
  for (const [option, text] of example.typed) {
    if (option === "vehicle" || option === "mode" || (existing && option === "design-grade"))
      continue;
    if (example.command === "check" && $(key(option)).readOnly)
      choose("mode", 0);
    type(option, text);
  }
}

// One click of Apply (or Check) timed to its boxes shown: the click's work,
// then the style and layout the browser needs to show them.
function timedClick(example, drawingInFront, repeats, changing = false) {
  const $ = (id) => document.getElementById(id);
  const button = $(example.command === "check" ? "check-button" : "apply");
  if (drawingInFront)
    $(example.command === "curve" ? "plan-tab" : "profile-tab").click();
  // The page as the tab's click left it, laid out, as the user sees it
  // before clicking again: the first timed click is timed with its own
  // work alone.
  void document.body.offsetHeight;
  const times = [];
  const off = [];  // clicks on a button the page had turned off
  let wrong = [];
  for (let i = 0; i < repeats; ++i) {
    // Typed again, with a leading zero every other time, so that the page
    // holds a change to apply: the same number, another text.
    const typable = example.typed.filter(([o]) => o !== "vehicle" && o !== "mode" && !$(o.replace(/-/g, "_")).readOnly);
    // Changing, the first box typed that is no azimuth (a whole degree)
    // takes 2% more every other time, so that each click has another
    // drawing to show (a design of azimuths alone gets their other text).
    const nudged = changing && typable.find(([o]) => o !== "foresight" && o !== "backsight");
    const typed = (i > 0 || drawingInFront) && (nudged || typable[0]);
    // A design of defaults alone is chosen again, which counts as a change.
    const chosen = !typed && (i > 0 || drawingInFront) && example.typed.find(([o]) => o === "mode" || o === "vehicle");
    if (chosen)
      $(chosen[0] + "-" + (chosen[0] === "mode" ? ["vd1", "vd2", "existing", "ideal"] : ["tractor-trailer", "stinger"])
        .indexOf(chosen[1])).click();
    if (typed) {
      const box = $(typed[0].replace(/-/g, "_"));
      const text = typed[1];
      const other = (i + (drawingInFront ? 1 : 0)) % 2 === 1;
      box.value = !other ? text : nudged ? String(Math.round(Number(text) * 102) / 100)
        : text.startsWith("-") ? "-0" + text.slice(1) : "0" + text;
      box.dispatchEvent(new Event("input"));
    }
    if (button.disabled)
      off.push(i);
    const start = performance.now();
    button.click();
    void document.body.offsetHeight;
    times.push(performance.now() - start);
    // The first click shows what the worked example gives.
    if (i === 0 && !changing)
      wrong = example.shown.filter(([key, text]) => $(key).value !== text).map(([key]) => key);
  }
  return {times, wrong, off};
}

(async () => {
  const examples = JSON.parse(execFileSync(examplesTool, {encoding: "utf8"}));
  const chromium = execFileSync("sh", ["-c", "command -v chromium"], {encoding: "utf8"}).trim();
  const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking"];
  if (process.getuid && process.getuid() === 0)
    args.push("--no-sandbox");
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args,
                                          userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "trelvik-bench-"))});
  const newPage = async (hash) => {
    const page = await browser.newPage();
    await page.setViewport({width: 1100, height: 900});
    await page.evaluateOnNewDocument(markReady);
    await page.goto("file://" + file + hash);
    await page.waitForSelector("body[data-ready=true]");
    return page;
  };

  const ready = [], shown = [], applies = [];
  for (let run = 0; run < 7; ++run) {
    const page = await newPage(LINK);
    // From the start of the navigation to the page that answers, and to its
    // first frame drawn.
    ready.push(await page.evaluate(() => window.benchReadyAt));
    await page.waitForFunction(() => window.benchShownAt);
    shown.push(await page.evaluate(() => window.benchShownAt));
    // The core's Apply and state alone, in a second copy of the module in the page.
    applies.push(await page.evaluate(async (link) => {
      const module = await window.trelvikWasm;
      const core = await TrelvikCore({instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(module, imports).then((instance) => receive(instance));
        return {};
      }});
      core.ccall("trelvik_open_link", null, ["string"], [link.slice(1)]);
      const apply = core.cwrap("trelvik_apply", null, []), state = core.cwrap("trelvik_state", "number", []);
      // An edit first, as the native benchmark makes it: Apply computes only
      // once a page is modified.
      const type = core.cwrap("trelvik_type", null, ["string", "string"]);
      // The engine compiles a module fully only once it runs hot, as a page in use does.
      for (let i = 0; i < 3000; ++i) {
        type("foresight", "90");
        apply();
        state();
      }
      const times = 20000, start = performance.now();
      for (let i = 0; i < times; ++i) {
        type("foresight", "90");
        apply();
        state();
      }
      return (performance.now() - start) / times;
    }, LINK));
    await page.close();
  }

  // Every worked example, on a fresh page each, with its calculator page and
  // then its drawing in front.
  const rows = [];
  for (const example of examples) {
    const page = await newPage("");
    await page.evaluate(typeExample, example);
    const calculator = await page.evaluate(timedClick, example, false, REPEATS);
    const drawing = await page.evaluate(timedClick, example, true, REPEATS);
    const changed = await page.evaluate(timedClick, example, true, REPEATS, true);
    rows.push({name: example.name, command: example.command, calculator, drawing, changed});
    await page.close();
  }

  // 100 clicks, Apply and Check in turn, on the dip page, and on the Dip Profile.
  const alternating = {};
  for (const front of ["dip", "profile"]) {
    const page = await newPage("#mode=existing&design-grade=8&approach-grade=10&reverse-grade=5&chord-length=30" +
                               "&vehicle-length=60&vehicle-clearance=0.8&page=" + front);
    alternating[front] = await page.evaluate(() => {
      const apply = document.getElementById("apply"), check = document.getElementById("check-button");
      const box = document.getElementById("chord_length");
      const start = performance.now();
      let off = 0;
      for (let i = 0; i < 100; ++i) {
        // Each Apply has a change to apply; each Check checks what it shows.
        if (i % 2 === 0) {
          box.value = i % 4 === 0 ? "31" : "30";
          box.dispatchEvent(new Event("input"));
        }
        const button = i % 2 ? check : apply;
        off += button.disabled ? 1 : 0;
        button.click();
        void document.body.offsetHeight;
      }
      return {ms: performance.now() - start, off};
    });
    await page.close();
  }
  await browser.close();

  const kb = fs.statSync(file).size / 1024;
  console.log(`trelvik.html: ${kb.toFixed(0)} KB (under 500 KB: ${kb < 500 ? "yes" : "no"})`);
  const open = median(ready);
  console.log(`opened to answering: ${open.toFixed(0)} ms (median of 7; under ${OPEN_TARGET} ms: ${open < OPEN_TARGET ? "yes" : "no"})`);
  console.log(`opened to its first frame drawn: ${median(shown).toFixed(0)} ms (median of 7)`);
  console.log(`Apply (Check for a check) clicked to shown, median and slowest of ${REPEATS} clicks, in ms:`);
  console.log("  worked example                            calculator in front   drawing in front   drawing changed");
  let slowestCalculator = 0, slowestDrawing = 0, slowestChanged = 0, wrong = 0, offClicks = 0;
  const figures = (times) => `${median(times).toFixed(1).padStart(6)} ${Math.max(...times).toFixed(1).padStart(6)}`;
  for (const row of rows) {
    const c = row.calculator.times, d = row.drawing.times, g = row.changed.times;
    slowestCalculator = Math.max(slowestCalculator, ...c);
    slowestDrawing = Math.max(slowestDrawing, ...d);
    slowestChanged = Math.max(slowestChanged, ...g);
    const bad = row.calculator.wrong.concat(row.drawing.wrong);
    offClicks += row.calculator.off.length + row.drawing.off.length + row.changed.off.length;
    wrong += bad.length;
    console.log(`  ${(row.command + " " + row.name).padEnd(40).slice(0, 40)}  ${figures(c)}         ${figures(d)}      ${
      figures(g)}${bad.length ? "  SHOWS OTHER TEXTS IN " + bad.join(", ") : ""}`);
  }
  console.log(`slowest click, calculator in front: ${slowestCalculator.toFixed(1)} ms (every one under ${APPLY_TARGET} ms: ${
    slowestCalculator < APPLY_TARGET ? "yes" : "no"})`);
  console.log(`slowest click, drawing in front: ${slowestDrawing.toFixed(1)} ms (every one under ${APPLY_TARGET} ms: ${
    slowestDrawing < APPLY_TARGET ? "yes" : "no"})`);
  console.log(`slowest click, drawing in front and changed by the click: ${slowestChanged.toFixed(1)} ms (every one under ${
    APPLY_TARGET} ms: ${slowestChanged < APPLY_TARGET ? "yes" : "no"})`);
  if (wrong)
    console.log(`${wrong} boxes showed other texts than the worked examples give`);
  if (offClicks)
    console.log(`${offClicks} timed clicks found their button off: those figures time nothing`);
  for (const [front, {ms, off}] of Object.entries(alternating))
    console.log(`100 alternating Apply and Check clicks, the ${front === "dip" ? "dip page" : "Dip Profile"} in front: ${
      ms.toFixed(0)} ms (${(ms / 100).toFixed(1)} ms a click)${off ? `; ${off} found their button off` : ""}`);
  const wasmNs = median(applies) * 1e6;
  console.log(`the core's Apply and state in the page: ${(wasmNs / 1000).toFixed(1)} us`);
  if (nativeNs)
    console.log(`the same Apply natively: ${(nativeNs / 1000).toFixed(1)} us; page / native: ${(wasmNs / nativeNs).toFixed(2)}`);
})();
