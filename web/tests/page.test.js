// trelvik.html in headless Chromium, used as a user uses it: typing into
// boxes, clicking, reading boxes, messages, drawings and the address.
"use strict";

const {test, before, after} = require("node:test");
const assert = require("node:assert/strict");
const {execFileSync} = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const PAGE = "file://" + path.resolve(process.env.TRELVIK_WEB_FILE);
let browser;

function chromium() {
  if (process.env.TRELVIK_CHROMIUM)
    return process.env.TRELVIK_CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"], {encoding: "utf8"}).trim();
}

before(async () => {
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  // Chromium does not start as root with its sandbox.
  if (process.getuid && process.getuid() === 0)
    args.push("--no-sandbox");
  browser = await puppeteer.launch({executablePath: chromium(), headless: true, args,
                                    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "trelvik-chromium-"))});
});

after(async () => {
  await browser.close();
});

// A fresh page at a size, with every request it makes but its own file
// counted (the page must make none) and every console error or warning and
// page error kept: close() fails on any.
async function open(hash = "", width = 1100, height = 900, prepare = async () => {}) {
  const page = await browser.newPage();
  await page.setViewport({width, height});
  const requests = [];
  const problems = [];
  // The page's own file and the fonts inlined in it are no requests of
  // the page's making.
  page.on("request", (request) => {
    if (!request.url().startsWith(PAGE) && !request.url().startsWith("data:font/woff2;base64,"))
      requests.push(request.url().slice(0, 80));
  });
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warn" || message.type() === "warning")
      problems.push(message.type() + ": " + message.text());
  });
  page.on("pageerror", (error) => problems.push("page error: " + error.message));
  page.requests = requests;
  page.problems = problems;
  const close = page.close.bind(page);
  page.close = async () => {
    assert.deepEqual(problems, [], "the console stays clean");
    await close();
  };
  await prepare(page);
  await page.goto(PAGE + hash);
  await page.waitForSelector("body[data-ready=true]");
  return page;
}

async function typeInto(page, id, text) {
  await page.click("#" + id, {clickCount: 3});
  await page.keyboard.press("Backspace");
  await page.type("#" + id, text);
}

const value = (page, id) => page.$eval("#" + id, (e) => e.value);
const messages = (page) => page.$$eval("#messages > *", (list) => list.map((e) => e.textContent));
const fragment = (page) => page.evaluate(() => decodeURIComponent(location.hash.slice(1)));

test("the curve page computes as the program does and puts the design in the address", async () => {
  const page = await open();
  assert.equal(await value(page, "curve_length"), "0", "the fresh page's default");
  for (const [id, text] of [["foresight", "90"], ["backsight", "315"], ["curve_length", "200"], ["length1", "15"],
                            ["length2", "40"]])
    await typeInto(page, id, text);
  await page.click("#apply");
  assert.equal(await value(page, "central_angle"), "45 degrees");
  assert.equal(await value(page, "radius"), "254.6 ft");
  assert.equal(await value(page, "max_lane_width"), "15.5 ft");
  assert.deepEqual(await messages(page), []);
  assert.match(await fragment(page), /foresight=90&backsight=315&curve-length=200&vehicle=tractor-trailer/);
  // Length 3 takes typing only for the stinger.
  assert.equal(await page.$eval("#length3", (e) => e.readOnly), true);
  await page.click("#vehicle-1");
  assert.equal(await page.$eval("#length3", (e) => e.readOnly), false);
  assert.deepEqual(page.requests, []);
  await page.close();
});

test("messages show once each in the alert region; Enter applies", async () => {
  const page = await open();
  await typeInto(page, "foresight", "45");
  await typeInto(page, "backsight", "225");
  await page.keyboard.press("Enter");
  assert.deepEqual(await messages(page), ["There is no curve to analyze, check your azimuths."]);
  assert.equal(await page.$eval("#messages", (e) => e.getAttribute("role")), "alert");
  // A box that holds no number stops the Apply, and says so.
  await typeInto(page, "curve_length", "abc");
  await page.click("#apply");
  assert.deepEqual(await messages(page), ["Please enter a number."]);
  assert.equal(await page.evaluate(() => document.activeElement.id), "curve_length");
  await page.close();
});

test("a design link opens the same design, computed, and round-trips", async () => {
  const first = await open("#mode=existing&approach-grade=10&reverse-grade=5&chord-length=30&vehicle-length=60" +
                           "&vehicle-clearance=0.8&page=dip");
  assert.equal(await first.$eval("#dip", (e) => e.hidden), false);
  assert.equal(await value(first, "approach_distance"), "70.0 ft");
  assert.equal(await value(first, "min_clearance"), "-4.3");
  assert.deepEqual(await messages(first), ["You are bottoming out!!"]);
  const link = await first.url();
  const second = await open(link.slice(link.indexOf("#")));
  for (const id of ["approach_distance", "cut_depth", "min_clearance", "contact_distance", "chord_length"])
    assert.equal(await value(second, id), await value(first, id), id);
  await first.close();
  await second.close();
});

