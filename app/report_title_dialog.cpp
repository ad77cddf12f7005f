/*
 * Asks for a report's title block, paper and orientation, and keeps the answers in QSettings
 * between runs. One table, kFields, drives loading, storing and the form, so they agree on keys
 * and order. LastReportChoice fills the dialog; accepting it writes the values back and cancelling
 * writes nothing. KeepReportTitleBlock stores a title block without the dialog and leaves paper
 * and orientation as they were.
 */
#include "app/report_title_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>

namespace {

// The member pointer lets the loops read and write a field without naming it. The key is part of
// the settings key, so renaming it loses sight of the value kept under the old name.
struct TitleField {
    const char* key;  // in the settings and as the box's objectName
    const char* prompt;
    QString ReportContent::TitleBlock::*member;
    bool perCalculator;  // kept for each calculator apart
};

// The order here is the order of the form's rows. Notes is told apart by its member pointer and
// gets a box of many lines; the others get a single line.
const TitleField kFields[] = {
    {"project", "&Project:", &ReportContent::TitleBlock::project, false},
    {"road", "&Road:", &ReportContent::TitleBlock::road, false},
    {"site", "&Site or station:", &ReportContent::TitleBlock::site, true},
    {"designer", "&Designed by:", &ReportContent::TitleBlock::designer, false},
    {"checker", "&Checked by:", &ReportContent::TitleBlock::checker, false},
    {"notes", "&Notes:", &ReportContent::TitleBlock::notes, true},
};

// The paper list: the unit system's paper unless one is chosen.
const char* const kPaperUnits = "units";
// The unit system's entry has to stay first, because the dialog selects index 0 when no paper is
// kept. The other keys have to equal what PaperName returns, or findData gives -1 and the list
// shows no selection.
const std::pair<const char*, const char*> kPapers[] = {
    {kPaperUnits, "Letter for US customary units, A4 for metric"},
    {"letter", "Letter (8.5 x 11 in)"},
    {"a4", "A4 (210 x 297 mm)"},
};
// Landscape has to stay at index 1 and portrait at 0, since the dialog selects them by number.
const std::pair<PaperOrientation, const char*> kOrientations[] = {
    {PaperOrientation::Portrait, "Portrait"},
    {PaperOrientation::Landscape, "Landscape"},
};

// QSettings cannot be copied; returning the temporary directly works because C++17 builds it in
// the caller's variable.
QSettings ProgramSettings() { return QSettings(QStringLiteral("Trelvik"), QStringLiteral("Trelvik")); }

// For the curve calculator the site goes under report/curve/site and for the other under
// report/dip/site, while the project is report/project for both.
QString Key(const TitleField& field, ReportCalculator calculator)
{
    if (!field.perCalculator)
        return QStringLiteral("report/") + QLatin1String(field.key);
    return QStringLiteral("report/%1/%2")
        .arg(QLatin1String(calculator == ReportCalculator::Curve ? "curve" : "dip"), QLatin1String(field.key));
}

// Paper and orientation have no calculator in their keys, so a choice made for one calculator is
// also the next one offered for the other.
const QString kPaperKey = QStringLiteral("report/paper");
const QString kOrientationKey = QStringLiteral("report/orientation");

}  // namespace

ReportChoice LastReportChoice(ReportCalculator calculator)
{
    ReportChoice choice;
    const QSettings settings = ProgramSettings();
    // A key that was never stored reads as an empty string, so a first run starts with blank
    // fields.
    for (const TitleField& f : kFields)
        choice.titleBlock.*f.member = settings.value(Key(f, calculator)).toString();
    choice.paper = PaperNamed(settings.value(kPaperKey).toString().toStdString());
    choice.orientation = OrientationNamed(settings.value(kOrientationKey).toString().toStdString())
                             .value_or(PaperOrientation::Portrait);
    return choice;
}

void KeepReportTitleBlock(ReportCalculator calculator, const ReportContent::TitleBlock& titleBlock)
{
    QSettings settings = ProgramSettings();
    for (const TitleField& f : kFields)
        settings.setValue(Key(f, calculator), titleBlock.*f.member);
}

std::optional<ReportChoice> AskReportChoice(QWidget* parent, ReportCalculator calculator)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("reportTitleDialog"));
    dialog.setWindowTitle(QStringLiteral("Report"));
    // In the sheet's own font, like every page of it.
    if (parent)
        dialog.setFont(parent->window()->font());
    auto* form = new QFormLayout(&dialog);
    const ReportChoice last = LastReportChoice(calculator);
    // Holds the single-line boxes in kFields order with notes left out; reading the answers back
    // relies on that order.
    std::vector<QLineEdit*> lines;
    QPlainTextEdit* notes = nullptr;
    for (const TitleField& f : kFields) {
        QWidget* box = nullptr;
        if (f.member == &ReportContent::TitleBlock::notes) {
            // Notes may run to many lines; every one goes on the report.
            notes = new QPlainTextEdit(last.titleBlock.*f.member, &dialog);
            // Tab moves on to the next box, as in the single-line fields, instead of typing a tab
            // into the notes.
            notes->setTabChangesFocus(true);
            notes->setMinimumHeight(notes->fontMetrics().lineSpacing() * 4);
            box = notes;
        } else {
            auto* line = new QLineEdit(last.titleBlock.*f.member, &dialog);
            lines.push_back(line);
            box = line;
        }
        box->setObjectName(QLatin1String(f.key));
        box->setMinimumWidth(260);
        form->addRow(QString::fromLatin1(f.prompt), box);
    }
    auto* paper = new QComboBox(&dialog);
    paper->setObjectName(QStringLiteral("paper"));
    for (const auto& [key, text] : kPapers)
        paper->addItem(QString::fromLatin1(text), QString::fromLatin1(key));
    paper->setCurrentIndex(
        last.paper ? paper->findData(QString::fromLatin1(PaperName(*last.paper))) : 0);
    form->addRow(QStringLiteral("P&aper:"), paper);
    auto* orientation = new QComboBox(&dialog);
    orientation->setObjectName(QStringLiteral("orientation"));
    for (const auto& [way, text] : kOrientations)
        orientation->addItem(QString::fromLatin1(text), QString::fromLatin1(OrientationName(way)));
    orientation->setCurrentIndex(last.orientation == PaperOrientation::Landscape ? 1 : 0);
    form->addRow(QStringLiteral("&Orientation:"), orientation);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Returning here, before the first setValue, is what leaves the kept choice untouched on
    // cancel.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    ReportChoice choice;
    QSettings settings = ProgramSettings();
    std::size_t line = 0;
    for (const TitleField& f : kFields) {
        // The counter advances only for single-line fields, mirroring how the list was filled, so
        // each text lands in its own member.
        const QString text = f.member == &ReportContent::TitleBlock::notes ? notes->toPlainText() : lines[line++]->text();
        choice.titleBlock.*f.member = text;
        settings.setValue(Key(f, calculator), text);
    }
    const QString paperKey = paper->currentData().toString();
    choice.paper = PaperNamed(paperKey.toStdString());
    // The list's key is stored as it stands, "units" included, so the wish to follow the unit
    // system is kept too.
    settings.setValue(kPaperKey, paperKey);
    choice.orientation = OrientationNamed(orientation->currentData().toString().toStdString()).value_or(PaperOrientation::Portrait);
    settings.setValue(kOrientationKey, QString::fromLatin1(OrientationName(choice.orientation)));
    return choice;
}
