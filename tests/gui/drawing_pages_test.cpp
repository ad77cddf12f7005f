/*
 * Follows results from the two calculator pages into the two drawing pages, and from there into
 * pixels, saved pictures, PDF reports and DXF. Tabs 0 and 1 hold the curve and dip calculators,
 * tabs 2 and 3 the Curve Plan and the Dip Profile. A test usually fills a calculator and presses
 * Apply, or Check for a vehicle, then shows a drawing page and inspects its accessible
 * description, its scene or a file it wrote. Dialogs are answered by handlers registered before
 * the click that opens them. PDF contents are read back with the pdftotext and pdfinfo programs,
 * which must be installed.
 */
#include "sheet_fixture.h"

#include "app/curve_plan_page.h"

#include "core/curve/curve_record.h"

#include "drawing/scene_painter.h"
#include "platform/dialog_units.h"
#include "platform/drawing_view.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"

#include <QAccessible>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace res;

// The sheet is opened anew for every test, so nothing applied, checked or typed into a title block
// carries over from one test to the next.
class DrawingPagesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fixture.Open(); }
    void cleanup() { m_fixture.Close(); }

    void sayWhatToDoBeforeAnyApply();
    void curvePlanFollowsTheCurvePagesApply();
    void curvePlanSaysWhyThereIsNoCurve();
    void dipProfileShowsTheVehicleBottomingOut();
    void dipProfileDropsAVehicleCheckedOnOtherGrades();
    void drawingPagesTakeNoPartInApply();
    void drawingGrowsWithTheSheet();
    void savesPngAndSvgThatLoad();
    void saveReportsAFolderThatIsGone();
    void savePictureButtonAsksForTheFile();
    void nothingToSaveBeforeAnyApply();
    void curveReportIsOnePageWithEveryText();
    void dipReportHoldsTheDesignAndTheCheck();
    void printedReportHasTheSameText();
    void printingToAFileThatCannotBeWrittenSaysWhy();
    void aSentenceIsNoDrawingToSave();
    void paintedPictureMatchesItsScene();
    void saveReportAsksForItsTitleBlockAndKeepsIt();
    void thePaperIsTheUnitsOrTheOneChosenAndIsKept();
    void siteAndNotesAreEachCalculatorsOwn();
    void cancelledSaveChangesNothing();
    void reportStatesOnlyWhatTheLastApplyComputed();
    void dipProfileDxfIsTheDesignAsTheCommandLineWritesIt();
    void piStationBoxPlacesThePcAndPt();

private:
    static QString Run(const QString& program, const QStringList& arguments);
    static QString PdfText(const QString& path);
    // Save Report on the page through both of its dialogs: fill answers the
    // title block's, then the report goes to path.
    void SaveReportThroughDialogs(CDrawingPage* page, const QString& path, const std::function<void(QWidget*)>& fill);
    // What the title block's dialog shows when it opens next, closed unchanged.
    QMap<QString, QString> NextTitleDialogTexts(CDrawingPage* page);
    void ApplyFirstCurveExample();
    void CheckBottomingOutVehicle();
    CDrawingPage* ShowDrawingPage(int index);
    static int DarkPixels(const QImage& image);

    SheetFixture m_fixture;
};

// The example behind most curve tests. A backsight of 315 means arriving on 135, and leaving on 90
// is a left turn of 45 degrees. The radius is 200 / (pi / 4) = 254.6 ft, and the effective vehicle
// length is sqrt(15^2 + 40^2) = 42.7 ft. Changing an input here changes the texts expected by many
// tests.
void DrawingPagesTest::ApplyFirstCurveExample()
{
    QWidget* page = &m_fixture.CurvePage();
    const QPair<int, QString> typed[] = {{kForesightAzimuthBox, "90"}, {kBacksightAzimuthBox, "315"},
                                         {kCurveLengthBox, "200"},     {kLength1Box, "15"},
                                         {kLength2Box, "40"}};
    for (const auto& [id, text] : typed)
        TypeInto(Box(page, id), text);
    m_fixture.Apply();
}

// Runs Check without Apply, so afterwards there is a vehicle but no applied design, a state that
// dipReportHoldsTheDesignAndTheCheck depends on. The distance is expected in feet, so US customary
// units must be in force. A comparison that fails in here returns from this helper alone; the
// calling test runs on, though it is reported as failed.
void DrawingPagesTest::CheckBottomingOutVehicle()
{
    m_fixture.ShowDipPage();
    QWidget* page = &m_fixture.DipPage();
    TypeInto(Box(page, kChordLengthBox), "20");
    TypeInto(Box(page, kVehicleLengthBox), "40");
    TypeInto(Box(page, kVehicleClearanceBox), "0.5");
    Click(Button(page, kCheckButton));
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{"You are bottoming out!!"});
    QCOMPARE(Box(page, kContactDistanceBox)->text(), QStringLiteral("19.0 ft"));
}

// Selecting the tab is what gets the page created, so this has to come before any use of its view
// or buttons. The cast is unchecked: index must be 2 or 3. A page that was not created comes back
// as null.
CDrawingPage* DrawingPagesTest::ShowDrawingPage(int index)
{
    m_fixture.Tabs()->setCurrentIndex(index);
    auto* page = static_cast<CDrawingPage*>(m_fixture.sheet->GetPage(index));
    return page->IsCreated() ? page : nullptr;
}

// Counts the pixels in the darker half of the gray scale. The tests use it as a rough measure of
// ink: above 0 for a sentence, above 2000 for a drawn plan.
int DrawingPagesTest::DarkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    }
    return dark;
}

