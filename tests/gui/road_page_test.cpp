// The Road page: a three-curve LandXML file and a twenty-curve spreadsheet
// export opened as roads, a chosen row typed into the curve page as typing
// it would, the road's design vehicle, one PDF of the whole road, and a
// hostile file refused with one message.
#include "sheet_fixture.h"

#include "core/road/road.h"
#include "platform/dialog_controls.h"
#include "res/resource_ids.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace res;

namespace {

// The folders come from macros set by the build; adjacent string literals join them with the file
// names at compile time.
const QString kThreeCurves = QStringLiteral(TRELVIK_LANDXML_EXAMPLES "/forest_road_us.xml");
const QString kTwentyCurves = QStringLiteral(TRELVIK_ROAD_EXAMPLES "/forest_road_20_curves.csv");

QString Cell(QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    // A cell that was never filled has no item. The same holds for column -1, so a heading that
    // ColumnNamed cannot find reads as an empty text here.
    return item ? item->text() : QString();
}

// Column of the table by its heading.
int ColumnNamed(QTableWidget* table, const QString& heading)
{
    for (int c = 0; c < table->columnCount(); ++c) {
        // A column can be without a heading item, so the pointer is tested before its text is
        // read.
        if (table->horizontalHeaderItem(c) && table->horizontalHeaderItem(c)->text() == heading)
            return c;
    }
    return -1;
}

}  // namespace

class RoadPageTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fixture.Open(); }
    void cleanup() { m_fixture.Close(); }

    void isTheLastPage();
    void opensALandXmlRoadAndASpreadsheetRoad_data();
    void opensALandXmlRoadAndASpreadsheetRoad();
    void aChosenRowIsTypedIntoTheCurvePage_data();
    void aChosenRowIsTypedIntoTheCurvePage();
    void theDesignVehicleAndUnitsRecomputeTheRoad();
    void saveReportWritesTheWholeRoadAsOnePdf_data();
    void saveReportWritesTheWholeRoadAsOnePdf();
    void aHostileFileGivesOneMessageAndKeepsTheRoad();
    void theRoadGoesIntoADesignAndBack();
    void theRoadIsSavedAndOpenedWithTheDesignFile_data();
    void theRoadIsSavedAndOpenedWithTheDesignFile();
    void aStationColumnOfPiStationsIsShownOnce();
    void aVehicleTheListLacksSurvivesSwitchingUnits();

private:
    QStringList Shown(CRoadPage& page);
    CRoadPage& ShowPage()
    {
        // The Road page is reached as the last tab, whatever the number of tabs; isTheLastPage()
        // guards that assumption.
        m_fixture.Tabs()->setCurrentIndex(m_fixture.Tabs()->count() - 1);
        return m_fixture.sheet->RoadPage();
    }
    // Looked up on every call and not stored, because some tests close the sheet and go on with a
    // new one.
    QTableWidget* Table() { return m_fixture.sheet->RoadPage().findChild<QTableWidget*>(ControlName(kRoadTable)); }
    // The sheet as it looks, for whoever wants to see it.
    void Picture(const QString& name)
    {
        // Pictures are written only when the environment variable names a folder. A normal run
        // saves nothing.
        const QByteArray folder = qgetenv("TRELVIK_SCREENSHOTS");
        if (!folder.isEmpty())
            m_fixture.sheet->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
    }

    SheetFixture m_fixture;
};

void RoadPageTest::isTheLastPage()
{
    QTabWidget* tabs = m_fixture.Tabs();
    QCOMPARE(tabs->tabText(tabs->count() - 1), QStringLiteral("Road"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("Horizontal Curve Calculator"));
}

void RoadPageTest::opensALandXmlRoadAndASpreadsheetRoad_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("pc");
    QTest::addColumn<QString>("radius");
    QTest::addColumn<QString>("note");
    // The spiral is reported in the notes but gets no row, which is why this road counts three
    // rows.
    QTest::newRow("three LandXML curves") << kThreeCurves << 3 << "4+00.00"
                                          << "254.6 ft"
                                          << "Forest Road 12: The Spiral at 7+50.00 is not handled and is skipped.";
    QTest::newRow("twenty spreadsheet curves") << kTwentyCurves << 20 << "1+95.73"
                                               << "286.5 ft"
                                               << "20 curves, 20 computed, for the WB-62.";
}

