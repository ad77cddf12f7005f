/*
 * Opens and saves the sheet's design and tells whether it has changed since. Around gathers what
 * lies outside the sheet model, such as title blocks, PI station, vehicles and road, and Seen
 * joins it with the model into one DesignState. Open and SaveTo, when they succeed, store the path
 * and a fresh Seen as m_saved; Modified compares with that, which drives the title's changed mark
 * and the question in MayClose. An empty m_path means no file is in use. MakeButtons has to run
 * before a title is shown, since it stores the caption.
 */
#include "app/design_files.h"

#include "app/calculator_sheet.h"
#include "app/report_title_dialog.h"
#include "core/design/design_file.h"
#include "core/files/input_file.h"
#include "core/files/output_file.h"
#include "platform/message_box_sink.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QToolButton>

namespace {

const QString kRecentKey = QStringLiteral("designs/recent");
const QString kFilter = QStringLiteral("Trelvik designs (*.trelvik);;All files (*)");

// QSettings can be neither copied nor moved; this return works because the object is built
// directly in the caller's place.
QSettings ProgramSettings() { return QSettings(QStringLiteral("Trelvik"), QStringLiteral("Trelvik")); }

// Project, road, designer and checker are the same for both reports; curve picks only whose site
// and notes are used.
ReportContent::TitleBlock TitleBlockOf(const DesignAround& around, bool curve)
{
    ReportContent::TitleBlock block;
    block.project = QString::fromStdString(around.titleBlock.project);
    block.road = QString::fromStdString(around.titleBlock.road);
    block.designer = QString::fromStdString(around.titleBlock.designer);
    block.checker = QString::fromStdString(around.titleBlock.checker);
    block.site = QString::fromStdString(curve ? around.curveSite : around.dipSite);
    block.notes = QString::fromStdString(curve ? around.curveNotes : around.dipNotes);
    return block;
}

}  // namespace

CDesignFiles::CDesignFiles(CMyPropertySheet& sheet) : QObject(&sheet), m_sheet(sheet)
{
    // An empty path means the user cancelled, and both SaveAs and OpenChosen then do nothing more.
    m_chooser = [this](bool save, const QString& suggested) {
        if (save) {
            QString path = QFileDialog::getSaveFileName(&m_sheet, QStringLiteral("Save Design"), suggested, kFilter);
            // Only a name without a suffix gets one. "ridge" gets kDesignFileSuffix, while
            // "ridge.v2" already has the suffix "v2" and stays as typed.
            if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
                path += QLatin1String(kDesignFileSuffix);
            return path;
        }
        return QFileDialog::getOpenFileName(&m_sheet, QStringLiteral("Open Design"), suggested, kFilter);
    };
}

QWidget* CDesignFiles::MakeButtons(QWidget* parent)
{
    auto* buttons = new QWidget(parent);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // Open, with the files of late on its arrow.
    auto* open = new QToolButton(buttons);
    open->setObjectName(QStringLiteral("designOpen"));
    open->setText(QStringLiteral("&Open..."));
    open->setToolTip(QStringLiteral("Open a design file (Ctrl+O)"));
    open->setPopupMode(QToolButton::MenuButtonPopup);
    auto* recent = new QMenu(QStringLiteral("Recent"), open);
    recent->setObjectName(QStringLiteral("designRecent"));
    // Filled again at each opening, so that files opened or saved since the last time are listed.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { FillRecent(recent); });
    FillRecent(recent);
    open->setMenu(recent);
    auto* save = new QPushButton(QStringLiteral("&Save"), buttons);
    save->setObjectName(QStringLiteral("designSave"));
    save->setToolTip(QStringLiteral("Save the design (Ctrl+S)"));
    auto* saveAs = new QPushButton(QStringLiteral("Save &As..."), buttons);
    saveAs->setObjectName(QStringLiteral("designSaveAs"));
    saveAs->setToolTip(QStringLiteral("Save the design as a new file (Ctrl+Shift+S)"));
    // The sheet's own buttons take Enter; these never do.
    save->setAutoDefault(false);
    saveAs->setAutoDefault(false);
    row->addWidget(open);
    row->addWidget(save);
    row->addWidget(saveAs);
    connect(open, &QToolButton::clicked, this, &CDesignFiles::OpenChosen);
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    connect(saveAs, &QPushButton::clicked, this, [this] { SaveAs(); });
    const std::pair<const char*, std::function<void()>> keys[] = {
        {"Ctrl+O", [this] { OpenChosen(); }}, {"Ctrl+S", [this] { Save(); }}, {"Ctrl+Shift+S", [this] { SaveAs(); }}};
    for (const auto& [key, run] : keys) {
        // The shortcut belongs to the sheet and not to the row of buttons, so it works wherever
        // the focus is in the sheet's window.
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key)), &m_sheet);
        connect(shortcut, &QShortcut::activated, this, run);
    }
    // Taken while the title is still the sheet's own; ShowTitle puts it after the file name, and a
    // later reading would include an earlier file's name.
    m_caption = m_sheet.windowTitle();
    return buttons;
}