// The program takes a click on the button already chosen as a click: on a
// fresh page, Ideal Design's button fills its grades, which Apply then shows
// as the worked example does.
test("a click on the design mode already chosen counts, as in the program", async () => {
  const page = await open();
  await page.click("#dip-tab");
  assert.equal(await page.$eval("#mode-3", (e) => e.checked), true, "Ideal Design on a fresh page");
  await page.click("#mode-3");
  assert.equal(await page.$eval("#apply", (e) => e.disabled), false);
  await page.click("#apply");
  assert.equal(await value(page, "approach_grade"), "6.0%");
  assert.equal(await value(page, "reverse_grade"), "3.0%");
  assert.equal(await value(page, "approach_distance"), "226.7 ft");
  // An arrow key chooses the mode before it, Existing Dip/Clearance
  // Checking, whose approach grade takes typing where Ideal Design's does not.
  assert.equal(await page.$eval("#approach_grade", (e) => e.readOnly), true);
  await page.focus("#mode-3");
  await page.keyboard.press("ArrowLeft");
  assert.equal(await page.$eval("#mode-2", (e) => e.checked), true);
  assert.equal(await page.$eval("#approach_grade", (e) => e.readOnly), false);
  await page.close();
});

// A drawing is built when its page is shown, yet always of the last action:
// an Apply or a unit switch on another page, then the tab, shows the new one.
test("a drawing shown after an Apply, a Check or a unit switch elsewhere is that action's", async () => {
  const page = await open("#foresight=90&backsight=315&curve-length=200&length1=15&length2=40&chord-length=20" +
                          "&vehicle-length=40&vehicle-clearance=0.5");
  const drawing = (name) => page.$eval(`#${name}-drawing svg`, (svg) => svg.textContent);
  const description = (name) => page.$eval(`#${name}-description`, (e) => e.textContent);
  await page.click("#plan-tab");
  assert.match(await drawing("plan"), /R = 254\.6 ft/);
  await page.click("#curve-tab");
  await typeInto(page, "curve_length", "400");
  await page.click("#apply");
  await page.click("#plan-tab");
  assert.match(await drawing("plan"), /R = 509\.3 ft/);
  assert.doesNotMatch(await drawing("plan"), /254\.6/);
  // With the drawing in front, Apply shows its new drawing at once.
  await page.click("#curve-tab");
  await typeInto(page, "curve_length", "200");
  await page.click("#plan-tab");
  await page.click("#apply");
  assert.match(await drawing("plan"), /R = 254\.6 ft/);
  // A switch of units on another page, then the tab.
  await page.click("#curve-tab");
  await page.select("#units", "metric");
  await page.click("#plan-tab");
  assert.match(await drawing("plan"), /R = 77\.62 m/);
  // A Check on the dip page, then the Dip Profile.
  await page.click("#profile-tab");
  const before = await description("profile");
  await page.click("#dip-tab");
  await typeInto(page, "vehicle_length", "2");
  await page.click("#check-button");
  await page.click("#profile-tab");
  assert.notEqual(await description("profile"), before);
  assert.doesNotMatch(await description("profile"), /bottoms out/);
  await page.close();
});

test("the drawing in front is redrawn exactly when an action changes it", async () => {
  const page = await open("#foresight=90&backsight=315&curve-length=200&length1=15&length2=40&page=plan");
  const drawing = () => page.$eval("#plan-drawing svg", (svg) => [svg.dataset.mark || "", svg.textContent,
                                                                   svg.getAttribute("aria-label")]);
  const mark = () => page.$eval("#plan-drawing svg", (svg) => { svg.dataset.mark = "as before"; });
  const apply = () => page.evaluate(() => document.getElementById("apply").click());
  const [, first] = await drawing();
  assert.match(first, /R = 254\.6 ft/);
  await mark();
  // The same number in another text: the same drawing, left as it was.
  await page.$eval("#curve_length", (box) => { box.value = "0200"; box.dispatchEvent(new Event("input")); });
  await apply();
  assert.deepEqual((await drawing()).slice(0, 2), ["as before", first]);
  // Another length: the new drawing, described anew.
  await page.$eval("#curve_length", (box) => { box.value = "400"; box.dispatchEvent(new Event("input")); });
  await apply();
  const [kept, longer, label] = await drawing();
  assert.equal(kept, "");
  assert.match(longer, /R = 509\.3 ft/);
  assert.match(label, /radius 509\.3 ft/);
  assert.match(await page.$eval("#plan-description", (e) => e.textContent), /radius 509\.3 ft/);
  // A station changes the labels and not the description: redrawn too.
  await mark();
  await page.$eval("#pi_station", (box) => {
    box.value = "12+34.56";
    box.dispatchEvent(new Event("change"));
  });
  const [stationKept, stations] = await drawing();
  assert.equal(stationKept, "");
  assert.match(stations, /12\+34\.56/);
  // And back to the first design: its drawing again.
  await page.$eval("#pi_station", (box) => { box.value = ""; box.dispatchEvent(new Event("change")); });
  await page.$eval("#curve_length", (box) => { box.value = "200"; box.dispatchEvent(new Event("input")); });
  await apply();
  assert.equal((await drawing())[1], first);
  await page.close();
});