// The Curve Plan's PI station box: read when left, refused in the boxes'
// words, kept in feet across a switch of units, and in the table, the labels
// and the report.
void DrawingPagesTest::piStationBoxPlacesThePcAndPt()
{
    ApplyFirstCurveExample();
    auto* page = static_cast<CCurvePlanPage*>(ShowDrawingPage(2));
    QVERIFY(page);
    QLineEdit* box = Box(page, kPiStationBox);
    box->setFocus();
    TypeInto(box, "10+00");
    // QLineEdit sends this signal on Return or when it loses the focus. Emitting it by hand makes
    // the page read the box without moving the focus.
    QMetaObject::invokeMethod(box, "editingFinished");
    QVERIFY(page->Plan() && page->Plan()->stations);
    // The PI lies at 1000 ft and the tangent is 254.65 * tan(22.5 degrees) = 105.48 ft, so the PC
    // is at 894.52 ft, or 8+94.52. The PT follows the 200 ft curve at 10+94.52, the label looked
    // for below.
    QCOMPARE(QString::fromStdString(StationTextOfFeet(page->Plan()->stations->pc, UnitSystem::UsCustomary)),
             QStringLiteral("8+94.52"));
    const Scene scene = page->SceneAt(720, 468);
    bool labelled = false;
    for (const SceneItem& item : scene.items) {
        if (const auto* t = std::get_if<SceneText>(&item))
            labelled = labelled || t->text == "PT 10+94.52";
    }
    QVERIFY(labelled);

    // The next Apply keeps the station.
    m_fixture.Tabs()->setCurrentIndex(0);
    m_fixture.Apply();
    QVERIFY(page->Plan()->stations);

    m_fixture.Tabs()->setCurrentIndex(2);
    // Three digits after the plus sign make this no station. The text is refused with a message,
    // and the value read earlier stays in use.
    TypeInto(box, "12+345");
    QMetaObject::invokeMethod(box, "editingFinished");
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{"Please enter a station, such as 12+34.56."});
    QCOMPARE(page->PiStation().value_or(0), 1000.0);  // the last station read still counts

    // An empty box is no error: it raises no complaint here and takes the stations off the plan.
    TypeInto(box, "");
    QMetaObject::invokeMethod(box, "editingFinished");
    QVERIFY(!page->Plan()->stations);
}

// Before the first Apply a drawing page shows a sentence saying what to do, and the view offers
// the same sentence as its accessible description. The two pages have different sentences.
void DrawingPagesTest::sayWhatToDoBeforeAnyApply()
{
    CDrawingPage* plan = ShowDrawingPage(2);
    QVERIFY(plan);
    QCOMPARE(plan->View()->accessibleName(), QStringLiteral("Curve Plan"));
    QCOMPARE(plan->View()->accessibleDescription(), QString::fromLatin1(kNoCurvePlanYet));
    CDrawingPage* profile = ShowDrawingPage(3);
    QVERIFY(profile);
    QCOMPARE(profile->View()->accessibleDescription(), QString::fromLatin1(kNoDipProfileYet));
    QVERIFY(DarkPixels(profile->View()->grab().toImage()) > 0);  // the sentence itself
}

void DrawingPagesTest::curvePlanFollowsTheCurvePagesApply()
{
    ApplyFirstCurveExample();
    CDrawingPage* page = ShowDrawingPage(2);
    QVERIFY(page);
    QCOMPARE(page->View()->accessibleDescription(),
             QStringLiteral("Left turn of 45 degrees, radius 254.6 ft; off-tracking 3.5 ft, lane 15.5 ft wide. The "
                            "simulated rear-axle path builds up after the PC to 3.6 ft inside the front axle's path, "
                            "156.4 ft from the PC, and dies away after the PT; swept width 3.6 ft."));
    // Grabbing the widget paints what is on the screen, so this covers the view itself and not
    // just the description computed for it.
    const QImage image = page->View()->grab().toImage();
    QVERIFY2(DarkPixels(image) > 2000, "the plan draws its lines");

    // The next Apply redraws it.
    m_fixture.Tabs()->setCurrentIndex(0);
    // Arriving on 280, the reverse of 100, and leaving on 10 is a right turn of 90 degrees, so
    // both the direction and the angle differ from the first example.
    TypeInto(Box(&m_fixture.CurvePage(), kForesightAzimuthBox), "10");
    TypeInto(Box(&m_fixture.CurvePage(), kBacksightAzimuthBox), "100");
    m_fixture.Apply();
    // Read with the curve calculator still in front: an Apply updates the drawing page even while
    // its tab is hidden, and the page pointer taken earlier stays good.
    QVERIFY(page->View()->accessibleDescription().startsWith(QStringLiteral("Right turn of 90 degrees")));
}

// A backsight of 225 means arriving on 45, the same direction as the foresight, so there is no
// turn. The message goes to the user once, and the page keeps a sentence of its own.
void DrawingPagesTest::curvePlanSaysWhyThereIsNoCurve()
{
    QWidget* page = &m_fixture.CurvePage();
    TypeInto(Box(page, kForesightAzimuthBox), "45");
    TypeInto(Box(page, kBacksightAzimuthBox), "225");
    m_fixture.Apply();
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{"There is no curve to analyze, check your azimuths."});
    CDrawingPage* plan = ShowDrawingPage(2);
    QCOMPARE(plan->View()->accessibleDescription(),
             QStringLiteral("The azimuths differ by 180 degrees: there is no curve to draw."));
}