void CDesignFiles::FillRecent(QMenu* menu)
{
    // This also deletes the old actions and their connections, so filling again does not pile
    // entries up.
    menu->clear();
    const QStringList files = RecentFiles();
    if (files.isEmpty())
        menu->addAction(QStringLiteral("No recent designs"))->setEnabled(false);
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // Numbered for the keyboard, the name first, its folder after.
        QAction* action = menu->addAction(QStringLiteral("&%1 %2 (%3)")
                                              .arg(i + 1)
                                              .arg(QFileInfo(path).fileName(), QFileInfo(path).absolutePath()));
        // The path is captured by copy, since the action runs long after this loop is over.
        // MayClose comes first because Open replaces the design without asking.
        connect(action, &QAction::triggered, this, [this, path] {
            if (MayClose())
                Open(path);
        });
    }
}

QStringList CDesignFiles::RecentFiles() { return ProgramSettings().value(kRecentKey).toStringList(); }

void CDesignFiles::Remember(const QString& path)
{
    QStringList files = RecentFiles();
    const QString full = QFileInfo(path).absoluteFilePath();
    // Removing the path first moves a file used again to the front instead of listing it twice:
    // with a, b, c listed, using c gives c, a, b. The match is on absolute paths, so the form in
    // which the path was given does not matter.
    files.removeAll(full);
    files.prepend(full);
    while (files.size() > kRecentFiles)
        files.removeLast();
    ProgramSettings().setValue(kRecentKey, files);
}

void CDesignFiles::Say(const std::string& text)
{
    MessageBoxSink box(&m_sheet);
    box.ShowMessage(text);
}

DesignAround CDesignFiles::Around() const
{
    DesignAround around;
    const ReportContent::TitleBlock curve = LastReportChoice(ReportCalculator::Curve).titleBlock;
    const ReportContent::TitleBlock dip = LastReportChoice(ReportCalculator::Dip).titleBlock;
    // The four lines common to both reports are read from the curve report's block; the dip block
    // gives only its site and notes. They are assigned by position, so their order must match the
    // members of titleBlock.
    around.titleBlock = {curve.project.toStdString(), curve.road.toStdString(), curve.designer.toStdString(),
                         curve.checker.toStdString()};
    around.curveSite = curve.site.toStdString();
    around.curveNotes = curve.notes.toStdString();
    around.dipSite = dip.site.toStdString();
    around.dipNotes = dip.notes.toStdString();
    around.piStation.text = m_sheet.CurvePlanPage().PiStationText().toStdString();
    around.curveVehicle = m_curveVehicle;
    around.checkVehicle = m_checkVehicle;
    around.road = m_sheet.RoadPage().Design();
    return around;
}

DesignState CDesignFiles::Seen() const { return DesignOf(m_sheet.Model(), Around()); }

// m_saved is empty until a file has been opened or saved, so a run without a file never counts as
// changed.
bool CDesignFiles::Modified() const { return m_saved && DesignChanged(*m_saved, Seen()); }

void CDesignFiles::ShowTitle()
{
    // A run that never used a file keeps the sheet's own caption.
    if (m_path.isEmpty())
        return;
    // Qt shows the changed mark where "[*]" stands, and only while the window is set as modified.
    m_sheet.setWindowTitle(QFileInfo(m_path).fileName() + QStringLiteral("[*] - ") + m_caption);
    m_sheet.setWindowModified(Modified());
}

// The sheet calls this after every change it shows, also in the middle of Open, when m_saved is
// still the former design's. The mark is right again once Open ends with ShowTitle.
void CDesignFiles::Changed()
{
    if (!m_path.isEmpty())
        m_sheet.setWindowModified(Modified());
}