test("metric: every box and label converts, and comes back", async () => {
  const page = await open("#foresight=90&backsight=315&curve-length=200&length1=15&length2=40");
  await page.select("#units", "metric");
  assert.equal(await value(page, "curve_length"), "60.96");
  assert.equal(await value(page, "radius"), "77.62 m");
  assert.equal(await page.$eval("#curve_length-label", (e) => e.textContent),
               "Enter the length of the curve, L, in metres.");
  await page.select("#units", "us");
  assert.equal(await value(page, "curve_length"), "200");
  assert.equal(await value(page, "radius"), "254.6 ft");
  await page.close();
});

test("the drawings are there, described, and the print view prints as the report", async () => {
  const page = await open("#chord-length=20&vehicle-length=40&vehicle-clearance=0.5&page=profile");
  const svg = await page.$("#profile-drawing svg");
  assert.ok(svg);
  const label = await page.$eval("#profile-drawing svg", (e) => e.getAttribute("aria-label"));
  assert.match(label, /^Dip Profile: .*bottoms out/);
  assert.match(await page.$eval("#profile-description", (e) => e.textContent), /bottoms out/);
  // The link's Apply ran the curve page too, as the sheet's Apply runs
  // every page: its fresh boxes make no curve to draw.
  await page.click("#plan-tab");
  assert.match(await page.$eval("#plan-description", (e) => e.textContent), /turns the road back on itself/);
  assert.equal(await page.$eval("#plan-svg", (e) => e.disabled), true, "nothing to save");
  // Print: the report of the page, then the printer (here a PDF).
  await page.click("#profile-tab");
  await page.evaluate(() => { window.print = () => {}; });
  await page.click("#profile-print");
  await page.click("#title-print");
  const pdf = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "trelvik-print-")), "report.pdf");
  await page.pdf({path: pdf, format: "A4"});
  const text = execFileSync("pdftotext", ["-layout", pdf, "-"], {encoding: "utf8"}).replace(/\s+/g, " ");
  for (const expected of ["Trelvik: Broad-Based Dip", "US customary units", "Clearance check",
                          "Vehicle length, in feet 40", "Minimum clearance, in inches -0.1", "Method",
                          "You are bottoming out!!", "BOTTOMS OUT"])
    assert.ok(text.includes(expected), expected + " in " + text);
  assert.ok(!text.includes("Apply"), "no buttons on paper");
  await page.close();
});

test("Save Picture writes the drawing as SVG and as PNG", async () => {
  const page = await open("#foresight=90&backsight=315&curve-length=200&length1=15&length2=40&page=plan");
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "trelvik-saved-"));
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", {behavior: "allow", downloadPath: folder});
  const saved = async (button, name) => {
    await page.click(button);
    const file = path.join(folder, name);
    for (let i = 0; i < 100 && !fs.existsSync(file); ++i)
      await new Promise((resolve) => setTimeout(resolve, 50));
    return fs.readFileSync(file);
  };
  const svg = (await saved("#plan-svg", "curve-plan.svg")).toString("utf8");
  assert.match(svg, /<svg[^>]*role="img"/);
  assert.match(svg, /R = 254\.6 ft/);
  assert.match(svg, /font-family:'Trelvik Sans'/, "the page's letters go with it");
  const png = await saved("#plan-png", "curve-plan.png");
  assert.deepEqual([...png.subarray(1, 4)], [0x50, 0x4e, 0x47], "a PNG");
  assert.ok(png.length > 20000);
  // The picture's own data: and blob: addresses, nothing else.
  assert.deepEqual(page.requests.filter((url) => !/^(data:image\/svg\+xml|blob:)/.test(url)), []);
  await page.close();
});

test("keyboard and screen readers: labels bound, focus in the program's tab order", async () => {
  const page = await open();
  const unlabelled = await page.$$eval("#curve input[type=text], #dip input[type=text]",
                                       (boxes) => boxes.filter((b) => !document.querySelector(`label[for="${b.id}"]`))
                                                       .map((b) => b.id));
  assert.deepEqual(unlabelled, []);
  await page.focus("#foresight");
  const order = [];
  for (let i = 0; i < 3; ++i) {
    await page.keyboard.press("Tab");
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(order, ["backsight", "curve_length", "vehicle-0"]);
  await page.close();
});

test("on a phone the page fits the screen in one column", async () => {
  const page = await open("#foresight=90&backsight=315&curve-length=200&length1=15&length2=40", 390, 844);
  const fits = await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth);
  assert.ok(fits);
  const boxes = await page.$$eval("#curve input[type=text]", (list) => list.map((b) => b.getBoundingClientRect().left));
  assert.ok(new Set(boxes.map(Math.round)).size === 1, "every box in one column");
  assert.equal(await value(page, "radius"), "254.6 ft");
  await page.close();
});

