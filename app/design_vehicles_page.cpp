/*
 * Keeps a catalogue of vehicles and shows it as a list with details and a side view. The
 * constructor reads the user's own vehicles from disk before there are widgets; OnCreated builds
 * the widgets and tells of a failed read. The chosen row is the shared state: Chosen turns it into
 * a catalogue entry, and ShowChosen, the painting and the button handlers work from that. A change
 * to the own vehicles goes to the catalogue first, then through Keep to disk and through Fill back
 * to the list, whose rows must stay in the catalogue's order.
 */
#include "app/design_vehicles_page.h"

#include "app/file_dialogs.h"
#include "core/files/output_file.h"
#include "core/scene/scene_kit.h"
#include "core/scene/vehicle_scene.h"
#include "core/units/quantity.h"
#include "drawing/scene_painter.h"
#include "platform/dialog_controls.h"
#include "platform/dialog_units.h"
#include "platform/drawing_view.h"
#include "platform/message_box_sink.h"
#include "res/resource_ids.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

using namespace res;

namespace {

const char* const kVehicleFilter = "Trelvik vehicle file (*.json)";
// The form's combo box is filled in this order and its row is used as an index here, so the two
// must match.
const DesignVehicleType kFormTypes[] = {DesignVehicleType::TractorTrailer, DesignVehicleType::Stinger,
                                        DesignVehicleType::DipCheck};

// A vehicle file's text, read no further than a vehicle file may be long; a
// device or pipe is refused before it is opened, so nothing waits on it.
bool ReadVehicleText(const QString& path, std::string& text, std::string& why)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        why = "there is no such file";
        return false;
    }
    if (!info.isFile()) {
        why = "it is not a regular file";
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString().toStdString();
        return false;
    }
    // Asking for one byte past the limit lets an overlong file be told from one of exactly the
    // limit, while memory use stays bounded.
    const QByteArray bytes = file.read(static_cast<qint64>(kMostVehicleFileBytes) + 1);
    // The size is passed along so that a zero byte inside the file does not cut the text short.
    text.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

// The object name is derived from the resource id. Auto-default is off because a push button in a
// dialog would otherwise take the Enter key when it has the focus.
QPushButton* MakeButton(QWidget* parent, int id, const char* text)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(ControlName(id));
    button->setAutoDefault(false);
    return button;
}

QLineEdit* MakeBox(QWidget* parent, int id, const std::string& text)
{
    auto* box = new QLineEdit(QString::fromStdString(text), parent);
    box->setObjectName(ControlName(id));
    return box;
}

}  // namespace

// The settings object is asked only where its own file lies; no setting is read, and the vehicles
// go beside it in the same folder.
QString OwnVehiclesPath()
{
    const QSettings settings(QStringLiteral("Trelvik"), QStringLiteral("Trelvik"));
    return QFileInfo(settings.fileName()).absolutePath() + QStringLiteral("/vehicles.json");
}

CDesignVehiclesPage::CDesignVehiclesPage() : CPropertyPage(kDesignVehiclesDialog)
{
    setObjectName(QStringLiteral("vehiclesPage"));
    // Laid out by its own layout, so it grows with the sheet.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A file that does not exist means no own vehicles were kept yet, so it leaves no problem to
    // tell. A problem that does occur is only stored here, since OnCreated shows it later.
    const QString path = OwnVehiclesPath();
    if (!QFileInfo::exists(path))
        return;
    std::string text, why;
    if (!ReadVehicleText(path, text, why)) {
        m_loadProblem = path.toStdString() + ": " + why + ".";
        return;
    }
    // The last argument lets the import replace vehicles of the same name, so no question comes up
    // while the page is being made.
    const VehicleCatalogue::Outcome outcome = m_catalogue.Import(text, path.toStdString(), true);
    if (outcome.result != VehicleCatalogue::Result::Done)
        m_loadProblem = outcome.message + " Your own vehicles were not read.";
}

