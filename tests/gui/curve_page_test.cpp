/*
 * Drives the curve page with simulated keys and clicks and checks what a user would see: the texts
 * in the boxes, the messages, the modified state and the sheet's Apply button. Most tests type
 * inputs, apply through the fixture, then compare the messages collected by its answerer and the
 * texts of the result boxes. Some also look into the page's record, where it can differ from the
 * boxes. Every test starts on a newly opened sheet, so none depends on what another one typed.
 */
#include "sheet_fixture.h"

#include "res/resource_ids.h"

using namespace res;

class CurvePageTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and also around each data row, so
    // every row of workedExamples gets its own sheet.
    void init() { m_fixture.Open(); }
    void cleanup() { m_fixture.Close(); }

    void firstShowShowsTheDefaults();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // for each row; the names must match exactly.
    void typingInAnInputMarksThePageModified_data();
    void typingInAnInputMarksThePageModified();
    void typingInAResultBoxDoesNot();
    void vehicleTypeSetsLength3ReadOnly();
    void workedExamples_data();
    void workedExamples();
    void noCurveKeepsWhatTheBoxesShowed();
    void textTypedIntoAResultBoxStaysWhereNotRewritten();
    void length3TypedForTheStingerCountsForTheTrailer();
    void radioButtonsAreNoTabStops();
    void aboutBoxLeavesThePageAsItWas();

private:
    QWidget* Page() { return &m_fixture.CurvePage(); }
    void TypeInputs(int foresight, int backsight, const QString& curveLength, bool stinger, const QString& l1,
                    const QString& l2, const QString& l3);
    QStringList ResultTexts();

    SheetFixture m_fixture;
};

namespace {
const int kInputBoxes[] = {kForesightAzimuthBox, kBacksightAzimuthBox, kCurveLengthBox,
                           kLength1Box,          kLength2Box,          kLength3Box};
// ResultTexts reads the boxes in this order, and the expected lists in workedExamples_data follow
// it: angle, radius, effective length, off-tracking, lane width.
const int kResultBoxes[] = {kCentralAngleBox, kRadiusBox, kEffectiveLengthBox, kOffTrackingBox, kMaxLaneWidthBox};
}  // namespace

// The vehicle button is clicked before Length 3 is typed, since that box is read-only for a
// tractor-trailer and would take no typing. Without the stinger, l3 is ignored.
void CurvePageTest::TypeInputs(int foresight, int backsight, const QString& curveLength, bool stinger,
                               const QString& l1, const QString& l2, const QString& l3)
{
    TypeInto(Box(Page(), kForesightAzimuthBox), QString::number(foresight));
    TypeInto(Box(Page(), kBacksightAzimuthBox), QString::number(backsight));
    TypeInto(Box(Page(), kCurveLengthBox), curveLength);
    Click(Button(Page(), stinger ? kStingerButton : kTractorTrailerButton));
    TypeInto(Box(Page(), kLength1Box), l1);
    TypeInto(Box(Page(), kLength2Box), l2);
    if (stinger)
        TypeInto(Box(Page(), kLength3Box), l3);
}

QStringList CurvePageTest::ResultTexts()
{
    QStringList texts;
    for (int id : kResultBoxes)
        texts << Box(Page(), id)->text();
    return texts;
}

void CurvePageTest::firstShowShowsTheDefaults()
{
    QCOMPARE(m_fixture.Tabs()->currentIndex(), 0);
    for (int id : kInputBoxes)
        QCOMPARE(Box(Page(), id)->text(), QStringLiteral("0"));
    // The 5 is the number of result boxes. A null QString equals an empty one, so this asks that
    // all of them are empty.
    QCOMPARE(ResultTexts(), QStringList(5, QString()));
    QVERIFY(Button(Page(), kTractorTrailerButton)->isChecked());
    QVERIFY(!Button(Page(), kStingerButton)->isChecked());
    QVERIFY(Box(Page(), kLength3Box)->isReadOnly());
    for (int id : kInputBoxes) {
        if (id != kLength3Box)
            QVERIFY(!Box(Page(), id)->isReadOnly());
    }
    QVERIFY(!m_fixture.CurvePage().IsModified());
    QVERIFY(!m_fixture.SheetButton("apply")->isEnabled());
}

// Length 3 has no row because it is read-only on a fresh page; typingInAResultBoxDoesNot covers
// it.
void CurvePageTest::typingInAnInputMarksThePageModified_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("foresight") << kForesightAzimuthBox;
    QTest::newRow("backsight") << kBacksightAzimuthBox;
    QTest::newRow("curve length") << kCurveLengthBox;
    QTest::newRow("length 1") << kLength1Box;
    QTest::newRow("length 2") << kLength2Box;
}

void CurvePageTest::typingInAnInputMarksThePageModified()
{
    QFETCH(int, id);
    QTest::keyClicks(Box(Page(), id), "5");
    QVERIFY(m_fixture.CurvePage().IsModified());
    QVERIFY(m_fixture.SheetButton("apply")->isEnabled());
}