test("About names the program's version, as the program's About box does", async () => {
  const page = await open();
  await page.click("#curve-about-button");
  const lines = await messages(page);
  assert.equal(lines[0], "Trelvik Version 1.0");
  await page.close();
});

test("the console is clean, only the page's own scripts run, and every id is one element's", async () => {
  const page = await open("#mode=existing&approach-grade=10&reverse-grade=5&chord-length=30&vehicle-length=60" +
                          "&vehicle-clearance=0.8&page=profile");
  const policy = await page.$eval("meta[http-equiv=Content-Security-Policy]", (e) => e.content);
  const scripts = policy.match(/script-src ([^;]*)/)[1];
  assert.doesNotMatch(scripts, /unsafe-inline/);
  assert.match(scripts, /'sha256-[A-Za-z0-9+/=]+' 'sha256-[A-Za-z0-9+/=]+'/);
  assert.match(policy, /base-uri 'none'/);
  assert.match(policy, /form-action 'none'/);
  // A script put into the page does not run.
  await page.evaluate(() => {
    const script = document.createElement("script");
    script.textContent = "window.inserted = true;";
    document.body.appendChild(script);
  });
  assert.equal(await page.evaluate(() => window.inserted), undefined);
  page.problems.length = 0;  // the refusal of that script is the policy's own report
  const twice = await page.evaluate(() => {
    const ids = [...document.querySelectorAll("[id]")].map((e) => e.id);
    return ids.filter((id, i) => ids.indexOf(id) !== i);
  });
  assert.deepEqual(twice, []);
  assert.equal(await page.$$eval("main", (list) => list.length), 1, "one main landmark");
  await page.close();
});

test("a link is read as trelvik-calc reads it, and the address then says what was applied", async () => {
  // A browser in Germany: a link without units is still US customary.
  const page = await open("#foresight=90&backsight=315&curve-length=200&length1=15&length2=40&length3=12&mode=VD1" +
                          "&units=US&vehicle=Stinger&colour=red", 1100, 900, (p) => p.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, "language", {get: () => "de-DE"});
  }));
  assert.equal(await value(page, "radius"), "254.6 ft");
  assert.equal(await page.$eval("#vehicle-1", (e) => e.checked), true);
  assert.deepEqual(await messages(page),
                   ["'colour' in the link is not an input of either calculator; it is left out."]);
  const address = await fragment(page);
  assert.match(address, /mode=vd1/);
  assert.match(address, /vehicle=stinger/);
  assert.doesNotMatch(address, /colour/);
  await page.close();
  const german = await open("#foresight=90&backsight=315&curve-length=200&length1=15&length2=40", 1100, 900,
                            (p) => p.evaluateOnNewDocument(() => {
                              Object.defineProperty(navigator, "language", {get: () => "de-DE"});
                            }));
  assert.equal(await value(german, "radius"), "254.6 ft");
  assert.match(await fragment(german), /units=us/);
  await german.close();
});

test("a value of any length neither crashes the page nor survives a reload as a crash", async () => {
  const page = await open("#curve-length=" + "1".repeat(1400000));
  assert.deepEqual(await messages(page), ["This link is longer than 65536 characters; it is not read."]);
  assert.ok((await fragment(page)).length < 1000, "the address holds what was applied");
  // Typed or pasted, a huge text is read without harm.
  await page.$eval("#curve_length", (box) => {
    box.value = "2".repeat(1400000);
    box.dispatchEvent(new Event("input"));
  });
  await page.click("#apply");
  await typeInto(page, "curve_length", "200");
  for (const [id, text] of [["foresight", "90"], ["backsight", "315"], ["length1", "15"], ["length2", "40"]])
    await typeInto(page, id, text);
  await page.click("#apply");
  assert.equal(await value(page, "radius"), "254.6 ft");
  await page.close();
});