void CDesignVehiclesPage::OnCreated()
{
    m_list = new QListWidget(this);
    m_list->setObjectName(ControlName(kVehicleList));
    m_details = new QLabel(this);
    m_details->setObjectName(ControlName(kVehicleDetails));
    m_details->setTextFormat(Qt::PlainText);
    m_details->setWordWrap(true);
    m_details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_diagram = new DrawingView(this);
    m_diagram->setObjectName(ControlName(kVehicleDiagram));
    m_diagram->setAccessibleName(Caption());
    // The height is 110 vertical dialog units turned into pixels for the dialog font, so it
    // follows the font's size.
    m_diagram->setMinimumHeight(DialogUnits::FromFont(DialogFont()).ToPixels(0, 0, 0, 110).height());
    // The choice and the units are looked up at each paint, not captured, so a call to update() is
    // enough to show a new vehicle or unit system.
    m_diagram->SetPaint([this](QPainter& painter, const QRectF& area) {
        PaintSceneInto(painter, area, [this](double w, double h) {
            const DesignVehicle* chosen = Chosen();
            return chosen ? BuildVehicleScene(*chosen, w, h, m_units) : SentenceScene(kNoVehicleChosen, w, h, m_units);
        });
    });

    m_useForCurveButton = MakeButton(this, kUseForCurveButton, "Use for the &curve");
    m_useForCheckButton = MakeButton(this, kUseForCheckButton, "Use for the clearance c&heck");
    QPushButton* add = MakeButton(this, kAddVehicleButton, "A&dd...");
    m_editButton = MakeButton(this, kEditVehicleButton, "&Edit...");
    m_deleteButton = MakeButton(this, kDeleteVehicleButton, "De&lete");
    QPushButton* import = MakeButton(this, kImportVehiclesButton, "&Import...");
    m_exportButton = MakeButton(this, kExportVehiclesButton, "E&xport...");

    auto* own = new QGridLayout;
    own->addWidget(add, 0, 0);
    own->addWidget(m_editButton, 0, 1);
    own->addWidget(m_deleteButton, 0, 2);
    own->addWidget(import, 1, 0);
    own->addWidget(m_exportButton, 1, 1);
    auto* use = new QHBoxLayout;
    use->addWidget(m_useForCurveButton);
    use->addWidget(m_useForCheckButton);
    use->addStretch();
    // The list spans the rows of details and diagram, with the buttons below. Only column 1 and
    // row 1 stretch, so extra room goes mainly to the diagram.
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_list, 0, 0, 2, 1);
    grid->addLayout(own, 2, 0);
    grid->addWidget(m_details, 0, 1);
    grid->addWidget(m_diagram, 1, 1);
    grid->addLayout(use, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    m_list->setMaximumWidth(DialogUnits::FromFont(DialogFont()).ToPixels(0, 0, 125, 0).width());

    // Wraps a handler so that BeginAction runs before it on each button click. The load problem
    // below is announced the same way.
    const auto run = [this](void (CDesignVehiclesPage::*handler)()) {
        return [this, handler] {
            BeginAction();
            (this->*handler)();
        };
    };
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { ShowChosen(); });
    connect(m_useForCurveButton, &QPushButton::clicked, this, run(&CDesignVehiclesPage::OnUseForCurve));
    connect(m_useForCheckButton, &QPushButton::clicked, this, run(&CDesignVehiclesPage::OnUseForCheck));
    connect(add, &QPushButton::clicked, this, run(&CDesignVehiclesPage::OnAdd));
    connect(m_editButton, &QPushButton::clicked, this, run(&CDesignVehiclesPage::OnEdit));
    connect(m_deleteButton, &QPushButton::clicked, this, run(&CDesignVehiclesPage::OnDelete));
    connect(import, &QPushButton::clicked, this, run(&CDesignVehiclesPage::OnImport));
    connect(m_exportButton, &QPushButton::clicked, this, run(&CDesignVehiclesPage::OnExport));
    // Qt does not show a child that is added to a parent already visible, so each widget is shown
    // by hand.
    for (QWidget* w : std::initializer_list<QWidget*>{m_list, m_details, m_diagram, m_useForCurveButton,
                                                      m_useForCheckButton, add, m_editButton, m_deleteButton, import,
                                                      m_exportButton})
        w->show();

    // Must come after the widgets are made, since Fill ends in ShowChosen, which uses the details,
    // the diagram and the buttons without a null check.
    Fill(m_catalogue.Vehicles().empty() ? std::string() : m_catalogue.Vehicles().front().name);
    if (!m_loadProblem.empty()) {
        BeginAction();
        Messages().ShowMessage(m_loadProblem);
        m_loadProblem.clear();
    }
}

// May be called before the page is created: the units are then only stored, and the first Fill
// uses them.
void CDesignVehiclesPage::SetUnitSystem(UnitSystem system)
{
    m_units = system;
    if (IsCreated())
        ShowChosen();
}

// The pointer leads into the catalogue's own storage, so it should not be kept across a change to
// the catalogue. Null stands for no list yet, no current row, or a row beyond the catalogue.
const DesignVehicle* CDesignVehiclesPage::Chosen() const
{
    if (!m_list || m_list->currentRow() < 0)
        return nullptr;
    const std::size_t row = static_cast<std::size_t>(m_list->currentRow());
    return row < m_catalogue.Vehicles().size() ? &m_catalogue.Vehicles()[row] : nullptr;
}

