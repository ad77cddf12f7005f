// The Design Vehicles page: the list and the chosen vehicle, its Use
// buttons against typing the same boxes, own vehicles kept from one sheet
// to the next, and vehicle files that are not what they claim.
#include "sheet_fixture.h"

#include "core/actions/curve_action.h"
#include "core/actions/dip_action.h"
#include "core/vehicles/design_vehicles.h"
#include "platform/dialog_controls.h"
#include "platform/drawing_view.h"
#include "res/resource_ids.h"
#include "tests/core/recording_sink.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTimer>

#include <sys/stat.h>

using namespace res;

namespace {

// Looks a control up by the object name ControlName makes from its resource id. findChild matches
// type and name together, so a control of another type counts as missing too. qFatal then ends the
// whole test program, which is why callers use the result without a null check.
template <class Widget>
Widget* Find(QWidget* root, int id)
{
    auto* widget = root->findChild<Widget*>(ControlName(id));
    if (!widget)
        qFatal("no control %d", id);
    return widget;
}

// A file that is missing or cannot be opened gives empty bytes, the same as an empty file. A test
// that must tell these apart parses the bytes or asks QFile::exists.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open is recorded against the running test, but QVERIFY returns from this helper alone,
// so the test itself goes on. The bytes are flushed when the local QFile goes out of scope, before
// the caller reads the path.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Read in this order for both the Use run and the typed run, so that the two lists of texts can be
// compared place by place.
const int kResultBoxes[] = {kCentralAngleBox, kRadiusBox, kEffectiveLengthBox, kOffTrackingBox, kMaxLaneWidthBox};

}  // namespace

// QTest calls init and cleanup around each test and each data row, so every run begins on a newly
// opened fixture. The tests count on it starting with no own vehicles: one of them expects the
// library's count plus exactly one.
class VehiclesPageTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fixture.Open(); }
    void cleanup() { m_fixture.Close(); }

    void listsTheLibraryAndShowsTheChosenInTheSheetsUnits();
    void useForTheCurveThenApplyGivesTheBoxesOfTyping_data();
    void useForTheCurveThenApplyGivesTheBoxesOfTyping();
    void useForTheClearanceCheckTypesItsLengthAndClearance();
    void ownVehiclesAreAddedEditedDeletedAndKeptAcrossSheets();
    void theFormRefusesALengthThatIsNotAboveZero();
    void theFormLabelsItsBoxesInTheSheetsUnits_data();
    void theFormLabelsItsBoxesInTheSheetsUnits();
    void aHostileImportGivesOneMessageAndChangesNothing_data();
    void aHostileImportGivesOneMessageAndChangesNothing();
    void importingATakenNameAsksBeforeReplacing();
    void exportWritesTheFileAnImportReads();