// Until its core answers, the page takes no click: a tab, a box or Apply
// clicked while the WebAssembly starts does nothing, and the page then
// opens its link as it would have.
test("the page takes no click before its core answers", async () => {
  const page = await browser.newPage();
  await page.setViewport({width: 1100, height: 900});
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  // The core's module is held back until the test lets it go.
  await page.evaluateOnNewDocument(() => {
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = (...args) => new Promise((resolve, reject) => {
      window.releaseCore = () => instantiate.apply(WebAssembly, args).then(resolve, reject);
    });
  });
  await page.goto(PAGE + "#foresight=90&backsight=315&curve-length=200&length1=15&length2=40");
  await page.waitForFunction(() => window.releaseCore);
  for (const id of ["dip-tab", "plan-tab", "apply", "curve-tab"])
    await page.click("#" + id);
  if (await page.$("#foresight")) {
    await page.click("#foresight");
    await page.keyboard.type("45");
  }
  assert.deepEqual(errors, []);
  assert.equal(await page.$eval("body", (e) => e.dataset.ready), undefined);
  await page.evaluate(() => window.releaseCore());
  await page.waitForSelector("body[data-ready=true]");
  assert.equal(await page.$eval("#dip", (e) => e.hidden), true);
  assert.equal(await value(page, "foresight"), "90");
  assert.equal(await value(page, "radius"), "254.6 ft");
  assert.deepEqual(errors, []);
  await page.close();
});

test("a box in error on another page comes to the front with the focus, marked invalid", async () => {
  const page = await open("#curve-length=abc&page=dip");
  assert.equal(await page.$eval("#curve", (e) => e.hidden), false);
  assert.equal(await page.$eval("#dip", (e) => e.hidden), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), "curve_length");
  assert.equal(await page.$eval("#curve_length", (e) => e.getAttribute("aria-invalid")), "true");
  assert.deepEqual(await messages(page), ["Please enter a number."]);
  await typeInto(page, "curve_length", "200");
  await page.click("#apply");
  assert.equal(await page.$eval("#curve_length", (e) => e.getAttribute("aria-invalid")), null);
  // The box and the core hold one text: the box drops a line feed, and so does the core.
  const lines = await open("#foresight=90&backsight=315&curve-length=2%0A00&length1=15&length2=40");
  assert.equal(await value(lines, "curve_length"), "200");
  assert.equal(await value(lines, "radius"), "254.6 ft");
  await lines.close();
  await page.close();
});

test("Apply is off until a page changes, and a page with a box in error is not left", async () => {
  const page = await open();
  const applyOff = () => page.$eval("#apply", (e) => e.disabled);
  assert.equal(await applyOff(), true, "a fresh sheet has nothing to apply");
  await typeInto(page, "foresight", "45");
  assert.equal(await applyOff(), false);
  await typeInto(page, "backsight", "225");
  await page.click("#apply");
  assert.deepEqual(await messages(page), ["There is no curve to analyze, check your azimuths."]);
  assert.equal(await applyOff(), true, "the Apply finished it");
  // Enter does what the button does: nothing while it is off.
  await page.focus("#backsight");
  await page.keyboard.press("Enter");
  assert.deepEqual(await messages(page), ["There is no curve to analyze, check your azimuths."]);
  await typeInto(page, "length1", "15 ft");
  for (const tab of ["dip", "vehicles"]) {
    await page.click(`#${tab}-tab`);
    assert.deepEqual(await messages(page), ["Please enter a number."], tab);
    assert.equal(await page.$eval("#curve", (e) => e.hidden), false, tab);
    assert.equal(await page.$eval(`#${tab}`, (e) => e.hidden), true, tab);
    assert.equal(await page.$eval("#curve-tab", (e) => e.getAttribute("aria-selected")), "true", tab);
    assert.equal(await page.evaluate(() => document.activeElement.id), "length1", tab);
  }
  await typeInto(page, "length1", "15");
  await page.click("#dip-tab");
  assert.equal(await page.$eval("#dip", (e) => e.hidden), false);
  await page.close();
});

test("tabs: Home and End go to the first and last page", async () => {
  const page = await open();
  await page.focus("#curve-tab");
  await page.keyboard.press("End");
  assert.equal(await page.evaluate(() => document.activeElement.id), "road-tab");
  assert.equal(await page.$eval("#road", (e) => e.hidden), false);
  await page.keyboard.press("Home");
  assert.equal(await page.evaluate(() => document.activeElement.id), "curve-tab");
  assert.equal(await page.$eval("#curve", (e) => e.hidden), false);
  await page.close();
});