void RoadPageTest::opensALandXmlRoadAndASpreadsheetRoad()
{
    QFETCH(QString, path);
    QFETCH(int, rows);
    QFETCH(QString, pc);
    QFETCH(QString, radius);
    QFETCH(QString, note);
    CRoadPage& page = ShowPage();
    // The vehicle is chosen before the file is opened, so that the road is computed for it: the
    // expected note of the spreadsheet names the WB-62.
    QVERIFY(page.ChooseVehicle("WB-62"));
    QVERIFY(page.OpenFrom(path));
    QTableWidget* table = Table();
    QCOMPARE(table->rowCount(), rows);
    QCOMPARE(Cell(table, 0, ColumnNamed(table, QStringLiteral("PC station"))), pc);
    QCOMPARE(Cell(table, 0, ColumnNamed(table, QStringLiteral("Radius"))), radius);
    // Only the presence of a value is asked for; the lane widths below are compared with the
    // core's own rows.
    QVERIFY(!Cell(table, 0, ColumnNamed(table, QStringLiteral("Simulated off-tracking"))).isEmpty());
    const QString notes = page.findChild<QLabel*>(ControlName(kRoadNotes))->text();
    QVERIFY2(notes.contains(note), qPrintable(notes));
    // Every row as the core's road has it.
    const Road& road = *page.CurrentRoad();
    // The table must show rows in the order of the core's road, with row r of one being row r of
    // the other.
    for (int r = 0; r < rows; ++r)
        QCOMPARE(Cell(table, r, ColumnNamed(table, QStringLiteral("Lane width"))),
                 QString::fromStdString(road.rows[static_cast<std::size_t>(r)].maxLaneWidth));
    Picture(QFileInfo(path).completeBaseName() + QStringLiteral(".png"));
}

void RoadPageTest::aChosenRowIsTypedIntoTheCurvePage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("angle");
    QTest::addColumn<QString>("radius");
    QTest::addColumn<bool>("stinger");
    QTest::addColumn<QString>("station");
    // The first LandXML curve, 45 degrees: its azimuths give the page the
    // same central angle and radius. Row 5 of the spreadsheet has a stinger
    // of its own.
    QTest::newRow("LandXML curve") << kThreeCurves << 0 << "45 degrees"
                                   << "254.6 ft" << false << "5+05.48";
    // Row index 4 counts from zero and is the spreadsheet's fifth row.
    QTest::newRow("spreadsheet stinger") << kTwentyCurves << 4 << "90 degrees"
                                         << "318.3 ft" << true << "25+20.00";
}

void RoadPageTest::aChosenRowIsTypedIntoTheCurvePage()
{
    QFETCH(QString, path);
    QFETCH(int, row);
    QFETCH(QString, angle);
    QFETCH(QString, radius);
    QFETCH(bool, stinger);
    QFETCH(QString, station);
    CRoadPage& page = ShowPage();
    QVERIFY(page.OpenFrom(path));
    QTableWidget* table = Table();
    table->selectRow(row);
    Click(Button(&page, kLoadRowButton));
    // Loading a row also brings the curve page to the front.
    QCOMPARE(m_fixture.Tabs()->currentIndex(), 0);
    QVERIFY2(m_fixture.SheetButton("apply")->isEnabled(), "the page is modified, as by typing");
    QWidget* curve = &m_fixture.CurvePage();
    QCOMPARE(Button(curve, kStingerButton)->isChecked(), stinger);
    // Loading only fills in the inputs. The results compared below exist after an Apply, and that
    // Apply must raise no message.
    m_fixture.Apply();
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList());
    QCOMPARE(Box(curve, kCentralAngleBox)->text(), angle);
    QCOMPARE(Box(curve, kRadiusBox)->text(), radius);
    // The road and the curve page have to agree: the row's off-tracking and lane width, computed
    // with the whole road, must equal what the curve page gets from the typed inputs.
    const RoadRow& computed = page.CurrentRoad()->rows[static_cast<std::size_t>(row)];
    QCOMPARE(Box(curve, kOffTrackingBox)->text(), QString::fromStdString(computed.offTracking));
    QCOMPARE(Box(curve, kMaxLaneWidthBox)->text(), QString::fromStdString(computed.maxLaneWidth));
    // The station has no box on the curve page; it goes to the plan page, which must also be able
    // to read it as a PI station.
    QCOMPARE(Box(&m_fixture.sheet->CurvePlanPage(), kPiStationBox)->text(), station);
    QCOMPARE(m_fixture.sheet->CurvePlanPage().PiStation().has_value(), true);
    Picture(QStringLiteral("curve page from row %1 of %2.png").arg(row + 1).arg(QFileInfo(path).completeBaseName()));
}