void CurvePageTest::typingInAResultBoxDoesNot()
{
    for (int id : kResultBoxes)
        QTest::keyClicks(Box(Page(), id), "x");
    QTest::keyClicks(Box(Page(), kLength3Box), "9");  // read-only: takes no typing
    QCOMPARE(Box(Page(), kLength3Box)->text(), QStringLiteral("0"));
    QVERIFY(!m_fixture.CurvePage().IsModified());
    QVERIFY(!m_fixture.SheetButton("apply")->isEnabled());
}

void CurvePageTest::vehicleTypeSetsLength3ReadOnly()
{
    Click(Button(Page(), kStingerButton));
    QVERIFY(!Box(Page(), kLength3Box)->isReadOnly());
    QVERIFY(m_fixture.CurvePage().IsModified());
    m_fixture.Apply();
    QCOMPARE(m_fixture.answerer.TakeMessages(),
             QStringList{"You must enter a value in all three lengths to run this analysis."});
    // The message about the lengths does not keep the page modified: Apply clears the state all
    // the same.
    QVERIFY(!m_fixture.CurvePage().IsModified());
    QVERIFY2(!Box(Page(), kLength3Box)->isReadOnly(), "Apply keeps the read-only state");

    Click(Button(Page(), kTractorTrailerButton));
    QVERIFY(Box(Page(), kLength3Box)->isReadOnly());
    QVERIFY(m_fixture.CurvePage().IsModified());
    // Applying clears the modified state left by the first click; otherwise the last check of this
    // test would pass without the second click doing anything.
    m_fixture.Apply();

    // The button already selected does what a first click does.
    Click(Button(Page(), kTractorTrailerButton));
    QVERIFY(Button(Page(), kTractorTrailerButton)->isChecked());
    QVERIFY(Box(Page(), kLength3Box)->isReadOnly());
    QVERIFY(m_fixture.CurvePage().IsModified());
}

void CurvePageTest::workedExamples_data()
{
    QTest::addColumn<int>("foresight");
    QTest::addColumn<int>("backsight");
    QTest::addColumn<QString>("curveLength");
    QTest::addColumn<bool>("stinger");
    QTest::addColumn<QString>("length1");
    QTest::addColumn<QString>("length2");
    QTest::addColumn<QString>("length3");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("messages");

    // Azimuths 90 and 315 are 225 degrees apart, 45 away from a straight 180. An arc of 200 ft
    // over 45 degrees has a radius of 254.6 ft, and the square root of 15² + 40² is 42.7.
    QTest::newRow("tractor-trailer") << 90 << 315 << "200" << false << "15" << "40" << ""
                                     << QStringList{"45 degrees", "254.6 ft", "42.7 ft", "3.5 ft", "15.5 ft"}
                                     << QStringList();
    QTest::newRow("stinger") << 10 << 100 << "500" << true << "20" << "5" << "30"
                             << QStringList{"90 degrees", "318.3 ft", "35.7 ft", "2.0 ft", "14.0 ft"} << QStringList();
    QTest::newRow("long trailer") << 30 << 150 << "100" << false << "60" << "60" << ""
                                  << QStringList{"60 degrees", "95.5 ft", "84.9 ft", "28.4 ft", "40.4 ft"}
                                  << QStringList();
    QTest::newRow("azimuths swapped") << 315 << 90 << "200" << false << "15" << "40" << ""
                                      << QStringList{"45 degrees", "254.6 ft", "42.7 ft", "3.5 ft", "15.5 ft"}
                                      << QStringList();
    // The plain difference is 340 degrees, 160 away from 180, though the azimuths are only 20
    // apart across north. With all lengths zero the effective length equals the radius, which
    // brings no message.
    QTest::newRow("across north") << 350 << 10 << "0" << false << "0" << "0" << ""
                                  << QStringList{"160 degrees", "0.0 ft", "0.0 ft", "undefined", "undefined"}
                                  << QStringList();
    QTest::newRow("stinger without length 3")
        << 10 << 100 << "500" << true << "20" << "5" << "0" << QStringList{"90 degrees", "318.3 ft", "", "", ""}
        << QStringList{"You must enter a value in all three lengths to run this analysis."};
    // The effective length, the square root of 15² + 30² or 33.5 ft, exceeds the radius of 31.8
    // ft, so the boxes after it stay empty.
    QTest::newRow("too long for the corner")
        << 0 << 90 << "50" << false << "15" << "30" << "" << QStringList{"90 degrees", "31.8 ft", "33.5 ft", "", ""}
        << QStringList{"The effective length is larger than the radius,\n you can't make the corner."};
    // "200.0" and "15." must give the results of 200 and 15 and still be shown as typed.
    QTest::newRow("decimal point typed") << 90 << 315 << "200.0" << false << "15." << "40" << ""
                                         << QStringList{"45 degrees", "254.6 ft", "42.7 ft", "3.5 ft", "15.5 ft"}
                                         << QStringList();
}

