#include "web/web_sheet.h"

#include "core/common/float_text.h"
#include "core/common/json_text.h"
#include "core/common/number_text.h"
#include "core/curve/curve_plan.h"
#include "core/dip/dip_modes.h"
#include "core/fields/box_rules.h"
#include "core/report/report_paper.h"
#include "core/report/report_text.h"
#include "core/scene/curve_plan_scene.h"
#include "core/scene/dip_design_scene.h"
#include "core/scene/scene_kit.h"
#include "core/scene/svg_writer.h"
#include "core/units/units.h"
#include "core/vehicles/vehicle_page.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <type_traits>

namespace {



// The template's own read-only state of a box.
bool StartsReadOnly(int dialog, int id)
{
    for (const DialogItem& item : FindDialogTemplate(dialog)) {
        if (item.id == id && item.kind == ItemKind::EditBox)
            return (item.flags & item::kReadOnly) != 0;
    }
    return false;
}

std::string Decoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Encoded(const std::string& text)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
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

// A box holds one line: the browser's box drops CR and LF from any text it
// is given, so the sheet does the same and both hold one text.
std::string OneLine(const std::string& text)
{
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\n')
            line += c;
    }
    return line;
}

std::optional<std::string> PageNamed(const std::string& name)
{
    for (const char* page : {"curve", "dip", "plan", "profile"}) {
        bool same = name.size() == std::char_traits<char>::length(page);
        for (std::size_t i = 0; same && i < name.size(); ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == page[i];
        if (same)
            return std::string(page);
    }
    return std::nullopt;
}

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

void Drawing(std::string& out, const char* key, const Scene& scene, const char* title,
             const ReportText* report = nullptr)
{
    Key(out, key);
    out += "{\"svg\":";
    AppendJsonString(out, SceneSvg(scene, title));
    out += ",\"description\":";
    AppendJsonString(out, scene.description);
    out += std::string(",\"drawing\":") + (scene.drawing ? "true" : "false");
    if (report)
        Report(out, *report);
    out += '}';
}

}  // namespace

WebSheet::WebSheet()
{
    for (const CurveField& f : CurveFields()) {
        if (IsChoice(f.quantity))
            m_choices[&f] = m_curve.*std::get<std::int32_t CurveRecord::*>(f.member);
        else
            m_boxes[&f].readOnly = StartsReadOnly(res::kCurvePageDialog, f.controlId);
    }
    for (const DipField& f : DipFields()) {
        if (IsChoice(f.quantity))
            m_choices[&f] = m_dip.*std::get<std::int32_t DipDesignRecord::*>(f.member);
        else
            m_boxes[&f].readOnly = StartsReadOnly(res::kDipPageDialog, f.controlId);
    }
    Exchange(true, CurveFields(), m_curve, m_curveUnits);
    Exchange(true, DipFields(), m_dip, m_dipUnits);
}

template <class Record>
void WebSheet::Exchange(bool toBoxes, const std::vector<RecordField<Record>>& fields, Record& record, BoxUnits& units)
{
    for (const RecordField<Record>* field : InExchangeOrder(fields)) {
        const Field& f = *field;
        if (IsChoice(f.quantity)) {
            std::int32_t& value = record.*std::get<std::int32_t Record::*>(field->member);
            if (toBoxes)
                m_choices[&f] = value;
            else
                value = m_choices[&f];
            continue;
        }
        Box& box = m_boxes[&f];
        const auto write = [&box](const std::string& text) {
            box.text = text;
            box.typed = false;
        };
        std::visit(
            [&](auto member) {
                using Member = decltype(member);
                // Number boxes follow the program's boxes' rules; lengths go
                // through the unit layer.
                const auto update = [&](const auto& value, const auto& read, const auto& text) {
                    if (auto shown = NumberBoxUpdate(box.text, box.typed, value, read, text))
                        write(*shown);
                };
                if constexpr (std::is_same_v<Member, std::int32_t Record::*>) {
                    const auto text = [](std::int32_t value) { return std::to_string(value); };
                    std::int32_t shown = 0;
                    if (!toBoxes && ReadWholeInteger(box.text, shown))
                        record.*member = shown;
                    else if (toBoxes)
                        update(record.*member, ReadWholeInteger, text);
                } else if constexpr (std::is_same_v<Member, double Record::*>) {
                    const auto read = [&](const std::string& text, double& feet) { return units.ReadNumber(f, text, feet); };
                    const auto text = [&](double feet) { return units.NumberText(f, feet); };
                    double feet = 0;
                    if (!toBoxes && read(box.text, feet))
                        record.*member = feet;
                    else if (toBoxes)
                        update(record.*member, read, text);
                } else {
                    const std::optional<double> value = field->value ? record.*(field->value) : std::nullopt;
                    if (!toBoxes)
                        record.*member = IsLength(f.quantity) ? units.Read(f, box.text) : box.text;
                    else if (const std::string shown = IsLength(f.quantity) ? units.Show(f, record.*member, value) : record.*member;
                             shown != box.text)
                        write(shown);
                }
            },
            field->member);
    }
}

