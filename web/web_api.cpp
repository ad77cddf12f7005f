// What the browser page calls: one sheet, driven by what the user does,
// answering with JSON texts the script shows.
#include "web/web_layout.h"
#include "web/web_road.h"
#include "web/web_sheet.h"

#include "core/common/json_text.h"
#include "core/scene/scene_kit.h"
#include "core/scene/svg_writer.h"
#include "core/scene/vehicle_scene.h"
#include "core/vehicles/vehicle_page.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

namespace {
// The page's one sheet. trelvik_reset puts a new object here, so a reference got through
// TheWebSheet(), or a text the sheet keeps, does not outlive a reset.
std::unique_ptr<WebSheet> g_sheet = std::make_unique<WebSheet>();
std::string g_answer;

// Parks the text in g_answer so that the pointer handed to the script stays good after the call
// returns. The next answer made here overwrites it, so the script has to copy the text out before
// it calls again.
const char* Answer(std::string text)
{
    g_answer = std::move(text);
    return g_answer.c_str();
}

// Refused leaves the switch by break and shares the last return with a value outside the
// enumeration. With no default label, a compiler can warn when a new result has no case here.
const char* ResultName(VehicleCatalogue::Result result)
{
    switch (result) {
    case VehicleCatalogue::Result::Done:
        return "done";
    case VehicleCatalogue::Result::NameTaken:
        return "taken";
    case VehicleCatalogue::Result::Refused:
        break;
    }
    return "refused";
}

// Turns what the catalogue did into {"result":...,"message":...}, where the result is done, taken
// or refused. The functions below that change the catalogue answer through this, so the script
// reads them all alike.
const char* Outcome(const VehicleCatalogue::Outcome& outcome)
{
    std::string out = "{\"result\":";
    AppendJsonString(out, ResultName(outcome.result));
    out += ",\"message\":";
    AppendJsonString(out, outcome.message);
    return Answer(out + "}");
}


}  // namespace

