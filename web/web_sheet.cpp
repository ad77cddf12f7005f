/*
 * Drives the sheet model for the browser: each user action goes to m_sheet, and the change it
 * returns becomes the messages, the focus and the drawings marked out of date. Drawings are made
 * only when asked for and kept until an action or another size calls for new ones. The Curve
 * Plan's station lives here beside the model and is put into the curve when it is drawn. A link is
 * read as a whole first, then typed in a fixed order; Link writes the same keys back.
 */
#include "web/web_sheet.h"

#include "core/common/float_text.h"
#include "core/design/design_file.h"
#include "core/common/json_text.h"
#include "core/common/number_text.h"
#include "core/common/quantity_text.h"
#include "core/curve/station.h"
#include "core/dip/dip_modes.h"
#include "core/plan/curve_plan.h"
#include "core/report/report_paper.h"
#include "core/report/report_text.h"
#include "core/scene/curve_plan_scene.h"
#include "core/scene/dip_design_scene.h"
#include "core/scene/scene_kit.h"
#include "core/scene/svg_writer.h"
#include "core/vehicles/vehicle_page.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

namespace {

// Undoes a link's encoding: "a%20b+c" becomes "a b c". A percent sign without two hex digits after
// it stays as it is, so a damaged link still gives a text to show in a message.
std::string Decoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            // Skips the two digits; the loop's own step passes the percent sign.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The reverse of Decoded, byte by byte. A plus sign has to be written as %2B, because Decoded
// would turn a bare one into a space.
std::string Encoded(const std::string& text)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that a byte above 127 gives a table index from 0 to 15 in the shifts below and
    // a valid argument to isalnum.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Writes a key with the comma it needs, judged by the last character: "{" means that the object
// has just been opened. The text must not be empty.
void Key(std::string& out, const char* key)
{
    if (out.back() != '{')
        out += ',';
    AppendJsonString(out, key);
    out += ':';
}

// The report of a drawing page, for the print view.
void Report(std::string& out, const ReportText& report)
{
    // Opens with a comma, so the caller's object must already hold a member.
    out += ",\"report\":{\"title\":";
    AppendJsonString(out, report.title);
    out += ",\"units\":";
    AppendJsonString(out, report.units);
    out += ",\"sections\":[";
    for (std::size_t s = 0; s < report.sections.size(); ++s) {
        const ReportText::Section& section = report.sections[s];
        out += s ? ",{\"heading\":" : "{\"heading\":";
        AppendJsonString(out, section.heading);
        for (const auto& [name, rows] : {std::pair{"inputs", &section.inputs}, std::pair{"results", &section.results}}) {
            out += std::string(",\"") + name + "\":[";
            for (std::size_t r = 0; r < rows->size(); ++r) {
                out += r ? ",[" : "[";
                AppendJsonString(out, (*rows)[r].label);
                out += ',';
                AppendJsonString(out, (*rows)[r].text);
                out += ']';
            }
            out += ']';
        }
        out += '}';
    }
    out += "],\"messages\":";
    AppendJsonStrings(out, report.messages);
    out += ",\"method\":";
    AppendJsonStrings(out, report.method);
    out += '}';
}

// Its smallest text as the picture writes it, to hundredths of a point.
void AppendLeastTextSize(std::string& out, const Scene& scene)
{
    // Below zero stands for no text found yet; a scene without text is written as null.
    double least = -1;
    for (const SceneItem& item : scene.items) {
        if (const auto* text = std::get_if<SceneText>(&item)) {
            // Rounded before the comparison, so that the least is a size as written: 7.256 counts
            // as 7.26.
            const double size = std::round(text->size * 100.0) / 100.0;
            least = least < 0 ? size : std::min(least, size);
        }
    }
    if (least < 0)
        out += "null";
    else
        AppendShortestText(out, least);
}

// One drawing with its picture, its description and whether it is a real drawing or just a
// sentence. Without a report that member is left out, not written as null.
std::string DrawingObject(const Scene& scene, const char* title, const ReportText* report = nullptr)
{
    std::string out = "{\"svg\":";
    AppendJsonString(out, SceneSvg(scene, title));
    out += ",\"description\":";
    AppendJsonString(out, scene.description);
    out += std::string(",\"drawing\":") + (scene.drawing ? "true" : "false");
    if (report)
        Report(out, *report);
    out += '}';
    return out;
}

}  // namespace