template <class Record>
std::optional<std::string> WebSheet::InvalidBox(const std::vector<RecordField<Record>>& fields) const
{
    for (const RecordField<Record>* field : InExchangeOrder(fields)) {
        if (IsChoice(field->quantity))
            continue;
        const std::string& text = m_boxes.at(field).text;
        if (std::holds_alternative<double Record::*>(field->member)) {
            double number = 0;
            if (!ReadWholeNumber(text, number))
                return std::string(field->key) + "\n" + kEnterNumberMessage;
        } else if (std::holds_alternative<std::int32_t Record::*>(field->member)) {
            std::int32_t number = 0;
            if (!ReadWholeInteger(text, number))
                return std::string(field->key) + "\n" + kEnterIntegerMessage;
        }
    }
    return std::nullopt;
}

void WebSheet::Type(const std::string& key, const std::string& text)
{
    const Field* field = FindField(key);
    if (!field || IsChoice(field->quantity) || m_boxes[field].readOnly)
        return;
    Box& box = m_boxes[field];
    box.text = OneLine(text);
    box.typed = true;
    m_messages.Begin();
    m_focus.clear();
    // Ideal Design's approach grade follows the design grade as it is typed,
    // by the mode of the last exchange.
    if (key == "design_grade" && m_dip.m_designMode == IdealDesign) {
        Exchange(false, DipFields(), m_dip, m_dipUnits);
        FillIdealApproachGrade(m_dip);
        Exchange(true, DipFields(), m_dip, m_dipUnits);
    }
}

void WebSheet::PutLength(const char* key, double feet)
{
    const Field* field = FindField(key);
    const bool curve = std::any_of(CurveFields().begin(), CurveFields().end(),
                                   [field](const CurveField& f) { return &f == field; });
    Box& box = m_boxes[field];
    box.text = (curve ? m_curveUnits : m_dipUnits).NumberText(*field, feet);
    box.typed = true;
}

bool WebSheet::UseVehicle(const std::string& name, bool forCheck)
{
    m_messages.Begin();
    m_focus.clear();
    const DesignVehicle* vehicle = m_vehicles.Find(name);
    if (!vehicle) {
        m_messages.ShowMessage("'" + name + "' is not a design vehicle.");
        return false;
    }
    if (forCheck) {
        const std::optional<CheckVehicleEntry> entry = CheckEntryOf(*vehicle);
        if (!entry) {
            m_messages.ShowMessage(kNoKnownClearance);
            return false;
        }
        PutLength("vehicle_length", entry->length);
        PutLength("vehicle_clearance", entry->clearance);
        ShowPage("dip");
        return true;
    }
    const std::optional<CurveVehicleEntry> entry = CurveEntryOf(*vehicle);
    if (!entry) {
        m_messages.ShowMessage(kNoCurveLengths);
        return false;
    }
    // Length 3 first, as the program types a tractor-trailer's before its button.
    PutLength("length1", entry->length1);
    PutLength("length2", entry->length2);
    PutLength("length3", entry->length3);
    Choose("vehicle", entry->vehicleType);
    ShowPage("curve");
    return true;
}

void WebSheet::SetModeBoxStates(std::int32_t mode)
{
    for (const DipField& field : DipFields()) {
        if (FollowsTheChoice(field))
            m_boxes[&field].readOnly = IsReadOnlyFor(field, mode);
    }
}

void WebSheet::Choose(const std::string& key, int index)
{
    const Field* field = FindField(key);
    if (!field || !IsChoice(field->quantity))
        return;
    m_messages.Begin();
    m_focus.clear();
    m_choices[field] = index;
    if (field->quantity == Quantity::Vehicle) {
        // Length 3 is typed only for the stinger; its text stays either way.
        m_boxes[FindField("length3")].readOnly = index != StingerLogTruck;
        return;
    }
    if (index != IdealDesign) {
        SetModeBoxStates(index);  // the record learns the mode at the next exchange
        return;
    }
    m_boxes[FindField("reverse_grade")].readOnly = true;
    Exchange(false, DipFields(), m_dip, m_dipUnits);
    FillIdealGrades(m_dip);
    Exchange(true, DipFields(), m_dip, m_dipUnits);
    SetModeBoxStates(IdealDesign);
}

