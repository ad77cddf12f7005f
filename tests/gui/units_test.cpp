// The unit choice of the sheet: every box, label, message, drawing and
// report follows it at once; switching back shows what was there; the
// choice is remembered, and the first run follows the locale.
#include "sheet_fixture.h"

#include "app/unit_choice.h"
#include "core/curve/station.h"
#include "core/design/design_file.h"
#include "core/fields/field_catalogue.h"
#include "core/sheet/sheet_design.h"
#include "res/resource_ids.h"
#include "tests/examples/leftover_units.h"
#include "tests/examples/worked_examples.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

using namespace res;

// The fixture clears the settings and sets the C locale, so a test starts in feet until it chooses
// otherwise. Checks on converted values compare the shown text, because both the number and its
// rounding matter.
class UnitsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fixture.Open(); }
    void cleanup() { m_fixture.Close(); }

    void switchingConvertsEveryBoxAndSwitchingBackRestoresIt();
    void metresTypedAreMetresAndTheDesignStaysItsOwn();
    void aSwitchBackShowsTheLatestApplysResult();
    void labelsNameTheUnitsShown();
    void theChoiceIsRememberedAndTheFirstRunFollowsTheLocale_data();
    void theChoiceIsRememberedAndTheFirstRunFollowsTheLocale();
    void messagesQuoteTheUnitShown();
    void noSurfaceKeepsTheOtherSystemsUnits();
    void theCurvePlanStartsInTheSheetsUnits_data();
    void theCurvePlanStartsInTheSheetsUnits();
    void aStationSwitchedBeforeThePlanIsShownIsShownSwitched();

private:
    // Every text the page shows: its labels, boxes and buttons.
    static QStringList PageTexts(QWidget* page);
    void TypeCurve(const QList<QPair<int, QString>>& typed);
    void RunEveryAction();
    // A design file of the curve typed into a sheet in this system, with
    // this PI station.
    static QString CurveDesignFile(const QTemporaryDir& folder, UnitSystem system, const std::string& piStation);

    SheetFixture m_fixture;
};

// Box texts carry the object name in front, so a failed comparison tells which box differs. The
// list follows the order of the page's children, so two lists taken from one page can be compared
// entry by entry.
QStringList UnitsTest::PageTexts(QWidget* page)
{
    QStringList texts;
    for (QLabel* label : page->findChildren<QLabel*>())
        texts << label->text();
    for (QLineEdit* box : page->findChildren<QLineEdit*>())
        texts << box->objectName() + "=" + box->text();
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
        texts << button->text();
    return texts;
}

// Only types, in the order given; the caller decides when to Apply. The digits count in whatever
// system the sheet shows at that moment.
void UnitsTest::TypeCurve(const QList<QPair<int, QString>>& typed)
{
    for (const auto& [id, text] : typed)
        TypeInto(Box(&m_fixture.CurvePage(), id), text);
}

// The first worked curve, a Variable Design 1 dip and a vehicle check that
// bottoms out, applied as a user would.
void UnitsTest::RunEveryAction()
{
    // The digits are the same whichever system is chosen: 200 is a curve of 200 ft or of 200 m.
    // The callers use both, and the vehicle has to bottom out in both.
    TypeCurve({{kForesightAzimuthBox, "90"}, {kBacksightAzimuthBox, "315"}, {kCurveLengthBox, "200"},
               {kLength1Box, "15"}, {kLength2Box, "40"}});
    m_fixture.Apply();
    // The dip page's controls exist once it has been shown, so this comes before any of its boxes
    // is used.
    m_fixture.ShowDipPage();
    QWidget* dip = &m_fixture.DipPage();
    Click(m_fixture.DipPage().Controls().RadioGroup(kVariableDesign1Button)->button(0));
    TypeInto(Box(dip, kDipDepthBox), "2.0");
    TypeInto(Box(dip, kChordLengthBox), "20");
    m_fixture.Apply();
    TypeInto(Box(dip, kVehicleLengthBox), "40");
    TypeInto(Box(dip, kVehicleClearanceBox), "0.5");
    Click(Button(dip, kCheckButton));
    // Takes the message here, so callers start with none waiting.
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{"You are bottoming out!!"});
}