// A Check is enough to put the vehicle on the profile; no Apply is made here. The test then paints
// the scene itself and looks for the red mark at the place the check found.
void DrawingPagesTest::dipProfileShowsTheVehicleBottomingOut()
{
    CheckBottomingOutVehicle();
    auto* page = static_cast<CDipProfilePage*>(ShowDrawingPage(3));
    QVERIFY(page);
    QVERIFY2(page->View()->accessibleDescription().endsWith(
                 QStringLiteral("The vehicle bottoms out 19.0 ft from its front wheel.")),
             qPrintable(page->View()->accessibleDescription()));
    QVERIFY(page->Profile() && page->Profile()->hasVehicle);

    QImage image(900, 600, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and leftover red would be counted below.
    image.fill(Qt::white);
    // 675 x 450 points has the same 3:2 shape as the 900 x 600 image, so the single factor 900 /
    // 675 = 1.33 pixels per point holds for both axes.
    const Scene scene = page->SceneAt(675, 450);
    {
        QPainter painter(&image);
        PaintScene(painter, QRectF(image.rect()), scene);
    }
    // Where the check found its minimum, through the scene's own frame.
    QVERIFY(scene.world.valid);
    const ClearanceFinding& v = page->Profile()->vehicle;
    // Goes from feet through the scene's frame to points, then to pixels. World y points up and
    // image y down, so the height is subtracted from the origin while x is added.
    const double perPoint = 900.0 / scene.width;
    const QPoint contact(static_cast<int>((scene.world.originX + v.pointX * scene.world.pointsPerFootX) * perPoint),
                         static_cast<int>((scene.world.originY - v.pointY * scene.world.pointsPerFootY) * perPoint));
    int red = 0;
    // Searches a square of 25 x 25 pixels around the point, which leaves room for rounding and for
    // the size of the mark. More than 10 red pixels out of 625 are required.
    for (int y = contact.y() - 12; y <= contact.y() + 12; ++y) {
        for (int x = contact.x() - 12; x <= contact.x() + 12; ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 150 && c.green() < 80 && c.blue() < 80;
        }
    }
    QVERIFY2(red > 10, qPrintable(QString::number(red)));
}

// The vehicle was checked on a chord of 20 ft and the design is then applied with 30 ft. A result
// found on another dip must not be drawn on this one, so the profile has the new design and no
// vehicle.
void DrawingPagesTest::dipProfileDropsAVehicleCheckedOnOtherGrades()
{
    CheckBottomingOutVehicle();
    TypeInto(Box(&m_fixture.DipPage(), kChordLengthBox), "30");
    m_fixture.Apply();
    auto* page = static_cast<CDipProfilePage*>(ShowDrawingPage(3));
    QVERIFY(page->Profile());
    QVERIFY(!page->Profile()->hasVehicle);
    QCOMPARE(page->Profile()->chordLengthText, std::string("30.0 ft"));
}

// Showing a drawing page must neither mark it modified nor wake the Apply button; otherwise a look
// at the drawing would ask the user to apply something.
void DrawingPagesTest::drawingPagesTakeNoPartInApply()
{
    ApplyFirstCurveExample();
    for (int index : {2, 3}) {
        CDrawingPage* page = ShowDrawingPage(index);
        QVERIFY(!page->IsModified());
        QVERIFY(!m_fixture.SheetButton("apply")->isEnabled());
    }
    m_fixture.Tabs()->setCurrentIndex(0);
    QCOMPARE(Box(&m_fixture.CurvePage(), kRadiusBox)->text(), QStringLiteral("254.6 ft"));
}

void DrawingPagesTest::drawingGrowsWithTheSheet()
{
    CDrawingPage* page = ShowDrawingPage(2);
    const QSize before = page->View()->size();
    const QSize sheetBefore = m_fixture.sheet->size();
    m_fixture.sheet->resize(sheetBefore + QSize(200, 150));
    // The new size reaches the view through the event loop, so the comparison is retried until it
    // holds or times out. The view must take up the whole growth of the sheet, 200 by 150 pixels.
    QTRY_COMPARE(page->View()->size(), before + QSize(200, 150));
    // The calculator pages keep their layout.
    QCOMPARE(m_fixture.CurvePage().size(), DialogPixelSize(FindDialogTemplate(kCurvePageDialog)));
}

// The format follows from the file name's extension. The PNG is decoded and measured; the SVG is
// parsed as XML, to show that it is well formed and keeps its labels as text.
void DrawingPagesTest::savesPngAndSvgThatLoad()
{
    ApplyFirstCurveExample();
    CDrawingPage* page = ShowDrawingPage(2);
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("plan.png"));
    const QString svg = folder.filePath(QStringLiteral("plan.svg"));
    QVERIFY(page->SavePictureTo(png));
    QVERIFY(page->SavePictureTo(svg));
    const QImage image(png);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(1500, 975));
    QVERIFY(DarkPixels(image) > 2000);

    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList texts;
    // atEnd() also turns true on a parse error, so the loop ends on a broken file as well, and
    // hasError() below tells the two cases apart.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::Characters)
            texts << xml.text().toString().trimmed();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The list holds whole text runs, so "PC" has to stand as a label of its own and is not
    // matched inside a longer text.
    QVERIFY(texts.contains(QStringLiteral("PC")));
    QVERIFY(texts.contains(QStringLiteral("R = 254.6 ft")));
}