void WebSheet::ShowPage(const std::string& page)
{
    m_page = page;
    m_dipShown = m_dipShown || page == "dip";
}

void WebSheet::ApplyCurve()
{
    Exchange(false, CurveFields(), m_curve, m_curveUnits);
    CurveSnapshot snapshot = ::ApplyCurve(m_curve, m_messages);
    m_curve = snapshot.Computed();
    if (snapshot.rewritesBoxes)
        Exchange(true, CurveFields(), m_curve, m_curveUnits);
    m_lastCurve = std::move(snapshot);
}

void WebSheet::ApplyDip()
{
    Exchange(false, DipFields(), m_dip, m_dipUnits);
    DipSnapshot snapshot = ::ApplyDip(m_dip, m_messages);
    m_dip = snapshot.record;
    if (snapshot.check)
        m_lastCheck = snapshot.check;
    m_lastDipApply = std::move(snapshot);
    Exchange(true, DipFields(), m_dip, m_dipUnits);
}

void WebSheet::Apply()
{
    m_messages.Begin();
    m_focus.clear();
    // Nothing is computed while a box holds what its member cannot: the
    // page in front first.
    const bool dipFirst = m_page == "dip";
    for (int pass = 0; pass < 2; ++pass) {
        const bool dip = (pass == 0) == dipFirst;
        if (dip && !m_dipShown)
            continue;
        if (auto invalid = dip ? InvalidBox(DipFields()) : InvalidBox(CurveFields())) {
            m_focus = invalid->substr(0, invalid->find('\n'));
            m_messages.ShowMessage(invalid->substr(invalid->find('\n') + 1));
            m_page = dip ? "dip" : "curve";
            return;
        }
    }
    ApplyCurve();
    if (m_dipShown)
        ApplyDip();
}

void WebSheet::RunCheck()
{
    Exchange(false, DipFields(), m_dip, m_dipUnits);
    DipSnapshot snapshot = CheckDip(m_dip, m_messages);
    m_dip = snapshot.record;
    m_lastCheck = snapshot.check;
    Exchange(true, DipFields(), m_dip, m_dipUnits);
}

void WebSheet::Check()
{
    m_messages.Begin();
    m_focus.clear();
    m_dipShown = true;
    // The vehicle boxes must say what the check is to use.
    if (auto invalid = InvalidBox(DipFields())) {
        m_focus = invalid->substr(0, invalid->find('\n'));
        m_messages.ShowMessage(invalid->substr(invalid->find('\n') + 1));
        return;
    }
    RunCheck();
}

void WebSheet::SetUnits(UnitSystem system)
{
    if (system == m_units)
        return;
    const auto convert = [&](const auto& fields, const auto& record, BoxUnits& units) {
        for (const auto& field : fields) {
            if (!IsLength(field.quantity))
                continue;
            const std::optional<double> value = field.value ? record.*(field.value) : std::nullopt;
            Box& box = m_boxes[&field];
            box.text = units.Converted(field, box.text, value, system);
        }
        units.SetSystem(system);
    };
    convert(CurveFields(), m_curve, m_curveUnits);
    convert(DipFields(), m_dip, m_dipUnits);
    m_messages.SetUnits(system);
    m_units = system;
}

