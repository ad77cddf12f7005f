#include "drawing/report_content.h"

#include "core/common/number_text.h"
#include "core/curve/curve_plan.h"
#include "core/dip/clearance_profile.h"
#include "core/dip/dip_modes.h"
#include "core/dip/dip_record.h"
#include "drawing/curve_plan_drawing.h"
#include "drawing/dip_profile_drawing.h"
#include "res/program_font.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "res/version.h"

#include <QPainter>

using namespace res;

namespace {

using Row = ReportContent::Row;

// The text of an item of a page, found by id.
QString ItemText(int dialog, int id)
{
    for (const DialogItem& item : FindDialogTemplate(dialog)) {
        if (item.id == id)
            return QString::fromUtf8(item.text);
    }
    return {};
}

// A box's label as a report heading for it: the page's label without its
// "Enter the" and its full stop.
QString BoxLabel(int dialog, int boxId)
{
    QString text;
    for (const DialogItem& item : FindDialogTemplate(dialog)) {
        if (item.kind == ItemKind::Label && item.buddy == boxId)
            text = QString::fromUtf8(item.text);
    }
    for (const char* lead : {"Enter the ", "Enter a ", "Enter "}) {
        if (text.startsWith(QLatin1String(lead))) {
            text.remove(0, static_cast<int>(qstrlen(lead)));
            break;
        }
    }
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

QStringList Texts(const std::vector<std::string>& messages)
{
    QStringList list;
    for (const std::string& m : messages)
        list << Q(m);
    return list;
}

ReportContent Begin(const char* title, const QDateTime& made)
{
    ReportContent report;
    report.title = QString::fromLatin1(title);
    report.made = made;
    report.version = QString::fromLatin1(kTrelvikVersion);
    return report;
}

}  // namespace

ReportContent CurveReport(const CurveRecord& record, const std::vector<std::string>& messages, const CurvePlan& plan,
                          const QDateTime& made)
{
    ReportContent report = Begin("Trelvik: Horizontal Curve", made);
    const int page = kCurvePageDialog;
    ReportContent::Section section;
    section.inputs = {
        {BoxLabel(page, kForesightAzimuthBox), QString::number(record.m_foresightAzimuth)},
        {BoxLabel(page, kBacksightAzimuthBox), QString::number(record.m_backsightAzimuth)},
        {BoxLabel(page, kCurveLengthBox), Q(NumberBoxText(record.m_curveLength))},
        {QStringLiteral("Vehicle"),
         ItemText(page, record.m_vehicleType == StingerLogTruck ? kStingerButton : kTractorTrailerButton)},
        {BoxLabel(page, kLength1Box), Q(NumberBoxText(record.m_length1))},
        {BoxLabel(page, kLength2Box), Q(NumberBoxText(record.m_length2))},
        {BoxLabel(page, kLength3Box), Q(NumberBoxText(record.m_length3))},
    };
    section.results = {
        {BoxLabel(page, kCentralAngleBox), Q(record.m_centralAngleText)},
        {BoxLabel(page, kRadiusBox), Q(record.m_radiusText)},
        {BoxLabel(page, kEffectiveLengthBox), Q(record.m_effectiveLengthText)},
        {BoxLabel(page, kOffTrackingBox), Q(record.m_offTrackingText)},
        {BoxLabel(page, kMaxLaneWidthBox), Q(record.m_maxLaneWidthText)},
    };
    report.sections.push_back(section);
    report.messages = Texts(messages);
    report.drawing = [plan](QPainter& painter, const QRectF& area) { PaintCurvePlan(painter, area, plan, ProgramFont()); };
    return report;
}

ReportContent DipReport(const DipReportParts& parts, const ClearanceProfile& profile, const QDateTime& made)
{
    ReportContent report = Begin("Trelvik: Broad-Based Dip", made);
    const int page = kDipPageDialog;
    if (const DipDesignRecord* r = parts.design) {
        ReportContent::Section design;
        design.heading = QStringLiteral("Design");
        const int mode = r->m_designMode;
        const int modeButtons[] = {kVariableDesign1Button, kVariableDesign2Button, kExistingDipButton, kIdealDesignButton};
        design.inputs.push_back({QStringLiteral("Design mode"),
                                 mode >= 0 && mode <= 3 ? ItemText(page, modeButtons[mode]) : QStringLiteral("none")});
        design.inputs.push_back({BoxLabel(page, kDesignGradeBox), Q(NumberBoxText(r->m_designGrade))});
        struct Box {
            std::optional<ModeBox> box;  // none: a result in every mode
            int id;
            const std::string& text;
        };
        const Box boxes[] = {
            {ModeBox::ReverseGrade, kReverseGradeBox, r->m_reverseGradeText},
            {ModeBox::ApproachGrade, kApproachGradeBox, r->m_approachGradeText},
            {ModeBox::DipDepth, kDipDepthBox, r->m_dipDepthText},
            {ModeBox::ApproachDistance, kApproachDistanceBox, r->m_approachDistanceText},
            {ModeBox::ReverseSlopeDistance, kReverseSlopeDistanceBox, r->m_reverseSlopeDistanceText},
            {std::nullopt, kTangentDistanceBox, r->m_tangentDistanceText},
            {std::nullopt, kActualDipDepthBox, r->m_actualDipDepthText},
            {std::nullopt, kCutDepthBox, r->m_cutDepthText},
        };
        for (const Box& b : boxes) {
            const bool typed = b.box && mode >= 0 && mode <= 3 && !IsModeBoxReadOnly(static_cast<DipDesignMode>(mode), *b.box);
            (typed ? design.inputs : design.results).push_back({BoxLabel(page, b.id), Q(b.text)});
        }
        design.inputs.push_back({BoxLabel(page, kChordLengthBox), Q(r->m_chordLengthText)});
        report.sections.push_back(design);
        report.messages << Texts(parts.designMessages);
    }
    if (const DipDesignRecord* r = parts.check) {
        ReportContent::Section check;
        check.heading = QStringLiteral("Clearance check");
        if (!parts.design) {
            check.inputs = {
                {BoxLabel(page, kApproachGradeBox), Q(r->m_approachGradeText)},
                {BoxLabel(page, kReverseGradeBox), Q(r->m_reverseGradeText)},
                {BoxLabel(page, kChordLengthBox), Q(r->m_chordLengthText)},
            };
        }
        check.inputs.push_back({BoxLabel(page, kVehicleLengthBox), Q(NumberBoxText(r->m_vehicleLength))});
        check.inputs.push_back({BoxLabel(page, kVehicleClearanceBox), Q(NumberBoxText(r->m_vehicleClearance))});
        check.results = {
            {BoxLabel(page, kMinClearanceBox), Q(r->m_minClearanceText)},
            {BoxLabel(page, kContactDistanceBox), Q(r->m_contactDistanceText)},
        };
        report.sections.push_back(check);
        report.messages << Texts(parts.checkMessages);
    }
    report.drawing = [profile](QPainter& painter, const QRectF& area) { PaintDipProfile(painter, area, profile, ProgramFont()); };
    return report;
}