// Lets the road's report pages write the same JSON, since Report itself is private to this file.
void AppendReportJson(std::string& out, const ReportText& report) { Report(out, report); }

// Takes over what an action returned. Messages and focus replace those of the action before, and a
// focus on the station box is dropped; drawings are only marked, not made.
void WebSheet::Shown(SheetChange change)
{
    Outdate(change.redraw);
    m_messages = std::move(change.messages);
    m_focus = change.focus;
    m_piStationFocus = false;
}

// Three outcomes: a blank text removes the station, a readable one replaces it, and an unreadable
// one leaves the station and the plan as they were. In each case the box keeps the text as typed,
// so the user can correct it.
void WebSheet::TypePiStation(const std::string& text)
{
    m_messages.clear();
    m_focus = nullptr;
    m_piStationFocus = false;
    m_piStationText = text;
    double feet = 0.0;
    // The plan labels its stations: a station read leaves it out of date.
    if (text.find_first_not_of(" \t") == std::string::npos) {
        m_piStation.reset();
        Outdate(redraw::kPlan);
    } else if (ReadStationFeet(text, m_sheet.Units(), feet)) {
        m_piStation = feet;
        Outdate(redraw::kPlan);
    } else {
        // Not in the model's fields, so the station box has a focus flag of its own beside
        // m_focus.
        m_messages.push_back(EnterStationMessage(m_sheet.Units()));
        m_piStationFocus = true;
    }
}

void WebSheet::LoadRoadRow(const RoadRowBoxes& boxes)
{
    // First, because the texts that follow are written in the row's units.
    SetUnits(boxes.units);
    // Before the lengths: the vehicle chosen decides which length box is read-only, and the loop
    // below asks for that.
    m_sheet.Click(*FindField("vehicle"), boxes.vehicle);
    for (const auto& [field, text] : boxes.texts) {
        // Length 3 of a tractor-trailer is read-only and still counted.
        if (m_sheet.Box(*field).readOnly)
            m_sheet.Give(*field, text);
        else
            m_sheet.Type(*field, text);
    }
    // Collected apart from m_messages, which both TypePiStation and Shown overwrite. The user sees
    // the row's notes first, then a station problem, then what Apply says.
    std::vector<std::string> messages = boxes.notes;
    // A row without a station must not inherit the one of the row loaded before.
    m_piStation.reset();
    m_piStationText.clear();
    if (!boxes.piStation.empty()) {
        TypePiStation(boxes.piStation);
        messages.insert(messages.end(), m_messages.begin(), m_messages.end());
    }
    // Brought to the front before the Apply, so that the curve page is the one computed.
    m_sheet.ShowPage(SheetPage::Curve);
    SheetChange applied = m_sheet.Apply();
    Shown(std::move(applied));
    messages.insert(messages.end(), m_messages.begin(), m_messages.end());
    m_messages = std::move(messages);
}

// The last applied curve with the station as it is now. The result is a copy, so the model's own
// snapshot is not changed, and with nothing applied it is empty.
std::optional<CurveSnapshot> WebSheet::PlacedCurve() const
{
    std::optional<CurveSnapshot> curve = m_sheet.LastCurveApply();
    if (curve)
        curve->piStation = m_piStation;
    return curve;
}

// Marks both texts of a drawing as stale but frees neither. The revision goes up on each call, and
// StateJson passes it on, so a reader can tell that a drawing changed without fetching it.
void WebSheet::Outdate(unsigned redraw)
{
    for (const auto& [bit, drawn] : {std::pair{redraw::kPlan, &m_plan}, std::pair{redraw::kProfile, &m_profile}}) {
        if (redraw & bit) {
            drawn->json.current = false;
            drawn->screen.current = false;
            ++drawn->revision;
        }
    }
}