void WebSheet::OpenLink(const std::string& fragment)
{
    std::vector<std::string> problems;
    std::vector<std::pair<std::string, std::string>> pairs;
    if (fragment.size() > kLongestLink) {
        problems.push_back("This link is longer than " + std::to_string(kLongestLink) +
                           " characters; it is not read.");
    } else {
        for (std::size_t at = !fragment.empty() && fragment[0] == '#' ? 1 : 0; at < fragment.size();) {
            const std::size_t end = std::min(fragment.find('&', at), fragment.size());
            const std::string pair = fragment.substr(at, end - at);
            const std::size_t equals = pair.find('=');
            if (equals != std::string::npos)
                pairs.emplace_back(Decoded(pair.substr(0, equals)), Decoded(pair.substr(equals + 1)));
            else if (!pair.empty())
                problems.push_back("'" + Decoded(pair) + "' in the link is not a key=value pair; it is left out.");
            at = end + 1;
        }
    }
    // The link is read as a whole: its choices, then every input it names in
    // the order an engineer reads them, whatever the order of its keys.
    UnitSystem units = UnitSystem::UsCustomary;
    std::string page = "curve";
    std::optional<bool> check;  // without it, a link that gives a vehicle is checked
    std::map<const Field*, std::string> given;
    std::map<const Field*, std::int32_t> chosen;
    std::vector<std::string> keys;
    std::optional<std::string> designVehicle;
    for (const auto& pair : pairs) {
        const std::string& key = pair.first;
        const std::string& value = pair.second;
        const auto leftOut = [&](const std::string& why) {
            problems.push_back(key + ": '" + value + "' " + why + "; it is left out.");
        };
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
            problems.push_back(key + ": given more than once in the link; the first is read.");
            continue;
        }
        keys.push_back(key);
        if (key == "units") {
            if (const auto system = UnitSystemNamed(value))
                units = *system;
            else
                leftOut("is not a unit system: use us or metric");
            continue;
        }
        if (key == "check") {
            if (value == "yes" || value == "no")
                check = value == "yes";
            else
                leftOut("is not yes or no");
            continue;
        }
        if (key == "design-vehicle") {
            designVehicle = value;
            continue;
        }
        if (key == "page") {
            if (const auto named = PageNamed(value))
                page = *named;
            else
                leftOut("is not a page: use curve, dip, plan or profile");
            continue;
        }
        const Field* field = FieldOfOption(key);
        if (!field) {
            problems.push_back("'" + key + "' in the link is not an input of either calculator; it is left out.");
            continue;
        }
        if (!IsChoice(field->quantity)) {
            given[field] = value;
            continue;
        }
        const bool vehicle = field->quantity == Quantity::Vehicle;
        if (const auto index = ChoiceNamed(vehicle ? VehicleChoices() : ModeChoices(), value))
            chosen[field] = *index;
        else
            leftOut(vehicle ? "is not a vehicle: use tractor-trailer or stinger"
                            : "is not a mode: use vd1, vd2, existing or ideal");
    }
    SetUnits(units);
    bool dip = page == "dip" || page == "profile" || check.has_value(), vehicle = false;
    // A design vehicle fills its boxes as the page's Use button would; a
    // vehicle button or length the link gives as well wins.
    if (designVehicle) {
        const DesignVehicle* named = m_vehicles.Find(*designVehicle);
        if (!named) {
            problems.push_back("design-vehicle: '" + *designVehicle + "' is not a design vehicle; it is left out.");
        } else if (named->ForCurve()) {
            UseVehicle(named->name, false);
        } else {
            UseVehicle(named->name, true);
            dip = vehicle = true;
        }
    }
    const auto open = [&](const auto& fields) {
        for (const auto& field : fields) {
            if (const auto choice = chosen.find(&field); choice != chosen.end()) {
                Choose(field.key, choice->second);
                dip = dip || field.quantity == Quantity::Mode;
            }
        }
        for (const auto& field : fields) {
            const auto text = given.find(&field);
            if (text == given.end())
                continue;
            const bool isDip = std::is_same_v<std::decay_t<decltype(field)>, DipField>;
            dip = dip || isDip;
            const std::int32_t choice = isDip ? m_choices.at(FindField("mode")) : m_choices.at(FindField("vehicle"));
            Box& box = m_boxes[&field];
            if (!box.readOnly) {
                Type(field.key, text->second);
            } else if (CountedWhileReadOnly(field, choice) || (isDip && check.value_or(false) && CheckReads(field))) {
                // A read-only box that the computation reads is an input too.
                box.text = OneLine(text->second);
                box.typed = true;
            } else {
                const std::vector<Choice>& named = isDip ? ModeChoices() : VehicleChoices();
                problems.push_back(std::string(field.option) + ": read-only in " + named[choice].title +
                                   ", which computes it; the link's '" + text->second + "' is left out.");
                continue;
            }
            vehicle = vehicle || (isDip && CheckReads(field) && !field.designs && ParseNumber(text->second) != 0);
        }
    };
    open(CurveFields());
    open(DipFields());
    m_dipShown = m_dipShown || dip;
    Apply();
    if (check.value_or(vehicle) && m_focus.empty())
        RunCheck();
    // A box that holds no number sends the user to its page.
    if (m_focus.empty())
        m_page = page;
    std::vector<std::string> shown = m_messages.TakeShown();
    m_messages.Begin();
    for (const std::string& text : problems)
        m_messages.ShowMessage(text);
    for (const std::string& text : shown)
        m_messages.ShowMessage(text);
}

