// Design files between the browser file and trelvik-calc: a file saved by
// trelvik-calc opens in the page with the boxes the page itself shows for
// the design, and the page's file opens in trelvik-calc as trelvik-calc's
// own does; in the core for every worked example in both unit systems, and
// in Chromium through the Open design and Save design buttons.
"use strict";

const {test, before, after} = require("node:test");
const assert = require("node:assert/strict");
const {execFileSync, spawnSync} = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const {loadSheet, run} = require("./sheet.js");

const CORE = process.env.TRELVIK_WEB_CORE;
const CALC = process.env.TRELVIK_CALC;
const EXAMPLES = process.env.TRELVIK_EXAMPLES;
const PAGE = "file://" + path.resolve(process.env.TRELVIK_WEB_FILE);

const folder = fs.mkdtempSync(path.join(os.tmpdir(), "trelvik-designs-"));
after(() => fs.rmSync(folder, {recursive: true, force: true}));

// The command line of trelvik-calc for an example.
function argumentsOf(example) {
  const args = [example.command];
  for (const [option, text] of example.typed)
    args.push("--" + option, text);
  if (example.units === "metric")
    args.push("--units", "metric");
  return args;
}

const calc = (args) => execFileSync(CALC, args, {encoding: "utf8"});
const CURVE_RESULTS = new Set(["central_angle", "radius", "effective_length", "off_tracking", "max_lane_width"]);
const shown = (state) => ({boxes: state.boxes, choices: state.choices, units: state.units});

test("every worked example travels between trelvik-calc and the page with the same boxes", async () => {
  const sheet = await loadSheet(CORE);
  const examples = JSON.parse(execFileSync(EXAMPLES, {encoding: "utf8"}));
  assert.ok(examples.some((e) => e.units === "metric") && examples.some((e) => e.units !== "metric"));
  for (const example of examples) {
    // trelvik-calc's file, opened in the page: the boxes the page shows
    // when the example is typed into it.
    const fromCalc = path.join(folder, example.name + ".trelvik");
    const printed = calc([...argumentsOf(example), "--json", "--save", fromCalc]);
    const typed = run(sheet, example);
    sheet.reset();
    const answer = sheet.openDesign(fs.readFileSync(fromCalc), example.name + ".trelvik");
    assert.equal(answer.opened, true, example.name);
    const opened = sheet.state();
    assert.deepEqual(opened.messages, typed.messages, example.name);
    // Every box trelvik-calc printed shows its text.
    const json = JSON.parse(printed);
    for (const key of Object.keys(opened.boxes)) {
      if (key in json)
        assert.equal(opened.boxes[key].text, json[key], `${example.name} ${key}`);
    }
    // And every box shows what the page shows for the example typed into
    // it; trelvik-calc's dip and check compute no curve, where the page's
    // Apply computes its curve page too.
    for (const [key, box] of Object.entries(opened.boxes)) {
      if (example.command !== "curve" && CURVE_RESULTS.has(key))
        continue;
      assert.equal(box.text, typed.boxes[key].text, `${example.name} ${key}`);
      // A check types its grades where the page takes typing: in another mode.
      if (example.command !== "check")
        assert.equal(box.readOnly, typed.boxes[key].readOnly, `${example.name} ${key}`);
    }
    if (example.command !== "check")
      assert.deepEqual(opened.choices, typed.choices, example.name);
    assert.equal(opened.units, typed.units, example.name);
    // Apply is available for what no Apply computed, as in the page typed.
    assert.equal(opened.applyAvailable, typed.applyAvailable, example.name);

    // The page's file, opened by trelvik-calc: what trelvik-calc prints for the example.
    run(sheet, example);
    const fromPage = path.join(folder, example.name + "-page.trelvik");
    fs.writeFileSync(fromPage, sheet.saveDesign({project: "Forest road 12"}));
    assert.equal(calc(["open", fromPage, "--json"]), printed, example.name);
  }
});

test("a link converts to a file and back", async () => {
  const sheet = await loadSheet(CORE);
  sheet.reset();
  sheet.openLink("mode=existing&approach-grade=10&reverse-grade=5&chord-length=30&vehicle-length=60" +
                 "&vehicle-clearance=0.8&units=metric&page=profile");
  const linked = sheet.state();
  const file = sheet.saveDesign();
  sheet.reset();
  assert.equal(sheet.openDesign(Buffer.from(file), "linked.trelvik").opened, true);
  const opened = sheet.state();
  assert.deepEqual(shown(opened), shown(linked));
  assert.equal(opened.page, "profile");
  assert.equal(opened.link, linked.link, "the file gives the link back");
  assert.deepEqual(opened.messages, linked.messages);
});