// Replaces the current design without asking, so a caller with changes to lose runs MayClose
// first. Both refusals return before the path, the title blocks, the vehicles or the saved state
// are touched.
bool CDesignFiles::Open(const QString& path)
{
    const std::string name = QFileInfo(path).fileName().toStdString();
    std::string bytes, why;
    if (!ReadInputFile(path.toStdString(), kMostDesignFileBytes, bytes, why)) {
        Say(name + ": " + why + ".");
        return false;
    }
    // The Apply of the restore shows its messages as any Apply does.
    const DesignOpened opened = OpenDesign(m_sheet.Model(), bytes, name);
    if (!opened.Opened()) {
        Say(opened.error);
        return false;
    }
    // The restore changed the model behind the pages' backs, so they are shown again from it. This
    // also puts the plan page in the design's units, which the PI station below relies on.
    m_sheet.RefreshFromModel();
    // The design's page in front, as it was saved.
    switch (m_sheet.Model().Front()) {
    case SheetPage::Curve:
        m_sheet.SetActivePage(&m_sheet.CurvePage());
        break;
    case SheetPage::Dip:
        m_sheet.SetActivePage(&m_sheet.DipPage());
        break;
    case SheetPage::Plan:
        m_sheet.SetActivePage(&m_sheet.CurvePlanPage());
        break;
    case SheetPage::Profile:
        m_sheet.SetActivePage(&m_sheet.DipProfilePage());
        break;
    }
    KeepReportTitleBlock(ReportCalculator::Curve, TitleBlockOf(opened.around, true));
    KeepReportTitleBlock(ReportCalculator::Dip, TitleBlockOf(opened.around, false));
    // The text is read in the plan page's current units, so it may be set only after
    // RefreshFromModel has switched them.
    m_sheet.CurvePlanPage().SetPiStationText(QString::fromStdString(opened.around.piStation.text));
    m_curveVehicle = opened.around.curveVehicle;
    m_checkVehicle = opened.around.checkVehicle;
    m_sheet.RoadPage().RestoreDesign(opened.around.road);
    if (!opened.differences.empty())
        Say(opened.differences);
    m_path = path;
    // Taken last, once title blocks, station, vehicles and road are in place; taken earlier, the
    // design would count as changed as soon as it was opened. It is what the sheet now holds, not
    // what the file said, so differences made by the restore are not taken for the user's edits.
    m_saved = Seen();
    Remember(path);
    ShowTitle();
    return true;
}

bool CDesignFiles::SaveTo(const QString& path)
{
    const std::string text = WriteDesignFile(DesignOf(m_sheet.Model(), Around()));
    std::string why;
    // On a failed write m_path and m_saved keep their values, so the design still counts as
    // changed and the user can try again.
    if (!WriteWholeFile(path.toStdString(), text.data(), text.size(), &why)) {
        Say(QFileInfo(path).fileName().toStdString() + ": " + why + ".");
        return false;
    }
    m_path = path;
    m_saved = Seen();
    Remember(path);
    ShowTitle();
    return true;
}

// False when the write failed or the user left the chooser without a name.
bool CDesignFiles::Save() { return m_path.isEmpty() ? SaveAs() : SaveTo(m_path); }

bool CDesignFiles::SaveAs()
{
    const QString suggested = m_path.isEmpty() ? QStringLiteral("design.trelvik") : m_path;
    const QString path = m_chooser(true, suggested);
    return !path.isEmpty() && SaveTo(path);
}

void CDesignFiles::OpenChosen()
{
    // Another design replaces this one: a changed one is saved first, if the user says so.
    if (!MayClose())
        return;
    const QStringList recent = RecentFiles();
    // The chooser starts in the folder of the file in use or, when there is none, in that of the
    // file used last.
    const QString path = m_chooser(false, m_path.isEmpty() && !recent.isEmpty() ? QFileInfo(recent.front()).absolutePath()
                                                                               : QFileInfo(m_path).absolutePath());
    if (!path.isEmpty())
        Open(path);
}

// True means the current design may go: nothing has changed, the user chose not to save, or the
// save worked. The sheet asks on OK and Cancel, and the open actions ask before they replace the
// design.
bool CDesignFiles::MayClose()
{
    if (m_path.isEmpty() || !Modified())
        return true;
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(),
                    QStringLiteral("Save the changes to %1?").arg(QFileInfo(m_path).fileName()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &m_sheet);
    box.setObjectName(QStringLiteral("saveChanges"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Do&n't Save"));
    box.setDefaultButton(QMessageBox::Save);
    // Escape and closing the box both count as Cancel, which falls to the default case and keeps
    // the design open.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        // The result of the save is passed on, so a failed write keeps the sheet open with the
        // changes still in it.
        return Save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}
