#pragma once

#include "core/report/report_text.h"
#include "core/scene/scene.h"
#include "core/road/road.h"
#include "core/sheet/sheet_design.h"
#include "core/sheet/sheet_model.h"
#include "core/vehicles/design_vehicles.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The browser page's view of the calculator sheet: the page passes on what
// the user does, and this answers with the sheet's state as JSON, its
// drawings and the design's link. Every rule of the pages is the sheet's.
class WebSheet {
public:
    // The user typed this text into the box of this key.
    void Type(const std::string& key, const std::string& text);
    // The user clicked a vehicle or mode button.
    void Choose(const std::string& key, int index);
    // The page the user shows: "curve", "dip", "plan" or "profile".
    void ShowPage(const std::string& page);
    void Apply();
    void Check();
    void SetUnits(UnitSystem system);
    UnitSystem Units() const { return m_sheet.Units(); }
    // A road's row typed into the curve page as its boxes say, its PI
    // station into the Curve Plan's box, then Apply; the row's notes come
    // before the Apply's messages.
    void LoadRoadRow(const RoadRowBoxes& boxes);
    // The Curve Plan's PI station box, read when the user leaves it or
    // presses Enter there; empty clears the station. A text that is no
    // station keeps the last one and gets the box's message.
    void TypePiStation(const std::string& text);
    // Opens a design link's fragment as a whole: its units (US customary
    // when it names none), its choices, then every input it names in the
    // order an engineer reads them, then Apply, and Check when it gives a
    // vehicle. Each key or value it cannot take gets one message naming it.
    void OpenLink(const std::string& fragment);
    // A link longer than this is not read.
    static constexpr std::size_t kLongestLink = 65536;

    // The design vehicles: the library's and the user's own, which the page
    // keeps in the browser's storage.
    VehicleCatalogue& Vehicles();
    // Types the named vehicle into the curve page (its vehicle button and
    // three lengths) or the clearance checker (its length and clearance),
    // as the program's Use buttons do; false, with a message, for none.
    bool UseVehicle(const std::string& name, bool forCheck);

    // The design as a design file, filed under this title block (the
    // design vehicles the user typed in are the sheet's own).
    std::string SaveDesign(DesignAround around) const;
    // Opens a design file's bytes as a whole; false, with its one message,
    // for a file refused, the sheet as it was. around gets the title block.
    bool OpenDesign(std::string_view bytes, const std::string& fileName, DesignAround& around);

    // What the calculator pages show, as one JSON object: boxes, choices,
    // labels, messages, the design's link, and each drawing's revision,
    // which changes whenever an action leaves that drawing out of date.
    std::string StateJson() const;
    // One drawing, "plan" or "profile", at a size in points, with its
    // description and report. Built only when asked for, since a page shows
    // one at a time, and kept until an action leaves it out of date.
    const std::string& DrawingJson(const std::string& name, double width, double height);
    // The same drawing for the page's screen, without the report only Print
    // needs: one line of JSON (the description, "drawing", and "least", the
    // size of its smallest text), then the SVG element as it is, unescaped.
    const std::string& ScreenDrawing(const std::string& name, double width, double height);
    // The paper of the units and each paper's sheet in millimetres.
    std::string PaperJson() const;
    // The paper and both drawings at a size, as one object.
    std::string DrawingsJson(double width, double height);
    // The design as a link's fragment: key=value pairs joined by '&'.
    std::string Link() const;

private:
    // A drawing as last built, and whether it still shows the last action.
    struct Drawn {
        // A text of it at a size.
        struct Text {
            std::string text;
            double width = 0;
            double height = 0;
            bool current = false;
        };
        Text json;    // with its report, for Print and Save Picture
        Text screen;  // for the page in front
        unsigned revision = 0;
    };

    void Shown(SheetChange change);
    // The curve of the last Apply, placed on its road by the PI station.
    std::optional<CurveSnapshot> PlacedCurve() const;
    // The drawings an event left out of date are built again when next asked for.
    void Outdate(unsigned redraw);
    // The plan's or the profile's scene at a size, and its report when asked for.
    Scene DrawingScene(bool plan, double width, double height, std::optional<ReportText>* report) const;

    // Made when first asked for: the page's first link needs no vehicle, and
    // reading the library is much of what opening the page would cost.
    std::optional<VehicleCatalogue> m_vehicles;
    SheetModel m_sheet;
    std::vector<std::string> m_messages;  // of the last action, in order
    const Field* m_focus = nullptr;       // the box a message sent the user to
    // The Curve Plan's own box: the station in feet, and the box's text.
    std::optional<double> m_piStation;
    std::string m_piStationText;
    bool m_piStationFocus = false;  // its text was refused
    // The design vehicles last typed in by Use, for the design file.
    std::optional<std::string> m_curveVehicle, m_checkVehicle;
    Drawn m_plan;
    Drawn m_profile;
};

// The page's one sheet.
WebSheet& TheWebSheet();

// A drawing page's report for the print view, as the key "report" after a comma.
void AppendReportJson(std::string& out, const ReportText& report);
