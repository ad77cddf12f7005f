// The Road tab: a CSV or LandXML file opened as one road, a row per curve
// as the core computed it; choosing a row loads it into the curve page.
// The core reads, computes and words everything; this only shows it.
"use strict";

window.TrelvikRoad = function (page) {
  const {call, $} = page;
  const ROAD_VEHICLE = "trelvik-road-vehicle";
  // A file one byte past the core's limit is enough for it to refuse.
  const MOST_BYTES = 64 * 1024 * 1024;
  let road = JSON.parse(call("road"));
  let chosen = -1;

  function keptVehicle() {
    try {
      return localStorage.getItem(ROAD_VEHICLE) || "";
    } catch (e) {
      return "";  // a page from a file may have no storage
    }
  }

  // The design vehicles that can drive a curve, the road's chosen.
  function showVehicles() {
    const list = $("road-vehicle");
    const before = list.value || keptVehicle();
    const vehicles = JSON.parse(call("vehicles", page.state().units)).filter((v) => v.curve);
    list.replaceChildren();
    for (const v of vehicles) {
      const option = document.createElement("option");
      option.value = v.name;
      option.textContent = v.list;
      list.appendChild(option);
    }
    const wanted = vehicles.find((v) => v.name === before);
    list.value = wanted ? wanted.name : (vehicles[0] || {}).name || "";
  }

  // The report has them all; the screen leaves out what the PI station and
  // the lane width already say.
  const REPORT_ONLY = ["PC station", "PT station", "Effective length"];

  // Only the columns some row fills: a CSV road has no alignment, a road
  // without a PI station no stations.
  function shownColumns() {
    return road.headings.map((_, i) => i).filter((i) => !REPORT_ONLY.includes(road.headings[i]) &&
                                                      road.rows.some((row) => row.cells[i] !== ""));
  }

  function showRoad() {
    const table = $("road-rows");
    table.replaceChildren();
    $("road-notes").replaceChildren();
    $("road-print").disabled = !(road.open && !road.error);
    if (!road.open) {
      $("road-summary").textContent = "Open a CSV of curves or a LandXML file.";
      return;
    }
    if (road.error) {
      $("road-summary").textContent = road.error;
      return;
    }
    $("road-summary").textContent = road.name + ": " + road.rows.length + (road.rows.length === 1 ? " curve, " : " curves, ") +
      road.computed + " computed, for the " + road.vehicle + ".";
    const columns = shownColumns();
    const head = table.createTHead().insertRow();
    for (const text of ["Curve"].concat(columns.map((i) => road.headings[i]))) {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = text;
      head.appendChild(th);
    }
    const body = table.createTBody();
    road.rows.forEach((row, index) => {
      const tr = body.insertRow();
      tr.setAttribute("aria-selected", index === chosen ? "true" : "false");
      const first = tr.insertCell();
      first.dataset.label = "Curve";
      const load = document.createElement("button");
      load.type = "button";
      load.id = "road-row-" + row.number;
      load.textContent = row.name || String(row.number);
      load.setAttribute("aria-label", "Load curve " + (row.name || row.number) + " into the curve page");
      load.addEventListener("click", () => loadRow(index));
      first.appendChild(load);
      for (const i of columns) {
        const td = tr.insertCell();
        td.textContent = row.cells[i];
        // A phone shows each row as a card of label and value.
        td.dataset.label = road.headings[i];
        if (road.headings[i] === "Messages")
          td.className = "messages";
      }
    });
    for (const note of road.notes) {
      const li = document.createElement("li");
      li.textContent = note;
      $("road-notes").appendChild(li);
    }
  }

  async function openFile(file) {
    const bytes = new Uint8Array(await file.slice(0, MOST_BYTES + 1).arrayBuffer());
    road = JSON.parse(call("road_open", bytes, file.name, $("road-vehicle").value));
    chosen = -1;
    page.showTexts(road.error ? [road.error] : []);
    showRoad();
  }

  // The row's boxes typed into the curve page, applied, and the page shown.
  function loadRow(index) {
    if (!call("road_load", index))
      return;
    chosen = index;
    page.readState();
    page.showPage("curve");
    page.refresh();
    page.showMessages();
    if (!page.state().focus)
      page.remember();
  }

  function chooseVehicle() {
    try {
      localStorage.setItem(ROAD_VEHICLE, $("road-vehicle").value);
    } catch (e) {
      // no storage: the choice holds for this visit
    }
    if (road.open && !road.error)
      road = JSON.parse(call("road_vehicle", $("road-vehicle").value));
    showRoad();
  }

  // The report of the whole road: its title, the table as the program's
  // road report has it, every heading, and the file's notes.
  function fillReport(report, add, view) {
    if (!report.road || !report.road.open || report.road.error) {
      add("p", "No road is open.", view);
      return;
    }
    const table = add("table", undefined, view, "road-report");
    const head = add("tr", undefined, add("thead", undefined, table));
    for (const heading of ["Curve"].concat(report.road.headings))
      add("th", heading, head);
    const body = add("tbody", undefined, table);
    for (const row of report.road.rows) {
      const tr = add("tr", undefined, body);
      add("td", row.name || String(row.number), tr);
      row.cells.forEach((cell, i) => add("td", cell, tr, report.road.headings[i] === "Messages" ? "messages" : ""));
    }
    if (report.road.notes.length) {
      add("h3", "Notes");
      for (const note of report.road.notes)
        add("p", note, view);
    }
  }

  $("road-open").addEventListener("click", () => $("road-file").click());
  $("road-file").addEventListener("change", () => {
    const file = $("road-file").files[0];
    $("road-file").value = "";
    if (file)
      openFile(file);
  });
  $("road-vehicle").addEventListener("change", chooseVehicle);
  $("road-print").addEventListener("click", page.print);

  return {
    // The tab in front: the vehicles and the units may have changed since.
    show() {
      showVehicles();
      road = JSON.parse(call("road"));
      showRoad();
    },
    report: () => JSON.parse(call("road_report")),
    fillReport,
  };
};
