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