test("a file that is no design gives one message and changes nothing", async () => {
  const sheet = await loadSheet(CORE);
  sheet.reset();
  sheet.openLink("foresight=90&backsight=315&curve-length=200&length1=15&length2=40");
  const before = sheet.state();
  const good = Buffer.from(sheet.saveDesign());
  const cases = [
    ["text.trelvik", Buffer.from("Forest road 12\n"), /^text\.trelvik: not a Trelvik design file: it is not JSON/],
    ["newer.trelvik", Buffer.from(good.toString().replace("\"version\": 1", "\"version\": 2")),
     /made by a newer version of Trelvik/],
    ["cut.trelvik", good.subarray(0, good.length - 30), /the file is cut short/],
    ["latin1.trelvik", Buffer.concat([good.subarray(0, 200), Buffer.from([0xe9]), good.subarray(200)]),
     /not UTF-8 text: byte 201/],
    ["deep.trelvik", Buffer.from("[".repeat(100000)), /nested deeper than 16 levels/],
    ["huge.trelvik", Buffer.alloc(1024 * 1024 + 1, 0x20), /too large for a design file/],
  ];
  for (const [name, bytes, said] of cases) {
    assert.equal(sheet.openDesign(bytes, name).opened, false, name);
    const after = sheet.state();
    assert.equal(after.messages.length, 1, name);
    assert.match(after.messages[0], said, name);
    assert.deepEqual(shown(after), shown(before), name);
    assert.equal(after.link, before.link, name);
  }
});

// The buttons themselves, in Chromium.
let browser;
before(async () => {
  const puppeteer = require("puppeteer-core");
  const chromium = process.env.TRELVIK_CHROMIUM ||
    execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"], {encoding: "utf8"}).trim();
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  if (process.getuid && process.getuid() === 0)
    args.push("--no-sandbox");
  browser = await puppeteer.launch({executablePath: chromium, headless: true, args,
                                    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "trelvik-chromium-"))});
});
after(async () => {
  if (browser)
    await browser.close();
});

test("Open design and Save design in the page", async () => {
  const page = await browser.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  await page.goto(PAGE);
  await page.waitForSelector("body[data-ready=true]");
  const value = (id) => page.$eval("#" + id, (e) => e.value);
  const messages = () => page.$$eval("#messages > *", (list) => list.map((e) => e.textContent));

  // A file trelvik-calc saved, in metres, with its title block.
  const fromCalc = path.join(folder, "existing.trelvik");
  const args = ["dip", "--mode", "existing", "--approach-grade", "10", "--reverse-grade", "5", "--chord-length",
                "9.14", "--vehicle-length", "18.29", "--vehicle-clearance", "0.24", "--units", "metric"];
  const printed = calc([...args, "--json", "--project", "Spur B", "--save", fromCalc]);
  await (await page.$("#design-file")).uploadFile(fromCalc);
  await page.waitForFunction(() => location.hash.includes("mode=existing"));
  const json = JSON.parse(printed);
  for (const key of ["approach_distance", "min_clearance", "contact_distance", "cut_depth"])
    assert.equal(await value(key), json[key], key);
  assert.equal(await value("units"), "metric");
  assert.equal(await page.$eval("#dip", (e) => e.hidden), false, "its page in front");
  assert.deepEqual(await messages(), json.messages);
  assert.equal(await page.evaluate(() => localStorage.getItem("trelvik-report-project")), "Spur B");

  // Saved by the page, opened by trelvik-calc: the same results.
  const downloads = fs.mkdtempSync(path.join(folder, "downloads-"));
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", {behavior: "allow", downloadPath: downloads});
  await page.click("#design-save");
  const saved = path.join(downloads, "existing.trelvik");
  for (let i = 0; i < 100 && !fs.existsSync(saved); ++i)
    await new Promise((resolve) => setTimeout(resolve, 50));
  assert.equal(calc(["open", saved, "--json"]), printed);
  assert.match(fs.readFileSync(saved, "utf8"), /"project": "Spur B"/);
  // What the page shows no box for travels on: the PI station.
  const station = path.join(folder, "station.trelvik");
  calc(["curve", "--foresight", "90", "--backsight", "315", "--curve-length", "200", "--pi-station", "10+00",
        "--save", station]);
  await (await page.$("#design-file")).uploadFile(station);
  await page.waitForFunction(() => location.hash.includes("foresight=90"));
  fs.rmSync(saved);
  await page.click("#design-save");
  const again = path.join(downloads, "station.trelvik");
  for (let i = 0; i < 100 && !fs.existsSync(again); ++i)
    await new Promise((resolve) => setTimeout(resolve, 50));
  assert.match(calc(["open", again]), /PC station: 8\+94\.52/);

  // A file that is no design: one message, the boxes as they were.
  const bad = path.join(folder, "bad.trelvik");
  fs.writeFileSync(bad, "{\"format\": \"trelvik-design\", \"version\": 1e999}");
  const boxes = await page.$$eval("input[type=text]", (list) => list.map((e) => e.value));
  const address = await page.url();
  await (await page.$("#design-file")).uploadFile(bad);
  await page.waitForFunction(() => document.querySelector("#messages").textContent.includes("bad.trelvik"));
  assert.deepEqual(await messages(), ["bad.trelvik: a number too large for a double (line 1, column 45)."]);
  assert.deepEqual(await page.$$eval("input[type=text]", (list) => list.map((e) => e.value)), boxes);
  assert.equal(await page.url(), address);
  assert.deepEqual(problems, []);
  await page.close();
});
