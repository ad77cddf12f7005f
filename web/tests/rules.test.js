// The table of page-rule cases replayed through the browser's sheet: the
// WebAssembly core driven through the C functions the page calls, every
// state read from the JSON the page shows.
"use strict";

const {test} = require("node:test");
const assert = require("node:assert/strict");
const {execFileSync} = require("node:child_process");
const {loadSheet, VEHICLES, MODES} = require("./sheet.js");

const CORE = process.env.TRELVIK_WEB_CORE;
const RULES = process.env.TRELVIK_PAGE_RULES;
const VIEW = "web";

// Only an event the sheet takes as an action starts its messages afresh.
const ACTIONS = new Set(["show", "type", "click", "apply", "check"]);

function replay(sheet, rule) {
  sheet.reset();
  const differences = [];
  rule.steps.forEach((step, i) => {
    const choices = step.key === "vehicle" ? VEHICLES : MODES;
    const events = {
      open: () => {},
      show: () => sheet.showPage(step.key),
      type: () => sheet.type(step.key, step.text),
      click: () => sheet.choose(step.key, choices.indexOf(step.text)),
      apply: () => sheet.apply(),
      check: () => sheet.check(),
      units: () => sheet.setUnits(step.key),
    };
    events[step.event]();
    const state = sheet.state();
    const said = step.event + (step.key ? " " + step.key : "") +
                 (step.event === "type" ? ` '${step.text}'` : step.text ? " " + step.text : "");
    const where = `${rule.name} in the browser's sheet, step ${i + 1} (${said}): `;
    const differ = (what, expected, shown) => {
      if (JSON.stringify(expected) !== JSON.stringify(shown))
        differences.push(`${where}${what}: ${JSON.stringify(shown)}, not ${JSON.stringify(expected)}`);
    };
    differ("the messages", step.messages, ACTIONS.has(step.event) ? state.messages : []);
    const box = (key) => state.boxes[key] || {text: "(no box)", readOnly: true};
    for (const [key, text] of Object.entries(step.texts || {}))
      differ(key, text, box(key).text);
    for (const key of step.readOnly || [])
      differ(key, "read-only", box(key).readOnly ? "read-only" : "editable");
    for (const key of step.editable || [])
      differ(key, "editable", box(key).readOnly ? "read-only" : "editable");
    for (const [group, choice] of Object.entries(step.checked || {})) {
      const named = group === "vehicle" ? VEHICLES : MODES;
      differ(`${group}'s button`, choice, named[state.choices[group]] || "");
    }
    if (step.page)
      differ("the page in front", step.page, state.page);
    if (step.focus)
      differ("the box with the focus", step.focus, state.focus);
    if (step.applyAvailable !== undefined)
      differ("Apply available", step.applyAvailable ? "yes" : "no", state.applyAvailable ? "yes" : "no");
    // The page never closes.
  });
  return differences;
}

test("every page-rule case in the browser's sheet", async (t) => {
  const sheet = await loadSheet(CORE);
  const rules = JSON.parse(execFileSync(RULES, {encoding: "utf8"}));
  assert.ok(rules.length > 0);
  for (const rule of rules) {
    const note = rule.notes[VIEW];
    await t.test(rule.name, {skip: note && note.kind === "lacks" ? note.why : false}, () => {
      const differences = replay(sheet, rule);
      if (note) {
        for (const difference of differences)
          t.diagnostic(`known difference (${note.why}): ${difference}`);
        assert.ok(differences.length > 0, `${rule.name}: the browser's sheet now follows this rule: take its note off`);
        return;
      }
      assert.deepEqual(differences, []);
    });
  }
});
