/*
 * Shows the curves of a road in a table, computed for a chosen design vehicle, and passes one row
 * on to a callback or the whole road to a PDF report. The road in m_road is the state the methods
 * share: opening a file, choosing a vehicle, switching units and restoring a design replace or
 * recompute it, and FillTable then rebuilds the table from it. The widgets are made in OnCreated,
 * so methods that may run earlier create the page first or test for the widget they need.
 */
#include "app/road_page.h"

#include "app/file_dialogs.h"
#include "app/report_title_dialog.h"
#include "core/road/road_design.h"
#include "core/road/road_report.h"
#include "drawing/road_report.h"
#include "platform/dialog_controls.h"
#include "res/resource_ids.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace res;

namespace {

const char* const kRoadFilter = "Roads (*.csv *.txt *.xml)";
const char* const kAllFilter = "All files (*)";
const char* const kPdfFilter = "PDF document (*.pdf)";

// The table's columns: the road's own as the report's summary has them.
const char* const kColumns[] = {"Row",           "Alignment",          "PC station",  "PI station",
                                "PT station",    "Central angle",      "Radius",      "Curve length",
                                "Vehicle",       "Off-tracking",       "Lane width",  "Simulated off-tracking",
                                "Messages or error"};

QPushButton* MakeButton(QWidget* parent, int id, const char* text)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(ControlName(id));
    // Inside a dialog, Qt makes push buttons auto-default, and Enter could then press one that the
    // user did not mean.
    button->setAutoDefault(false);
    return button;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// An error stands alone in the cell and hides the row's messages. Otherwise each message is
// squeezed to single spaces, which removes its line breaks, and all are joined into one line.
QString RowMessages(const RoadRow& row)
{
    if (!row.error.empty())
        return Q(row.error);
    QStringList lines;
    for (const std::string& m : row.messages)
        lines << Q(m).simplified();
    return lines.join(QLatin1Char(' '));
}

}  // namespace