bool CDesignVehiclesPage::Choose(const std::string& name)
{
    const DesignVehicle* found = m_catalogue.Find(name);
    if (!found || !m_list)
        return false;
    // Find gives a pointer into the same array that filled the list, so its distance from the
    // start is the row: the fourth vehicle gives 3. If the row changes, the list's signal runs
    // ShowChosen.
    m_list->setCurrentRow(static_cast<int>(found - m_catalogue.Vehicles().data()));
    return true;
}

// Rebuilds the list from the catalogue and chooses the named vehicle, or the first row when there
// is none of that name.
void CDesignVehiclesPage::Fill(const std::string& choose)
{
    // Clearing and choosing would each send currentRowChanged while list and catalogue are out of
    // step. With the signal blocked, ShowChosen runs once, by hand, at the end.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const DesignVehicle& vehicle : m_catalogue.Vehicles())
        m_list->addItem(QString::fromStdString(VehicleListName(vehicle)));
    const DesignVehicle* found = m_catalogue.Find(choose);
    m_list->setCurrentRow(found ? static_cast<int>(found - m_catalogue.Vehicles().data()) : 0);
    ShowChosen();
}

void CDesignVehiclesPage::ShowChosen()
{
    const DesignVehicle* chosen = Chosen();
    m_details->setText(chosen ? QString::fromStdString(VehicleDetailsText(*chosen, m_units)) : QString());
    // Use depends on what the vehicle has dimensions for, Edit and Delete on its being the user's
    // own, and Export on the whole catalogue instead of the choice.
    m_useForCurveButton->setEnabled(chosen && chosen->ForCurve());
    m_useForCheckButton->setEnabled(chosen && chosen->ForDipCheck());
    m_editButton->setEnabled(chosen && chosen->own);
    m_deleteButton->setEnabled(chosen && chosen->own);
    m_exportButton->setEnabled(!m_catalogue.OwnVehicles().empty());
    // Only the scene's description is used here, so 600 by 300 is just a size to build it at; the
    // painting builds its own scene at the real size.
    m_diagram->setAccessibleDescription(chosen ? QString::fromStdString(BuildVehicleScene(*chosen, 600, 300, m_units).description)
                                               : QString::fromLatin1(kNoVehicleChosen));
    m_diagram->update();
}

void CDesignVehiclesPage::Keep()
{
    const QString path = OwnVehiclesPath();
    // The folder may not exist before the first save. If the writing fails the user is told, but
    // the change stays in the catalogue for this run.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const std::string text = m_catalogue.ExportOwn();
    std::string why;
    if (!WriteWholeFile(path.toStdString(), text.data(), text.size(), &why))
        Messages().ShowMessage("Your own vehicles could not be kept in " + path.toStdString() + ": " + why + ".");
}

void CDesignVehiclesPage::OnUseForCurve()
{
    const DesignVehicle* chosen = Chosen();
    if (!chosen)
        return;
    // The entry is optional, so its absence is answered with a message even though the button is
    // enabled only for vehicles that report ForCurve.
    const std::optional<CurveVehicleEntry> entry = CurveEntryOf(*chosen);
    if (!entry) {
        Messages().ShowMessage(kNoCurveLengths);
        return;
    }
    if (m_useForCurve)
        m_useForCurve(*entry);
}

void CDesignVehiclesPage::OnUseForCheck()
{
    const DesignVehicle* chosen = Chosen();
    if (!chosen)
        return;
    // Works as for the curve, with the clearance entry and its own message when the vehicle has
    // none.
    const std::optional<CheckVehicleEntry> entry = CheckEntryOf(*chosen);
    if (!entry) {
        Messages().ShowMessage(kNoKnownClearance);
        return;
    }
    if (m_useForCheck)
        m_useForCheck(*entry);
}