void RoadPageTest::theDesignVehicleAndUnitsRecomputeTheRoad()
{
    CRoadPage& page = ShowPage();
    QVERIFY(page.ChooseVehicle("WB-62"));
    QVERIFY(page.OpenFrom(kTwentyCurves));
    QTableWidget* table = Table();
    const int width = ColumnNamed(table, QStringLiteral("Lane width"));
    // Row 0 takes the road's design vehicle and row 4 has a vehicle of its own, so a change of the
    // design vehicle must alter the first and leave the second.
    const QString roads = Cell(table, 0, width), own = Cell(table, 4, width);
    // The file is not opened again: choosing a vehicle has to recompute the rows already in the
    // table.
    QVERIFY(page.ChooseVehicle("WB-12"));
    QVERIFY(Cell(table, 0, width) != roads);
    QCOMPARE(Cell(table, 4, width), own);  // the row's own stinger
    m_fixture.ChooseUnits(UnitSystem::Metric);
    // 318.3 ft times 0.3048 is 97.02 m. The station below converts the same way: 1+95.73 is 195.73
    // ft or 59.659 m, written 0+059.659 because metric stations count in kilometres.
    QCOMPARE(Cell(table, 4, ColumnNamed(table, QStringLiteral("Radius"))), QStringLiteral("97.02 m"));
    QCOMPARE(Cell(table, 0, ColumnNamed(table, QStringLiteral("PC station"))), QStringLiteral("0+059.659"));
}

void RoadPageTest::saveReportWritesTheWholeRoadAsOnePdf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("words");
    // Three rows and the summary make four pages, just as twenty rows make 21 in the next case.
    QTest::newRow("three LandXML curves")
        << kThreeCurves
        << QStringList{"page 1 of 4", "Page 4 of 4", "7+50.00", "Forest Road 12, row 3", "254.6 ft",
                       "Radius, from the file", "Project: Forest road 12"};
    // The summary, then a page per row: 20 rows' pages after the table's.
    // Its Station column is the PI station, shown once.
    QTest::newRow("twenty spreadsheet curves")
        << kTwentyCurves
        << QStringList{"of 21", "Page 21 of 21", "PI-17", "log deck", "Horizontal Curve, row 20", "318.3 ft",
                       "Project: Forest road 12"};
}

void RoadPageTest::saveReportWritesTheWholeRoadAsOnePdf()
{
    QFETCH(QString, path);
    QFETCH(QStringList, words);
    CRoadPage& page = ShowPage();
    QVERIFY(page.OpenFrom(path));
    // The folder and the PDF in it are deleted when the test method ends, so a copy for viewing
    // has to be made before that.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("road.pdf"));
    ReportContent::TitleBlock title;
    title.project = QStringLiteral("Forest road 12");
    QVERIFY(page.SaveReportTo(pdf, Paper::Letter, PaperOrientation::Portrait, title));
    QProcess text;
    // Reads the PDF back through the external pdftotext tool, which must be installed. The final
    // "-" sends the text to standard output, and -layout keeps the words of a table row on one
    // line.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(20000));
    const QString said = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& expected : words)
        QVERIFY2(said.contains(expected), qPrintable(expected));
    const QByteArray shots = qgetenv("TRELVIK_SCREENSHOTS");
    if (!shots.isEmpty())
        QFile::copy(pdf, QDir(QString::fromLocal8Bit(shots)).filePath(QFileInfo(path).completeBaseName() + ".pdf"));
}