// The folder exists but its "gone" subfolder does not. Saving must fail with exactly one message
// that starts with the path in native form, and must not create the folder or the file.
void DrawingPagesTest::saveReportsAFolderThatIsGone()
{
    CDrawingPage* page = ShowDrawingPage(3);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("gone/profile.png"));
    QVERIFY(!page->SavePictureTo(path));
    const QStringList messages = m_fixture.answerer.TakeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QStringLiteral("Could not save ") + QDir::toNativeSeparators(path) + ": "),
             qPrintable(messages.first()));
    QVERIFY(!QFile::exists(path));
}

void DrawingPagesTest::savePictureButtonAsksForTheFile()
{
    ApplyFirstCurveExample();
    CDrawingPage* page = ShowDrawingPage(2);
    QTemporaryDir folder;
    // No extension: the chosen filter gives it.
    const QString chosen = folder.filePath(QStringLiteral("plan"));
    bool asked = false;
    // Registered before the click, because the dialog is opened and answered while the click is
    // being handled.
    m_fixture.answerer.OnNextDialog([&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        QVERIFY(dialog);
        asked = true;
        dialog->selectNameFilter(QStringLiteral("SVG drawing (*.svg)"));
        dialog->selectFile(chosen);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    Click(Button(page, kSavePictureButton));
    QVERIFY(asked);
    QVERIFY(QFile::exists(chosen + QStringLiteral(".svg")));
}

// Returns the program's output. A failure to start, a run of more than 20 seconds or a nonzero
// exit code yields a text with the error output instead, so the caller's search for an expected
// phrase fails and shows why.
QString DrawingPagesTest::Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's text, one line per line, blanks squeezed.
QString DrawingPagesTest::PdfText(const QString& path)
{
    // The -layout option keeps a label and its value on one row, and "-" sends the text to
    // standard output. simplified() then turns every run of blanks, line breaks included, into one
    // space, so a test can look for "Off-tracking 3.5 ft" whatever the column widths.
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}).simplified();
}

// The three buttons depend on there being a drawing. Once the curve has been applied they must
// become available on the Curve Plan.
void DrawingPagesTest::nothingToSaveBeforeAnyApply()
{
    for (int index : {2, 3}) {
        CDrawingPage* page = ShowDrawingPage(index);
        for (int id : {kSavePictureButton, kSaveReportButton, kPrintButton})
            QVERIFY(!Button(page, id)->isEnabled());
    }
    ApplyFirstCurveExample();
    CDrawingPage* plan = ShowDrawingPage(2);
    for (int id : {kSavePictureButton, kSaveReportButton, kPrintButton})
        QVERIFY(Button(plan, id)->isEnabled());
}

void DrawingPagesTest::curveReportIsOnePageWithEveryText()
{
    ApplyFirstCurveExample();
    CDrawingPage* page = ShowDrawingPage(2);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("curve.pdf"));
    QVERIFY(page->SaveReportTo(path, Paper::A4));
    // The line break in the pattern ends the number, so a report of 10 or more pages does not pass
    // as one page.
    QVERIFY(Run(QStringLiteral("pdfinfo"), {path}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\n"))));
    const QString text = PdfText(path);
    // Each expected text is a label followed by its value, the way PdfText joins a table row, so a
    // right value beside the wrong label is caught too.
    for (const char* expected :
         {"Trelvik: Horizontal Curve", "Foresight azimuth, in degrees 90", "Backsight azimuth, in degrees 315",
          "Standard tractor-trailer", "Central angle 45 degrees", "Radius of the curve 254.6 ft",
          "Effective vehicle length 42.7 ft", "Off-tracking 3.5 ft", "Maximum lane width 15.5 ft", "R = 254.6 ft",
          "Messages None."})
        QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(QString::fromLatin1(expected) + " in " + text));
}

// The report covers what has been done so far: after a Check the clearance alone, and after an
// Apply the design as well. The second report is written over the first at the same path.
void DrawingPagesTest::dipReportHoldsTheDesignAndTheCheck()
{
    CheckBottomingOutVehicle();
    CDrawingPage* page = ShowDrawingPage(3);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("dip.pdf"));
    QVERIFY(page->SaveReportTo(path, Paper::Letter));
    const QString text = PdfText(path);
    for (const char* expected : {"Trelvik: Broad-Based Dip", "Clearance check", "Vehicle length, in feet 40",
                                 "-0.1", "19.0 ft", "You are bottoming out!!", "BOTTOMS OUT"})
        QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(QString::fromLatin1(expected) + " in " + text));
    // Checked without an Apply: no design to report.
    QVERIFY(!text.contains(QLatin1String("Design mode")));

    // The chord length is still the 20 ft of the check, so the Apply keeps the vehicle, and the
    // report still carries its message. dipProfileDropsAVehicleCheckedOnOtherGrades covers the
    // opposite case.
    m_fixture.Tabs()->setCurrentIndex(1);
    m_fixture.Apply();
    QVERIFY(page->SaveReportTo(path, Paper::Letter));
    const QString both = PdfText(path);
    QVERIFY2(both.contains(QLatin1String("Design mode Ideal Design")), qPrintable(both));
    QVERIFY(both.contains(QLatin1String("You are bottoming out!!")));
}

// Saving and printing have to agree word for word. Both use Letter paper, since another width
// could break the lines elsewhere and change the order of the extracted text.
void DrawingPagesTest::printedReportHasTheSameText()
{
    ApplyFirstCurveExample();
    CDrawingPage* page = ShowDrawingPage(2);
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("saved.pdf"));
    const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
    QVERIFY(page->SaveReportTo(saved, Paper::Letter));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    QVERIFY(page->PrintReportTo(printer));
    // The minute of the stamp may tick between the two.
    const QRegularExpression stamp(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d"));
    QCOMPARE(PdfText(printed).remove(stamp), PdfText(saved).remove(stamp));
}