CRoadPage::CRoadPage() : CPropertyPage(kRoadDialog)
{
    setObjectName(QStringLiteral("roadPage"));
    // Laid out by its own layout, so it grows with the sheet.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Builds the widgets, lays them out, connects them and fills them, in that order. The filling
// comes last because FillTable tests only m_table and then uses the two buttons and the notes
// label as well.
void CRoadPage::OnCreated()
{
    m_open = MakeButton(this, kOpenRoadButton, "&Open Road...");
    auto* vehicleLabel = new QLabel(QStringLiteral("Design &vehicle:"), this);
    m_vehicle = new QComboBox(this);
    m_vehicle->setObjectName(ControlName(kRoadVehicleChoice));
    // The label's Alt key moves the focus to the vehicle list through this link.
    vehicleLabel->setBuddy(m_vehicle);
    m_table = new QTableWidget(0, static_cast<int>(std::size(kColumns)), this);
    m_table->setObjectName(ControlName(kRoadTable));
    QStringList headings;
    for (const char* heading : kColumns)
        headings << QString::fromLatin1(heading);
    m_table->setHorizontalHeaderLabels(headings);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_load = MakeButton(this, kLoadRowButton, "&Load in the curve page");
    m_saveReport = MakeButton(this, kSaveRoadReportButton, "Save &Report...");
    m_notes = new QLabel(this);
    m_notes->setObjectName(ControlName(kRoadNotes));
    m_notes->setTextFormat(Qt::PlainText);
    m_notes->setWordWrap(true);
    m_notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_notes->setText(QStringLiteral("Open a road: a CSV of curves, as trelvik-calc curve --csv reads it, or a "
                                    "LandXML file of alignments."));

    auto* top = new QHBoxLayout;
    top->addWidget(m_open);
    top->addSpacing(12);
    top->addWidget(vehicleLabel);
    top->addWidget(m_vehicle, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_load);
    bottom->addStretch();
    bottom->addWidget(m_saveReport);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(m_notes);
    column->addWidget(m_table, 1);
    column->addLayout(bottom);

    // Wraps a handler so that BeginAction runs before it. The lambda it returns takes no
    // arguments, and Qt drops those a signal carries, such as the index from activated.
    const auto run = [this](void (CRoadPage::*handler)()) {
        return [this, handler] {
            BeginAction();
            (this->*handler)();
        };
    };
    connect(m_open, &QPushButton::clicked, this, run(&CRoadPage::OnOpen));
    connect(m_load, &QPushButton::clicked, this, run(&CRoadPage::OnLoad));
    connect(m_saveReport, &QPushButton::clicked, this, run(&CRoadPage::OnSaveReport));
    // Loads the row the signal names, not the one ChosenRow would give.
    connect(m_table, &QTableWidget::cellActivated, this, [this](int row, int) {
        BeginAction();
        LoadRow(row);
    });
    // The activated signal comes only from the user's choice, not from setCurrentIndex, so
    // refilling the list or restoring a design does not set off a computation.
    connect(m_vehicle, &QComboBox::activated, this, run(&CRoadPage::OnVehicleChosen));
    // Qt leaves a child hidden when it is added to a parent that is already visible, so each one
    // is shown explicitly.
    for (QWidget* w : std::initializer_list<QWidget*>{m_open, vehicleLabel, m_vehicle, m_table, m_load, m_saveReport,
                                                      m_notes})
        w->show();
    FillVehicles();
    FillTable();
}

// Refills the list from the current catalogue and keeps the selected vehicle by name. If that name
// is gone, the first entry is selected.
void CRoadPage::FillVehicles()
{
    if (!m_vehicle)
        return;
    const QString chosen = m_vehicle->currentText();
    m_vehicle->clear();
    // Used when the page has no catalogue of its own, and built once. Settings() follows the same
    // rule, and the two have to agree for a name in the list to be found again.
    static const VehicleCatalogue library;
    const VehicleCatalogue& catalogue = m_catalogue ? *m_catalogue : library;
    for (const DesignVehicle& v : catalogue.Vehicles()) {
        // Only vehicles usable for curves are listed, and those marked as examples are left out.
        if (v.ForCurve() && !v.example)
            m_vehicle->addItem(Q(v.name));
    }
    const int again = m_vehicle->findText(chosen);
    m_vehicle->setCurrentIndex(again >= 0 ? again : 0);
}

// Gathers what a computation needs from the page's units, catalogue and vehicle list. With no list
// yet, or a name the catalogue lacks, the vehicle keeps the defaults of RoadSettings.
RoadSettings CRoadPage::Settings() const
{
    RoadSettings settings;
    settings.units = m_units;
    settings.simulate = true;
    settings.vehicles = m_catalogue;
    static const VehicleCatalogue library;
    const VehicleCatalogue& catalogue = m_catalogue ? *m_catalogue : library;
    const DesignVehicle* vehicle = m_vehicle ? catalogue.Find(m_vehicle->currentText().toStdString()) : nullptr;
    // ForCurve is tested before the curve vehicle type is dereferenced.
    if (vehicle && vehicle->ForCurve()) {
        settings.vehicle.lengths = {*vehicle->CurveVehicleType(), vehicle->length1, vehicle->length2, vehicle->length3};
        settings.vehicle.designVehicle = vehicle->name;
    }
    return settings;
}

// Selects a vehicle by name, ignoring case, as if the user had picked it. An unknown name returns
// false and the road is not recomputed.
bool CRoadPage::ChooseVehicle(const std::string& name)
{
    if (!IsCreated())
        Create();
    FillVehicles();
    const int index = m_vehicle->findText(Q(name), Qt::MatchFixedString);
    if (index < 0)
        return false;
    m_vehicle->setCurrentIndex(index);
    // Called by hand because setCurrentIndex does not send the signal the handler is connected to.
    OnVehicleChosen();
    return true;
}

void CRoadPage::OnVehicleChosen()
{
    // Without a road the choice simply stays in the list, where Settings() picks it up when a road
    // is opened.
    if (!m_road)
        return;
    ComputeRoad(*m_road, Settings());
    FillTable();
    Edited();
}

void CRoadPage::SetUnitSystem(UnitSystem system)
{
    // Set before Settings() is called below, which reads it, and also without a road, so that the
    // next one opens in these units.
    m_units = system;
    if (!m_road)
        return;
    // Switching units never changes the road's vehicle, even one the list
    // does not hold (a vehicle of a design file made elsewhere).
    RoadSettings settings = Settings();
    settings.vehicle = m_road->settings.vehicle;
    ComputeRoad(*m_road, settings);
    if (IsCreated())
        FillTable();
}

bool CRoadPage::OpenFrom(const QString& path)
{
    if (!IsCreated())
        Create();
    BeginAction();
    // Brings the list in line with the current catalogue before Settings() reads the vehicle from
    // it.
    FillVehicles();
    // Read into a local first: if opening fails, the road already shown and its table stay as they
    // were.
    Road road = OpenRoadFile(QDir::toNativeSeparators(path).toStdString(), Settings());
    if (!road.Open()) {
        Messages().ShowMessage(road.error);
        return false;
    }
    m_road = std::move(road);
    FillTable();
    // Gives the load button a row to work on at once; without a current row ChosenRow returns -1
    // and nothing would be loaded.
    if (m_table->rowCount() > 0)
        m_table->selectRow(0);
    Edited();
    return true;
}

// Rebuilds the table, the summary above it and the state of the buttons from m_road. Before the
// widgets exist it does nothing.
void CRoadPage::FillTable()
{
    if (!m_table)
        return;
    // Dropping the rows also drops the current row, so a caller that wants a row selected does it
    // after this method.
    m_table->setRowCount(0);
    // Loading needs at least one row, while a report needs only a road.
    m_load->setEnabled(m_road && !m_road->rows.empty());
    m_saveReport->setEnabled(m_road.has_value());
    if (!m_road)
        return;
    const Road& road = *m_road;
    QStringList about;
    about << QStringLiteral("%1: %2 curves, %3 computed, for the %4.")
                 .arg(Q(road.name))
                 .arg(road.rows.size())
                 .arg(road.Computed())
                 .arg(Q(road.settings.vehicle.designVehicle.empty() ? std::string("vehicle as typed")
                                                                     : road.settings.vehicle.designVehicle));
    for (const RoadNote& note : road.notes)
        about << Q(note.alignment + ": " + note.text);
    m_notes->setText(about.join(QLatin1Char('\n')));
    m_table->setRowCount(static_cast<int>(road.rows.size()));
    // A CSV's first column of its own names its rows (a Station column that
    // is the PI station is shown as that); LandXML's alignment does.
    const bool stationIsPiStation = StationIsPiStation(road);
    const std::vector<std::size_t> own = ShownColumns(road, stationIsPiStation);
    int r = 0;
    for (const RoadRow& row : road.rows) {
        // A row with vehicle A, design vehicle B and a vehicle of its own reads "A (B), the row's
        // own".
        std::string vehicle = row.vehicle;
        if (!row.designVehicle.empty())
            vehicle += " (" + row.designVehicle + ")";
        if (row.ownVehicle)
            vehicle += ", the row's own";
        // A CSV row may have fewer columns than the first one shown; its cell is then left blank
        // instead of being read past the end.
        const std::string first = road.source == RoadSource::LandXml ? row.alignment
                                  : own.empty() || own.front() >= row.columns.size()
                                      ? std::string()
                                      : row.columns[own.front()].second;
        // The order has to match kColumns, since cells and headings are paired only by position. A
        // row with an error leaves its vehicle cell blank.
        const QString cells[] = {QString::number(row.number), Q(first), Q(row.pcStation),
                                 Q(PiStationText(road, row, stationIsPiStation)),
                                 Q(row.ptStation), Q(row.centralAngle), Q(row.radius), Q(row.curveLength),
                                 Q(row.error.empty() ? vehicle : std::string()), Q(row.offTracking),
                                 Q(row.maxLaneWidth), Q(row.simulatedOffTracking), RowMessages(row)};
        for (int c = 0; c < static_cast<int>(std::size(cells)); ++c)
            m_table->setItem(r, c, new QTableWidgetItem(cells[c]));
        ++r;
    }
    // The second column's heading depends on the road, so it is set at each filling. With no name
    // for it the column is hidden, and a later road that has one shows it again.
    const QString first = road.source == RoadSource::LandXml ? QStringLiteral("Alignment")
                          : own.empty() ? QString()
                                        : Q(road.rows.front().columns[own.front()].first);
    m_table->setHorizontalHeaderItem(1, new QTableWidgetItem(first));
    m_table->setColumnHidden(1, first.isEmpty());
    m_table->resizeColumnsToContents();
}

// The design counts rows from 1 and the table from 0, so table row 0 is kept as 1. A current row
// of -1 becomes no row at all.
std::optional<DesignRoad> CRoadPage::Design() const
{
    if (!m_road)
        return std::nullopt;
    const int chosen = ChosenRow();
    return DesignRoadOf(*m_road, chosen >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(chosen) + 1)
                                             : std::nullopt);
}