void UnitsTest::switchingConvertsEveryBoxAndSwitchingBackRestoresIt()
{
    RunEveryAction();
    QWidget* curve = &m_fixture.CurvePage();
    QWidget* dip = &m_fixture.DipPage();
    // Kept to compare with the whole pages at the end, labels and buttons included.
    const QStringList curveBefore = PageTexts(curve), dipBefore = PageTexts(dip);

    m_fixture.ChooseUnits(UnitSystem::Metric);
    // Inputs convert exactly, as 200 ft x 0.3048 = 60.96 m, while results are rounded to two
    // decimals: the radius of 254.648 ft is 77.617 m and shows as 77.62 m. The angle has no length
    // in it and stays.
    const QPair<int, const char*> curveMetric[] = {{kCurveLengthBox, "60.96"}, {kLength1Box, "4.572"},
                                                   {kLength2Box, "12.192"}, {kRadiusBox, "77.62 m"},
                                                   {kEffectiveLengthBox, "13.02 m"}, {kOffTrackingBox, "1.08 m"},
                                                   {kCentralAngleBox, "45 degrees"}};
    for (const auto& [id, text] : curveMetric)
        QCOMPARE(Box(curve, id)->text(), QString::fromLatin1(text));
    // The minimum clearance is in millimetres, hence a whole number among the metres. The design
    // grade is a ratio and is not converted.
    const QPair<int, const char*> dipMetric[] = {{kDipDepthBox, "0.6096"}, {kChordLengthBox, "6.096"},
                                                 {kVehicleLengthBox, "12.192"}, {kVehicleClearanceBox, "0.1524"},
                                                 {kCutDepthBox, "1.14 m"}, {kMinClearanceBox, "-3"},
                                                 {kContactDistanceBox, "5.79 m"}, {kDesignGradeBox, "5"}};
    // The cut depth from its unrounded 3.733 ft (1.13 m from the 3.7 ft shown),
    // although the check after the Apply did not compute it.
    for (const auto& [id, text] : dipMetric)
        QCOMPARE(Box(dip, id)->text(), QString::fromLatin1(text));

    // An Apply on the converted boxes designs the same dip and curve.
    m_fixture.ShowDipPage();
    // A box typed again as it stands: a change, so Apply computes.
    TypeInto(Box(dip, kChordLengthBox), Box(dip, kChordLengthBox)->text());
    // Computes from boxes that now hold metres. If the digits were taken as feet, the radius and
    // cut depth below would come out different.
    m_fixture.Apply();
    QCOMPARE(Box(curve, kRadiusBox)->text(), QStringLiteral("77.62 m"));
    QCOMPARE(Box(dip, kCutDepthBox)->text(), QStringLiteral("1.14 m"));
    // A check reads the design's boxes and leaves them as they are.
    Click(Button(dip, kCheckButton));
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{"You are bottoming out!!"});
    QCOMPARE(Box(dip, kCutDepthBox)->text(), QStringLiteral("1.14 m"));
    QCOMPARE(Box(dip, kMinClearanceBox)->text(), QStringLiteral("-3"));

    m_fixture.ChooseUnits(UnitSystem::UsCustomary);
    // An Apply and a check have run in metric since the lists were taken, and still each text has
    // to come back exactly, with no drift from rounding.
    QCOMPARE(PageTexts(curve), curveBefore);
    QCOMPARE(PageTexts(dip), dipBefore);
}

// The reverse of the previous test: the design is typed in metres and visits feet. A curve of 61 m
// over 45 degrees has a radius of 61 / 0.7854, or 77.67 m.
void UnitsTest::metresTypedAreMetresAndTheDesignStaysItsOwn()
{
    m_fixture.ChooseUnits(UnitSystem::Metric);
    QWidget* curve = &m_fixture.CurvePage();
    // The fresh page's defaults, converted.
    QCOMPARE(Box(curve, kCurveLengthBox)->text(), QStringLiteral("0"));
    TypeCurve({{kForesightAzimuthBox, "90"}, {kBacksightAzimuthBox, "315"}, {kCurveLengthBox, "61"},
               {kLength1Box, "4.57"}, {kLength2Box, "12.19"}});
    m_fixture.Apply();
    QCOMPARE(Box(curve, kRadiusBox)->text(), QStringLiteral("77.67 m"));
    QCOMPARE(Box(curve, kCurveLengthBox)->text(), QStringLiteral("61"));
    m_fixture.ChooseUnits(UnitSystem::UsCustomary);
    // 61 / 0.3048 is 200.13123..., shown to four decimals. The radius goes with it: 200.1312 /
    // 0.7854 is 254.8 ft.
    QCOMPARE(Box(curve, kCurveLengthBox)->text(), QStringLiteral("200.1312"));
    QCOMPARE(Box(curve, kRadiusBox)->text(), QStringLiteral("254.8 ft"));
    // Applied in feet, the same design: the box keeps the exact feet behind it.
    TypeInto(Box(curve, kCurveLengthBox), Box(curve, kCurveLengthBox)->text());
    // The box was typed again with its own text so that there is a change to apply. What is tested
    // is that the shortened text does not replace the length it stands for.
    m_fixture.Apply();
    QCOMPARE(Box(curve, kRadiusBox)->text(), QStringLiteral("254.8 ft"));
    m_fixture.ChooseUnits(UnitSystem::Metric);
    QCOMPARE(Box(curve, kCurveLengthBox)->text(), QStringLiteral("61"));
    QCOMPARE(Box(curve, kRadiusBox)->text(), QStringLiteral("77.67 m"));
}

