// The browser file's size and speed, as a benchmark, not a test: the size
// of trelvik.html, the time from opening it to a page that answers, and an
// Apply of the first worked curve in the page beside the same sheet's Apply
// compiled for this machine (build/bench/trelvik_web_sheet_bench).
//   node web/tests/bench.js build-web/trelvik.html [native-ns-per-apply]
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const {execFileSync} = require("node:child_process");
const puppeteer = require("puppeteer-core");

const file = path.resolve(process.argv[2] || "build-web/trelvik.html");
const nativeNs = Number(process.argv[3] || 0);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const LINK = "#foresight=90&backsight=315&curve-length=200&length1=15&length2=40";

(async () => {
  const chromium = execFileSync("sh", ["-c", "command -v chromium"], {encoding: "utf8"}).trim();
  const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking"];
  if (process.getuid && process.getuid() === 0)
    args.push("--no-sandbox");
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args,
                                          userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "trelvik-bench-"))});
  const ready = [], clicks = [], applies = [];
  for (let run = 0; run < 7; ++run) {
    const page = await browser.newPage();
    await page.goto("file://" + file + LINK);
    await page.waitForSelector("body[data-ready=true]");
    // From the start of the navigation to the page that answers.
    ready.push(await page.evaluate(() => performance.now()));
    // Apply as the user clicks it: the core, then the boxes and drawings shown.
    clicks.push(await page.evaluate(() => {
      const start = performance.now();
      document.getElementById("apply").click();
      return performance.now() - start;
    }));
    // The core's Apply alone, in a second copy of the module in the page.
    applies.push(await page.evaluate(async (link) => {
      // The page hands the core its WebAssembly as bytes from its data block.
      const binary = atob(document.getElementById("core-binary").textContent.trim());
      const core = await TrelvikCore({wasmBinary: Uint8Array.from(binary, (c) => c.charCodeAt(0))});
      core.ccall("trelvik_open_link", null, ["string"], [link.slice(1)]);
      const apply = core.cwrap("trelvik_apply", null, []), state = core.cwrap("trelvik_state", "number", []);
      // The engine compiles a module fully only once it runs hot, as a page in use does.
      for (let i = 0; i < 3000; ++i) {
        apply();
        state();
      }
      const times = 20000, start = performance.now();
      for (let i = 0; i < times; ++i) {
        apply();
        state();
      }
      return (performance.now() - start) / times;
    }, LINK));
    await page.close();
  }
  await browser.close();
  const kb = fs.statSync(file).size / 1024;
  console.log(`trelvik.html: ${kb.toFixed(0)} KB (under 500 KB: ${kb < 500 ? "yes" : "no"})`);
  console.log(`opened to answering: ${median(ready).toFixed(0)} ms (median of 7; under 300 ms: ${median(ready) < 300 ? "yes" : "no"})`);
  console.log(`Apply clicked to shown: ${median(clicks).toFixed(2)} ms, the drawings included`);
  const wasmNs = median(applies) * 1e6;
  console.log(`the core's Apply in the page: ${(wasmNs / 1000).toFixed(1)} us`);
  if (nativeNs)
    console.log(`the same Apply natively: ${(nativeNs / 1000).toFixed(1)} us; page / native: ${(wasmNs / nativeNs).toFixed(2)}`);
})();