test("Design Vehicles: a link's vehicle, own vehicles kept in the browser, import and Use for the curve", async () => {
  const page = await open("#design-vehicle=wb-62&foresight=90&backsight=315&curve-length=200");
  page.on("dialog", (dialog) => dialog.accept());
  assert.equal(await value(page, "length1"), "19.5");
  assert.equal(await value(page, "length2"), "41");
  assert.match(await fragment(page), /length1=19\.5&length2=41/);
  await page.click("#vehicles-tab");
  await page.select("#vehicle-list", "Example stinger-type log truck");
  assert.match(await page.$eval("#vehicle-drawing svg", (svg) => svg.textContent), /L3 = 30\.0 ft/);
  // An own vehicle from the form, started from the chosen one.
  await page.click("#vehicle-add");
  await page.$eval("#vehicle-name", (e) => { e.value = "Browser truck"; });
  await page.$eval("#vehicle-length1", (e) => { e.value = "21"; });
  await page.click("#vehicle-form-ok");
  assert.match(await page.evaluate(() => localStorage.getItem("trelvik-vehicles")), /"Browser truck"/);
  // A file that is not a vehicle file: one message naming it, nothing changed.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "trelvik-vehicles-"));
  const bad = path.join(folder, "bad.json");
  fs.writeFileSync(bad, "[".repeat(50));
  const kept = await page.evaluate(() => localStorage.getItem("trelvik-vehicles"));
  await (await page.$("#vehicle-file")).uploadFile(bad);
  await page.waitForFunction(() => document.querySelectorAll("#messages > *").length > 0);
  const said = await messages(page);
  assert.equal(said.length, 1);
  assert.match(said[0], /^bad\.json: it is nested deeper than 8 levels/);
  assert.equal(await page.evaluate(() => localStorage.getItem("trelvik-vehicles")), kept);
  // The next visit finds it, and Use for the curve types it in.
  await page.reload();
  await page.waitForSelector("body[data-ready=true]");
  await page.click("#vehicles-tab");
  await page.select("#vehicle-list", "Browser truck");
  await page.click("#vehicle-use-curve");
  assert.equal(await page.$eval("#curve-tab", (e) => e.getAttribute("aria-selected")), "true");
  assert.deepEqual([await value(page, "length1"), await value(page, "length2"), await value(page, "length3")],
                   ["21", "5", "30"]);
  fs.rmSync(folder, {recursive: true});
  await page.close();
});

test("read-only boxes stay distinguishable in forced colours", async () => {
  const page = await open();
  const session = await page.createCDPSession();
  await session.send("Emulation.setEmulatedMedia", {features: [{name: "forced-colors", value: "active"}]});
  assert.equal(await page.evaluate(() => matchMedia("(forced-colors: active)").matches), true);
  const frame = (id) => page.$eval("#" + id, (e) => getComputedStyle(e).borderTopStyle + " " +
                                                    getComputedStyle(e).borderTopWidth);
  assert.equal(await page.$eval("#length3", (e) => e.readOnly), true, "Length 3 for the tractor-trailer");
  assert.notEqual(await frame("length3"), await frame("length1"));
  await page.close();
});

// The smallest text of each drawing as shown, in CSS pixels.
const leastText = (page, name) => page.$eval(`#${name}-drawing svg`, (svg) => {
  const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
  return Math.min(...[...svg.querySelectorAll("text")].map((t) => Number(t.getAttribute("font-size")) * scale));
});

test("every drawing's smallest text is at least 10 CSS px, on a desktop and on a phone", async () => {
  const hash = "#foresight=90&backsight=315&curve-length=200&length1=15&length2=40&chord-length=20" +
               "&vehicle-length=40&vehicle-clearance=0.5&page=plan";
  for (const [width, height] of [[1000, 800], [390, 844]]) {
    const page = await open(hash, width, height);
    for (const name of ["plan", "profile"]) {
      await page.click(`#${name}-tab`);
      const least = await leastText(page, name);
      assert.ok(least >= 9.99 && least < 12, `${name} at ${width} px: ${least}`);
    }
    await page.close();
  }
});

// Every text of each drawing as shown: none cut, none on the frame the page
// draws round the picture, on phones and on a desktop.
test("every drawing's texts are whole and clear of its frame, on phones and on a desktop", async () => {
  const links = {
    plan: "#foresight=90&backsight=315&curve-length=200&length1=15&length2=40&pi-station=1000&page=plan",
    profile: "#mode=existing&approach-grade=10&reverse-grade=5&chord-length=30&vehicle-length=60" +
             "&vehicle-clearance=0.8&page=profile",
  };
  for (const width of [360, 390, 1000]) {
    for (const [name, hash] of Object.entries(links)) {
      const page = await open(hash, width, 844);
      const faults = await page.$eval(`#${name}-drawing svg`, (svg) => {
        const frame = svg.getBoundingClientRect();
        const border = parseFloat(getComputedStyle(svg).borderTopWidth) || 0;
        const found = [];
        for (const t of svg.querySelectorAll("text")) {
          const b = t.getBoundingClientRect();
          const clear = Math.min(b.left - frame.left, frame.right - b.right, b.top - frame.top, frame.bottom - b.bottom);
          if (t.textContent.includes("\u2026"))
            found.push("cut: " + t.textContent);
          if (clear < border + 2)
            found.push(`${clear.toFixed(1)} px from the frame: ${t.textContent}`);
        }
        return found;
      });
      assert.deepEqual(faults, [], `${name} at ${width} px`);
      await page.close();
    }
  }
});