// A page that only says why there is nothing to draw has nothing to save;
// the drawing is a graphic to a screen reader, and the buttons have keys.
void DrawingPagesTest::aSentenceIsNoDrawingToSave()
{
    QWidget* page = &m_fixture.CurvePage();
    TypeInto(Box(page, kForesightAzimuthBox), "45");
    TypeInto(Box(page, kBacksightAzimuthBox), "225");
    m_fixture.Apply();
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{"There is no curve to analyze, check your azimuths."});
    CDrawingPage* plan = ShowDrawingPage(2);
    // Apply did run here, but it produced a sentence and no drawing, so having applied is not
    // enough to enable the buttons.
    for (int id : {kSavePictureButton, kSaveReportButton, kPrintButton})
        QVERIFY(!Button(plan, id)->isEnabled());
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(plan->View());
    QVERIFY(view);
    QCOMPARE(view->role(), QAccessible::Graphic);
    QCOMPARE(view->text(QAccessible::Name), plan->Caption());
    QVERIFY(!view->text(QAccessible::Description).isEmpty());
    // The ampersand in a button's text marks its Alt key; without one the button has no key of its
    // own.
    for (int id : {kSavePictureButton, kSaveReportButton, kPrintButton})
        QVERIFY2(Button(plan, id)->text().contains(QLatin1Char('&')), qPrintable(Button(plan, id)->text()));
}

// What the painter puts on the pixels is what the scene says: each text
// inks its own box, and nothing is inked outside every item's box.
void DrawingPagesTest::paintedPictureMatchesItsScene()
{
    ApplyFirstCurveExample();
    CDrawingPage* page = ShowDrawingPage(2);
    const Scene scene = page->SceneAt(720, 468);
    QImage image(1500, 975, QImage::Format_RGB32);
    {
        // The painter must be gone before the pixels are read, hence the inner block. The image is
        // not filled beforehand, so the white background expected by the scan at the end has to
        // come from PaintScene.
        QPainter painter(&image);
        PaintScene(painter, QRectF(image.rect()), scene);
    }
    // Pixels per point, about 2.08. It serves both axes, because 975 / 468 gives the same value.
    const double k = 1500.0 / 720.0;
    std::vector<QRectF> boxes;
    // Builds the pixel box around a set of scene points by joining a square of half-width by
    // around each. A stroke 1 point wide gets a margin of 2.08 + 2 pixels, enough for the line's
    // width and its smoothed edges.
    const auto grow = [&](const std::vector<ScenePoint>& points, double by) {
        QRectF box;
        for (ScenePoint p : points)
            box |= QRectF(p.x * k - by, p.y * k - by, 2 * by, 2 * by);
        boxes.push_back(box);
    };
    int texts = 0;
    for (const SceneItem& item : scene.items) {
        if (const auto* line = std::get_if<ScenePolyline>(&item)) {
            grow(line->points, line->stroke.width * k + 2);
        } else if (const auto* area = std::get_if<ScenePolygon>(&item)) {
            grow(area->points, 2);
        } else if (const auto* arc = std::get_if<SceneArc>(&item)) {
            // The arc is sampled at 256 points, so its box follows the curve itself and not just
            // its two ends.
            grow(arc->Points(256), arc->stroke.width * k + 2);
        } else if (const auto* circle = std::get_if<SceneCircle>(&item)) {
            // Two opposite corners of the square around the circle are enough to span its box.
            grow({{circle->centre.x - circle->radius, circle->centre.y - circle->radius},
                  {circle->centre.x + circle->radius, circle->centre.y + circle->radius}},
                 circle->stroke.width * k + 2);
        } else if (const auto* text = std::get_if<SceneText>(&item)) {
            const SceneBox b = text->Bounds();
            // Rounds outwards to whole pixels, so ink at the edge of the text counts. A QRect's
            // right() and bottom() are its last pixels, which is why the loops below include them.
            const QRect box = QRectF(b.left * k, b.top * k, b.width * k, b.height * k).toAlignedRect();
            int ink = 0;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x)
                    ink += image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128;
            }
            QVERIFY2(ink > 0, text->text.c_str());
            boxes.push_back(QRectF(box).adjusted(-2, -2, 2, 2));
            ++texts;
        }
    }
    // Without this the test would pass on a scene that had lost its labels, since the loop above
    // checks just the texts it finds.
    QVERIFY(texts > 10);
    int stray = 0;
    // Steps by 3 in both directions, one pixel in nine, to keep the search through the boxes
    // quick. Each pixel that is not pure white must lie in the box of some item.
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            const QPointF p(x, y);
            const bool outside = std::none_of(boxes.begin(), boxes.end(), [&](const QRectF& b) { return b.contains(p); });
            // Names the first five places to help find the cause; the count itself goes on to the
            // end.
            if (outside && stray < 5)
                qWarning("ink outside every item at %d,%d", x, y);
            stray += outside;
        }
    }
    QCOMPARE(stray, 0);
}