private:
    // To be called before a test reaches for the page's controls, since the page is made when its
    // tab is first shown. qFail records the failure but does not leave the function, so the page
    // is returned either way.
    CDesignVehiclesPage& ShowPage()
    {
        m_fixture.Tabs()->setCurrentIndex(4);
        CDesignVehiclesPage& page = m_fixture.sheet->VehiclesPage();
        if (!page.IsCreated())
            QTest::qFail("the page is made when shown", __FILE__, __LINE__);
        return page;
    }
    // Found anew at each call and not kept, because some tests replace the sheet halfway and an
    // old pointer would then dangle.
    QListWidget* List() { return Find<QListWidget>(&m_fixture.sheet->VehiclesPage(), kVehicleList); }
    QString Details() { return Find<QLabel>(&m_fixture.sheet->VehiclesPage(), kVehicleDetails)->text(); }
    // The name must be the whole text of one row. Own vehicles carry the ending "(your own)" in
    // the list, so their bare name finds nothing here. The count is checked first because front()
    // on an empty list is undefined.
    void ChooseRow(const QString& name)
    {
        const QList<QListWidgetItem*> found = List()->findItems(name, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        List()->setCurrentItem(found.front());
    }
    // Fills the own-vehicle form when it opens and presses OK.
    void FillFormWhenOpen(const QStringList& texts, int type)
    {
        // Call this before the click that opens the form: it leaves a handler for the next dialog
        // and returns at once. The texts and the type are captured by value because the handler
        // runs after this call is over.
        m_fixture.answerer.OnNextDialog([texts, type](QWidget* form) {
            // The texts follow this order, at most six of them. A shorter list leaves the
            // remaining boxes as the form opened them, which the edit test relies on: {"My
            // stinger", "25"} changes length 1 and must leave length 2 at 4.
            const int boxes[] = {kVehicleNameBox, kOwnLength1Box, kOwnLength2Box, kOwnLength3Box, kOwnDipLengthBox,
                                 kOwnClearanceBox};
            // The type is set before any typing, so that the isEnabled test below sees the boxes
            // as the chosen type leaves them. The text for a disabled box is dropped, and the
            // later texts keep their places.
            Find<QComboBox>(form, kVehicleTypeChoice)->setCurrentIndex(type);
            for (int i = 0; i < texts.size(); ++i) {
                QLineEdit* box = Box(form, boxes[i]);
                if (box->isEnabled())
                    TypeInto(box, texts[i]);
            }
            form->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
    }

    SheetFixture m_fixture;
};

void VehiclesPageTest::listsTheLibraryAndShowsTheChosenInTheSheetsUnits()
{
    ShowPage();
    QCOMPARE(List()->count(), static_cast<int>(LibraryVehicles().size()));
    // WB-62 is the row chosen when the page opens, so the checks down to the change of units need
    // no choice of their own.
    QCOMPARE(List()->currentItem()->text(), QStringLiteral("WB-62"));
    QVERIFY2(Details().contains(QStringLiteral("Length 1: 19.5 ft, tractor wheelbase")), qPrintable(Details()));
    QVERIFY(Details().contains(QStringLiteral("Source: AASHTO")));
    auto* diagram = Find<DrawingView>(&m_fixture.sheet->VehiclesPage(), kVehicleDiagram);
    QVERIFY(diagram->accessibleDescription().contains(QStringLiteral("Length 2 = 41.0 ft")));

    // The units change while the page is open, and the details must follow without a new choice:
    // 19.5 ft x 0.3048 = 5.9436 m, shown as 5.94.
    m_fixture.ChooseUnits(UnitSystem::Metric);
    QVERIFY2(Details().contains(QStringLiteral("Length 1: 5.94 m")), qPrintable(Details()));
    ChooseRow(QStringLiteral("Design low-clearance vehicle"));
    // The clearance is 5 inches, and 5 x 25.4 = 127 mm. This vehicle serves the clearance check
    // but not the curve, so one Use button is off and the other on. Edit is off because the
    // vehicle belongs to the library.
    QVERIFY(Details().contains(QStringLiteral("Vehicle clearance: 127 mm")));
    QVERIFY(!Button(&m_fixture.sheet->VehiclesPage(), kUseForCurveButton)->isEnabled());
    QVERIFY(Button(&m_fixture.sheet->VehiclesPage(), kUseForCheckButton)->isEnabled());
    QVERIFY(!Button(&m_fixture.sheet->VehiclesPage(), kEditVehicleButton)->isEnabled());
    // An ordinary run skips this: a picture is saved when the environment variable names a folder.
    // The short wait runs the event loop, so that the new size and choice settle before the sheet
    // is grabbed.
    if (const QByteArray folder = qgetenv("TRELVIK_SCREENSHOTS"); !folder.isEmpty()) {
        m_fixture.sheet->resize(900, 640);
        ChooseRow(QStringLiteral("Example stinger-type log truck"));
        QTest::qWait(50);
        m_fixture.sheet->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/vehicles-page.png"));
    }
}

// The flag sets the units of the sheet, not of the vehicle, so WB-62 and WB-12 each run in both.
// The stinger row covers the type whose length 3 can be typed.
void VehiclesPageTest::useForTheCurveThenApplyGivesTheBoxesOfTyping_data()
{
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<bool>("metric");
    QTest::newRow("WB-62, feet") << "WB-62" << false;
    QTest::newRow("WB-62 in metres") << "WB-62" << true;
    QTest::newRow("metric WB-12 in feet") << "WB-12" << false;
    QTest::newRow("metric WB-12 in metres") << "WB-12" << true;
    QTest::newRow("stinger") << "Example stinger-type log truck" << false;
}

// Computes one curve twice, first with the lengths Use puts in the boxes, then on a fresh sheet
// with those same texts typed by hand, and wants equal results. The feet rows are also held
// against ApplyCurve called directly.
void VehiclesPageTest::useForTheCurveThenApplyGivesTheBoxesOfTyping()
{
    QFETCH(QString, vehicle);
    QFETCH(bool, metric);
    // Both units describe the same curve: 200 ft x 0.3048 = 60.96 m.
    const QPair<int, QString> curve[] = {{kForesightAzimuthBox, "90"}, {kBacksightAzimuthBox, "315"},
                                         {kCurveLengthBox, metric ? "60.96" : "200"}};
    const int lengthBoxes[] = {kLength1Box, kLength2Box, kLength3Box};
    // Copied by value, since the temporary catalogue is gone at the end of this statement.
    const DesignVehicle design = *VehicleCatalogue().Find(vehicle.toStdString());
    const bool stinger = design.type == DesignVehicleType::Stinger;
    if (metric)
        m_fixture.ChooseUnits(UnitSystem::Metric);
    QWidget* curvePage = &m_fixture.CurvePage();
    // A length 3 left over from before is typed over too.
    Click(Button(curvePage, kStingerButton));
    // Typed while the stinger is chosen, because the box is read-only for a tractor-trailer.
    TypeInto(Box(curvePage, kLength3Box), QStringLiteral("7"));
    Click(Button(curvePage, kTractorTrailerButton));
    // Applying clears the modified state, so an enabled Apply button after Use can be put down to
    // Use alone. The messages it brings are thrown away here, or they would turn up in the later
    // check that there are none.
    m_fixture.Apply();
    m_fixture.answerer.TakeMessages();  // a curve of no length
    QVERIFY(!m_fixture.SheetButton("apply")->isEnabled());

    ShowPage();
    ChooseRow(vehicle);
    Click(Button(&m_fixture.sheet->VehiclesPage(), kUseForCurveButton));
    QCOMPARE(m_fixture.Tabs()->currentIndex(), 0);
    QVERIFY2(m_fixture.SheetButton("apply")->isEnabled(), "the page is modified, as by typing");
    QCOMPARE(Button(curvePage, stinger ? kStingerButton : kTractorTrailerButton)->isChecked(), true);
    QCOMPARE(Box(curvePage, kLength3Box)->isReadOnly(), !stinger);
    // The lengths as the boxes show them, kept for typing into the second sheet.
    QStringList lengths;
    for (int id : lengthBoxes)
        lengths << Box(curvePage, id)->text();
    for (const auto& [id, text] : curve)
        TypeInto(Box(curvePage, id), text);
    m_fixture.Apply();
    QStringList used;
    for (int id : kResultBoxes)
        used << Box(curvePage, id)->text();
    // The computation had the vehicle's own feet, as trelvik-calc's --design-vehicle gives them.
    CurveRecord exact;
    // The record is in feet whatever the sheet shows, so the metric curve length is turned back:
    // 60.96 / 0.3048 = 200.
    exact.m_foresightAzimuth = 90;
    exact.m_backsightAzimuth = 315;
    exact.m_curveLength = metric ? 60.96 / kMetresPerFoot : 200;
    exact.m_vehicleType = stinger ? StingerLogTruck : StandardTractorTrailer;
    exact.m_length1 = design.length1;
    exact.m_length2 = design.length2;
    exact.m_length3 = design.length3;
    // The record must hold the vehicle's own feet, not feet worked back from a shown text. A
    // length 1 read from 5.94 m would be about 19.488 ft, not 19.5, and QCOMPARE on doubles tells
    // these apart.
    QCOMPARE(m_fixture.CurvePage().Record().m_length1, design.length1);
    QCOMPARE(m_fixture.CurvePage().Record().m_length3, design.length3);
    RecordingSink sink;
    const CurveSnapshot expected = ApplyCurve(exact, sink);
    QCOMPARE(used.size(), 5);
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList());

    // The same boxes typed by hand on a fresh sheet.
    m_fixture.Close();
    m_fixture.Open();
    if (metric)
        m_fixture.ChooseUnits(UnitSystem::Metric);
    // The earlier pointer belonged to the first sheet, so the page is taken again from the new
    // one.
    curvePage = &m_fixture.CurvePage();
    // The stinger is chosen first so that all three boxes take typing. A tractor-trailer is then
    // chosen back, with its length 3 already in place.
    Click(Button(curvePage, kStingerButton));
    for (int i = 0; i < 3; ++i)
        TypeInto(Box(curvePage, lengthBoxes[i]), lengths[i]);
    if (!stinger)
        Click(Button(curvePage, kTractorTrailerButton));
    for (const auto& [id, text] : curve)
        TypeInto(Box(curvePage, id), text);
    m_fixture.Apply();
    QStringList typed;
    for (int id : kResultBoxes)
        typed << Box(curvePage, id)->text();
    QCOMPARE(used, typed);
    // The expected texts come from a record in feet, so they are looked for when the sheet shows
    // feet. The search ignores which box holds which text, as the two runs were already compared
    // in order.
    if (!metric) {
        for (const ShownResult& result : expected.results)
            QVERIFY2(used.contains(QString::fromStdString(result.text)), result.text.c_str());
    }
}

void VehiclesPageTest::useForTheClearanceCheckTypesItsLengthAndClearance()
{
    ShowPage();
    ChooseRow(QStringLiteral("Design low-clearance vehicle"));
    Click(Button(&m_fixture.sheet->VehiclesPage(), kUseForCheckButton));
    QCOMPARE(m_fixture.Tabs()->currentIndex(), 1);
    QWidget* dip = &m_fixture.DipPage();
    QCOMPARE(Box(dip, kVehicleLengthBox)->text(), QStringLiteral("36"));
    TypeInto(Box(dip, kChordLengthBox), QStringLiteral("20"));
    Click(Button(dip, kCheckButton));
    // The record keeps the clearance in feet: 5 inches / 12 = 0.4167 ft.
    QCOMPARE(m_fixture.DipPage().Record().m_vehicleClearance, 5.0 / 12.0);
    const QString clearance = Box(dip, kMinClearanceBox)->text();
    // Taking the messages also empties the store, so that those of the second check can be
    // compared by themselves.
    const QStringList messages = m_fixture.answerer.TakeMessages();
    // Typed as the box shows it: the same check.
    TypeInto(Box(dip, kVehicleClearanceBox), Box(dip, kVehicleClearanceBox)->text());
    Click(Button(dip, kCheckButton));
    QCOMPARE(Box(dip, kMinClearanceBox)->text(), clearance);
    QCOMPARE(m_fixture.answerer.TakeMessages(), messages);
    // Two empty boxes would also pass the comparison above, so this makes sure the check gave a
    // result.
    QVERIFY(!clearance.isEmpty());
}

void VehiclesPageTest::ownVehiclesAreAddedEditedDeletedAndKeptAcrossSheets()
{
    CDesignVehiclesPage* page = &ShowPage();
    // Type 1 is the stinger, which takes a length 3. The two empty texts give it no values for the
    // clearance check.
    FillFormWhenOpen({"My stinger", "22", "4", "31", "", ""}, 1);
    Click(Button(page, kAddVehicleButton));
    QCOMPARE(List()->currentItem()->text(), QStringLiteral("My stinger (your own)"));
    QVERIFY(Details().contains(QStringLiteral("Length 3: 31.0 ft")));
    // Read from disk while the sheet is still open, which shows that adding saves at once and does
    // not wait for closing.
    VehicleFileRead kept = ReadVehicleFile(FileBytes(OwnVehiclesPath()).toStdString(), "kept");
    QVERIFY2(kept.ok, kept.error.c_str());
    QCOMPARE(kept.vehicles.size(), std::size_t(1));
    QCOMPARE(kept.vehicles[0].length3, 31.0);

    // A sheet of its own, as the next run of the program, finds it.
    m_fixture.sheet.reset();
    // The sheet is replaced by hand because closing and opening the fixture would start without
    // own vehicles, as the export test shows. The old sheet is destroyed first, and the page
    // pointer into it must not be used until it is set again below.
    m_fixture.sheet = std::make_unique<CMyPropertySheet>();
    m_fixture.sheet->Initialize();
    m_fixture.sheet->show();
    page = &ShowPage();
    // Choose ignores case and takes the bare name, where ChooseRow needs the exact text of the
    // row.
    QVERIFY(page->Choose("my STINGER"));
    QVERIFY(Button(page, kEditVehicleButton)->isEnabled());
    FillFormWhenOpen({"My stinger", "25"}, 1);
    Click(Button(page, kEditVehicleButton));
    QVERIFY(Details().contains(QStringLiteral("Length 1: 25.0 ft")));
    kept = ReadVehicleFile(FileBytes(OwnVehiclesPath()).toStdString(), "kept");
    QCOMPARE(kept.vehicles.at(0).length1, 25.0);
    QCOMPARE(kept.vehicles.at(0).length2, 4.0);

    // Deleting asks; No keeps it.
    m_fixture.answerer.AnswerQuestions(false);
    // The answer is set before the click, because the question is asked and answered while the
    // click is being handled.
    Click(Button(page, kDeleteVehicleButton));
    QCOMPARE(m_fixture.answerer.TakeQuestions(), QStringList{"Delete your vehicle \"My stinger\"?"});
    QCOMPARE(page->Catalogue().OwnVehicles().size(), std::size_t(1));
    m_fixture.answerer.AnswerQuestions(true);
    Click(Button(page, kDeleteVehicleButton));
    QCOMPARE(m_fixture.answerer.TakeQuestions().size(), 1);
    QVERIFY(page->Catalogue().OwnVehicles().empty());
    QCOMPARE(List()->count(), static_cast<int>(LibraryVehicles().size()));
    kept = ReadVehicleFile(FileBytes(OwnVehiclesPath()).toStdString(), "kept");
    // Deleting the last vehicle must leave a file that still reads well and holds an empty list.
    QVERIFY(kept.ok && kept.vehicles.empty());
}

void VehiclesPageTest::theFormRefusesALengthThatIsNotAboveZero()
{
    CDesignVehiclesPage* page = &ShowPage();
    // Stays false if the handler never runs, so the test also fails when no form opens.
    bool stayedOpen = false;
    m_fixture.answerer.OnNextDialog([&stayedOpen](QWidget* form) {
        TypeInto(Box(form, kVehicleNameBox), QStringLiteral("Backwards"));
        TypeInto(Box(form, kOwnLength1Box), QStringLiteral("-5"));
        TypeInto(Box(form, kOwnLength2Box), QStringLiteral("40"));
        // Pressed once the answerer is free to answer the message it brings.
        QTimer::singleShot(0, form, [form, &stayedOpen] {
            form->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            // click() returns once OK has been dealt with, message included, so this sees the form
            // as the refusal left it: still shown, with the refused text in its box.
            stayedOpen = form->isVisible() && Box(form, kOwnLength1Box)->text() == QStringLiteral("-5");
            // The form has to be closed here, or the Add click that opened it would not come back
            // to the test.
            form->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
    });
    Click(Button(page, kAddVehicleButton));
    QVERIFY(stayedOpen);
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{"Length 1 must be above 0 ft and at most 1000 ft."});
    QVERIFY(page->Catalogue().OwnVehicles().empty());
    // No file may exist at all, since a refused vehicle must not cause a save.
    QVERIFY(!QFile::exists(OwnVehiclesPath()));
}

void VehiclesPageTest::theFormLabelsItsBoxesInTheSheetsUnits_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QStringList>("labels");
    // The ampersands belong to the label texts and mark the shortcut keys, so a changed shortcut
    // needs a change here as well.
    QTest::newRow("US customary") << false
                                  << QStringList{"Length &1, in feet:", "Length &2, in feet:", "Length &3, in feet:",
                                                 "Vehicle length for the clearance check, in feet:",
                                                 "Vehicle clearance, in inches:"};
    QTest::newRow("metric") << true
                            << QStringList{"Length &1, in metres:", "Length &2, in metres:", "Length &3, in metres:",
                                           "Vehicle length for the clearance check, in metres:",
                                           "Vehicle clearance, in millimetres:"};
}

void VehiclesPageTest::theFormLabelsItsBoxesInTheSheetsUnits()
{
    QFETCH(bool, metric);
    QFETCH(QStringList, labels);
    if (metric)
        m_fixture.ChooseUnits(UnitSystem::Metric);
    CDesignVehiclesPage* page = &ShowPage();
    QStringList seen;
    m_fixture.answerer.OnNextDialog([&seen](QWidget* form) {
        auto* layout = form->findChild<QFormLayout*>();
        for (int box : {kOwnLength1Box, kOwnLength2Box, kOwnLength3Box, kOwnDipLengthBox, kOwnClearanceBox}) {
            auto* label = layout ? qobject_cast<QLabel*>(layout->labelForField(Box(form, box))) : nullptr;
            seen << (label ? label->text() : QStringLiteral("(no label)"));
        }
        form->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    Click(Button(page, kAddVehicleButton));
    QCOMPARE(seen, labels);
}

void VehiclesPageTest::aHostileImportGivesOneMessageAndChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("says");
    // A file that is valid as it stands. Several rows below spoil one thing in a copy of it, so
    // the message can be traced to that one change.
    const QByteArray good = "{\"format\": \"trelvik-vehicles\", \"version\": 1, \"vehicles\": [{\"name\": \"Other\", "
                            "\"type\": \"tractor-trailer\", \"length1\": 10, \"length2\": 30}]}";
    QTest::newRow("not JSON") << QByteArray("WB-62,19.5,41\n") << "it is not JSON, or it is cut short";
    // Nine bytes off the end take the final 2": 30}]} and leave the text broken off inside a key.
    QTest::newRow("cut short") << good.left(good.size() - 9) << "it is not JSON, or it is cut short";
    // These brackets are also never closed, yet the message wanted is the one about depth, so the
    // depth has to be noticed before the missing end.
    QTest::newRow("deeply nested") << QByteArray(5000, '[') << "nested deeper than 8 levels";
    // 1,100,000 bytes of padding are over the limit whether 1 MB is counted as 1,000,000 or
    // 1,048,576 bytes.
    QTest::newRow("huge") << QByteArray("{\"format\": \"trelvik-vehicles\", \"pad\": \"") + QByteArray(1100000, 'x') +
                                 "\"}"
                          << "larger than 1 MB";
    QTest::newRow("another file") << QByteArray("{\"format\": \"trelvik-design\"}") << "not a Trelvik vehicle file";
    // replace() edits in place, so each row works on its own copy.
    QTest::newRow("negative length")
        << QByteArray(good).replace("\"length1\": 10", "\"length1\": -10") << "Length 1 must be above 0 ft";
    // Lower case on purpose: the name must clash with the library's WB-62 whatever its case.
    QTest::newRow("a library name")
        << QByteArray(good).replace("Other", "wb-62") << "has the name of a vehicle of the library";
    // Empty content is the sign for the test to make a named pipe, so a row for an empty file
    // could not be added this way.
    QTest::newRow("a named pipe") << QByteArray() << "it is not a regular file";
}

void VehiclesPageTest::aHostileImportGivesOneMessageAndChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, says);
    CDesignVehiclesPage* page = &ShowPage();
    // One own vehicle is added first, so that "changes nothing" has something to be compared with.
    FillFormWhenOpen({"Mine", "15", "40"}, 0);
    Click(Button(page, kAddVehicleButton));
    const QByteArray keptBefore = FileBytes(OwnVehiclesPath());
    const std::string ownBefore = page->Catalogue().ExportOwn();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hostile.json"));
    // Opening a pipe to read normally blocks until something opens it to write, and nothing does
    // here, so the import must find out what the path is before it waits on it.
    if (content.isEmpty())
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        WriteFile(path, content);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!page->ImportFrom(path));
    QVERIFY(timer.elapsed() < 5000);
    const QStringList messages = m_fixture.answerer.TakeMessages();
    QCOMPARE(messages.size(), 1);
    // The message begins with the bare file name, not the path of the temporary folder.
    QVERIFY2(messages[0].startsWith(QStringLiteral("hostile.json: ")), qPrintable(messages[0]));
    QVERIFY2(messages[0].contains(says), qPrintable(messages[0]));
    // Nothing changed means three things: the catalogue in memory, the saved file byte for byte,
    // and the list, which has the library's rows plus "Mine".
    QCOMPARE(page->Catalogue().ExportOwn(), ownBefore);
    QCOMPARE(FileBytes(OwnVehiclesPath()), keptBefore);
    QCOMPARE(List()->count(), static_cast<int>(LibraryVehicles().size()) + 1);
}