test("Print asks for the title block, keeps it, and prints the design on screen on one page", async () => {
  const page = await open("#mode=existing&design-grade=8&approach-grade=10&reverse-grade=5&chord-length=30" +
                          "&vehicle-length=60&vehicle-clearance=0.8&page=profile");
  await page.evaluate(() => { window.print = () => {}; });
  // Apply, then Check: one finding, said once.
  await page.click("#dip-tab");
  await page.click("#check-button");
  await page.click("#profile-tab");
  await page.click("#profile-print");
  assert.equal(await page.$eval("#title-dialog", (e) => e.open), true);
  for (const [id, text] of [["title-project", "Forest road programme 2026, north block, phase two of three"],
                            ["title-road", "Road 12"], ["title-site", "Sta 12+40 at the creek"],
                            ["title-designer", "A. Engineer"], ["title-checker", "B. Checker"],
                            ["title-notes", "Dip over the culvert; check after the thaw"]])
    await typeInto(page, id, text);
  await page.click("#title-print");
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "trelvik-print-"));
  const printed = async (name) => {
    const pdf = path.join(folder, name);
    await page.pdf({path: pdf, preferCSSPageSize: true});
    const info = execFileSync("pdfinfo", [pdf], {encoding: "utf8"});
    return {pages: Number(info.match(/Pages:\s+(\d+)/)[1]), size: info.match(/Page size:\s+([\d.]+ x [\d.]+)/)[1],
            text: execFileSync("pdftotext", ["-layout", pdf, "-"], {encoding: "utf8"}).replace(/\s+/g, " ")};
  };
  const dip = await printed("dip.pdf");
  assert.equal(dip.pages, 1, "the program's one page");
  assert.equal(dip.size, "612 x 792", "Letter for US customary");
  // Every character of the block is on the page, wrapped where it is long.
  for (const expected of ["Trelvik: Broad-Based Dip", "Page 1 of 1", "Forest road programme 2026,", "phase two of three",
                          "Road: Road 12", "Sta 12+40 at the creek", "Designed by: A. Engineer", "Checked by: B. Checker",
                          "Notes: Dip over the culvert; check after the thaw", "Design grade, in percent (read-", "only, counted)",
                          "Clearance check", "Method"])
    assert.ok(dip.text.includes(expected), expected + " in " + dip.text);
  assert.equal(dip.text.split("You are bottoming out!!").length - 1, 1, "the finding once: " + dip.text);
  // Ctrl+P later prints the design then on screen, with the block kept:
  // the site and notes are the dip's, the project and people shared.
  await page.select("#units", "metric");
  await page.click("#curve-tab");
  for (const [id, text] of [["foresight", "90"], ["backsight", "315"], ["curve_length", "60.96"]])
    await typeInto(page, id, text);
  await page.click("#apply");
  const curve = await printed("curve.pdf");
  assert.equal(curve.pages, 1);
  assert.match(curve.size, /^59[45]\.\d+ x 841\.\d+$/, "A4 for metric");
  for (const expected of ["Trelvik: Horizontal Curve", "Metric units", "Radius of the curve 77.62 m",
                          "Project: Forest road programme", "Designed by: A. Engineer", "Site or station: \u2014"])
    assert.ok(curve.text.includes(expected), expected + " in " + curve.text);
  assert.ok(!curve.text.includes("Broad-Based Dip") && !curve.text.includes("thaw"), curve.text);
  // The dialog for the curve offers the shared fields, not the dip's site.
  await page.click("#plan-tab");
  await page.click("#plan-print");
  assert.equal(await value(page, "title-project"), "Forest road programme 2026, north block, phase two of three");
  assert.equal(await value(page, "title-site"), "");
  // A paper chosen is kept, and a block too long for one page runs on to the next.
  await page.select("#title-paper", "letter");
  await page.select("#title-orientation", "landscape");
  await typeInto(page, "title-notes", "Widen on the inside of the curve at the creek. ".repeat(150));
  await page.click("#title-print");
  const long = await printed("long.pdf");
  assert.equal(long.size, "792 x 612", "Letter, landscape, as chosen");
  assert.ok(long.pages > 1, "the report runs on");
  assert.equal(long.text.split("Widen on the inside of the curve at the creek.").length - 1, 150, "every character");
  assert.ok(long.text.includes(`Page ${long.pages} of ${long.pages}`));
  await page.click("#plan-print");
  assert.equal(await value(page, "title-paper"), "letter");
  await page.click("#title-cancel");
  await page.close();
});