void RoadPageTest::aHostileFileGivesOneMessageAndKeepsTheRoad()
{
    CRoadPage& page = ShowPage();
    // A good road is opened first, so that there is something the refused file could wrongly
    // replace.
    QVERIFY(page.OpenFrom(kThreeCurves));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("laughs.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The entity would expand to a mere 30 characters, ten times "lol", so size cannot be the
    // ground for refusal. The file has to be turned away for declaring an entity at all, as the
    // message checked below says.
    file.write("<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [\n<!ENTITY lol \"lol\">\n"
               "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n]>\n<LandXML>&lol2;</LandXML>\n");
    // Closing writes out the buffered text; the page opens the file by its path and would
    // otherwise find it incomplete.
    file.close();
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!page.OpenFrom(path));
    QVERIFY(timer.elapsed() < 5000);
    const QStringList messages = m_fixture.answerer.TakeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(QStringLiteral("declares an entity")), qPrintable(messages[0]));
    // Still the three rows of the first road.
    QCOMPARE(Table()->rowCount(), 3);
}

// What a design file keeps of the page gives the same table on a fresh sheet.
void RoadPageTest::theRoadGoesIntoADesignAndBack()
{
    CRoadPage& page = ShowPage();
    QVERIFY(page.ChooseVehicle("WB-67"));
    QVERIFY(page.OpenFrom(kTwentyCurves));
    Table()->selectRow(6);
    const std::optional<DesignRoad> design = page.Design();
    QVERIFY(design);
    // The design counts rows from one while the table and ChosenRow() count from zero: row 6 is
    // stored as 7 and comes back as 6.
    QCOMPARE(design->chosenRow, std::optional<std::size_t>(7));
    QStringList before;
    for (int r = 0; r < Table()->rowCount(); ++r)
        for (int c = 0; c < Table()->columnCount(); ++c)
            before << Cell(Table(), r, c);

    m_fixture.Close();
    m_fixture.Open();
    // The earlier page belonged to the sheet just closed, so everything from here on goes through
    // this new reference.
    CRoadPage& fresh = ShowPage();
    fresh.RestoreDesign(design);
    QStringList after;
    for (int r = 0; r < Table()->rowCount(); ++r)
        for (int c = 0; c < Table()->columnCount(); ++c)
            after << Cell(Table(), r, c);
    QCOMPARE(after, before);
    QCOMPARE(fresh.ChosenRow(), 6);
    // The vehicle is part of the design too: the new sheet was not told to use the WB-67, so the
    // list can show it only through RestoreDesign.
    QCOMPARE(fresh.findChild<QComboBox*>(ControlName(kRoadVehicleChoice))->currentText(), QStringLiteral("WB-67"));
}

// Everything the page shows of its road and its report says: the notes, the
// table with its headings, and the PDF's text but the hour it was made.
QStringList RoadPageTest::Shown(CRoadPage& page)
{
    QStringList shown{page.findChild<QLabel*>(ControlName(kRoadNotes))->text()};
    // A hidden column adds an empty text in place of its heading, so a change in which columns are
    // hidden also shows up as a difference.
    for (int c = 0; c < Table()->columnCount(); ++c)
        shown << (Table()->isColumnHidden(c) ? QString() : Table()->horizontalHeaderItem(c)->text());
    for (int r = 0; r < Table()->rowCount(); ++r)
        for (int c = 0; c < Table()->columnCount(); ++c)
            shown << Cell(Table(), r, c);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("road.pdf"));
    // A failure to write or read the PDF gives an empty list, and callers need to guard against
    // comparing two of those.
    if (!page.SaveReportTo(pdf, Paper::Letter))
        return {};
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!text.waitForFinished(20000))
        return {};
    const QString said = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& line : said.split(QLatin1Char('\n'))) {
        // Two reports made at different times differ in the time printed before " UTC, page ".
        // Such a line is cut down to its end, for example ", page 1 of 4", so the page numbers are
        // still compared.
        const bool made = line.contains(QStringLiteral(" UTC, page "));
        shown << (made ? line.mid(line.indexOf(QStringLiteral(", page "))) : line);
    }
    return shown;
}

void RoadPageTest::theRoadIsSavedAndOpenedWithTheDesignFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("three LandXML curves and a spiral") << kThreeCurves;
    QTest::newRow("twenty spreadsheet curves") << kTwentyCurves;
}