// Save Report asks what the report is filed under, then where; the next
// report starts from what was typed.
void DrawingPagesTest::saveReportAsksForItsTitleBlockAndKeepsIt()
{
    ApplyFirstCurveExample();
    CDrawingPage* page = ShowDrawingPage(2);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("filed.pdf"));
    const auto answerFile = [&](QWidget* window) {
        auto* files = qobject_cast<QFileDialog*>(window);
        QVERIFY(files);
        files->selectFile(path);
        static_cast<QDialog*>(files)->accept();
    };
    m_fixture.answerer.OnNextDialog([&](QWidget* window) {
        QCOMPARE(window->objectName(), QStringLiteral("reportTitleDialog"));
        window->findChild<QLineEdit*>(QStringLiteral("project"))->setText(QStringLiteral("Forest road 12"));
        window->findChild<QLineEdit*>(QStringLiteral("designer"))->setText(QStringLiteral("A. Engineer"));
        // The file dialog opens once the title dialog is accepted, so its handler has to be in
        // place before accept() is called.
        m_fixture.answerer.OnNextDialog(answerFile);
        static_cast<QDialog*>(window)->accept();
    });
    Click(Button(page, kSaveReportButton));
    QTRY_VERIFY(QFile::exists(path));
    const QString text = PdfText(path);
    QVERIFY2(text.contains(QLatin1String("Project: Forest road 12")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("Designed by: A. Engineer")), qPrintable(text));

    QString kept;
    // Printing opens the same title dialog, which shows that the typed texts are shared between
    // the two buttons. Rejecting it ends the action before anything is printed.
    m_fixture.answerer.OnNextDialog([&](QWidget* window) {
        kept = window->findChild<QLineEdit*>(QStringLiteral("project"))->text();
        static_cast<QDialog*>(window)->reject();
    });
    Click(Button(page, kPrintButton));
    QCOMPARE(kept, QStringLiteral("Forest road 12"));
}

// path must name a file that does not exist yet, because its appearance is what shows that the
// save is done. The handlers hold path and fill by reference, so they are good only while this
// call runs.
void DrawingPagesTest::SaveReportThroughDialogs(CDrawingPage* page, const QString& path,
                                                const std::function<void(QWidget*)>& fill)
{
    m_fixture.answerer.OnNextDialog([&](QWidget* window) {
        QCOMPARE(window->objectName(), QStringLiteral("reportTitleDialog"));
        fill(window);
        m_fixture.answerer.OnNextDialog([&](QWidget* files) {
            auto* dialog = qobject_cast<QFileDialog*>(files);
            QVERIFY(dialog);
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
        });
        static_cast<QDialog*>(window)->accept();
    });
    Click(Button(page, kSaveReportButton));
    QTRY_VERIFY(QFile::exists(path));
}

// Collects the dialog's values by object name: the text of line and note boxes, and for lists the
// data of the current entry, which does not depend on the label shown. It goes in through Print
// and rejects the dialog, so no file or print results. An empty map means that the dialog did not
// open.
QMap<QString, QString> DrawingPagesTest::NextTitleDialogTexts(CDrawingPage* page)
{
    QMap<QString, QString> texts;
    m_fixture.answerer.OnNextDialog([&](QWidget* window) {
        for (QLineEdit* box : window->findChildren<QLineEdit*>())
            texts[box->objectName()] = box->text();
        for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>())
            texts[box->objectName()] = box->toPlainText();
        for (QComboBox* list : window->findChildren<QComboBox*>())
            texts[list->objectName()] = list->currentData().toString();
        static_cast<QDialog*>(window)->reject();
    });
    Click(Button(page, kPrintButton));
    return texts;
}

// Letter for US customary, A4 for metric, whatever the locale, unless a
// paper is chosen; the choice and the orientation are kept.
void DrawingPagesTest::thePaperIsTheUnitsOrTheOneChosenAndIsKept()
{
    ApplyFirstCurveExample();
    CDrawingPage* page = ShowDrawingPage(2);
    QTemporaryDir folder;
    // Returns the size as pdfinfo words it, in points of 1/72 inch: Letter is 8.5 * 72 = 612 by 11
    // * 72 = 792, and landscape swaps the two. It is empty if pdfinfo fails.
    const auto pageSize = [&](const QString& path) {
        const QRegularExpression size(QStringLiteral("Page size:\\s+([^\n]*)"));
        return size.match(Run(QStringLiteral("pdfinfo"), {path})).captured(1).trimmed();
    };
    const auto asFound = [](QWidget*) {};
    const QString us = folder.filePath(QStringLiteral("us.pdf"));
    SaveReportThroughDialogs(page, us, asFound);
    QCOMPARE(pageSize(us), QStringLiteral("612 x 792 pts (letter)"));

    m_fixture.ChooseUnits(UnitSystem::Metric);
    const QString metric = folder.filePath(QStringLiteral("metric.pdf"));
    SaveReportThroughDialogs(page, metric, asFound);
    QCOMPARE(pageSize(metric), QStringLiteral("595 x 842 pts (A4)"));

    const QString chosen = folder.filePath(QStringLiteral("chosen.pdf"));
    SaveReportThroughDialogs(page, chosen, [](QWidget* window) {
        auto* paper = window->findChild<QComboBox*>(QStringLiteral("paper"));
        auto* orientation = window->findChild<QComboBox*>(QStringLiteral("orientation"));
        QVERIFY(paper && orientation);
        // After two reports the paper is still "units", meaning it follows the unit system: going
        // with the default must not be stored as a choice of Letter or A4.
        QCOMPARE(paper->currentData().toString(), QStringLiteral("units"));
        QCOMPARE(orientation->currentData().toString(), QStringLiteral("portrait"));
        // Letter is picked while metric units are on, where the default would be A4, so the page
        // size below proves that the choice wins over the units.
        paper->setCurrentIndex(paper->findData(QStringLiteral("letter")));
        orientation->setCurrentIndex(orientation->findData(QStringLiteral("landscape")));
    });
    QCOMPARE(pageSize(chosen), QStringLiteral("792 x 612 pts (letter)"));
    QVERIFY(PdfText(chosen).contains(QLatin1String("Metric units")));

    // Kept, for either drawing page and in either unit system.
    m_fixture.ChooseUnits(UnitSystem::UsCustomary);
    CheckBottomingOutVehicle();
    CDrawingPage* profile = ShowDrawingPage(3);
    const QMap<QString, QString> kept = NextTitleDialogTexts(profile);
    // In US units the default would give Letter as well; the stored "letter" in place of "units"
    // is what shows the choice was kept.
    QCOMPARE(kept.value(QStringLiteral("paper")), QStringLiteral("letter"));
    QCOMPARE(kept.value(QStringLiteral("orientation")), QStringLiteral("landscape"));
    const QString again = folder.filePath(QStringLiteral("again.pdf"));
    SaveReportThroughDialogs(profile, again, asFound);
    QCOMPARE(pageSize(again), QStringLiteral("792 x 612 pts (letter)"));
}

