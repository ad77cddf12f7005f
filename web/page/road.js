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

  // The columns of the core's table that some row fills, the row's number first.
  function shownColumns() {
    return road.headings.map((_, i) => i).filter((i) => i === 0 || (!REPORT_ONLY.includes(road.headings[i]) &&
                                                      road.rows.some((row) => row.cells[i] !== "")));
  }

  function showRoad() {
    const table = $("road-rows");
    table.replaceChildren();
    $("road-print").disabled = !(road.open && !road.error);
    if (!road.open) {
      $("road-summary").textContent = "Open a CSV of curves or a LandXML file.";
      return;
    }
    if (road.error) {
      $("road-summary").textContent = road.error;
      return;
    }
    $("road-summary").textContent = road.title + ". " + road.computed + " of " + road.curves +
      (road.curves === 1 ? " curve" : " curves") + " computed.";
    const columns = shownColumns();
    const head = table.createTHead().insertRow();
    for (const i of columns) {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = road.headings[i];
      head.appendChild(th);
    }
    const body = table.createTBody();
    for (const row of road.rows) {
      const tr = body.insertRow();
      tr.setAttribute("aria-selected", row.row && row.row === chosen ? "true" : "false");
      for (const i of columns) {
        const td = tr.insertCell();
        // A phone shows each row as a card of label and value.
        td.dataset.label = road.headings[i];
        if (i === 0 && row.row) {
          const load = document.createElement("button");
          load.type = "button";
          load.id = "road-row-" + row.row;
          load.textContent = row.cells[0];
          load.setAttribute("aria-label", "Load row " + row.row + " into the curve page");
          load.addEventListener("click", () => loadRow(row.row));
          td.appendChild(load);
        } else {
          td.textContent = row.cells[i];
        }
        if (i === road.headings.length - 1)
          td.className = "messages";
      }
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
  function loadRow(number) {
    if (!call("road_load", number))
      return;
    chosen = number;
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

  // The report of the whole road, as the program's: the table of every
  // row, then a page for each computed curve, its inputs beside its
  // results, its messages and its plan.
  function fillReport(report, add, view) {
    if (!report.road.open || report.road.error) {
      add("p", "No road is open.", view);
      return;
    }
    const table = add("table", undefined, view, "road-report");
    const head = add("tr", undefined, add("thead", undefined, table));
    for (const heading of report.road.headings)
      add("th", heading, head);
    const body = add("tbody", undefined, table);
    for (const row of report.road.rows) {
      const tr = add("tr", undefined, body);
      row.cells.forEach((cell, i) => add("td", cell, tr, i === row.cells.length - 1 ? "messages" : ""));
    }
    for (const curve of report.pages) {
      const section = add("section", undefined, view, "road-page");
      add("h3", curve.report.title, section);
      page.addReport(curve.report, curve.svg, add, section, "h4");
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
    // The plans drawn a little under half the page's height, as a curve's report draws its own.
    report: (width, height) => JSON.parse(call("road_report", width, height)),
    fillReport,
  };
};