void WebSheet::Type(const std::string& key, const std::string& text) { Shown(m_sheet.Type(key, text)); }

void WebSheet::Choose(const std::string& key, int index) { Shown(m_sheet.Click(key, index)); }

// The design vehicles are a page of the window, not of the sheet.
void WebSheet::ShowPage(const std::string& page)
{
    const auto named = SheetPageNamed(page);
    // A name that is not one of the sheet's pages counts as some other page, not as an error.
    Shown(named ? m_sheet.ShowPage(*named) : m_sheet.ShowOtherPage());
}

VehicleCatalogue& WebSheet::Vehicles()
{
    // The catalogue is made when first needed, so a sheet that is never asked for vehicles does
    // not build one.
    if (!m_vehicles)
        m_vehicles.emplace();
    return *m_vehicles;
}

void WebSheet::Apply() { Shown(m_sheet.Apply()); }

void WebSheet::Check() { Shown(m_sheet.Check()); }

void WebSheet::SetUnits(UnitSystem system)
{
    // Only the redraw is taken from the change, so the messages and the focus on show survive a
    // switch of units.
    Outdate(m_sheet.SwitchUnits(system).redraw);
    // The station is kept in feet: the box shows it in the new system's form.
    if (m_piStation)
        m_piStationText = StationTextOfFeet(*m_piStation, system);
}

// Types a design vehicle into the boxes of the dip check or of the curve and brings that page to
// the front. It answers false, with a message and no box changed, when the name is unknown or the
// vehicle lacks the lengths needed. Nothing is computed: that is left to Apply or Check.
bool WebSheet::UseVehicle(const std::string& name, bool forCheck)
{
    m_messages.clear();
    m_focus = nullptr;
    const DesignVehicle* vehicle = Vehicles().Find(name);
    if (!vehicle) {
        m_messages.push_back("'" + name + "' is not a design vehicle.");
        return false;
    }
    if (forCheck) {
        const std::optional<CheckVehicleEntry> entry = CheckEntryOf(*vehicle);
        // Tested before the first box is typed, so a vehicle is entered whole or not at all.
        if (!entry) {
            m_messages.push_back(kNoKnownClearance);
            return false;
        }
        Outdate(m_sheet.TypeLength(*FindField("vehicle_length"), entry->length).redraw);
        Outdate(m_sheet.TypeLength(*FindField("vehicle_clearance"), entry->clearance).redraw);
        Outdate(m_sheet.ShowPage(SheetPage::Dip).redraw);
        // Remembered so that SaveDesign can name the vehicle; the boxes hold only its lengths.
        m_checkVehicle = name;
        return true;
    }
    const std::optional<CurveVehicleEntry> entry = CurveEntryOf(*vehicle);
    if (!entry) {
        m_messages.push_back(kNoCurveLengths);
        return false;
    }
    // Length 3 first, as the program types a tractor-trailer's before its button.
    Outdate(m_sheet.TypeLength(*FindField("length1"), entry->length1).redraw);
    Outdate(m_sheet.TypeLength(*FindField("length2"), entry->length2).redraw);
    Outdate(m_sheet.TypeLength(*FindField("length3"), entry->length3).redraw);
    Outdate(m_sheet.Click(*FindField("vehicle"), entry->vehicleType).redraw);
    Outdate(m_sheet.ShowPage(SheetPage::Curve).redraw);
    m_curveVehicle = name;
    return true;
}

