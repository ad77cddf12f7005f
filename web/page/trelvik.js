// The browser page: it shows what the sheet in the WebAssembly holds and
// passes on what the user does. Every rule of the calculators lives there.
"use strict";

(function () {
  const PAGES = ["curve", "dip", "plan", "profile"];
  const TITLES = {curve: "Horizontal Curve Calculator", dip: "Broad-Based Dip Designer", plan: "Curve Plan",
                  profile: "Dip Profile"};
  let core = null;
  let api = null;
  let state = null;
  let drawings = null;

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
        input.addEventListener("change", () => {
          call("choose", item.key, item.index);
          refresh();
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
        button.id = item.key + "-button";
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
    // The drawings change only with an action, the units or a link.
    if (!typing) {
      drawings = JSON.parse(call("drawings", ...drawingSize()));
      showDrawing("plan");
      showDrawing("profile");
    }
  }

  // The drawings' size in points: trelvik-calc's 720 x 468 on a wide screen,
  // taller and narrower on a phone, so that their labels stay legible.
  function drawingSize() {
    return window.innerWidth < 660 ? [480, 640] : [720, 468];
  }

  function showDrawing(name) {
    const drawing = drawings[name];
    const figure = $(name + "-drawing");
    figure.innerHTML = drawing.svg.replace(/^<\?xml[^>]*>\s*/, "");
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
    for (const line of ["Trelvik " + document.body.dataset.version, "Curves and off-tracking", "Broad-based dips",
                        "Vehicle clearance over drainage dips"]) {
      const p = document.createElement("p");
      p.textContent = line;
      box.appendChild(p);
    }
  }

  function showPage(name) {
    call("show_page", name);
    for (const page of PAGES) {
      const tab = $(page + "-tab");
      const selected = page === name;
      tab.setAttribute("aria-selected", selected ? "true" : "false");
      tab.tabIndex = selected ? 0 : -1;
      $(page).hidden = !selected;
    }
  }

  function setUnits(name) {
    call("set_units", name);
    try {
      localStorage.setItem("trelvik-units", name);
    } catch (e) {
      // A page from a file may have no storage; the link keeps the units.
    }
    refresh();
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
    return drawings[name].svg.replace(/(<svg[^>]*>)/, "$1\n<style>" + font + " text{font-family:'Trelvik Sans'}</style>");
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

  // The report of the drawing page, laid out for paper, then the printer.
  function fillReport(name) {
    const report = drawings[name].report;
    const view = $("report");
    view.replaceChildren();
    if (!report)
      return;
    const add = (tag, text, parent = view) => {
      const element = document.createElement(tag);
      if (text !== undefined)
        element.textContent = text;
      parent.appendChild(element);
      return element;
    };
    const stamp = add("div", undefined);
    stamp.className = "stamp";
    for (const line of [new Date().toISOString().slice(0, 16).replace("T", " ") + " UTC",
                        "Trelvik " + document.body.dataset.version, report.units])
      add("div", line, stamp);
    add("h2", report.title);
    for (const section of report.sections) {
      if (section.heading)
        add("h3", section.heading);
      for (const [heading, rows] of [["Inputs", section.inputs], ["Results", section.results]]) {
        add("h4", heading);
        const table = add("table");
        for (const [label, text] of rows) {
          const row = add("tr", undefined, table);
          add("td", label, row);
          add("td", text, row);
        }
      }
    }
    add("h3", "Method");
    for (const line of report.method)
      add("p", line).className = "method";
    add("h3", "Messages");
    if (!report.messages.length)
      add("p", "None.");
    for (const message of report.messages)
      add("p", "\u2022 " + message);
    const figure = add("div");
    figure.innerHTML = drawings[name].svg.replace(/^<\?xml[^>]*>\s*/, "");
  }

  function print(name) {
    fillReport(name);
    window.print();
  }

  function build() {
    const layout = JSON.parse(call("layout"));
    for (const page of layout)
      buildPage(page, $(page.name + "-boxes"));
    for (const page of PAGES) {
      $(page + "-tab").addEventListener("click", () => showPage(page));
      $(page + "-tab").addEventListener("keydown", (event) => {
        const step = event.key === "ArrowRight" ? 1 : event.key === "ArrowLeft" ? -1 : 0;
        if (!step)
          return;
        const next = PAGES[(PAGES.indexOf(page) + step + PAGES.length) % PAGES.length];
        showPage(next);
        $(next + "-tab").focus();
      });
    }
    for (const name of ["plan", "profile"]) {
      $(name + "-svg").addEventListener("click", () => savePicture(name, "svg"));
      $(name + "-png").addEventListener("click", () => savePicture(name, "png"));
      $(name + "-print").addEventListener("click", () => print(name));
    }
    $("apply").addEventListener("click", apply);
    $("units").addEventListener("change", () => setUnits($("units").value));
    window.addEventListener("beforeprint", () => {
      if (!$("report").childElementCount)
        fillReport(state.page === "profile" || state.page === "dip" ? "profile" : "plan");
    });
    window.addEventListener("hashchange", () => openLink(location.hash));
  }

  function openLink(hash) {
    call("reset");
    const fragment = hash.replace(/^#/, "");
    if (!/(^|&)units=/.test(fragment))
      call("set_units", localUnits());
    if (fragment)
      call("open_link", fragment);
    readState();
    showPage(state.page);
    refresh();
    showMessages();
  }

  TrelvikCore().then((module) => {
    core = module;
    const text = (name) => () => core.UTF8ToString(core.ccall("trelvik_" + name, "number", [], []));
    api = {
      layout: text("layout"),
      state: text("state"),
      drawings: (width, height) => core.UTF8ToString(core.ccall("trelvik_drawings", "number", ["number", "number"],
                                                                 [width, height])),
      reset: () => core.ccall("trelvik_reset", null, [], []),
      type: (key, value) => core.ccall("trelvik_type", null, ["string", "string"], [key, value]),
      choose: (key, index) => core.ccall("trelvik_choose", null, ["string", "number"], [key, index]),
      show_page: (name) => core.ccall("trelvik_show_page", null, ["string"], [name]),
      apply: () => core.ccall("trelvik_apply", null, [], []),
      check: () => core.ccall("trelvik_check", null, [], []),
      set_units: (name) => core.ccall("trelvik_set_units", null, ["string"], [name]),
      open_link: (fragment) => core.ccall("trelvik_open_link", null, ["string"], [fragment]),
    };
    build();
    openLink(location.hash);
    document.body.dataset.ready = "true";
  });
})();