// 1.438 ft and 1.4002 ft both show as 1.4 ft; back in metric the box
// shows the later one, 0.43 m, not the 0.44 m it showed before the switch.
void UnitsTest::aSwitchBackShowsTheLatestApplysResult()
{
    m_fixture.ChooseUnits(UnitSystem::Metric);
    m_fixture.ShowDipPage();
    QWidget* dip = &m_fixture.DipPage();
    // Typing the default again counts as a change, without which Apply would have nothing to
    // compute.
    TypeInto(Box(dip, kChordLengthBox), Box(dip, kChordLengthBox)->text());
    m_fixture.Apply();
    // 1.438 ft x 0.3048 is 0.4383 m.
    QCOMPARE(Box(dip, kActualDipDepthBox)->text(), QStringLiteral("0.44 m"));
    m_fixture.ChooseUnits(UnitSystem::UsCustomary);
    QCOMPARE(Box(dip, kActualDipDepthBox)->text(), QStringLiteral("1.4 ft"));
    TypeInto(Box(dip, kDesignGradeBox), "6");
    TypeInto(Box(dip, kChordLengthBox), "10");
    m_fixture.Apply();
    // The same text as before the second Apply, although the dip behind it is another one. A
    // switch that looked only at whether the text had changed would bring back the old 0.44 m
    // here.
    QCOMPARE(Box(dip, kActualDipDepthBox)->text(), QStringLiteral("1.4 ft"));
    m_fixture.ChooseUnits(UnitSystem::Metric);
    // 1.4002 ft x 0.3048 is 0.4268 m.
    QCOMPARE(Box(dip, kActualDipDepthBox)->text(), QStringLiteral("0.43 m"));
    // The inputs typed in feet come back as typed.
    m_fixture.ChooseUnits(UnitSystem::UsCustomary);
    // The chord length has been to metres and back, 10 ft to 3.048 m, and must not return with
    // extra decimals.
    QCOMPARE(Box(dip, kChordLengthBox)->text(), QStringLiteral("10"));
    QCOMPARE(Box(dip, kActualDipDepthBox)->text(), QStringLiteral("1.4 ft"));
}

void UnitsTest::labelsNameTheUnitsShown()
{
    m_fixture.ShowDipPage();
    // Finds a label through its buddy, the box it is attached to, so the test does not depend on
    // label names or positions. A box without a label gives an empty string, which fails the
    // comparison.
    const auto labelOf = [](QWidget* page, int box) {
        for (QLabel* l : page->findChildren<QLabel*>()) {
            if (l->buddy() == Box(page, box))
                return l->text();
        }
        return QString();
    };
    QWidget* curve = &m_fixture.CurvePage();
    QWidget* dip = &m_fixture.DipPage();
    QCOMPARE(labelOf(curve, kCurveLengthBox), QStringLiteral("Enter the length of the curve, L, in feet."));
    m_fixture.ChooseUnits(UnitSystem::Metric);
    // Compared letter for letter, including the full stop that Length 3 does without. A change of
    // wording in the sheet has to be made here too.
    const QPair<int, const char*> metric[] = {
        {kCurveLengthBox, "Enter the length of the curve, L, in metres."},
        {kLength1Box, "Enter Length 1, in metres."},
        {kLength3Box, "Enter Length 3, in metres"},
    };
    for (const auto& [box, text] : metric)
        QCOMPARE(labelOf(curve, box), QString::fromLatin1(text));
    // This label changes to millimetres where the others change to metres, in step with the whole
    // number its box shows.
    QCOMPARE(labelOf(dip, kMinClearanceBox), QStringLiteral("Minimum clearence of the vehicle, in millimetres."));
    QCOMPARE(labelOf(dip, kCutDepthBox), QStringLiteral("Cut Depth, m"));
    // A label grown for its text still shows it whole.
    for (QLabel* l : curve->findChildren<QLabel*>()) {
        // Wrapped labels are left out because they can grow in height instead of width, and empty
        // ones have nothing to cut off.
        if (!l->wordWrap() && !l->text().isEmpty())
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
    }
    m_fixture.ChooseUnits(UnitSystem::UsCustomary);
    // Switching back must restore the label as well, not only the box.
    QCOMPARE(labelOf(dip, kCutDepthBox), QStringLiteral("Cut Depth, ft"));
}