// The project, the road and the people go with both calculators; the site
// and the notes are each report's own.
void DrawingPagesTest::siteAndNotesAreEachCalculatorsOwn()
{
    ApplyFirstCurveExample();
    CheckBottomingOutVehicle();
    CDrawingPage* plan = ShowDrawingPage(2);
    QTemporaryDir folder;
    QStringList curveNotes;
    for (int i = 1; i <= 40; ++i)
        curveNotes << QStringLiteral("Curve note line %1 of 40.").arg(i);
    const QString curve = folder.filePath(QStringLiteral("curve.pdf"));
    SaveReportThroughDialogs(plan, curve, [&](QWidget* window) {
        window->findChild<QLineEdit*>(QStringLiteral("project"))->setText(QStringLiteral("Forest road 12"));
        window->findChild<QLineEdit*>(QStringLiteral("site"))->setText(QStringLiteral("Sta. 4+50"));
        window->findChild<QPlainTextEdit*>(QStringLiteral("notes"))->setPlainText(curveNotes.join(QLatin1Char('\n')));
    });
    const QString curveText = PdfText(curve);
    QVERIFY2(curveText.contains(QLatin1String("Site or station: Sta. 4+50")), qPrintable(curveText));
    for (const QString& line : curveNotes)
        QVERIFY2(curveText.contains(line), qPrintable(line + " in " + curveText));

    CDrawingPage* profile = ShowDrawingPage(3);
    const QString dip = folder.filePath(QStringLiteral("dip.pdf"));
    SaveReportThroughDialogs(profile, dip, [](QWidget* window) {
        // The dip report's dialog opens with the project typed for the curve, but with its own
        // site and notes still empty.
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("project"))->text(), QStringLiteral("Forest road 12"));
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("site"))->text(), QString());
        QCOMPARE(window->findChild<QPlainTextEdit*>(QStringLiteral("notes"))->toPlainText(), QString());
        window->findChild<QLineEdit*>(QStringLiteral("site"))->setText(QStringLiteral("Sta. 9+10"));
        window->findChild<QPlainTextEdit*>(QStringLiteral("notes"))->setPlainText(QStringLiteral("Dip at the culvert."));
    });
    const QString dipText = PdfText(dip);
    for (const char* expected : {"Project: Forest road 12", "Site or station: Sta. 9+10", "Notes: Dip at the culvert."})
        QVERIFY2(dipText.contains(QLatin1String(expected)), qPrintable(dipText));
    QVERIFY2(!dipText.contains(QLatin1String("Curve note")) && !dipText.contains(QLatin1String("4+50")), qPrintable(dipText));

    // Going back to the plan shows that filling in the dip's site and notes did not overwrite the
    // curve's, line breaks included.
    const QMap<QString, QString> back = NextTitleDialogTexts(plan);
    QCOMPARE(back.value(QStringLiteral("site")), QStringLiteral("Sta. 4+50"));
    QCOMPARE(back.value(QStringLiteral("notes")), curveNotes.join(QLatin1Char('\n')));
    QCOMPARE(back.value(QStringLiteral("project")), QStringLiteral("Forest road 12"));
}

// Print to File is saved like a report: one message, and nothing left behind.
void DrawingPagesTest::printingToAFileThatCannotBeWrittenSaysWhy()
{
    ApplyFirstCurveExample();
    CDrawingPage* page = ShowDrawingPage(2);
    QTemporaryDir folder;
    const QString gone = folder.filePath(QStringLiteral("gone/printed.pdf"));
    // A full device of our own where we may make one: a faulty writer would replace it.
    QString full = folder.filePath(QStringLiteral("full"));
    // Making a device node needs privileges, so without them the test falls back on the system's
    // own device. On either one every write fails for lack of space.
    if (mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        full = QStringLiteral("/dev/full");
    const struct {
        QString path;
        QString why;
    } cases[] = {
        {gone, QStringLiteral("No such file or directory")},
        {full, QStringLiteral("No space left on device")},
    };
    for (const auto& c : cases) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(c.path);
        // A failed print has to return false and raise one message with the path and the system's
        // reason. Taking the messages inside the loop keeps the two cases apart.
        QVERIFY(!page->PrintReportTo(printer));
        QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{QStringLiteral("Could not save %1: %2").arg(c.path, c.why)});
    }
    QVERIFY(!QFile::exists(gone));
    // The device must still be there and still not be a regular file, which rules out a writer
    // that deletes its target or replaces it after a failure.
    QVERIFY(QFileInfo(full).exists() && !QFileInfo(full).isFile());
}