void VehiclesPageTest::importingATakenNameAsksBeforeReplacing()
{
    CDesignVehiclesPage* page = &ShowPage();
    FillFormWhenOpen({"Mine", "15", "40"}, 0);
    Click(Button(page, kAddVehicleButton));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("theirs.json"));
    // MINE clashes with the kept "Mine" when case is ignored, while New clashes with nothing. The
    // question therefore names one vehicle, in the spelling already kept.
    WriteFile(path, "{\"format\": \"trelvik-vehicles\", \"version\": 1, \"vehicles\": ["
                    "{\"name\": \"MINE\", \"type\": \"stinger\", \"length1\": 20, \"length2\": 5, \"length3\": 30},"
                    "{\"name\": \"New\", \"type\": \"tractor-trailer\", \"length1\": 12, \"length2\": 33}]}");
    m_fixture.answerer.AnswerQuestions(false);
    QVERIFY(!page->ImportFrom(path));
    QCOMPARE(m_fixture.answerer.TakeQuestions(),
             QStringList{"theirs.json: you already have vehicles named \"Mine\". Replace them?"});
    // No turns down the whole file, so New is not added either: one vehicle remains, with its
    // length of 15.
    QCOMPARE(page->Catalogue().OwnVehicles().size(), std::size_t(1));
    QCOMPARE(page->Catalogue().Find("mine")->length1, 15.0);

    m_fixture.answerer.AnswerQuestions(true);
    QVERIFY(page->ImportFrom(path));
    QCOMPARE(m_fixture.answerer.TakeQuestions().size(), 1);
    // Yes replaces Mine and adds New, 1 + 1 = 2, and the saved file must agree with the catalogue.
    QCOMPARE(page->Catalogue().OwnVehicles().size(), std::size_t(2));
    QCOMPARE(page->Catalogue().Find("mine")->type, DesignVehicleType::Stinger);
    QCOMPARE(ReadVehicleFile(FileBytes(OwnVehiclesPath()).toStdString(), "kept").vehicles.size(), std::size_t(2));

    // Adding a name taken asks too.
    m_fixture.answerer.AnswerQuestions(false);
    // The name differs from "New" in case alone. After No, length 1 is still the imported 12, not
    // the 1 typed here.
    FillFormWhenOpen({"new", "1", "2"}, 0);
    Click(Button(page, kAddVehicleButton));
    QCOMPARE(m_fixture.answerer.TakeQuestions(), QStringList{"You already have a vehicle named \"New\". Replace it?"});
    QCOMPARE(page->Catalogue().Find("new")->length1, 12.0);
}