// The rows in English show that the language does not decide, but the country does. The C row
// matters to the other tests too: the fixture sets that locale, and they count on starting in
// feet.
void UnitsTest::theChoiceIsRememberedAndTheFirstRunFollowsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("metric");
    QTest::newRow("C") << "C" << false;
    QTest::newRow("en_US") << "en_US" << false;
    QTest::newRow("de_DE") << "de_DE" << true;
    QTest::newRow("en_CA") << "en_CA" << true;
    QTest::newRow("en_GB") << "en_GB" << true;
}

void UnitsTest::theChoiceIsRememberedAndTheFirstRunFollowsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(bool, metric);
    const UnitSystem expected = metric ? UnitSystem::Metric : UnitSystem::UsCustomary;
    // Tests the rule by itself first, so a failure here is told apart from one in how the sheet
    // uses it.
    QCOMPARE(UnitsOfLocale(QLocale(locale)), expected);
    // A first run in that locale starts in its system.
    m_fixture.sheet.reset();
    // Open cleared the settings and no units have been chosen since, so the next sheet is a first
    // run. The locale has to be set before that sheet is built.
    QLocale::setDefault(QLocale(locale));
    m_fixture.sheet = std::make_unique<CMyPropertySheet>();
    m_fixture.sheet->Initialize();
    // The list holds US customary at 0 and metric at 1, the same order ChooseUnits relies on.
    QCOMPARE(m_fixture.UnitChoice()->currentIndex(), metric ? 1 : 0);
    QCOMPARE(m_fixture.CurvePage().Units(), expected);
    // The other system, once chosen, is the next run's whatever the locale.
    const UnitSystem other = metric ? UnitSystem::UsCustomary : UnitSystem::Metric;
    // Choosing the system that the locale would not give is what makes the check below telling:
    // the locale is unchanged, so only a remembered choice can bring it back.
    m_fixture.ChooseUnits(other);
    m_fixture.sheet.reset();
    m_fixture.sheet = std::make_unique<CMyPropertySheet>();
    m_fixture.sheet->Initialize();
    QCOMPARE(m_fixture.CurvePage().Units(), other);
    QCOMPARE(m_fixture.UnitChoice()->currentIndex(), metric ? 0 : 1);
    // The default locale belongs to the whole program, so it is put back to C. Should a check
    // above fail and return early, the next Open sets it as well.
    QLocale::setDefault(QLocale::c());
}

void UnitsTest::messagesQuoteTheUnitShown()
{
    m_fixture.ChooseUnits(UnitSystem::Metric);
    m_fixture.ShowDipPage();
    QWidget* dip = &m_fixture.DipPage();
    // Over the limit on purpose: 3048 m is 10000 ft exactly, so the message has to convert the
    // limit and not just change the unit's name.
    TypeInto(Box(dip, kChordLengthBox), "4000");
    m_fixture.Apply();
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{"The chord length must be at most 3048 m."});
    Click(m_fixture.DipPage().Controls().RadioGroup(kVariableDesign1Button)->button(0));
    // 1.524 m is 5 ft, well within the limit, which leaves the dip depth of 0.03 m as the entry to
    // be refused.
    TypeInto(Box(dip, kChordLengthBox), "1.524");
    TypeInto(Box(dip, kDipDepthBox), "0.03");
    m_fixture.Apply();
    QCOMPARE(m_fixture.answerer.TakeMessages(),
             QStringList{"The dip depth is too small for these grades and this chord length: the smallest actual dip "
                         "depth they give is 0.26 m."});
}

