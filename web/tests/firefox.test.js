// A look at trelvik.html in Firefox: the same page, nothing of one engine
// alone. It opens a design link and reads what the boxes show.
"use strict";

const {test} = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

test("Firefox shows a design link computed, draws it legibly, keeps a clean console and round-trips the link", async () => {
  const browser = await puppeteer.launch({browser: "firefox", executablePath: process.env.TRELVIK_FIREFOX,
                                          headless: true,
                                          userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "trelvik-firefox-"))});
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on("console", (message) => {
      if (message.type() === "error" || message.type() === "warn" || message.type() === "warning")
        problems.push(message.type() + ": " + message.text());
    });
    page.on("pageerror", (error) => problems.push("page error: " + error.message));
    await page.setViewport({width: 1000, height: 700});
    const file = "file://" + path.resolve(process.env.TRELVIK_WEB_FILE);
    await page.goto(file + "#foresight=90&backsight=315&curve-length=200&length1=15&length2=40&vehicle=Stinger" +
                    "&length3=32&mode=existing&design-grade=8&approach-grade=10&reverse-grade=5&chord-length=30" +
                    "&vehicle-length=60&vehicle-clearance=0.8");
    await page.waitForSelector("body[data-ready=true]");
    assert.equal(await page.$eval("#radius", (e) => e.value), "254.6 ft");
    await page.click("#plan-tab");
    assert.ok(await page.$("#plan-drawing svg"));
    const least = await page.$eval("#plan-drawing svg", (svg) => {
      const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
      return Math.min(...[...svg.querySelectorAll("text")].map((t) => Number(t.getAttribute("font-size")) * scale));
    });
    assert.ok(least >= 9.99, `smallest text ${least} px`);
    const shot = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "trelvik-shot-")), "firefox.png");
    await page.screenshot({path: shot});
    assert.ok(fs.statSync(shot).size > 10000, "a picture, not a blank page");
    // The address the page rewrote opens every box the same.
    const boxes = () => page.$$eval("input[type=text]", (list) => list.map((b) => b.id + "=" + b.value));
    const before = await boxes();
    const link = await page.evaluate(() => location.hash);
    assert.match(link, /design-grade=8/);
    await page.goto("about:blank");
    await page.goto(file + link);
    await page.waitForSelector("body[data-ready=true]");
    assert.deepEqual(await boxes(), before);
    assert.deepEqual(problems, [], "the console stays clean");
  } finally {
    await browser.close();
  }
});

test("Firefox opens a road file on the Road tab and loads a row with its PI station", async () => {
  const browser = await puppeteer.launch({browser: "firefox", executablePath: process.env.TRELVIK_FIREFOX,
                                          headless: true,
                                          userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "trelvik-firefox-"))});
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on("pageerror", (error) => problems.push("page error: " + error.message));
    await page.setViewport({width: 1000, height: 700});
    await page.goto("file://" + path.resolve(process.env.TRELVIK_WEB_FILE) + "#units=us");
    await page.waitForSelector("body[data-ready=true]");
    await page.click("#road-tab");
    const road = path.join(__dirname, "..", "..", "tests", "examples", "landxml", "forest_road_us.xml");
    await (await page.$("#road-file")).uploadFile(road);
    await page.waitForFunction(() => document.querySelectorAll("#road-rows tbody tr").length === 4);
    await page.click("#road-row-3");
    assert.equal(await page.$eval("#radius", (e) => e.value), "95.5 ft");
    await page.click("#plan-tab");
    assert.equal(await page.$eval("#pi_station", (e) => e.value), "15+65.13");
    const labels = await page.$$eval("#plan-drawing svg text", (list) => list.map((t) => t.textContent));
    assert.ok(labels.includes("PI 15+65.13"), labels.join(" | "));
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
  }
});