// Runs the form modally on the stack. The lambdas capture locals by reference, which holds because
// exec() does not return before the form is closed.
std::optional<DesignVehicle> CDesignVehiclesPage::AskForVehicle(const OwnVehicleTexts& texts, const QString& title)
{
    QDialog form(window());
    form.setObjectName(QStringLiteral("vehicleForm"));
    form.setWindowTitle(title);
    auto* layout = new QFormLayout;
    const QString unit = QString::fromLatin1(UnitOf(Quantity::Length, m_units).words);
    const QString smallUnit = QString::fromLatin1(UnitOf(Quantity::SmallLength, m_units).words);
    QLineEdit* name = MakeBox(&form, kVehicleNameBox, texts.name);
    auto* type = new QComboBox(&form);
    type->setObjectName(ControlName(kVehicleTypeChoice));
    for (DesignVehicleType t : kFormTypes) {
        type->addItem(QString::fromUtf8(VehicleTypeTitle(t)));
        // A type that is not among the form's types matches no row, so the combo box stays on its
        // first entry, the tractor-trailer.
        if (t == texts.type)
            type->setCurrentIndex(type->count() - 1);
    }
    QLineEdit* lengths[] = {MakeBox(&form, kOwnLength1Box, texts.length1), MakeBox(&form, kOwnLength2Box, texts.length2),
                            MakeBox(&form, kOwnLength3Box, texts.length3)};
    QLineEdit* dipLength = MakeBox(&form, kOwnDipLengthBox, texts.dipLength);
    QLineEdit* clearance = MakeBox(&form, kOwnClearanceBox, texts.dipClearance);
    QLineEdit* note = MakeBox(&form, kOwnNoteBox, texts.note);
    layout->addRow(QStringLiteral("&Name:"), name);
    layout->addRow(QStringLiteral("&Type:"), type);
    // The ampersand before the number makes it the row's shortcut: i = 0 gives "Length &1",
    // reached with Alt+1.
    for (int i = 0; i < 3; ++i)
        layout->addRow(QStringLiteral("Length &%1, in %2:").arg(i + 1).arg(unit), lengths[i]);
    layout->addRow(QStringLiteral("Vehicle length for the clearance check, in %1:").arg(unit), dipLength);
    layout->addRow(QStringLiteral("Vehicle clearance, in %1:").arg(smallUnit), clearance);
    layout->addRow(QStringLiteral("N&ote:"), note);
    // The lengths a type has no use for take no typing.
    const auto typeChosen = [&] {
        const DesignVehicleType t = kFormTypes[type->currentIndex()];
        // A stinger takes all three lengths, a tractor-trailer the first two, and a vehicle for
        // the dip check none.
        for (int i = 0; i < 3; ++i)
            lengths[i]->setEnabled(t != DesignVehicleType::DipCheck && !(i == 2 && t == DesignVehicleType::TractorTrailer));
    };
    connect(type, &QComboBox::currentIndexChanged, &form, typeChosen);
    // The combo box was filled before the signal was connected, so the first state has to be set
    // by hand.
    typeChosen();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &form);
    std::optional<DesignVehicle> vehicle;
    connect(buttons, &QDialogButtonBox::accepted, &form, [&] {
        OwnVehicleTexts read;
        read.name = name->text().toStdString();
        read.type = kFormTypes[type->currentIndex()];
        std::string* into[] = {&read.length1, &read.length2, &read.length3};
        // A disabled box may still hold text from an earlier type. It is read as empty, so a
        // length the type has no use for does not reach the vehicle.
        for (int i = 0; i < 3; ++i)
            *into[i] = lengths[i]->isEnabled() ? lengths[i]->text().toStdString() : std::string();
        read.dipLength = dipLength->text().toStdString();
        read.dipClearance = clearance->text().toStdString();
        read.note = note->text().toStdString();
        DesignVehicle made;
        const std::string problem = ReadOwnVehicle(read, m_units, made);
        // Returning without accept() keeps the form open with everything typed, so the user can
        // correct it. The result is set only once the texts are read without a problem, and Cancel
        // leaves it empty.
        if (!problem.empty()) {
            MessageBoxSink(&form).ShowMessage(problem);
            return;
        }
        vehicle = std::move(made);
        form.accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, &form, &QDialog::reject);
    auto* column = new QVBoxLayout(&form);
    column->addLayout(layout);
    column->addWidget(buttons);
    form.exec();
    return vehicle;
}

// Editing holds the name the vehicle had before the form, or nothing when adding. Returns false,
// without saving, when the user declines the replacement or the catalogue refuses the vehicle.
bool CDesignVehiclesPage::Put(const DesignVehicle& vehicle, const std::optional<std::string>& editing)
{
    VehicleCatalogue::Outcome outcome = editing ? m_catalogue.Edit(*editing, vehicle) : m_catalogue.Add(vehicle);
    if (outcome.result == VehicleCatalogue::Result::NameTaken) {
        if (!AskYesOrNo(this, "You already have a vehicle named \"" + outcome.taken.front() + "\". Replace it?"))
            return false;
        // When A is renamed to B and B exists already, a Yes must leave one vehicle: A is removed
        // here and B is replaced below. Without this, A would stay beside the new B.
        if (editing)
            m_catalogue.Remove(*editing);
        outcome = m_catalogue.Replace(vehicle);
    }
    // Stands after the replacement so that it catches a refusal from the first attempt as well as
    // from Replace.
    if (outcome.result == VehicleCatalogue::Result::Refused) {
        Messages().ShowMessage(outcome.message);
        return false;
    }
    Keep();
    Fill(vehicle.name);
    return true;
}