// Gathers the texts a user can meet in one system, from pages, messages, drawings and PDF reports,
// and searches them for units of the other. A new kind of output needs adding to the list of
// surfaces to be covered.
void UnitsTest::noSurfaceKeepsTheOtherSystemsUnits()
{
    QTemporaryDir folder;
    for (UnitSystem system : {UnitSystem::Metric, UnitSystem::UsCustomary}) {
        // Starts each system on a fresh sheet with cleared settings, so nothing can be left over
        // from the pass before.
        m_fixture.sheet.reset();
        m_fixture.Open();
        m_fixture.ChooseUnits(system);
        RunEveryAction();
        QStringList surfaces;
        for (CPropertyPage* page : {static_cast<CPropertyPage*>(&m_fixture.CurvePage()),
                                    static_cast<CPropertyPage*>(&m_fixture.DipPage())})
            surfaces << PageTexts(page);
        // RunEveryAction has already taken the message about bottoming out; if others are waiting,
        // they are searched along with the rest.
        surfaces << m_fixture.answerer.TakeMessages();
        for (CDrawingPage* page : {static_cast<CDrawingPage*>(&m_fixture.sheet->CurvePlanPage()),
                                   static_cast<CDrawingPage*>(&m_fixture.sheet->DipProfilePage())}) {
            // The drawing page is brought to the front before it is read, as a user would see it.
            m_fixture.Tabs()->setCurrentWidget(page);
            surfaces << PageTexts(page);
            const Scene scene = page->SceneAt(720, 468);
            surfaces << QString::fromStdString(scene.description);
            for (const SceneItem& item : scene.items) {
                // A scene mixes several kinds of item; get_if gives null for those that are not
                // text, and they are passed over.
                if (const auto* text = std::get_if<SceneText>(&item))
                    surfaces << QString::fromStdString(text->text);
            }
            // Page and system are both in the name, so the four reports do not overwrite one
            // another in the shared folder.
            const QString pdf = folder.filePath(page->objectName() + UnitSystemName(system) + ".pdf");
            QVERIFY(page->SaveReportTo(pdf, Paper::A4));
            QProcess pdftotext;
            // Needs the pdftotext program on the path of the machine running the tests. The lone
            // dash makes it write to standard output instead of to a file.
            pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            QVERIFY(pdftotext.waitForFinished(20000));
            const QString report = QString::fromUtf8(pdftotext.readAllStandardOutput());
            // Proves that text really came out of the PDF. An empty extraction would otherwise
            // pass the search for leftovers without having been searched.
            QVERIFY(report.contains(system == UnitSystem::Metric ? "Metric units" : "US customary units"));
            surfaces << report;
        }
        // Guards against a search that passes because hardly any text was gathered.
        QVERIFY(surfaces.size() > 50);
        QStringList leftovers;
        for (const QString& text : surfaces) {
            for (const std::string& found : LeftoverUnits(text.toStdString(), system))
                leftovers << QString::fromStdString(found);
        }
        // Compares whole lists rather than testing for emptiness, so a failure can show which
        // leftovers were found.
        QCOMPARE(leftovers, QStringList());
    }
}

// Builds the file from the sheet's model, without a window. The units are switched before typing
// so that the example's digits are read in its own system, and an example written for that system
// is chosen to match.
QString UnitsTest::CurveDesignFile(const QTemporaryDir& folder, UnitSystem system, const std::string& piStation)
{
    const WorkedExample& example =
        FindWorkedExample(system == UnitSystem::Metric ? "metric_tractor_trailer" : "tractor_trailer");
    SheetModel sheet;
    sheet.SwitchUnits(system);
    for (const auto& [option, text] : example.typed)
        sheet.Type(*FieldOfOption(option), text);
    sheet.Apply();
    // The station is not one of the sheet's fields, so it travels beside them, as text in the same
    // system as the design.
    DesignAround around;
    around.piStation.text = piStation;
    const QString path = folder.filePath(QStringLiteral("%1.trelvik").arg(UnitSystemName(system)));
    QFile file(path);
    // The file is closed when this function returns, before the caller opens it. If it could not
    // be written, the path is returned all the same, and the caller's check on opening is where
    // that shows.
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray::fromStdString(WriteDesignFile(DesignOf(sheet, around))));
    return path;
}

void UnitsTest::theCurvePlanStartsInTheSheetsUnits_data()
{
    QTest::addColumn<bool>("chosenLast");  // else a metric design opened
    QTest::newRow("metric chosen last") << true;
    QTest::newRow("a metric design opened") << false;
}