std::string WebSheet::Link() const
{
    std::string link;
    const auto add = [&link](const std::string& key, const std::string& value) {
        link += (link.empty() ? "" : "&") + key + "=" + Encoded(value);
    };
    // Every value the last actions read, read-only boxes that count
    // included; a box the computation fills is computed again.
    const auto fields = [&](const auto& all, const Field& group) {
        const std::int32_t choice = m_choices.at(&group);
        for (const auto& field : all) {
            if (!field.option)
                continue;
            if (IsChoice(field.quantity)) {
                const std::vector<Choice>& named = field.quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices();
                if (choice >= 0 && static_cast<std::size_t>(choice) < named.size())
                    add(field.option, named[choice].name);
                continue;
            }
            // What the user can type, and what the design or the check
            // reads while it is read-only.
            const Box& box = m_boxes.at(&field);
            if (!box.readOnly || ApplyReads(field, choice) || (m_lastCheck && CheckReads(field)))
                add(field.option, box.text);
        }
    };
    fields(CurveFields(), *FindField("vehicle"));
    if (m_dipShown) {
        fields(DipFields(), *FindField("mode"));
        // Whether the vehicle was checked, since its boxes travel either way.
        add("check", m_lastCheck ? "yes" : "no");
    }
    add("units", UnitSystemName(m_units));
    add("page", m_page);
    return link;
}

std::string WebSheet::StateJson() const
{
    std::string out = "{";
    Key(out, "units");
    AppendJsonString(out, UnitSystemName(m_units));
    Key(out, "page");
    AppendJsonString(out, m_page);
    Key(out, "boxes");
    out += '{';
    for (const auto& [field, box] : m_boxes) {
        Key(out, field->key);
        out += "{\"text\":";
        AppendJsonString(out, box.text);
        out += std::string(",\"readOnly\":") + (box.readOnly ? "true" : "false") + "}";
    }
    out += '}';
    Key(out, "choices");
    out += '{';
    for (const auto& [field, index] : m_choices) {
        Key(out, field->key);
        out += std::to_string(index);
    }
    out += '}';
    Key(out, "labels");
    out += '{';
    for (const UnitLabel& label : MetricLabels()) {
        const Field* field = FieldOfControl(label.buddy);
        const char* us = LabelTextOf(FindDialogTemplate(res::kCurvePageDialog), label.buddy);
        if (!us)
            us = LabelTextOf(FindDialogTemplate(res::kDipPageDialog), label.buddy);
        if (field && us) {
            Key(out, field->key);
            AppendJsonString(out, m_units == UnitSystem::Metric ? label.metric : us);
        }
    }
    out += '}';
    Key(out, "messages");
    AppendJsonStrings(out, m_messages.Shown());
    Key(out, "focus");
    AppendJsonString(out, m_focus);
    Key(out, "link");
    AppendJsonString(out, Link());
    out += '}';
    return out;
}

std::string WebSheet::DrawingsJson(double width, double height) const
{
    std::string out = "{";
    // The paper of the units unless the user chose one, and each paper's
    // sheet in millimetres as it lies in each orientation.
    Key(out, "paper");
    out += "{\"units\":";
    AppendJsonString(out, PaperName(PaperFor(m_units)));
    for (Paper paper : {Paper::Letter, Paper::A4}) {
        for (PaperOrientation way : {PaperOrientation::Portrait, PaperOrientation::Landscape}) {
            const PaperSize size = PaperSizeOf(paper, way);
            out += ",";
            AppendJsonString(out, std::string(PaperName(paper)) + " " + OrientationName(way));
            out += ":[" + ShortestFixedText(size.widthMillimetres) + "," + ShortestFixedText(size.heightMillimetres) + "]";
        }
    }
    out += '}';
    if (m_lastCurve) {
        const CurvePlan plan = BuildCurvePlan(*m_lastCurve, m_units);
        const ReportText report = CurveReportText(*m_lastCurve, plan);
        Drawing(out, "plan", BuildCurvePlanScene(plan, width, height), "Curve Plan", &report);
    } else {
        Drawing(out, "plan", SentenceScene(kNoCurvePlanYet, width, height), "Curve Plan");
    }
    if (m_lastDipApply || m_lastCheck) {
        DipShown shown = ShownDip(m_dip, m_lastDipApply ? &*m_lastDipApply : nullptr, m_lastCheck ? &*m_lastCheck : nullptr);
        shown.units = m_units;
        const ReportText report = DipReportText(shown);
        Drawing(out, "profile", BuildDipScene(shown, shown.Profile(), width, height), "Dip Profile", &report);
    } else {
        Drawing(out, "profile", SentenceScene(kNoDipProfileYet, width, height), "Dip Profile");
    }
    out += '}';
    return out;
}