namespace {

// What a link names, read as a whole before anything is typed.
struct LinkRead {
    std::vector<std::string> problems;
    UnitSystem units = UnitSystem::UsCustomary;
    SheetPage page = SheetPage::Curve;
    std::optional<bool> check;  // without it, a link that gives a vehicle is checked
    // Keyed by the field's address, so the fields FieldOfOption returns have to be the same
    // objects that CurveFields and DipFields list; OpenLink looks them up by address.
    std::map<const Field*, std::string> given;
    std::map<const Field*, std::int32_t> chosen;
    std::optional<std::string> designVehicle;
    std::optional<std::string> piStation;
};

// Splits the fragment into decoded key and value pairs in link order. What cannot be split becomes
// a problem in read, and the rest is still used.
std::vector<std::pair<std::string, std::string>> LinkPairs(const std::string& fragment, LinkRead& read)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    // Checked before any splitting, so an overlong link costs no further work and opens as an
    // empty one with a message.
    if (fragment.size() > WebSheet::kLongestLink) {
        read.problems.push_back("This link is longer than " + std::to_string(WebSheet::kLongestLink) +
                                " characters; it is not read.");
        return pairs;
    }
    for (std::size_t at = !fragment.empty() && fragment[0] == '#' ? 1 : 0; at < fragment.size();) {
        // For the last pair find returns npos, which min cuts to the end. With
        // "#units=us&page=dip" the first pair runs from 1 to 9, the second from 10 to 18, and the
        // loop stops at 19.
        const std::size_t end = std::min(fragment.find('&', at), fragment.size());
        const std::string pair = fragment.substr(at, end - at);
        // Split before decoding, so an encoded "&" or "=" inside a value stays part of it. Only
        // the first "=" divides, and a value may hold more.
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos)
            pairs.emplace_back(Decoded(pair.substr(0, equals)), Decoded(pair.substr(equals + 1)));
        else if (!pair.empty())
            read.problems.push_back("'" + Decoded(pair) + "' in the link is not a key=value pair; it is left out.");
        at = end + 1;
    }
    return pairs;
}

// One key of a link: a unit system, a page, whether to check, a choice or
// a box; anything else is a problem to tell the user.
void ReadLinkKey(const std::string& key, const std::string& value, LinkRead& read)
{
    const auto leftOut = [&](const std::string& why) {
        read.problems.push_back(key + ": '" + value + "' " + why + "; it is left out.");
    };
    if (key == "units") {
        if (const auto system = UnitSystemNamed(value))
            read.units = *system;
        else
            leftOut("is not a unit system: use us or metric");
    } else if (key == "check") {
        if (value == "yes" || value == "no")
            read.check = value == "yes";
        else
            leftOut("is not yes or no");
    } else if (key == "design-vehicle") {
        // Kept as text: the catalogue is asked in OpenLink, once the units are set.
        read.designVehicle = value;
    } else if (key == "pi-station") {
        // Also kept as text, because the units key may come later in the link and decides how a
        // station is read.
        read.piStation = value;
    } else if (key == "page") {
        if (const auto named = SheetPageNamed(value))
            read.page = *named;
        else
            leftOut("is not a page: use curve, dip, plan or profile");
    } else if (const Field* field = FieldOfOption(key); !field) {
        read.problems.push_back("'" + key + "' in the link is not an input of either calculator; it is left out.");
    } else if (!IsChoice(field->quantity)) {
        // The text goes to the box unread; whether it is a number is for the sheet to say.
        read.given[field] = value;
    } else {
        const bool vehicle = field->quantity == Quantity::Vehicle;
        if (const auto index = ChoiceNamed(vehicle ? VehicleChoices() : ModeChoices(), value))
            read.chosen[field] = *index;
        else
            leftOut(vehicle ? "is not a vehicle: use tractor-trailer or stinger"
                            : "is not a mode: use vd1, vd2, existing or ideal");
    }
}

LinkRead ReadLink(const std::string& fragment)
{
    LinkRead read;
    std::vector<std::string> keys;
    for (const auto& [key, value] : LinkPairs(fragment, read)) {
        // The first use of a key counts even when its value was left out: "units=foo&units=metric"
        // gives two problems and stays with US customary units.
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
            read.problems.push_back(key + ": given more than once in the link; the first is read.");
            continue;
        }
        keys.push_back(key);
        ReadLinkKey(key, value, read);
    }
    return read;
}