void VehiclesPageTest::exportWritesTheFileAnImportReads()
{
    CDesignVehiclesPage* page = &ShowPage();
    m_fixture.ChooseUnits(UnitSystem::Metric);
    // With the sheet in metric, the form reads lengths in metres and the clearance in millimetres,
    // and the catalogue keeps feet: 6 / 0.3048 = 19.685 and 150 / 304.8 = 0.492.
    FillFormWhenOpen({"Metric truck", "6", "12.5", "", "15", "150"}, 0);
    Click(Button(page, kAddVehicleButton));
    const DesignVehicle* mine = page->Catalogue().Find("metric truck");
    QVERIFY(mine);
    QCOMPARE(mine->length1, 6 / kMetresPerFoot);
    QCOMPARE(*mine->dipClearance, 150 / kMillimetresPerFoot);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("export.json"));
    QVERIFY(page->ExportTo(path));
    QCOMPARE(FileBytes(path).toStdString(), page->Catalogue().ExportOwn());
    // The folder "gone" was never made, so the file cannot be created. The export must return
    // false and give one message, again with the bare file name.
    QVERIFY(!page->ExportTo(folder.filePath(QStringLiteral("gone/export.json"))));
    const QStringList messages = m_fixture.answerer.TakeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(QStringLiteral("export.json could not be saved: ")), qPrintable(messages[0]));

    // Into a fresh sheet with no own vehicles: the same vehicle.
    m_fixture.Close();
    m_fixture.Open();
    page = &ShowPage();
    // With no own vehicles at the start, whatever Find gives below must have come from the file.
    // The file outlasts the reopening because its temporary folder lives until the test ends.
    QVERIFY(page->Catalogue().OwnVehicles().empty());
    QVERIFY(page->ImportFrom(path));
    // Compared as feet, 12.5 / 0.3048 = 41.01, so the exported number needs enough digits to pass
    // a QCOMPARE of doubles.
    QCOMPARE(page->Catalogue().Find("Metric truck")->length2, 12.5 / kMetresPerFoot);
    QCOMPARE(*page->Catalogue().Find("Metric truck")->dipLength, 15 / kMetresPerFoot);
}

// Makes the main function. The moc file is included after it because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_MAIN(VehiclesPageTest)
#include "vehicles_page_test.moc"