// Puts back the road of a design, or clears the page when the design has none. Unlike OpenFrom, it
// does not call Edited.
void CRoadPage::RestoreDesign(const std::optional<DesignRoad>& design)
{
    if (!IsCreated())
        Create();
    if (!design) {
        m_road.reset();
        FillTable();
        return;
    }
    FillVehicles();
    if (design->designVehicle) {
        const int index = m_vehicle->findText(Q(*design->designVehicle), Qt::MatchFixedString);
        // A vehicle missing from the list leaves the selection alone. The road below is built from
        // the design itself, not from the list.
        if (index >= 0)
            m_vehicle->setCurrentIndex(index);
    }
    m_road = RoadOfDesign(*design, m_units, true, m_catalogue);
    FillTable();
    // Has to follow FillTable, which clears the current row. A kept row of 3 selects table row 2.
    if (design->chosenRow)
        m_table->selectRow(static_cast<int>(*design->chosenRow) - 1);
}

// Returns -1 both before the table exists and when no row is current; callers have to expect it.
int CRoadPage::ChosenRow() const { return m_table ? m_table->currentRow() : -1; }

// Hands a row's values to the m_loadRow callback, if one is set. The table row serves directly as
// the index into the road's rows, which holds because FillTable adds them in order and the table
// is not sorted.
void CRoadPage::LoadRow(int row)
{
    // The test for a negative row comes before the cast, which would turn -1 into a huge index.
    if (!m_road || row < 0 || static_cast<std::size_t>(row) >= m_road->rows.size())
        return;
    const RoadRowBoxes boxes = BoxesOfRow(*m_road, m_road->rows[static_cast<std::size_t>(row)]);
    if (m_loadRow)
        m_loadRow(boxes);
    QStringList notes;
    for (const std::string& note : boxes.notes)
        notes << Q(note);
    // Replaces the road's summary with the row's notes until the table is next filled; a row
    // without notes leaves the label as it is.
    if (!notes.isEmpty())
        m_notes->setText(QStringLiteral("Row %1: %2").arg(row + 1).arg(notes.join(QLatin1Char(' '))));
}