// Appends the messages not yet in the list and keeps their order. A linear search is enough for
// the few there are.
void AddOnce(std::vector<std::string>& messages, const std::vector<std::string>& more)
{
    for (const std::string& text : more) {
        if (std::find(messages.begin(), messages.end(), text) == messages.end())
            messages.push_back(text);
    }
}

}  // namespace

// Opens a link in fixed steps: units, station, design vehicle, then the curve's and the dip's
// choices and boxes, then one Apply and perhaps a Check. Problems do not stop it; each leaves out
// its own key and is shown with the results.
void WebSheet::OpenLink(const std::string& fragment)
{
    LinkRead read = ReadLink(fragment);
    // Before any box is typed, since the link's numbers are meant in its own units.
    SetUnits(read.units);
    // The station is read in the link's units, as the box reads it.
    if (read.piStation && !read.piStation->empty()) {
        double feet = 0.0;
        if (ReadStationFeet(*read.piStation, read.units, feet)) {
            m_piStation = feet;
            m_piStationText = StationTextOfFeet(feet, read.units);
        } else {
            read.problems.push_back("pi-station: '" + *read.piStation + "' is not a station; it is left out.");
        }
    }
    // Whether the dip page has to take part. Any check key asks for it, "check=no" included; an
    // input of the dip page turns it on further down.
    bool dip = read.page == SheetPage::Dip || read.page == SheetPage::Profile || read.check.has_value();
    bool vehicle = false;
    // A design vehicle fills its boxes as the page's Use button would; a
    // vehicle button or length the link gives as well wins.
    if (read.designVehicle) {
        const DesignVehicle* named = Vehicles().Find(*read.designVehicle);
        if (!named) {
            read.problems.push_back("design-vehicle: '" + *read.designVehicle +
                                    "' is not a design vehicle; it is left out.");
        } else if (named->ForCurve()) {
            UseVehicle(named->name, false);
        } else {
            // A vehicle without curve use can only be meant for the dip check, so it brings in the
            // dip page and, unless the link says check=no, the check.
            UseVehicle(named->name, true);
            dip = vehicle = true;
        }
    }
    // Its choices, then every input it names in the order an engineer reads
    // them, whatever the order of its keys.
    const auto open = [&](const auto& fields, const Field& group) {
        // Choices go first, in a loop of their own, because the button pressed decides which boxes
        // are read-only when the texts are typed.
        for (const auto& field : fields) {
            if (const auto choice = read.chosen.find(&field); choice != read.chosen.end()) {
                m_sheet.Click(field, choice->second);
                dip = dip || field.quantity == Quantity::Mode;
            }
        }
        for (const auto& field : fields) {
            const auto text = read.given.find(&field);
            if (text == read.given.end())
                continue;
            const bool isDip = group.quantity == Quantity::Mode;
            dip = dip || isDip;
            // Read after the clicks above, so it is the link's choice, or else the one already on
            // the sheet.
            const std::int32_t choice = m_sheet.Choice(group);
            if (!m_sheet.Box(field).readOnly) {
                m_sheet.Type(field, text->second);
            } else if (CountedWhileReadOnly(field, choice) || (isDip && read.check.value_or(false) && CheckReads(field))) {
                // A read-only box that the computation reads is an input too.
                m_sheet.Give(field, text->second);
            } else {
                // Tells the user which choice computes this box. The choice is used as an index
                // unchecked, so the group must have a button chosen by now.
                const std::vector<Choice>& named = isDip ? ModeChoices() : VehicleChoices();
                read.problems.push_back(std::string(field.option) + ": read-only in " + named[choice].title +
                                        ", which computes it; the link's '" + text->second + "' is left out.");
                continue;
            }
            // A vehicle counts as given when a box that only the check reads holds something other
            // than 0, so a link with a vehicle length of 0 does not set off a check.
            vehicle = vehicle || (isDip && CheckReads(field) && !field.designs && ParseNumber(text->second) != 0);
        }
    };
    open(CurveFields(), *FindField("vehicle"));
    open(DipFields(), *FindField("mode"));
    if (dip && !m_sheet.Shown(SheetPage::Dip)) {
        // Shown, while the page in front stays in front for the Apply.
        const SheetPage front = m_sheet.Front();
        m_sheet.ShowPage(SheetPage::Dip);
        m_sheet.ShowPage(front);
    }
    SheetChange applied = m_sheet.ApplyShownPages();
    // Only the messages are moved out; applied.focus is still needed below.
    std::vector<std::string> shown = std::move(applied.messages);
    // One action: a message the Apply showed is not shown again by its Check.
    if (read.check.value_or(vehicle) && !applied.focus)
        AddOnce(shown, m_sheet.Check().messages);
    // A box that holds no number sends the user to its page.
    if (!applied.focus)
        m_sheet.ShowPage(read.page);
    m_focus = applied.focus;
    // The link's own problems come before what the Apply and the Check said.
    m_messages = std::move(read.problems);
    AddOnce(m_messages, shown);
    // A link opens a design of its own: nothing drawn before still holds.
    Outdate(redraw::kPlan | redraw::kProfile);
}

