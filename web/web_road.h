#pragma once

#include "core/design/design_state.h"
#include "core/road/road.h"

#include <optional>
#include <string>

class WebSheet;

// The browser's Road tab: the road the user opened, computed by the core
// for the road's design vehicle in the sheet's units, as JSON for the page.
class WebRoad {
public:
    // A CSV or LandXML file's bytes; the vehicle is a design vehicle's name.
    void Open(const std::string& bytes, const std::string& name, const std::string& vehicle, WebSheet& sheet);
    // Every row computed again for another design vehicle.
    void ChooseVehicle(const std::string& vehicle, WebSheet& sheet);
    // The row's boxes typed into the curve page, as the program's Road page does, then Apply.
    // The row of this number (from 1).
    bool LoadRow(std::size_t number, WebSheet& sheet);

    // The road as the tab shows it, in the sheet's units (computed again when they changed).
    std::string Json(WebSheet& sheet);
    // The report of the whole road, as the program's: its table, then a
    // page per computed curve with its report and its plan drawn at this size.
    std::string ReportJson(WebSheet& sheet, double width, double height);

    // The road as a design file keeps it, with the row loaded last; none
    // when no road is open.
    std::optional<DesignRoad> Design() const;
    // The road of a design file, every row computed again; none closes it.
    void Restore(const std::optional<DesignRoad>& design, WebSheet& sheet);

private:
    RoadSettings Settings(const std::string& vehicle, WebSheet& sheet) const;
    void InUnitsOf(WebSheet& sheet);

    std::optional<Road> m_road;
    std::string m_vehicle;  // the design vehicle's name
    std::optional<std::size_t> m_loaded;  // the row loaded last, from 1
};

// The Road tab's road, which a design file saves and opens with the sheet.
WebRoad& TheWebRoad();