// Cancelling the title dialog ends the save quietly. The flag proves that the dialog was shown,
// since an empty message list alone would also fit a button that does nothing.
void DrawingPagesTest::cancelledSaveChangesNothing()
{
    ApplyFirstCurveExample();
    CDrawingPage* page = ShowDrawingPage(2);
    bool asked = false;
    m_fixture.answerer.OnNextDialog([&](QWidget* window) {
        asked = true;
        static_cast<QDialog*>(window)->reject();
    });
    Click(Button(page, kSaveReportButton));
    QVERIFY(asked);
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList());
}


// The corner after a full Apply: the boxes keep the older off-tracking and
// lane width, and the report states neither.
void DrawingPagesTest::reportStatesOnlyWhatTheLastApplyComputed()
{
    // A 90 degree turn over 500 ft has a radius of 318.3 ft and can be driven. It fills the
    // off-tracking and lane width boxes with the values that the second Apply leaves behind.
    QWidget* page = &m_fixture.CurvePage();
    const QPair<int, QString> typed[] = {{kForesightAzimuthBox, "0"}, {kBacksightAzimuthBox, "90"},
                                         {kCurveLengthBox, "500"},   {kLength1Box, "15"},
                                         {kLength2Box, "30"}};
    for (const auto& [id, text] : typed)
        TypeInto(Box(page, id), text);
    m_fixture.Apply();
    QCOMPARE(Box(page, kOffTrackingBox)->text(), QStringLiteral("1.8 ft"));
    // The same turn over 50 ft has a radius of 50 / (pi / 2) = 31.8 ft, less than the vehicle's
    // effective length of sqrt(15^2 + 30^2) = 33.5 ft. Apply therefore reports that the corner
    // can't be made and computes no new off-tracking.
    TypeInto(Box(page, kCurveLengthBox), QStringLiteral("50"));
    m_fixture.Apply();
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{QString::fromLatin1(kCannotMakeCornerMessage)});
    QCOMPARE(Box(page, kOffTrackingBox)->text(), QStringLiteral("1.8 ft"));
    QCOMPARE(Box(page, kMaxLaneWidthBox)->text(), QStringLiteral("13.8 ft"));

    CDrawingPage* plan = ShowDrawingPage(2);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("curve.pdf"));
    QVERIFY(plan->SaveReportTo(path, Paper::Letter));
    const QString text = PdfText(path);
    // Radius and effective length do come from the last Apply and are stated. The two values it
    // could not compute are named as such, so that nobody takes the old box texts for current
    // ones.
    for (const char* expected : {"Radius of the curve 31.8 ft", "Effective vehicle length 33.5 ft",
                                 "Off-tracking not computed by this Apply",
                                 "Maximum lane width not computed by this Apply", "you can't make the corner",
                                 "Length 3, in feet (read-only,"})
        QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(QString::fromLatin1(expected) + " in " + text));
    for (const char* stale : {"Off-tracking 1.8 ft", "13.8 ft"})
        QVERIFY2(!text.contains(QLatin1String(stale)), qPrintable(QString::fromLatin1(stale) + " in " + text));
}

// Save Picture as DXF on the Dip Profile page writes what trelvik-calc --dxf
// writes: the design in its own frame of feet, not the page's two views.
void DrawingPagesTest::dipProfileDxfIsTheDesignAsTheCommandLineWritesIt()
{
    m_fixture.ShowDipPage();
    QWidget* page = &m_fixture.DipPage();
    // The mode is chosen first, because it decides which grade boxes can be typed into.
    Click(Button(page, kExistingDipButton));
    const QPair<int, QString> typed[] = {{kApproachGradeBox, "10"}, {kReverseGradeBox, "5"},
                                         {kChordLengthBox, "30"},   {kVehicleLengthBox, "60"},
                                         {kVehicleClearanceBox, "0.8"}};
    for (const auto& [id, text] : typed)
        TypeInto(Box(page, id), text);
    m_fixture.Apply();
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{QStringLiteral("You are bottoming out!!")});
    CDrawingPage* profile = ShowDrawingPage(3);
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("page.dxf"));
    const QString written = folder.filePath(QStringLiteral("calc.dxf"));
    QVERIFY(profile->SavePictureTo(saved));
    // The arguments repeat the values typed above. The design grade and the dip depth are not
    // passed, so the two files can match only if the tool's defaults agree with the page's. Run's
    // result is not looked at: if the tool wrote no file, opening it below fails the test.
    Run(QStringLiteral(TRELVIK_CALC_PATH),
        {QStringLiteral("dip"), QStringLiteral("--mode"), QStringLiteral("existing"), QStringLiteral("--approach-grade"),
         QStringLiteral("10"), QStringLiteral("--reverse-grade"), QStringLiteral("5"), QStringLiteral("--chord-length"),
         QStringLiteral("30"), QStringLiteral("--vehicle-length"), QStringLiteral("60"),
         QStringLiteral("--vehicle-clearance"), QStringLiteral("0.8"), QStringLiteral("--dxf"), written});
    QFile a(saved), b(written);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray pageDxf = a.readAll();
    // Group code 999 marks a comment in DXF, so the file opens by stating its unit and origin to
    // whoever reads it.
    QVERIFY(pageDxf.startsWith("999\nTrelvik drawing in feet; 0,0 is the top of the approach\n"));
    QVERIFY(pageDxf == b.readAll());
}

QTEST_MAIN(DrawingPagesTest)
#include "drawing_pages_test.moc"