// Takes its argument by value, so what is added here stays out of the caller's copy. The road and
// title block come in with it; the vehicles and the station are the sheet's.
std::string WebSheet::SaveDesign(DesignAround around) const
{
    around.curveVehicle = m_curveVehicle;
    around.checkVehicle = m_checkVehicle;
    // The Curve Plan's box, when it holds a station.
    if (around.piStation.text.empty() && m_piStation)
        around.piStation.text = StationTextOfFeet(*m_piStation, m_sheet.Units());
    return WriteDesignFile(DesignOf(m_sheet, around));
}

bool WebSheet::OpenDesign(std::string_view bytes, const std::string& fileName, DesignAround& around)
{
    // The leading :: picks the free function; without it the name would find this member.
    DesignOpened opened = ::OpenDesign(m_sheet, bytes, fileName);
    // A design opened, or a file refused halfway, leaves nothing drawn as it was.
    Outdate(redraw::kPlan | redraw::kProfile);
    m_messages = std::move(opened.change.messages);
    m_focus = opened.change.focus;
    // On refusal the caller's around, the vehicle names and the station stay as they were, while
    // the messages and focus set above explain why.
    if (!opened.Opened())
        return false;
    around = opened.around;
    m_curveVehicle = around.curveVehicle;
    m_checkVehicle = around.checkVehicle;
    // The design's station into the Curve Plan's box, in the design's units.
    m_piStation.reset();
    m_piStationText.clear();
    if (!around.piStation.text.empty()) {
        // TypePiStation clears the messages and the focus, so those of the opening are saved first
        // and put back after, with a station problem at the end.
        std::vector<std::string> messages = std::move(m_messages);
        const Field* focus = m_focus;
        TypePiStation(around.piStation.text);
        messages.insert(messages.end(), m_messages.begin(), m_messages.end());
        m_messages = std::move(messages);
        m_focus = focus;
    }
    return true;
}

// The sheet as key=value pairs that OpenLink can read back. Computed results stay out, except for
// boxes that the design or the check reads.
std::string WebSheet::Link() const
{
    std::string link;
    const auto add = [&link](const std::string& key, const std::string& value) {
        link += (link.empty() ? "" : "&") + key + "=" + Encoded(value);
    };
    // Every value the last actions read, read-only boxes that count
    // included; a box the computation fills is computed again.
    const auto fields = [&](const auto& all, const Field& group) {
        const std::int32_t choice = m_sheet.Choice(group);
        for (const auto& field : all) {
            // A field without an option name has no key in a link.
            if (!field.option)
                continue;
            if (IsChoice(field.quantity)) {
                const std::vector<Choice>& named = field.quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices();
                // Guards the index: when no button of the group is chosen, the key is left out.
                if (choice >= 0 && static_cast<std::size_t>(choice) < named.size())
                    add(field.option, named[choice].name);
                continue;
            }
            // What the user can type, and what the design or the check
            // reads while it is read-only.
            const SheetBox& box = m_sheet.Box(field);
            if (!box.readOnly || ApplyReads(field, choice) || (m_sheet.LastCheck() && CheckReads(field)))
                add(field.option, box.text);
        }
    };
    fields(CurveFields(), *FindField("vehicle"));
    if (m_piStation)
        add("pi-station", StationTextOfFeet(*m_piStation, m_sheet.Units()));
    // Without the dip page on show neither its inputs nor a check key are written, since either
    // would make OpenLink bring that page in.
    if (m_sheet.Shown(SheetPage::Dip)) {
        fields(DipFields(), *FindField("mode"));
        // Whether the vehicle was checked, since its boxes travel either way.
        add("check", m_sheet.LastCheck() ? "yes" : "no");
    }
    // The place in the link does not matter: ReadLink gathers every key before OpenLink uses the
    // units.
    add("units", UnitSystemName(m_sheet.Units()));
    add("page", SheetPageName(m_sheet.Front()));
    return link;
}