void CurvePageTest::workedExamples()
{
    QFETCH(int, foresight);
    QFETCH(int, backsight);
    QFETCH(QString, curveLength);
    QFETCH(bool, stinger);
    QFETCH(QString, length1);
    QFETCH(QString, length2);
    QFETCH(QString, length3);
    QFETCH(QStringList, results);
    QFETCH(QStringList, messages);

    TypeInputs(foresight, backsight, curveLength, stinger, length1, length2, length3);
    m_fixture.Apply();
    QCOMPARE(m_fixture.answerer.TakeMessages(), messages);
    QCOMPARE(ResultTexts(), results);
    // What the user typed is shown as typed.
    QCOMPARE(Box(Page(), kCurveLengthBox)->text(), curveLength);
    QCOMPARE(Box(Page(), kLength1Box)->text(), length1);
    QVERIFY(!m_fixture.SheetButton("apply")->isEnabled());
}

void CurvePageTest::noCurveKeepsWhatTheBoxesShowed()
{
    TypeInputs(90, 315, "200", false, "15", "40", "");
    m_fixture.Apply();
    const QStringList before = ResultTexts();
    // 45 and 225 are exactly 180 degrees apart, so the central angle is 0 and there is no curve.
    TypeInto(Box(Page(), kForesightAzimuthBox), "45");
    TypeInto(Box(Page(), kBacksightAzimuthBox), "225");
    m_fixture.Apply();
    QCOMPARE(m_fixture.answerer.TakeMessages(),
             QStringList{"There is no curve to analyze, check your azimuths."});
    QCOMPARE(ResultTexts(), before);
    // The record already has the new angle while the box still shows "45 degrees" from the first
    // Apply, so the two differ here on purpose.
    QCOMPARE(m_fixture.CurvePage().Record().m_centralAngleText, std::string("0 degrees"));
}

void CurvePageTest::textTypedIntoAResultBoxStaysWhereNotRewritten()
{
    TypeInto(Box(Page(), kOffTrackingBox), "my note");
    // These inputs are the corner that cannot be made, so Apply stops before it writes an
    // off-tracking and the note survives in both box and record.
    TypeInputs(0, 90, "50", false, "15", "30", "");
    m_fixture.Apply();
    QCOMPARE(m_fixture.answerer.TakeMessages().size(), 1);
    QCOMPARE(Box(Page(), kOffTrackingBox)->text(), QStringLiteral("my note"));
    QCOMPARE(m_fixture.CurvePage().Record().m_offTrackingText, std::string("my note"));
}

void CurvePageTest::length3TypedForTheStingerCountsForTheTrailer()
{
    TypeInputs(90, 315, "200", true, "15", "40", "20");
    Click(Button(Page(), kTractorTrailerButton));
    QCOMPARE(Box(Page(), kLength3Box)->text(), QStringLiteral("20"));
    m_fixture.Apply();
    QCOMPARE(Box(Page(), kLength3Box)->text(), QStringLiteral("20"));
    // The 20 left in the read-only box still counts: the square root of 15² + 40² + 20² is 47.2,
    // where the two lengths alone would give 42.7.
    QCOMPARE(Box(Page(), kEffectiveLengthBox)->text(), QStringLiteral("47.2 ft"));
}

void CurvePageTest::radioButtonsAreNoTabStops()
{
    QLineEdit* curveLength = Box(Page(), kCurveLengthBox);
    curveLength->setFocus();
    // Focus may arrive only after the event loop has run, so the check is retried instead of made
    // once.
    QTRY_VERIFY(curveLength->hasFocus());
    QTest::keyClick(curveLength, Qt::Key_Tab);
    // One Tab leads from the curve length straight to Length 1, past both vehicle buttons.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Box(Page(), kLength1Box)));
    // Read-only Length 3 is still visited, and the results after it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Box(Page(), kLength3Box)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Box(Page(), kCentralAngleBox)));
}

void CurvePageTest::aboutBoxLeavesThePageAsItWas()
{
    TypeInputs(90, 315, "200", false, "15", "40", "");
    m_fixture.Apply();
    const QStringList before = ResultTexts();
    // The second round shows that the box can be opened again after it was closed.
    for (int shown = 0; shown < 2; ++shown) {
        QString title;
        bool modal = false;
        // The handler is set before the click because it is what presses OK in the box. It is set
        // anew each round, and if it never ran, the empty title would fail the comparison below.
        m_fixture.answerer.OnNextDialog([&](QWidget* box) {
            title = box->windowTitle();
            modal = box->isModal();
            QTest::mouseClick(Button(box, kOkButton), Qt::LeftButton);
        });
        Click(Button(Page(), kAboutButton));
        QCOMPARE(title, QStringLiteral("About Trelvik"));
        QVERIFY(modal);
    }
    QCOMPARE(ResultTexts(), before);
    QCOMPARE(Box(Page(), kCurveLengthBox)->text(), QStringLiteral("200"));
    QVERIFY(!m_fixture.CurvePage().IsModified());
}

// The class with Q_OBJECT is defined in this source file, so moc's output for it has to be
// included here, after the class.
QTEST_MAIN(CurvePageTest)
#include "curve_page_test.moc"