void CDesignVehiclesPage::OnAdd()
{
    OwnVehicleTexts texts;
    // With nothing chosen the form starts from default texts.
    if (const DesignVehicle* chosen = Chosen()) {
        // A start from the chosen vehicle, under a name of the user's own.
        texts = OwnVehicleTextsOf(*chosen, m_units);
        texts.name.clear();
        texts.note.clear();
    }
    if (const std::optional<DesignVehicle> vehicle = AskForVehicle(texts, QStringLiteral("Add a Vehicle of Your Own")))
        Put(*vehicle, std::nullopt);
}

void CDesignVehiclesPage::OnEdit()
{
    const DesignVehicle* chosen = Chosen();
    if (!chosen || !chosen->own)
        return;
    // The name is copied because the form may change it and Put needs the old one to find the
    // entry, at a time when the catalogue behind the chosen pointer is being changed.
    const std::string name = chosen->name;
    if (std::optional<DesignVehicle> vehicle =
            AskForVehicle(OwnVehicleTextsOf(*chosen, m_units), QStringLiteral("Edit Your Vehicle"))) {
        // What the form does not show stays as it was.
        vehicle->source = chosen->source;
        vehicle->measures = chosen->measures;
        Put(*vehicle, name);
    }
}

void CDesignVehiclesPage::OnDelete()
{
    const DesignVehicle* chosen = Chosen();
    if (!chosen || !chosen->own)
        return;
    if (!AskYesOrNo(this, "Delete your vehicle \"" + chosen->name + "\"?"))
        return;
    // Read before the list is refilled, so that the choice can stay at the same place.
    const int row = m_list->currentRow();
    m_catalogue.Remove(chosen->name);
    Keep();
    const std::vector<DesignVehicle>& all = m_catalogue.Vehicles();
    // The vehicle that moved up into the row is chosen, or the new last one: deleting row 7 of 8
    // leaves rows 0 to 6, and min(7, 6) chooses row 6.
    Fill(all[static_cast<std::size_t>(std::min<int>(row, static_cast<int>(all.size()) - 1))].name);
}

bool CDesignVehiclesPage::ImportFrom(const QString& path)
{
    std::string text, why;
    const std::string name = QFileInfo(path).fileName().toStdString();
    if (!ReadVehicleText(path, text, why)) {
        Messages().ShowMessage(name + ": " + why + ".");
        return false;
    }
    // The first attempt does not allow replacing. Only when names are taken and the user agrees is
    // the same text imported again with replacing allowed.
    VehicleCatalogue::Outcome outcome = m_catalogue.Import(text, name, false);
    if (outcome.result == VehicleCatalogue::Result::NameTaken) {
        if (!AskYesOrNo(this, outcome.message))
            return false;
        outcome = m_catalogue.Import(text, name, true);
    }
    if (outcome.result != VehicleCatalogue::Result::Done) {
        Messages().ShowMessage(outcome.message);
        return false;
    }
    Keep();
    // The text is read a second time just to learn the name of the file's first vehicle, which is
    // then chosen in the list.
    const ::VehicleFileRead read = ReadVehicleFile(text, name);
    Fill(read.vehicles.empty() ? std::string() : read.vehicles.front().name);
    return true;
}

// Writes the same text that Keep stores, so an exported file can be imported again. The message
// names the file without its folder.
bool CDesignVehiclesPage::ExportTo(const QString& path)
{
    const std::string text = m_catalogue.ExportOwn();
    std::string why;
    if (!WriteWholeFile(path.toStdString(), text.data(), text.size(), &why)) {
        Messages().ShowMessage(QFileInfo(path).fileName().toStdString() + " could not be saved: " + why + ".");
        return false;
    }
    return true;
}

void CDesignVehiclesPage::OnImport()
{
    // An empty path means the dialog was cancelled, here and in OnExport.
    const QString path = AskFileToOpen(this, QStringLiteral("Import Vehicles"),
                                       {QString::fromLatin1(kVehicleFilter), QStringLiteral("All files (*)")});
    if (!path.isEmpty())
        ImportFrom(path);
}

void CDesignVehiclesPage::OnExport()
{
    const QString path = AskFileToSave(this, QStringLiteral("Export Your Vehicles"), {QString::fromLatin1(kVehicleFilter)},
                                       QStringLiteral("vehicles.json"));
    if (!path.isEmpty())
        ExportTo(path);
}
