// A look at trelvik.html in Firefox: the same page, nothing of one engine
// alone. It opens a design link and reads what the boxes show.
"use strict";

const {test} = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

test("Firefox shows a design link computed, and draws it", async () => {
  const browser = await puppeteer.launch({browser: "firefox", executablePath: process.env.TRELVIK_FIREFOX,
                                          headless: true,
                                          userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "trelvik-firefox-"))});
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1000, height: 700});
    await page.goto("file://" + path.resolve(process.env.TRELVIK_WEB_FILE) +
                    "#foresight=90&backsight=315&curve-length=200&length1=15&length2=40");
    await page.waitForSelector("body[data-ready=true]");
    assert.equal(await page.$eval("#radius", (e) => e.value), "254.6 ft");
    await page.click("#plan-tab");
    assert.ok(await page.$("#plan-drawing svg"));
    const shot = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "trelvik-shot-")), "firefox.png");
    await page.screenshot({path: shot});
    assert.ok(fs.statSync(shot).size > 10000, "a picture, not a blank page");
  } finally {
    await browser.close();
  }
});