namespace {

template <class Fields>
void BoxesJson(std::string& out, const SheetModel& sheet, const Fields& fields)
{
    for (const auto& field : fields) {
        // Radio groups hold no text; StateJson writes them under "choices".
        if (IsChoice(field.quantity))
            continue;
        const SheetBox& box = sheet.Box(field);
        Key(out, field.key);
        out += "{\"text\":";
        AppendJsonString(out, box.text);
        out += std::string(",\"readOnly\":") + (box.readOnly ? "true" : "false") + "}";
    }
}

template <class Fields>
void LabelsJson(std::string& out, const SheetModel& sheet, const Fields& fields)
{
    for (const auto& field : fields) {
        // Null means that the field shows no unit, and its key is then left out.
        if (const char* label = sheet.UnitLabel(field)) {
            Key(out, field.key);
            AppendJsonString(out, label);
        }
    }
}

}  // namespace

// All that a browser page needs to show the sheet after an action, except the drawings: for these
// it gives just their revisions. It changes nothing, so it can be asked at any time.
std::string WebSheet::StateJson() const
{
    std::string out = "{";
    Key(out, "units");
    AppendJsonString(out, UnitSystemName(m_sheet.Units()));
    Key(out, "page");
    AppendJsonString(out, SheetPageName(m_sheet.Front()));
    Key(out, "boxes");
    out += '{';
    // Both calculators share one object, which needs their field keys to differ.
    BoxesJson(out, m_sheet, CurveFields());
    BoxesJson(out, m_sheet, DipFields());
    out += '}';
    Key(out, "choices");
    out += '{';
    for (const char* group : {"vehicle", "mode"}) {
        Key(out, group);
        out += std::to_string(m_sheet.Choice(*FindField(group)));
    }
    out += '}';
    Key(out, "labels");
    out += '{';
    LabelsJson(out, m_sheet, CurveFields());
    LabelsJson(out, m_sheet, DipFields());
    out += '}';
    Key(out, "messages");
    AppendJsonStrings(out, m_messages);
    Key(out, "piStation");
    AppendJsonString(out, m_piStationText);
    Key(out, "focus");
    // A box of the sheet comes before the station box when both want the focus; an empty text
    // means neither does.
    AppendJsonString(out, m_focus ? m_focus->key : m_piStationFocus ? "pi_station" : "");
    Key(out, "applyAvailable");
    out += m_sheet.ApplyAvailable() ? "true" : "false";
    Key(out, "link");
    AppendJsonString(out, Link());
    Key(out, "drawn");
    // With {"plan":3,"profile":1}, a later answer of plan 4 means that only the plan has to be
    // fetched again.
    out += "{\"plan\":" + std::to_string(m_plan.revision) + ",\"profile\":" + std::to_string(m_profile.revision) + "}";
    out += '}';
    return out;
}