test("the Curve Plan's PI station labels PC, PI and PT, goes in the address and the report", async () => {
  const page = await open("#foresight=90&backsight=315&curve-length=200&length1=15&length2=40&page=plan");
  assert.equal(await page.$eval("label[for=pi_station]", (e) => e.textContent), "PI station:");
  await typeInto(page, "pi_station", "10+00");
  await page.keyboard.press("Enter");
  const texts = () => page.$$eval("#plan-drawing svg text", (list) => list.map((e) => e.textContent));
  for (const label of ["PC 8+94.52", "PI 10+00.00", "PT 10+94.52", "PC station 8+94.52", "PT station 10+94.52"])
    assert.ok((await texts()).includes(label), label);
  assert.match(await fragment(page), /&pi-station=10\+00\.00&/);
  // Leaving a box with no station in it: the box's message, the focus back.
  await typeInto(page, "pi_station", "10+0");
  await page.click("#plan-svg");
  assert.deepEqual(await messages(page), ["Please enter a station, such as 12+34.56."]);
  assert.equal(await page.evaluate(() => document.activeElement.id), "pi_station");
  assert.equal(await page.$eval("#pi_station", (e) => e.getAttribute("aria-invalid")), "true");
  assert.ok((await texts()).includes("PC 8+94.52"), "the last station stays");
  await page.select("#units", "metric");
  assert.equal(await value(page, "pi_station"), "0+304.800");
  assert.ok((await texts()).includes("PC 0+272.650"));
  // The address, as last applied in US customary, reopens the same station.
  const reopened = await open("#" + (await page.evaluate(() => location.hash.slice(1))));
  assert.equal(await value(reopened, "pi_station"), "10+00.00");
  assert.ok((await reopened.$$eval("#plan-drawing svg text", (list) => list.map((e) => e.textContent)))
    .includes("PT 10+94.52"));
  await reopened.close();
  await page.close();
});

const EXAMPLES = path.join(__dirname, "..", "..", "tests", "examples");

async function openRoad(page, file) {
  await page.click("#road-tab");
  await (await page.$("#road-file")).uploadFile(file);
  await page.waitForFunction(() => /: /.test(document.getElementById("road-summary").textContent));
}

test("Road: a LandXML file opens as rows; a row loads into the curve page; Print prints the whole road", async () => {
  const page = await open("#units=us");
  await openRoad(page, path.join(EXAMPLES, "landxml", "forest_road_us.xml"));
  const rows = await page.$$eval("#road-rows tbody tr", (list) => list.map((tr) => [...tr.cells].map((c) => c.textContent)));
  assert.equal(rows.length, 4, "the spiral's note, then three curves");
  const headings = await page.$$eval("#road-rows th", (list) => list.map((e) => e.textContent));
  for (const heading of ["PI station", "Central angle", "Radius", "Curve length", "Vehicle", "Off-tracking",
                         "Maximum lane width", "Simulated off-tracking", "Messages or error"])
    assert.ok(headings.includes(heading), heading);
  assert.deepEqual(rows[2].slice(headings.indexOf("PI station"), headings.indexOf("Radius") + 1),
                   ["11+28.31", "90.00 degrees", "318.3 ft"]);
  assert.match(rows[0].join(" "), /The Spiral at 7\+50\.00 is not handled/);
  // The second curve, loaded: the curve page in front, computed, its station on the plan.
  await page.click("#road-row-2");
  assert.equal(await page.$eval("#curve-tab", (e) => e.getAttribute("aria-selected")), "true");
  assert.equal(await value(page, "radius"), "318.3 ft");
  assert.equal(await value(page, "pi_station"), "11+28.31");
  assert.match(await fragment(page), /&pi-station=11\+28\.31&/);
  // Print, from the Road tab: the title block, then the whole road.
  await page.click("#road-tab");
  await page.evaluate(() => { window.print = () => {}; });
  await page.click("#road-print");
  await page.click("#title-print");
  const pdf = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "trelvik-print-")), "road.pdf");
  await page.pdf({path: pdf, format: "Letter", landscape: true});
  const text = execFileSync("pdftotext", ["-layout", pdf, "-"], {encoding: "utf8"}).replace(/\s+/g, " ");
  for (const expected of ["Trelvik: the curves of forest_road_us.xml for the Standard tractor-trailer (WB-62)",
                          "US customary units", "5+05.48", "11+28.31", "15+65.13", "45.4 ft",
                          "The Spiral at 7+50.00 is not handled", "Radius, from the file 318.3 ft", "PI 15+65.13"])
    assert.ok(text.includes(expected), expected + " in " + text);
  // The table, then a page per curve.
  assert.equal(execFileSync("pdfinfo", [pdf], {encoding: "utf8"}).match(/Pages:\s+(\d+)/)[1], "4");
  assert.ok(!text.includes("Open Road"), "no buttons on paper");
  await page.close();
});

test("Road: a hostile file gets its one message; on a phone the rows fit the screen", async () => {
  const page = await open("", 390, 844);
  await openRoad(page, path.join(EXAMPLES, "landxml", "refused", "external_entity.xml"));
  assert.deepEqual(await messages(page), [
    "external_entity.xml, line 2: it declares an entity (\"secret\"), which a LandXML file never needs."]);
  assert.equal(await page.$$eval("#road-rows tr", (list) => list.length), 0);
  await openRoad(page, path.join(EXAMPLES, "road", "forest_road_20_curves.csv"));
  assert.equal(await page.$$eval("#road-rows tbody tr", (list) => list.length), 20);
  assert.deepEqual(await messages(page), []);
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth),
            "no sideways scrolling");
  await page.close();
});