// Save and Open of the sheet keep the road with the calculators' boxes: the
// road reopened shows and reports what it did before saving.
void RoadPageTest::theRoadIsSavedAndOpenedWithTheDesignFile()
{
    QFETCH(QString, path);
    CRoadPage& page = ShowPage();
    QVERIFY(page.ChooseVehicle("WB-67"));
    QVERIFY(page.OpenFrom(path));
    Table()->selectRow(1);
    const QStringList before = Shown(page);
    // Without this, two failed reports would give two equal empty lists and the comparison after
    // reopening would prove nothing.
    QVERIFY(before.size() > 40);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("road.trelvik"));
    QVERIFY(m_fixture.sheet->DesignFiles().SaveTo(file));

    m_fixture.Close();
    m_fixture.Open();
    CRoadPage& fresh = ShowPage();
    // The new sheet starts without a road, so the rows found after Open can come only from the
    // design file.
    QCOMPARE(Table()->rowCount(), 0);
    QVERIFY(m_fixture.sheet->DesignFiles().Open(file));
    QCOMPARE(Shown(fresh), before);
    // The row chosen before saving is kept as well.
    QCOMPARE(fresh.ChosenRow(), 1);
    // Nothing changed since the file was opened, so nothing to save.
    QVERIFY(!m_fixture.sheet->DesignFiles().Modified());
    // Brings the Road page to the front for the picture.
    ShowPage();
    Picture(QFileInfo(path).completeBaseName() + "-reopened.png");
}

// A design made with a vehicle this run's list does not hold keeps it across
// a switch of units and back.
void RoadPageTest::aVehicleTheListLacksSurvivesSwitchingUnits()
{
    CRoadPage& page = ShowPage();
    QVERIFY(page.OpenFrom(kTwentyCurves));
    std::optional<DesignRoad> design = page.Design();
    QVERIFY(design);
    // Edits the design in memory to name a vehicle with its own type and lengths, as a file from
    // another run could. The page must then work from these values, since the list has no entry to
    // look them up in.
    design->designVehicle = "Ridge crew's truck";
    design->vehicle = StingerLogTruck;
    design->length1 = 22;
    design->length2 = 6;
    design->length3 = 34;
    page.RestoreDesign(design);
    const QStringList before = Shown(page);
    // The notes are the first entry that Shown() returns.
    QVERIFY2(before.front().contains(QStringLiteral("for the Ridge crew's truck")), qPrintable(before.front()));
    m_fixture.ChooseUnits(UnitSystem::Metric);
    QVERIFY(page.findChild<QLabel*>(ControlName(kRoadNotes))->text().contains(QStringLiteral("Ridge crew's truck")));
    m_fixture.ChooseUnits(UnitSystem::UsCustomary);
    // Compares the notes, the table and the report's text, so a length that drifted in the
    // conversion to metric and back would be noticed wherever it is printed.
    QCOMPARE(Shown(page), before);
}

// A Station column that is the PI station is shown once, as the PI station.
void RoadPageTest::aStationColumnOfPiStationsIsShownOnce()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("road.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The second row has "abc" as its foresight and cannot be computed. It is there to show that
    // such a row still keeps its station.
    file.write("Station,Foresight,Backsight,Curve length,Notes\n1+00,90,315,200,tight\n2+00,abc,315,200,\n");
    file.close();
    CRoadPage& page = ShowPage();
    QVERIFY(page.OpenFrom(path));
    // With the Station column left out, the next column of the file that is shown in its own
    // right, Notes, takes its place at index 1.
    QCOMPARE(Table()->horizontalHeaderItem(1)->text(), QStringLiteral("Notes"));
    QCOMPARE(Cell(Table(), 0, 1), QStringLiteral("tight"));
    QCOMPARE(ColumnNamed(Table(), QStringLiteral("Station")), -1);
    const int pi = ColumnNamed(Table(), QStringLiteral("PI station"));
    QCOMPARE(Cell(Table(), 0, pi), QStringLiteral("1+00.00"));
    QCOMPARE(Cell(Table(), 1, pi), QStringLiteral("2+00.00"));  // the row in error keeps its place
    m_fixture.ChooseUnits(UnitSystem::Metric);
    // 1+00 is 100 ft, or 30.480 m. The column index found before the switch is used again, so
    // changing units must not move the columns.
    QCOMPARE(Cell(Table(), 0, pi), QStringLiteral("0+030.480"));
}

QTEST_MAIN(RoadPageTest)
#include "road_page_test.moc"