void CRoadPage::OnLoad() { LoadRow(ChosenRow()); }

void CRoadPage::OnOpen()
{
    const QString path = AskFileToOpen(this, QStringLiteral("Open Road"),
                                       {QString::fromLatin1(kRoadFilter), QString::fromLatin1(kAllFilter)});
    if (!path.isEmpty())
        OpenFrom(path);
}

bool CRoadPage::SaveReportTo(const QString& path, Paper paper, PaperOrientation orientation,
                             const ReportContent::TitleBlock& title)
{
    // With no road this returns false without a message; a failed save tells the user the file and
    // the reason.
    if (!m_road)
        return false;
    QString why;
    if (SaveRoadReportPdf(path, *m_road, paper, orientation, title, &why))
        return true;
    Messages().ShowMessage(QStringLiteral("Could not save %1: %2").arg(QDir::toNativeSeparators(path), why).toStdString());
    return false;
}

void CRoadPage::OnSaveReport()
{
    // Asked as a curve report, so the site and notes are shared with the curve calculator's own
    // reports.
    const std::optional<ReportChoice> choice = AskReportChoice(this, ReportCalculator::Curve);
    if (!choice)
        return;
    Edited();  // the title block is the design's
    const QString path =
        AskFileToSave(this, QStringLiteral("Save Report"), {QString::fromLatin1(kPdfFilter)}, QStringLiteral("Road.pdf"));
    if (path.isEmpty())
        return;
    // The title block goes along as an argument, straight from the dialog, and is not read back
    // from the settings.
    SaveReportTo(path, choice->PaperIn(m_units), choice->orientation, choice->titleBlock);
}
