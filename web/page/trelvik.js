// The browser page: it shows what the sheet in the WebAssembly holds and
// passes on what the user does. Every rule of the calculators lives there.
"use strict";

(function () {
  const PAGES = ["curve", "dip", "plan", "profile", "vehicles", "road"];
  const TITLES = {curve: "Horizontal Curve Calculator", dip: "Broad-Based Dip Designer", plan: "Curve Plan",
                  profile: "Dip Profile", vehicles: "Design Vehicles", road: "Road"};
  // The user's own vehicles, as the vehicle file the program exports.
  const OWN_VEHICLES = "trelvik-vehicles";
  let core = null;
  let api = null;
  let state = null;
  // The tab in front, the Design Vehicles and the Road included.
  let shownTab = "curve";
  // The Road tab (road.js), given what it needs of this page.
  let road = null;

  const $ = (id) => document.getElementById(id);

  function call(name, ...args) {
    return api[name](...args);
  }

  function readState() {
    state = JSON.parse(call("state"));
    return state;
  }

  // A page's items, laid out as the program's dialog template has them.
  function buildPage(page, container) {
    container.classList.add("laid-out");
    container.style.setProperty("--w", page.width);
    container.style.setProperty("--h", page.height);
    const labels = {};
    for (const item of page.items) {
      if (item.kind === "label" && item.key)
        labels[item.key] = item;
    }
    const place = (element, item) => {
      element.style.setProperty("--x", item.x);
      element.style.setProperty("--y", item.y);
      element.style.setProperty("--iw", item.w);
      element.style.setProperty("--ih", item.h);
    };
    const groups = page.items.filter((i) => i.kind === "group");
    const inside = (item, group) => item.x >= group.x && item.y >= group.y && item.x + item.w <= group.x + group.w &&
                                    item.y + item.h <= group.y + group.h;
    const titled = new Set();
    const titleFor = (item) => {
      for (const group of groups) {
        if (!titled.has(group) && inside(item, group)) {
          titled.add(group);
          const title = document.createElement("div");
          title.className = "group-title";
          title.textContent = group.text;
          container.appendChild(title);
        }
      }
    };
    let radios = null;
    for (const item of page.items) {
      if (item.kind === "box") {
        titleFor(item);
        const row = document.createElement("div");
        row.className = "row";
        const label = document.createElement("label");
        const named = labels[item.key];
        label.htmlFor = item.key;
        label.id = item.key + "-label";
        label.textContent = named ? named.text : item.key;
        if (named)
          place(label, named);
        const input = document.createElement("input");
        input.type = "text";
        input.id = item.key;
        input.autocomplete = "off";
        input.spellcheck = false;
        input.setAttribute("inputmode", "decimal");
        place(input, item);
        input.addEventListener("input", () => {
          call("type", item.key, input.value);
          refresh(input);
        });
        input.addEventListener("keydown", (event) => {
          if (event.key === "Enter") {
            event.preventDefault();
            // Enter does what the Apply button does, when it can.
            if (!$("apply").disabled)
              apply();
          }
        });
        row.append(label, input);
        container.appendChild(row);
        radios = null;
      } else if (item.kind === "radio") {
        if (!radios || radios.dataset.key !== item.key) {
          radios = document.createElement("fieldset");
          radios.className = "choices";
          radios.dataset.key = item.key;
          radios.setAttribute("role", "radiogroup");
          const legend = document.createElement("legend");
          legend.textContent = item.key === "mode" ? "Design mode" : "Design vehicle";
          radios.appendChild(legend);
          container.appendChild(radios);
        }
        const span = document.createElement("span");
        place(span, item);
        const input = document.createElement("input");
        input.type = "radio";
        input.name = item.key;
        input.id = item.key + "-" + item.index;
        input.value = item.index;
        // A click on the button already chosen counts, as in the program
        // (Ideal Design fills its grades again), though the browser sees no
        // change; an arrow key brings a click and a change, one choice.
        let clicked = false;
        const choose = () => {
          call("choose", item.key, item.index);
          refresh();
        };
        input.addEventListener("click", () => {
          clicked = true;
          setTimeout(() => { clicked = false; }, 0);
          choose();
        });
        input.addEventListener("change", () => {
          if (!clicked)
            choose();
        });
        const label = document.createElement("label");
        label.htmlFor = input.id;
        label.textContent = item.text;
        span.append(input, label);
        radios.appendChild(span);
      } else if (item.kind === "button" && item.key) {
        titleFor(item);
        const button = document.createElement("button");
        button.type = "button";
        // Both pages have an About button: each id names its page.
        button.id = item.key === "check" ? "check-button" : page.name + "-" + item.key + "-button";
        button.textContent = item.text.replace("&", "");
        place(button, item);
        button.addEventListener("click", item.key === "check" ? check : about);
        container.appendChild(button);
        radios = null;
      } else if (item.kind === "group") {
        const frame = document.createElement("div");
        frame.className = "frame";
        frame.setAttribute("aria-hidden", "true");
        const title = document.createElement("span");
        title.textContent = item.text;
        frame.appendChild(title);
        place(frame, item);
        container.appendChild(frame);
      }
    }
  }

  // Shows the sheet's state; the box the user types in keeps its caret.
  function refresh(typing) {
    readState();
    for (const [key, box] of Object.entries(state.boxes)) {
      const input = $(key);
      if (!input)
        continue;
      if (input !== typing && input.value !== box.text)
        input.value = box.text;
      input.readOnly = box.readOnly;
      input.setAttribute("aria-readonly", box.readOnly ? "true" : "false");
      if (key === state.focus)
        input.setAttribute("aria-invalid", "true");
      else
        input.removeAttribute("aria-invalid");
    }
    for (const [key, index] of Object.entries(state.choices)) {
      for (const radio of document.getElementsByName(key))
        radio.checked = Number(radio.value) === index;
    }
    for (const [key, text] of Object.entries(state.labels)) {
      const label = $(key + "-label");
      if (label)
        label.textContent = text;
    }
    $("units").value = state.units;
    $("apply").disabled = !state.applyAvailable;
    const station = $("pi_station");
    if (station !== typing && station.value !== state.piStation)
      station.value = state.piStation;
    if (state.focus === "pi_station")
      station.setAttribute("aria-invalid", "true");
    else
      station.removeAttribute("aria-invalid");
    // The drawings change only with an action, the units or a link.
    if (!typing)
      showDrawings();
  }

  // The drawings' shape: trelvik-calc's 720 x 468 on a wide screen, taller
  // and narrower on a phone.
  function drawingShape() {
    return window.innerWidth < 660 ? [480, 640] : [720, 468];
  }

  // The smallest text a drawing shows, in CSS pixels.
  const LEAST_TEXT = 10;
  const drawingScale = {plan: 1, profile: 1};
  // What each drawing page shows: the sheet's revision of the drawing and
  // the width it was drawn for. A drawing is built only while its page is
  // in front, and again only when an action or the width left it out of date.
  const drawn = {plan: "", profile: ""};
  // The core's answer each figure holds now.
  const figured = {plan: "", profile: ""};

  function showDrawings() {
    for (const name of ["plan", "profile"]) {
      if (!$(name).hidden)
        showDrawing(name);
    }
  }

  // Each scene is drawn for the width it is shown at, so that its smallest
  // text is at least LEAST_TEXT CSS pixels, whatever the screen.
  function showDrawing(name) {
    const [width, height] = drawingShape();
    const sheet = document.querySelector(".sheet");
    const style = getComputedStyle(sheet);
    // The sheet's content, less a panel's frame and padding.
    const shown = sheet.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) - 22;
    const across = Math.max(200, Math.min(width, shown > 0 ? shown : width));
    const wanted = state.drawn[name] + " " + across + " " + height;
    if (drawn[name] === wanted)
      return;
    // The last scale first: the scene's smallest text seldom changes.
    let scale = drawingScale[name];
    let answer = "";
    let drawing = null;
    for (let pass = 0; pass < 3; ++pass) {
      // A line of JSON, then the SVG element.
      answer = call("screen_drawing", name, across * scale, height * across / width * scale);
      drawing = JSON.parse(answer.slice(0, answer.indexOf("\n")));
      const least = drawing.least === null ? Infinity : drawing.least;
      // The scene is shown across the width, so a point of it is 1/scale pixels.
      if (least / scale >= LEAST_TEXT - 1e-9)
        break;
      scale *= least / scale / LEAST_TEXT;
    }
    drawingScale[name] = scale;
    drawn[name] = wanted;
    // An action that changed nothing drawn leaves the figure as it is.
    if (figured[name] === answer)
      return;
    figured[name] = answer;
    const figure = $(name + "-drawing");
    figure.innerHTML = answer.slice(answer.indexOf("\n") + 1);
    const svg = figure.querySelector("svg");
    svg.setAttribute("aria-label", TITLES[name] + ": " + drawing.description);
    $(name + "-description").textContent = drawing.description;
    for (const button of document.querySelectorAll("#" + name + " .drawing-buttons button"))
      button.disabled = !drawing.drawing;
  }

  // Each message of the action once, in the alert region, in order.
  function showMessages() {
    const box = $("messages");
    box.replaceChildren();
    for (const text of state.messages) {
      const p = document.createElement("p");
      p.textContent = text;
      box.appendChild(p);
    }
    if (state.focus) {
      showPage(state.page);
      $(state.focus).focus();
      $(state.focus).select();
    }
  }

  // The address holds what the sheet applied, nothing it left out.
  function remember() {
    history.replaceState(null, "", "#" + state.link);
  }

  function apply() {
    call("apply");
    refresh();
    showMessages();
    if (!state.focus)
      remember();
  }

  function check() {
    call("check");
    refresh();
    showMessages();
    if (!state.focus)
      remember();
  }

  function about() {
    const box = $("messages");
    box.replaceChildren();
    // The About box names the program's version; reports carry the file version.
    const version = document.body.dataset.version.split(".").slice(0, 2).join(".");
    for (const line of ["Trelvik Version " + version, "Curves and off-tracking", "Broad-based dips",
                        "Vehicle clearance over drainage dips"]) {
      const p = document.createElement("p");
      p.textContent = line;
      box.appendChild(p);
    }
  }

  function showPage(name) {
    // The vehicles and the road are no page of the design, nor of its
    // link; the sheet still looks at the boxes of the page left for them.
    if (name !== state.page) {
      call("show_page", name);
      readState();
      // A page whose box holds no number is not left.
      if (state.focus) {
        showMessages();
        return;
      }
    }
    if (name === "vehicles")
      showVehicles();
    else if (name === "road")
      road.show();
    shownTab = name;
    document.body.dataset.tab = name;
    for (const page of PAGES) {
      const tab = $(page + "-tab");
      const selected = page === name;
      tab.setAttribute("aria-selected", selected ? "true" : "false");
      tab.tabIndex = selected ? 0 : -1;
      $(page).hidden = !selected;
    }
    if (name === "plan" || name === "profile")
      showDrawing(name);
  }

  function setUnits(name) {
    call("set_units", name);
    try {
      localStorage.setItem("trelvik-units", name);
    } catch (e) {
      // A page from a file may have no storage; the link keeps the units.
    }
    refresh();
    if (shownTab === "road")
      road.show();
  }

  // The units of a first visit: those of the browser's country.
  function localUnits() {
    try {
      const saved = localStorage.getItem("trelvik-units");
      if (saved === "us" || saved === "metric")
        return saved;
    } catch (e) {
      // no storage: the language decides
    }
    const language = (navigator.language || "").split("-");
    const country = (language[1] || "").toUpperCase();
    return !country || ["US", "LR", "MM"].includes(country) ? "us" : "metric";
  }

  function download(name, blob) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // The SVG as trelvik-calc writes it, with the page's font inside, so a
  // picture made from it shows the same letters.
  function svgWithFont(name) {
    const font = document.getElementById("embedded-font").textContent;
    const picture = JSON.parse(call("drawing", name, 720, 468));
    return picture.svg.replace(/(<svg[^>]*>)/, "$1\n<style>" + font + " text{font-family:'Trelvik Sans'}</style>");
  }

  function savePicture(name, format) {
    const file = name === "plan" ? "curve-plan" : "dip-profile";
    const svg = svgWithFont(name);
    if (format === "svg") {
      download(file + ".svg", new Blob([svg], {type: "image/svg+xml"}));
      return;
    }
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement("canvas");
      canvas.width = 1500;
      canvas.height = 975;
      const context = canvas.getContext("2d");
      context.fillStyle = "#fff";
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.drawImage(image, 0, 0, canvas.width, canvas.height);
      canvas.toBlob((blob) => download(file + ".png", blob), "image/png");
    };
    image.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(svg);
  }

  // The title block, as the program asks for it: project, road and people
  // shared, the site and the notes kept for each calculator.
  const TITLE_FIELDS = [["project", "Project:"], ["road", "Road:"], ["site", "Site or station:"],
                        ["designer", "Designed by:"], ["checker", "Checked by:"], ["notes", "Notes:"]];
  const PER_CALCULATOR = ["site", "notes"];
  // The paper and its orientation, kept with the block: the units' paper
  // unless the user chose one.
  const SHEET_FIELDS = [["paper", "units"], ["orientation", "portrait"]];

  function titleKey(field, calculator) {
    return "trelvik-report-" + (PER_CALCULATOR.includes(field) ? calculator + "-" : "") + field;
  }

  function keptTitle(calculator) {
    const block = {};
    for (const [field, otherwise] of SHEET_FIELDS) {
      try {
        block[field] = localStorage.getItem("trelvik-report-" + field) || otherwise;
      } catch (e) {
        block[field] = otherwise;
      }
    }
    for (const [field] of TITLE_FIELDS) {
      try {
        block[field] = localStorage.getItem(titleKey(field, calculator)) || "";
      } catch (e) {
        block[field] = "";  // a page from a file may have no storage
      }
    }
    return block;
  }

  function keepTitle(calculator, block) {
    for (const [field] of SHEET_FIELDS) {
      try {
        localStorage.setItem("trelvik-report-" + field, block[field]);
      } catch (e) {
        // no storage
      }
    }
    for (const [field] of TITLE_FIELDS) {
      try {
        localStorage.setItem(titleKey(field, calculator), block[field]);
      } catch (e) {
        // no storage: the block is used for this print only
      }
    }
  }

  // The calculator whose report a page prints.
  const calculatorOf = (page) => (page === "dip" || page === "profile" ? "dip" : page === "road" ? "road" : "curve");

  // The report of a calculator as the program's one page: title and stamp,
  // the title block, inputs beside results, the method, the messages, and
  // the drawing in the rest of the page, framed. Always the design on screen.
  function fillReport(calculator, block) {
    const name = calculator === "dip" ? "profile" : "plan";
    const metric = state.units === "metric";
    // The sheet as the core gives it, with the program's 18 mm margins; a
    // report too long for one page runs on to the next, numbered.
    const sheets = JSON.parse(call("paper"));
    const paper = block.paper === "letter" || block.paper === "a4" ? block.paper : sheets.units;
    const way = block.orientation === "landscape" ? "landscape" : "portrait";
    const [width, height] = sheets[paper + " " + way];
    $("paper").textContent = "@page { size: " + width + "mm " + height + "mm; margin: 18mm; " +
                             "@bottom-right { content: 'Page ' counter(page) ' of ' counter(pages); font-size: 8pt; } }";
    const view = $("report");
    view.replaceChildren();
    view.style.setProperty("--page-width", width - 36 + "mm");
    view.style.setProperty("--page-height", height - 36 + "mm");
    // The drawing's frame: the page less the texts, about; it is scaled into it.
    const drawing = calculator === "road" ? null :
      JSON.parse(call("drawing", name, (width - 36) / 25.4 * 72, (height - 36) / 25.4 * 72 * 0.42));
    const report = calculator === "road" ? road.report((width - 36) / 25.4 * 72, (height - 36) / 25.4 * 72 * 0.42) :
      drawing.report;
    const add = (tag, text, parent = view, className = "") => {
      const element = document.createElement(tag);
      if (text !== undefined)
        element.textContent = text;
      if (className)
        element.className = className;
      parent.appendChild(element);
      return element;
    };
    const head = add("div", undefined, view, "head");
    add("h2", report && report.title ? report.title :
        (calculator === "dip" ? "Trelvik: Broad-Based Dip" : calculator === "road" ? "Trelvik: Road" :
         "Trelvik: Horizontal Curve"), head);
    const stamp = add("div", undefined, head, "stamp");
    const made = new Date();
    const two = (n) => String(n).padStart(2, "0");
    const offset = -made.getTimezoneOffset();
    const zone = "UTC" + (offset < 0 ? "-" : "+") + two(Math.floor(Math.abs(offset) / 60)) + ":" + two(Math.abs(offset) % 60);
    for (const line of [made.getFullYear() + "-" + two(made.getMonth() + 1) + "-" + two(made.getDate()) + " " +
                            two(made.getHours()) + ":" + two(made.getMinutes()) + " " + zone,
                        "Trelvik " + document.body.dataset.version, report ? report.units :
                        (metric ? "Metric units" : "US customary units")])
      add("div", line, stamp);
    const titles = add("div", undefined, view, "title-block");
    for (const [field, label] of [["project", "Project"], ["road", "Road"], ["site", "Site or station"],
                                  ["designer", "Designed by"], ["checker", "Checked by"]])
      add("div", label + ": " + (block[field] || "\u2014"), titles);
    if (block.notes)
      add("div", "Notes: " + block.notes, titles, "notes");
    if (calculator === "road") {
      road.fillReport(report, add, view);
      return;
    }
    if (!report) {
      add("p", drawing.description, view);
      return;
    }
    addReport(report, drawing.svg, add, view, "h3");
  }

  // A calculator's report, as the program prints it: each section's inputs
  // beside its results, the method, the messages and the drawing; its
  // headings at this level, the columns' one below.
  function addReport(report, svg, add, parent, heading) {
    for (const section of report.sections) {
      if (section.heading)
        add(heading, section.heading, parent);
      const band = add("div", undefined, parent, "band");
      for (const [title, rows] of [["Inputs", section.inputs], ["Results", section.results]]) {
        const column = add("div", undefined, band);
        add("h4", title, column);
        const table = add("table", undefined, column);
        for (const [label, text] of rows) {
          const row = add("tr", undefined, table);
          add("td", label, row);
          add("td", text || "(empty)", row);
        }
      }
    }
    if (report.method && report.method.length) {
      add(heading, "Method", parent);
      for (const line of report.method)
        add("p", line, parent, "method");
    }
    add(heading, "Messages", parent);
    if (!report.messages.length)
      add("p", "None.", parent);
    // The corner message breaks its line before a blank; the page wraps it.
    for (const message of report.messages)
      add("p", "\u2022 " + message.replace(/\n/g, ""), parent);
    add("div", undefined, parent, "report-drawing").innerHTML = svg.replace(/^<\?xml[^>]*>\s*/, "");
  }

  // Print asks for the title block as the program does, then prints the
  // report of the design on screen; Ctrl+P prints it with the block kept.
  function print(page) {
    const calculator = calculatorOf(page);
    const dialog = $("title-dialog");
    const kept = keptTitle(calculator);
    for (const [field] of TITLE_FIELDS.concat(SHEET_FIELDS))
      $("title-" + field).value = kept[field];
    dialog.returnValue = "";
    dialog.onclose = () => {
      if (dialog.returnValue !== "print")
        return;
      const block = {};
      for (const [field] of TITLE_FIELDS.concat(SHEET_FIELDS))
        block[field] = $("title-" + field).value;
      keepTitle(calculator, block);
      printing = true;
      fillReport(calculator, block);
      window.print();
      printing = false;
    };
    dialog.showModal();
    $("title-project").focus();
  }

  // The Design Vehicles page: what the core lists and draws, and what the
  // user does with it; the core decides every rule.
  let vehicles = [];
  let editing = null;

  function showTexts(texts) {
    const box = $("messages");
    box.replaceChildren();
    for (const text of texts) {
      const p = document.createElement("p");
      p.textContent = text;
      box.appendChild(p);
    }
  }

  function loadOwnVehicles() {
    let kept = null;
    try {
      kept = localStorage.getItem(OWN_VEHICLES);
    } catch (e) {
      // no storage: only the library
    }
    if (kept) {
      const outcome = JSON.parse(call("vehicles_load", kept));
      if (outcome.result !== "done")
        showTexts([outcome.message]);
    }
  }

  function keepOwnVehicles() {
    try {
      localStorage.setItem(OWN_VEHICLES, call("vehicles_export"));
    } catch (e) {
      showTexts(["Your own vehicles could not be kept in this browser: " + e.message]);
    }
  }

  function chosenVehicle() {
    return vehicles.find((v) => v.name === $("vehicle-list").value) || null;
  }

  function showVehicles(choose) {
    const list = $("vehicle-list");
    const before = choose || list.value;
    vehicles = JSON.parse(call("vehicles", state ? state.units : "us"));
    list.replaceChildren();
    for (const v of vehicles) {
      const option = document.createElement("option");
      option.value = v.name;
      option.textContent = v.list;
      list.appendChild(option);
    }
    const wanted = vehicles.find((v) => v.name.toLowerCase() === (before || "").toLowerCase());
    list.value = wanted ? wanted.name : (vehicles[0] || {}).name;
    showChosenVehicle();
  }

  function showChosenVehicle() {
    const v = chosenVehicle();
    const details = $("vehicle-details");
    details.replaceChildren();
    for (const [label, value, measures] of v ? v.details : []) {
      const dt = document.createElement("dt");
      dt.textContent = label;
      const dd = document.createElement("dd");
      dd.textContent = measures ? value + ", " + measures : value;
      details.append(dt, dd);
    }
    // Drawn at the size it is shown, so its labels read as the drawings' do.
    const across = Math.max(300, $("vehicle-drawing").clientWidth || 600);
    const drawing = JSON.parse(call("vehicle_svg", v ? v.name : "", state ? state.units : "us", across, across * 0.45));
    const figure = $("vehicle-drawing");
    figure.innerHTML = drawing.svg.replace(/^<\?xml[^>]*>\s*/, "");
    const svg = figure.querySelector("svg");
    if (svg)
      svg.setAttribute("aria-label", TITLES.vehicles + ": " + drawing.description);
    $("vehicle-description").textContent = drawing.description;
    $("vehicle-use-curve").disabled = !(v && v.curve);
    $("vehicle-use-check").disabled = !(v && v.check);
    $("vehicle-edit").disabled = !(v && v.own);
    $("vehicle-delete").disabled = !(v && v.own);
    $("vehicle-export").disabled = !vehicles.some((x) => x.own);
  }

  // The vehicle typed into its page, which comes to the front for Apply or Check.
  function useVehicle(forCheck) {
    const v = chosenVehicle();
    if (!v)
      return;
    call("use_vehicle", v.name, forCheck ? 1 : 0);
    readState();
    showPage(state.page);
    refresh();
    showMessages();
  }

  function openVehicleForm(v) {
    editing = v && v.own ? v.name : null;
    const metric = state && state.units === "metric";
    const form = v ? v.form : {type: "tractor-trailer", length1: "", length2: "", length3: "", dip_length: "",
                               dip_clearance: "", note: ""};
    $("vehicle-name").value = editing ? v.name : "";
    $("vehicle-type").value = form.type;
    for (const [id, key] of [["length1", "length1"], ["length2", "length2"], ["length3", "length3"],
                             ["dip-length", "dip_length"], ["dip-clearance", "dip_clearance"]])
      $("vehicle-" + id).value = form[key];
    $("vehicle-note").value = editing ? form.note : "";
    for (const label of document.querySelectorAll("#vehicle-form .length-label"))
      label.textContent = label.textContent.replace(/(, in (feet|metres))?:$/, ", in " + (metric ? "metres" : "feet") + ":");
    $("vehicle-clearance-label").textContent = "Vehicle clearance, in " + (metric ? "millimetres" : "inches") + ":";
    $("vehicle-form-heading").textContent = editing ? "Edit your vehicle" : "Add a vehicle of your own";
    $("vehicle-form").showModal();
    $("vehicle-name").focus();
  }

  function putVehicle() {
    const texts = ["name", "type", "length1", "length2", "length3", "dip-length", "dip-clearance", "note"]
      .map((id) => $("vehicle-" + id).value);
    const put = (replace) => JSON.parse(call("vehicle_put", editing || "", ...texts, state.units, replace));
    let outcome = put(0);
    if (outcome.result === "taken") {
      if (!confirm(outcome.message))
        return;
      outcome = put(1);
    }
    if (outcome.result !== "done") {
      showTexts([outcome.message]);
      return;
    }
    $("vehicle-form").close();
    showTexts([]);
    keepOwnVehicles();
    showVehicles(texts[0].trim());
  }

  function deleteVehicle() {
    const v = chosenVehicle();
    if (!v || !v.own || !confirm("Delete your vehicle \"" + v.name + "\"?"))
      return;
    call("vehicle_remove", v.name);
    keepOwnVehicles();
    showVehicles();
  }

  // A file the user picked: read as a whole by the core, which refuses it
  // whole, with one message naming it, when it is not a vehicle file.
  async function importVehicles(file) {
    const limit = 1024 * 1024;
    // One byte past the limit is enough for the core to refuse it.
    const text = await file.slice(0, limit + 1).text();
    let outcome = JSON.parse(call("vehicles_import", text, file.name, 0));
    if (outcome.result === "taken") {
      if (!confirm(outcome.message))
        return;
      outcome = JSON.parse(call("vehicles_import", text, file.name, 1));
    }
    if (outcome.result !== "done") {
      showTexts([outcome.message]);
      return;
    }
    showTexts([]);
    keepOwnVehicles();
    showVehicles();
  }

  function exportVehicles() {
    download("vehicles.json", new Blob([call("vehicles_export")], {type: "application/json"}));
  }

  // Design files: the design on the sheet saved with the title block kept
  // for each calculator; a file opened as a whole by the core, whose one
  // message says why when it is refused, the sheet then as it was.
  let designName = "design.trelvik";

  function saveDesign() {
    const curve = keptTitle("curve"), dip = keptTitle("dip");
    const text = call("design_save", curve.project, curve.road, curve.designer, curve.checker, curve.site, curve.notes,
                      dip.site, dip.notes);
    download(designName, new Blob([text], {type: "application/json"}));
  }

  async function openDesign(file) {
    const limit = 1024 * 1024;
    // One byte past the limit is enough for the core to refuse it; the
    // bytes as they are, for the core to judge their UTF-8.
    const bytes = new Uint8Array(await file.slice(0, limit + 1).arrayBuffer());
    const answer = JSON.parse(call("design_open", bytes, file.name));
    if (!answer.opened) {
      readState();
      showMessages();
      return;
    }
    designName = file.name;
    for (const calculator of ["curve", "dip"]) {
      for (const [field] of TITLE_FIELDS) {
        const own = PER_CALCULATOR.includes(field);
        try {
          localStorage.setItem(titleKey(field, calculator), answer.title[own ? calculator + "-" + field : field]);
        } catch (e) {
          // no storage: the file keeps the title block
        }
      }
    }
    readState();
    showPage(state.page);
    refresh();
    showMessages();
    // The address holds the design opened, as a link.
    remember();
  }

  function buildDesignFiles() {
    $("design-save").addEventListener("click", saveDesign);
    $("design-open").addEventListener("click", () => $("design-file").click());
    $("design-file").addEventListener("change", () => {
      const file = $("design-file").files[0];
      $("design-file").value = "";
      if (file)
        openDesign(file);
    });
  }

  function buildVehicles() {
    $("vehicle-list").addEventListener("change", showChosenVehicle);
    $("vehicle-use-curve").addEventListener("click", () => useVehicle(false));
    $("vehicle-use-check").addEventListener("click", () => useVehicle(true));
    $("vehicle-add").addEventListener("click", () => openVehicleForm(chosenVehicle()));
    $("vehicle-edit").addEventListener("click", () => openVehicleForm(chosenVehicle()));
    $("vehicle-delete").addEventListener("click", deleteVehicle);
    $("vehicle-export").addEventListener("click", exportVehicles);
    $("vehicle-import").addEventListener("click", () => $("vehicle-file").click());
    $("vehicle-file").addEventListener("change", () => {
      const file = $("vehicle-file").files[0];
      $("vehicle-file").value = "";
      if (file)
        importVehicles(file);
    });
    $("vehicle-form-ok").addEventListener("click", putVehicle);
    $("vehicle-form-cancel").addEventListener("click", () => $("vehicle-form").close());
  }

  // The Curve Plan's PI station: read when the user leaves the box or
  // presses Enter there, as the program reads it; one text is read once.
  function buildPiStation() {
    const box = $("pi_station");
    const read = () => {
      if (box.value === state.piStation)
        return;
      call("pi_station", box.value);
      refresh();
      showMessages();
      if (!state.focus)
        remember();
    };
    box.addEventListener("change", read);
    box.addEventListener("keydown", (event) => {
      if (event.key === "Enter") {
        event.preventDefault();
        read();
      }
    });
  }

  let printing = false;

  function build() {
    for (const page of PAGES) {
      $(page + "-tab").addEventListener("click", () => showPage(page));
      $(page + "-tab").addEventListener("keydown", (event) => {
        const at = PAGES.indexOf(page);
        const to = {ArrowRight: at + 1, ArrowLeft: at - 1, Home: 0, End: PAGES.length - 1}[event.key];
        if (to === undefined)
          return;
        event.preventDefault();
        const next = PAGES[(to + PAGES.length) % PAGES.length];
        showPage(next);
        $(next + "-tab").focus();
      });
    }
    for (const name of ["plan", "profile"]) {
      $(name + "-svg").addEventListener("click", () => savePicture(name, "svg"));
      $(name + "-png").addEventListener("click", () => savePicture(name, "png"));
      $(name + "-print").addEventListener("click", () => print(name));
    }
    $("title-print").addEventListener("click", () => $("title-dialog").close("print"));
    $("title-cancel").addEventListener("click", () => $("title-dialog").close(""));
    for (const [field] of TITLE_FIELDS) {
      $("title-" + field).addEventListener("keydown", (event) => {
        if (event.key === "Enter" && field !== "notes") {
          event.preventDefault();
          $("title-dialog").close("print");
        }
      });
    }
    buildVehicles();
    buildPiStation();
    buildDesignFiles();
    road = window.TrelvikRoad({call, $, readState, state: () => state, showPage, refresh, showMessages, showTexts,
                               remember, addReport, print: () => print("road")});
    $("apply").addEventListener("click", apply);
    $("units").addEventListener("change", () => setUnits($("units").value));
    // Whatever printed before, paper shows the design on screen now.
    window.addEventListener("beforeprint", () => {
      const page = shownTab === "road" || shownTab === "vehicles" ? shownTab : state.page;
      if (!printing && page !== "vehicles")
        fillReport(calculatorOf(page), keptTitle(calculatorOf(page)));
    });
    let resized = 0;
    window.addEventListener("resize", () => {
      clearTimeout(resized);
      resized = setTimeout(showDrawings, 100);
    });
    window.addEventListener("hashchange", () => openLink(location.hash));
  }

  // A link is read by the sheet as trelvik-calc reads its options, in US
  // customary when it names no units; only a page opened without one shows
  // the units kept from the last visit. The core's sheet is a fresh one as
  // the page starts: only a link opened later needs another.
  function openLink(hash, fresh) {
    if (!fresh)
      call("reset");
    // A new sheet counts its drawings' revisions afresh.
    drawn.plan = drawn.profile = "";
    loadOwnVehicles();
    const fragment = hash.replace(/^#/, "");
    if (fragment)
      call("open_link", fragment);
    else
      call("set_units", localUnits());
    readState();
    showPage(state.page);
    refresh();
    showMessages();
    if (fragment)
      remember();
  }

  // The calculator pages, from the layout the core gave as the file was made,
  // are built while the core is compiled; the sheet stays inert until the
  // core answers.
  for (const page of JSON.parse($("page-layout").textContent))
    buildPage(page, $(page.name + "-boxes"));

  // The core, on the module loader.js has compiled.
  const instantiateWasm = (imports, receive) => {
    window.trelvikWasm.then((module) => WebAssembly.instantiate(module, imports)).then((instance) => receive(instance));
    return {};
  };
  TrelvikCore({instantiateWasm}).then((module) => {
    core = module;
    const text = (name) => () => core.UTF8ToString(core.ccall("trelvik_" + name, "number", [], []));
    const utf8 = new TextDecoder();
    // Strings go to the core on its heap: a text of any length fits there,
    // where the stack of ccall's "string" holds only some kilobytes.
    const withStrings = (name, kinds) => (...args) => {
      const held = [];
      try {
        const values = args.map((arg, i) => {
          if (kinds[i] !== "string")
            return arg;
          const size = core.lengthBytesUTF8(arg) + 1;
          const at = core._malloc(size);
          held.push(at);
          core.stringToUTF8(arg, at, size);
          return at;
        });
        return core.ccall("trelvik_" + name, "number", kinds.map(() => "number"), values);
      } finally {
        held.forEach((at) => core._free(at));
      }
    };
    api = {
      layout: text("layout"),
      state: text("state"),
      drawing: (name, width, height) =>
        core.UTF8ToString(withStrings("drawing", ["string", "number", "number"])(name, width, height)),
      screen_drawing: (name, width, height) => {
        const at = withStrings("screen_drawing", ["string", "number", "number"])(name, width, height);
        const size = core.ccall("trelvik_screen_drawing_size", "number", [], []);
        return utf8.decode(core.HEAPU8.subarray(at, at + size));
      },
      paper: text("paper"),
      reset: () => core.ccall("trelvik_reset", null, [], []),
      type: withStrings("type", ["string", "string"]),
      choose: withStrings("choose", ["string", "number"]),
      show_page: withStrings("show_page", ["string"]),
      apply: () => core.ccall("trelvik_apply", null, [], []),
      check: () => core.ccall("trelvik_check", null, [], []),
      set_units: withStrings("set_units", ["string"]),
      open_link: withStrings("open_link", ["string"]),
      pi_station: withStrings("pi_station", ["string"]),
      vehicles: (units) => core.UTF8ToString(withStrings("vehicles", ["string"])(units)),
      vehicle_svg: (name, units, width, height) =>
        core.UTF8ToString(withStrings("vehicle_svg", ["string", "string", "number", "number"])(name, units, width, height)),
      vehicles_load: (text) => core.UTF8ToString(withStrings("vehicles_load", ["string"])(text)),
      vehicle_put: (...args) => core.UTF8ToString(withStrings("vehicle_put", [
        "string", "string", "string", "string", "string", "string", "string", "string", "string", "string",
        "number"])(...args)),
      vehicle_remove: (name) => core.UTF8ToString(withStrings("vehicle_remove", ["string"])(name)),
      vehicles_import: (text, name, replace) =>
        core.UTF8ToString(withStrings("vehicles_import", ["string", "string", "number"])(text, name, replace)),
      vehicles_export: text("vehicles_export"),
      use_vehicle: withStrings("use_vehicle", ["string", "number"]),
      design_save: (...texts) => core.UTF8ToString(withStrings("design_save", Array(8).fill("string"))(...texts)),
      // The file's bytes on the core's heap, as they are.
      design_open: (bytes, name) => {
        const at = core._malloc(Math.max(1, bytes.length));
        try {
          core.HEAPU8.set(bytes, at);
          return core.UTF8ToString(withStrings("design_open", ["number", "number", "string"])(at, bytes.length, name));
        } finally {
          core._free(at);
        }
      },
      // A file's bytes go to the core's heap as they are.
      road_open: (bytes, name, vehicle) => {
        const at = core._malloc(Math.max(1, bytes.length));
        try {
          core.HEAPU8.set(bytes, at);
          return core.UTF8ToString(withStrings("road_open", ["number", "number", "string", "string"])(
            at, bytes.length, name, vehicle));
        } finally {
          core._free(at);
        }
      },
      road_vehicle: (vehicle) => core.UTF8ToString(withStrings("road_vehicle", ["string"])(vehicle)),
      road: text("road"),
      road_load: (index) => core.ccall("trelvik_road_load", "number", ["number"], [index]),
      road_report: (width, height) => core.UTF8ToString(core.ccall("trelvik_road_report", "number",
                                                                      ["number", "number"], [width, height])),
    };
    build();
    // Out of inert first: the link may give a box in error the focus.
    document.querySelector("main").inert = false;
    openLink(location.hash, true);
    document.body.dataset.ready = "true";
  });
})();