WebSheet& TheWebSheet() { return *g_sheet; }

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* trelvik_layout() { return Answer(LayoutJson()); }
EMSCRIPTEN_KEEPALIVE const char* trelvik_state() { return Answer(g_sheet->StateJson()); }
EMSCRIPTEN_KEEPALIVE const char* trelvik_drawings(double width, double height)
{
    return Answer(g_sheet->DrawingsJson(width, height));
}
EMSCRIPTEN_KEEPALIVE const char* trelvik_drawing(const char* name, double width, double height)
{
    return Answer(g_sheet->DrawingJson(name, width, height));
}
// The drawing of the page in front, kept by the sheet until an action
// outdates it: no copy of it is made for the answer, and its length comes
// with it, so that the page decodes its bytes without looking for the end.
namespace {
// Length in bytes of the text trelvik_screen_drawing returned last. It is 0 before the first such
// call, and it has to be asked for after the drawing it belongs to, not before.
std::size_t g_screenDrawingSize = 0;
}
EMSCRIPTEN_KEEPALIVE const char* trelvik_screen_drawing(const char* name, double width, double height)
{
    // Bound by reference on purpose: a copy would die with this call and leave the returned
    // pointer dangling. The pointer goes into the sheet's own text, so it holds until that drawing
    // is made again or the sheet is replaced; g_answer is not touched.
    const std::string& text = g_sheet->ScreenDrawing(name, width, height);
    g_screenDrawingSize = text.size();
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE std::size_t trelvik_screen_drawing_size() { return g_screenDrawingSize; }
EMSCRIPTEN_KEEPALIVE const char* trelvik_paper() { return Answer(g_sheet->PaperJson()); }
// Only the sheet starts afresh, with its own vehicle catalogue. The road of TheWebRoad() is a
// separate object and stays open.
EMSCRIPTEN_KEEPALIVE void trelvik_reset() { g_sheet = std::make_unique<WebSheet>(); }
EMSCRIPTEN_KEEPALIVE void trelvik_type(const char* key, const char* text) { g_sheet->Type(key, text); }
EMSCRIPTEN_KEEPALIVE void trelvik_choose(const char* key, int index) { g_sheet->Choose(key, index); }
EMSCRIPTEN_KEEPALIVE void trelvik_show_page(const char* page) { g_sheet->ShowPage(page); }
EMSCRIPTEN_KEEPALIVE void trelvik_apply() { g_sheet->Apply(); }
EMSCRIPTEN_KEEPALIVE void trelvik_check() { g_sheet->Check(); }
EMSCRIPTEN_KEEPALIVE void trelvik_set_units(const char* name)
{
    // A name that is no unit system selects US customary units; it does not leave the sheet's
    // units as they were.
    g_sheet->SetUnits(UnitSystemNamed(name).value_or(UnitSystem::UsCustomary));
}
EMSCRIPTEN_KEEPALIVE void trelvik_open_link(const char* fragment) { g_sheet->OpenLink(fragment); }
EMSCRIPTEN_KEEPALIVE void trelvik_pi_station(const char* text) { g_sheet->TypePiStation(text); }

// Design files: the design on the sheet as a file's text, filed under the
// title block the page keeps; a file's bytes opened as a whole, answering
// whether it opened and, when it did, its title block for the page to keep.
EMSCRIPTEN_KEEPALIVE const char* trelvik_design_save(const char* project, const char* road, const char* designer,
                                                     const char* checker, const char* curveSite,
                                                     const char* curveNotes, const char* dipSite, const char* dipNotes)
{
    // The C strings become std::string here, which needs pointers that are not null; an empty text
    // is fine.
    DesignAround around;
    around.titleBlock = {project, road, designer, checker};
    around.curveSite = curveSite;
    around.curveNotes = curveNotes;
    around.dipSite = dipSite;
    around.dipNotes = dipNotes;
    // The sheet does not know the road, so it is added here. The vehicle names and the station are
    // filled in by SaveDesign.
    around.road = TheWebRoad().Design();
    return Answer(g_sheet->SaveDesign(around));
}
EMSCRIPTEN_KEEPALIVE const char* trelvik_design_open(const unsigned char* bytes, int size, const char* fileName)
{
    DesignAround around;
    // Takes the length from the caller, so a zero byte inside the file does not end it. A negative
    // size is read as an empty file instead of wrapping to a huge length.
    const std::string_view file(reinterpret_cast<const char*>(bytes), size > 0 ? static_cast<std::size_t>(size) : 0);
    // A refused file leaves the road as it was. The sheet keeps the messages that say why, for
    // trelvik_state to show.
    if (!g_sheet->OpenDesign(file, fileName, around))
        return Answer("{\"opened\":false}");
    // After the sheet, because the road is computed in the sheet's units and with its vehicles,
    // and the design just opened may have changed the units.
    TheWebRoad().Restore(around.road, *g_sheet);
    std::string out = "{\"opened\":true,\"title\":{";
    const std::pair<const char*, const std::string*> parts[] = {
        {"project", &around.titleBlock.project}, {"road", &around.titleBlock.road},
        {"designer", &around.titleBlock.designer}, {"checker", &around.titleBlock.checker},
        {"curve-site", &around.curveSite}, {"curve-notes", &around.curveNotes},
        {"dip-site", &around.dipSite}, {"dip-notes", &around.dipNotes}};
    for (const auto& [key, text] : parts) {
        // Right after the opening brace no comma is due; after a written value the text ends in a
        // quote, so each later key gets one.
        if (out.back() != '{')
            out += ',';
        AppendJsonString(out, key);
        out += ':';
        AppendJsonString(out, *text);
    }
    return Answer(out + "}}");
}

// The design vehicles: the list, and one vehicle's dimensions and side view.
EMSCRIPTEN_KEEPALIVE const char* trelvik_vehicles(const char* units)
{
    // The units come from the caller and may differ from the sheet's; the sheet itself is not
    // changed.
    const UnitSystem system = UnitSystemNamed(units).value_or(UnitSystem::UsCustomary);
    std::string out = "[";
    for (const DesignVehicle& v : g_sheet->Vehicles().Vehicles()) {
        // Only before the first vehicle is the text the single character "[", so its size tells
        // whether a comma is needed.
        out += out.size() > 1 ? ",{\"name\":" : "{\"name\":";
        AppendJsonString(out, v.name);
        out += ",\"list\":";
        AppendJsonString(out, VehicleListName(v));
        out += std::string(",\"own\":") + (v.own ? "true" : "false") + ",\"curve\":" + (v.ForCurve() ? "true" : "false") +
               ",\"check\":" + (v.ForDipCheck() ? "true" : "false") + ",\"details\":[";
        bool first = true;
        for (const VehicleDetail& row : VehicleDetails(v, system)) {
            out += first ? "[" : ",[";
            first = false;
            AppendJsonString(out, row.label);
            out += ",";
            AppendJsonString(out, row.value);
            out += ",";
            AppendJsonString(out, row.measures);
            out += "]";
        }
        // The same vehicle as texts for the form's boxes, in the units asked for. The pairs below
        // point into this object, so it has to live until their loop ends.
        const OwnVehicleTexts form = OwnVehicleTextsOf(v, system);
        out += "],\"form\":{\"type\":";
        AppendJsonString(out, v.TypeName());
        for (const auto& [key, text] : {std::pair{"length1", &form.length1}, std::pair{"length2", &form.length2},
                                        std::pair{"length3", &form.length3}, std::pair{"dip_length", &form.dipLength},
                                        std::pair{"dip_clearance", &form.dipClearance}, std::pair{"note", &form.note}}) {
            out += std::string(",\"") + key + "\":";
            AppendJsonString(out, *text);
        }
        out += "}}";
    }
    return Answer(out + "]");
}
EMSCRIPTEN_KEEPALIVE const char* trelvik_vehicle_svg(const char* name, const char* units, double width, double height)
{
    const UnitSystem system = UnitSystemNamed(units).value_or(UnitSystem::UsCustomary);
    const DesignVehicle* v = g_sheet->Vehicles().Find(name);
    // A name the catalogue does not hold still gives a picture, one that shows a sentence, so the
    // answer has the same two members either way.
    const Scene scene = v ? BuildVehicleScene(*v, width, height, system)
                          : SentenceScene(kNoVehicleChosen, width, height, system);
    std::string out = "{\"svg\":";
    AppendJsonString(out, SceneSvg(scene, v ? v->name : "Design Vehicles"));
    out += ",\"description\":";
    AppendJsonString(out, scene.description);
    return Answer(out + "}");
}
// Own vehicles: the browser's storage read back, a vehicle of the form put
// in (an edit when editing names one), removed, a file imported, all exported.
EMSCRIPTEN_KEEPALIVE const char* trelvik_vehicles_load(const char* text)
{
    return Outcome(g_sheet->Vehicles().Import(text, "the browser's stored vehicles", true));
}
// Reads the form into a vehicle, then adds it or, when editing is not empty, edits the one named
// there. A name already in use takes two calls: with replace 0 the answer is "taken" and a
// question, and the same call with replace 1 carries it out.
EMSCRIPTEN_KEEPALIVE const char* trelvik_vehicle_put(const char* editing, const char* name, const char* type,
                                                     const char* length1, const char* length2, const char* length3,
                                                     const char* dipLength, const char* dipClearance, const char* note,
                                                     const char* units, int replace)
{
    const UnitSystem system = UnitSystemNamed(units).value_or(UnitSystem::UsCustomary);
    // Only "stinger" and "dip-check" are told apart; another type text is taken as a
    // tractor-trailer.
    OwnVehicleTexts texts{name,      std::string(type) == "stinger"     ? DesignVehicleType::Stinger
                                     : std::string(type) == "dip-check" ? DesignVehicleType::DipCheck
                                                                        : DesignVehicleType::TractorTrailer,
                          length1,   length2, length3, dipLength, dipClearance, note};
    DesignVehicle vehicle;
    const std::string problem = ReadOwnVehicle(texts, system, vehicle);
    // Refused before the catalogue is touched, so a form with a mistake in it changes nothing.
    if (!problem.empty())
        return Outcome({VehicleCatalogue::Result::Refused, problem, {}});
    VehicleCatalogue& catalogue = g_sheet->Vehicles();
    const bool edit = *editing != '\0';
    VehicleCatalogue::Outcome outcome = edit ? catalogue.Edit(editing, vehicle) : catalogue.Add(vehicle);
    if (outcome.result == VehicleCatalogue::Result::NameTaken) {
        // Relies on the catalogue naming at least one vehicle whenever it reports NameTaken, since
        // front() of an empty list is undefined.
        outcome.message = "You already have a vehicle named \"" + outcome.taken.front() + "\". Replace it?";
        if (!replace)
            return Outcome(outcome);
        // An edit that renames A to the existing B ends as one vehicle: A is removed here and B is
        // replaced below. Without this, A would stay beside the new B.
        if (edit)
            catalogue.Remove(editing);
        outcome = catalogue.Replace(vehicle);
    }
    return Outcome(outcome);
}
EMSCRIPTEN_KEEPALIVE const char* trelvik_vehicle_remove(const char* name)
{
    return Outcome(g_sheet->Vehicles().Remove(name));
}
EMSCRIPTEN_KEEPALIVE const char* trelvik_vehicles_import(const char* text, const char* fileName, int replace)
{
    return Outcome(g_sheet->Vehicles().Import(text, fileName, replace != 0));
}
EMSCRIPTEN_KEEPALIVE const char* trelvik_vehicles_export() { return Answer(g_sheet->Vehicles().ExportOwn()); }
// The sheet's yes or no is dropped here; a vehicle that cannot be used shows up as a message in
// trelvik_state.
EMSCRIPTEN_KEEPALIVE void trelvik_use_vehicle(const char* name, int forCheck) { g_sheet->UseVehicle(name, forCheck != 0); }
}