// Before any Apply the Curve Plan reads its PI station in the units the
// sheet started in, and its drawing and report say them.
void UnitsTest::theCurvePlanStartsInTheSheetsUnits()
{
    QFETCH(bool, chosenLast);
    QTemporaryDir folder;
    if (chosenLast) {
        m_fixture.sheet.reset();
        // Stores the choice as an earlier run would have left it. It has to be in place before the
        // new sheet is built, because that is when the units are read.
        RememberUnits(UnitSystem::Metric);
        m_fixture.sheet = std::make_unique<CMyPropertySheet>();
        m_fixture.sheet->Initialize();
        m_fixture.sheet->show();
    } else {
        // The station is empty, so the plan can take from this design nothing but its units.
        QVERIFY(m_fixture.sheet->DesignFiles().Open(CurveDesignFile(folder, UnitSystem::Metric, "")));
    }
    // By either route the sheet must now be in metric; the rest of the test is the same for both.
    QCOMPARE(m_fixture.UnitChoice()->currentIndex(), 1);
    CCurvePlanPage& plan = m_fixture.sheet->CurvePlanPage();
    m_fixture.Tabs()->setCurrentWidget(&plan);
    QLineEdit* box = Box(&plan, kPiStationBox);
    box->setFocus();
    TypeInto(box, "0+304.800");
    // Sends the signal that Enter or leaving the box would send, so the station is read while the
    // focus stays where it is.
    QMetaObject::invokeMethod(box, "editingFinished");
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList());
    QVERIFY(plan.PiStation());
    // 0+304.800 in metric is 304.8 m, which is 1000 ft or 10+00.00. Read as feet, it would have
    // been 3+04.80.
    QCOMPARE(QString::fromStdString(StationTextOfFeet(*plan.PiStation(), UnitSystem::UsCustomary)),
             QStringLiteral("10+00.00"));

    m_fixture.Tabs()->setCurrentIndex(0);
    TypeCurve({{kForesightAzimuthBox, "90"}, {kBacksightAzimuthBox, "315"}, {kCurveLengthBox, "60.96"},
               {kLength1Box, "4.57"}, {kLength2Box, "12.19"}});
    // Until now the plan had only its starting units; this Apply gives it a curve to draw, and the
    // station typed earlier has to survive it.
    m_fixture.Apply();
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList());
    m_fixture.Tabs()->setCurrentWidget(&plan);
    QStringList texts;
    for (const SceneItem& item : plan.SceneAt(720, 468).items) {
        if (const auto* text = std::get_if<SceneText>(&item))
            texts << QString::fromStdString(text->text);
    }
    // The drawing must show the station as it was typed. On failure the joined texts are printed,
    // to show what was drawn instead.
    QVERIFY2(texts.contains(QStringLiteral("PI 0+304.800")), qPrintable(texts.join('|')));
    QStringList leftovers;
    for (const std::string& found : LeftoverUnits(texts.join('\n').toStdString(), UnitSystem::Metric))
        leftovers << QString::fromStdString(found);
    QCOMPARE(leftovers, QStringList());
}

// A design's station, switched to metric before the Curve Plan was ever
// shown, is in metric in its box and in the file saved.
void UnitsTest::aStationSwitchedBeforeThePlanIsShownIsShownSwitched()
{
    QTemporaryDir folder;
    CDesignFiles& files = m_fixture.sheet->DesignFiles();
    // The station goes in as 10+00, which is 1000 ft, and the Curve Plan has not been shown at
    // this point.
    QVERIFY(files.Open(CurveDesignFile(folder, UnitSystem::UsCustomary, "10+00")));
    m_fixture.ChooseUnits(UnitSystem::Metric);
    const QString saved = folder.filePath(QStringLiteral("switched.trelvik"));
    QVERIFY(files.SaveTo(saved));
    // Opening the saved file again means that the checks below read what was written, not what the
    // sheet still held.
    QVERIFY(files.Open(saved));
    CCurvePlanPage& plan = m_fixture.sheet->CurvePlanPage();
    QVERIFY(plan.PiStation());
    // The place on the road is the same as before the switch. Had the old digits been kept and
    // read as metric, 10+00 would be ten kilometres.
    QCOMPARE(QString::fromStdString(StationTextOfFeet(*plan.PiStation(), UnitSystem::UsCustomary)),
             QStringLiteral("10+00.00"));
    m_fixture.Tabs()->setCurrentWidget(&plan);
    // 1000 ft x 0.3048 is 304.8 m, written with whole kilometres before the plus sign.
    QCOMPARE(Box(&plan, kPiStationBox)->text(), QStringLiteral("0+304.800"));
}

QTEST_MAIN(UnitsTest)
#include "units_test.moc"