std::string WebSheet::PaperJson() const
{
    // The paper of the units unless the user chose one, and each paper's
    // sheet in millimetres as it lies in each orientation.
    std::string out = "{\"units\":";
    AppendJsonString(out, PaperName(PaperFor(m_sheet.Units())));
    for (Paper paper : {Paper::Letter, Paper::A4}) {
        for (PaperOrientation way : {PaperOrientation::Portrait, PaperOrientation::Landscape}) {
            // The size already turned for the orientation, so the reader need not swap width and
            // height.
            const PaperSize size = PaperSizeOf(paper, way);
            out += ",";
            AppendJsonString(out, std::string(PaperName(paper)) + " " + OrientationName(way));
            out += ":[" + ShortestFixedText(size.widthMillimetres) + "," + ShortestFixedText(size.heightMillimetres) + "]";
        }
    }
    return out + '}';
}

// Builds one drawing from the last results, not from what is typed now. With nothing computed yet
// it gives a scene holding a sentence and leaves the report empty. A caller that needs no report
// passes null and spares its making.
Scene WebSheet::DrawingScene(bool plan, double width, double height, std::optional<ReportText>* report) const
{
    if (plan) {
        const std::optional<CurveSnapshot> curve = PlacedCurve();
        if (!curve)
            return SentenceScene(kNoCurvePlanYet, width, height);
        const CurvePlan built = BuildCurvePlan(*curve, m_sheet.Units());
        if (report)
            *report = CurveReportText(*curve, built);
        return BuildCurvePlanScene(built, width, height);
    }
    // Either one is enough: a vehicle can be checked without a design having been applied.
    if (!m_sheet.LastDipApply() && !m_sheet.LastCheck())
        return SentenceScene(kNoDipProfileYet, width, height);
    const DipShown shown = m_sheet.DipNow();
    if (report)
        *report = DipReportText(shown);
    return BuildDipScene(shown, shown.Profile(), width, height);
}

// The full text with its report, made again only when it is stale or asked for at another size. A
// name other than "plan" means the profile. The reference is to the kept text, which the next
// remake replaces.
const std::string& WebSheet::DrawingJson(const std::string& name, double width, double height)
{
    const bool plan = name == "plan";
    Drawn::Text& json = (plan ? m_plan : m_profile).json;
    // Exact comparison is enough: the sizes are stored as given, so a repeated request matches,
    // and a slight difference only costs a redraw.
    if (!json.current || json.width != width || json.height != height) {
        std::optional<ReportText> report;
        const Scene scene = DrawingScene(plan, width, height, &report);
        json = {DrawingObject(scene, plan ? "Curve Plan" : "Dip Profile", report ? &*report : nullptr), width, height,
                true};
    }
    return json.text;
}

// Keeps a text apart from DrawingJson's, so the screen and the print view can ask for different
// sizes without pushing each other out.
const std::string& WebSheet::ScreenDrawing(const std::string& name, double width, double height)
{
    const bool plan = name == "plan";
    Drawn::Text& screen = (plan ? m_plan : m_profile).screen;
    if (!screen.current || screen.width != width || screen.height != height) {
        const Scene scene = DrawingScene(plan, width, height, nullptr);
        std::string out = "{\"description\":";
        AppendJsonString(out, scene.description);
        out += std::string(",\"drawing\":") + (scene.drawing ? "true" : "false") + ",\"least\":";
        AppendLeastTextSize(out, scene);
        // Ends the JSON head. The picture follows as plain SVG, so it needs no escaping into a
        // JSON string here and no unescaping by the reader.
        out += "}\n";
        AppendSvgElement(out, scene, plan ? "Curve Plan" : "Dip Profile", SvgUse::Screen);
        screen = {std::move(out), width, height, true};
    }
    return screen.text;
}

// Both drawings at one size, with the paper sizes. A drawing already kept at this size is reused,
// so asking again is cheap.
std::string WebSheet::DrawingsJson(double width, double height)
{
    std::string out = "{\"paper\":" + PaperJson() + ",\"plan\":";
    out += DrawingJson("plan", width, height);
    out += ",\"profile\":";
    out += DrawingJson("profile", width, height);
    return out + '}';
}
