/*
 * Drives the calculator sheet from outside, as a user would, by typing into boxes, pressing
 * buttons and changing tabs, then reads what the boxes, the page records and the dialog result
 * hold. The tests share one fixture object, but each run, data rows included, gets a fresh sheet
 * from Open and is checked by Close. Message boxes are answered by the fixture's answerer, which
 * keeps their texts until the test takes them; a text left there fails the test in cleanup. Most
 * tests rest on the same order: type, Apply or OK, take the messages, then compare.
 */
#include "sheet_fixture.h"

#include "app/calculator_app.h"
#include "res/resource_ids.h"

#include <QScreen>
#include <QTimer>

using namespace res;

// Slots ending in _data supply the rows for the slot of the same name. Qt Test calls init and
// cleanup around each row, so no row sees what another typed.
class SheetTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fixture.Open(); }
    void cleanup() { m_fixture.Close(); }

    void startUpShowsTheCentredSheetAndEndsWhenItCloses();
    void applyRunsOnlyThePagesShownSoFar();
    void okAppliesThenCloses();
    void closingWithoutOkAppliesNothing_data();
    void closingWithoutOkAppliesNothing();
    void enterAppliesAndNeverCloses();
    void invalidEntryStopsTheApply_data();
    void invalidEntryStopsTheApply();
    void invalidEntryKeepsTheSheetOpenOnOk();
    void invalidEntryKeepsThePageInFront();
    void aboutBoxIsModalOverTheSheet();

private:
    // Hands the page over as a plain QWidget, which is what the Box and Button helpers are given.
    // The fixture replaces its sheet in Open, so the pointer must not be kept from one test to the
    // next.
    QWidget* CurvePage() { return &m_fixture.CurvePage(); }

    SheetFixture m_fixture;
};

// InitInstance does not return while its modal sheet is up, so the test cannot look at the sheet
// after the call. A timer running inside the sheet's own event loop reads what is needed and then
// presses Cancel, which lets InitInstance return.
void SheetTest::startUpShowsTheCentredSheetAndEndsWhenItCloses()
{
    // The fixture's sheet stays out of the way; the program makes its own.
    m_fixture.sheet->hide();
    QString caption;
    QStringList tabs;
    int current = -1;
    QPoint offset;
    bool cancelled = false;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
        // Until the program's sheet is up the cast gives null and the timer just tries again. The
        // cancelled flag stops a later tick from adding the tab names a second time while the
        // sheet is closing.
        auto* sheet = dynamic_cast<CPropertySheet*>(QApplication::activeModalWidget());
        if (!sheet || !sheet->isVisible() || cancelled)
            return;
        caption = sheet->windowTitle();
        auto* tabWidget = sheet->findChild<QTabWidget*>(QStringLiteral("tabs"));
        for (int i = 0; i < tabWidget->count(); ++i)
            tabs << tabWidget->tabText(i);
        current = tabWidget->currentIndex();
        // Measured with the window frame and against the screen area left free by panels.
        // QRect::center() rounds to whole pixels, hence the one pixel allowed below.
        offset = sheet->frameGeometry().center() - sheet->screen()->availableGeometry().center();
        cancelled = true;
        Click(sheet->findChild<QPushButton*>(QStringLiteral("cancel")));
    });
    poll.start();

    CCalculatorApp application;
    QVERIFY(!application.InitInstance());
    // Shows that the timer did find the sheet; without it the comparisons below would only see the
    // starting values.
    QVERIFY(cancelled);
    QCOMPARE(caption, QStringLiteral("Trelvik"));
    QCOMPARE(tabs, (QStringList{"Horizontal Curve Calculator", "Broad-Based Dip Designer", "Curve Plan", "Dip Profile",
                                 "Design Vehicles", "Road"}));
    QCOMPARE(current, 0);
    QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
    QCOMPARE(application.m_pMainWnd, nullptr);
}

void SheetTest::applyRunsOnlyThePagesShownSoFar()
{
    // Pages are created when first shown, and this test depends on the dip page not having been
    // shown yet.
    QVERIFY(!m_fixture.DipPage().IsCreated());
    TypeInto(Box(CurvePage(), kForesightAzimuthBox), "90");
    TypeInto(Box(CurvePage(), kBacksightAzimuthBox), "315");
    m_fixture.Apply();
    // Backsight 315 less 180 is 135, and 135 less the foresight of 90 leaves 45 degrees. With 80
    // further down it is 55.
    QCOMPARE(Box(CurvePage(), kCentralAngleBox)->text(), QStringLiteral("45 degrees"));
    QVERIFY(m_fixture.DipPage().Record().m_cutDepthText.empty());

    m_fixture.ShowDipPage();
    // Showing a page is not a change, so Apply stays disabled until something is typed.
    QVERIFY(!m_fixture.SheetButton("apply")->isEnabled());
    m_fixture.Tabs()->setCurrentIndex(0);
    TypeInto(Box(CurvePage(), kForesightAzimuthBox), "80");
    m_fixture.Apply();
    QCOMPARE(Box(CurvePage(), kCentralAngleBox)->text(), QStringLiteral("55 degrees"));
    // The dip page was shown, so its Ideal Design ran on its defaults too.
    QCOMPARE(Box(&m_fixture.DipPage(), kCutDepthBox)->text(), QStringLiteral("2.3 ft"));
    QVERIFY(!m_fixture.SheetButton("apply")->isEnabled());
}

// Backsight 225 less 180 equals the foresight of 45, so there is no angle between the two lines.
// The message proves that OK ran the Apply; unlike an invalid entry, it does not keep the sheet
// open.
void SheetTest::okAppliesThenCloses()
{
    TypeInto(Box(CurvePage(), kForesightAzimuthBox), "45");
    TypeInto(Box(CurvePage(), kBacksightAzimuthBox), "225");
    Click(m_fixture.SheetButton("ok"));
    QCOMPARE(m_fixture.answerer.TakeMessages(),
             QStringList{"There is no curve to analyze, check your azimuths."});
    QVERIFY(!m_fixture.sheet->isVisible());
    QCOMPARE(m_fixture.sheet->result(), int(QDialog::Accepted));
}

void SheetTest::closingWithoutOkAppliesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close box") << "close";
}

void SheetTest::closingWithoutOkAppliesNothing()
{
    QFETCH(QString, how);
    TypeInto(Box(CurvePage(), kForesightAzimuthBox), "45");
    TypeInto(Box(CurvePage(), kBacksightAzimuthBox), "225");  // would show a message if applied
    // Escape is sent to the box rather than to the sheet, so the key has to find its way up from
    // the box as it does for a user.
    if (how == "cancel")
        Click(m_fixture.SheetButton("cancel"));
    else if (how == "escape")
        QTest::keyClick(Box(CurvePage(), kBacksightAzimuthBox), Qt::Key_Escape);
    else
        m_fixture.sheet->close();
    QVERIFY(!m_fixture.sheet->isVisible());
    QCOMPARE(m_fixture.sheet->result(), int(QDialog::Rejected));
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList());
    // The missing message alone could mean that it was lost; the empty record shows that nothing
    // was computed either.
    QVERIFY(m_fixture.CurvePage().Record().m_centralAngleText.empty());
}

void SheetTest::enterAppliesAndNeverCloses()
{
    QLineEdit* foresight = Box(CurvePage(), kForesightAzimuthBox);
    // Return on an untouched sheet must neither close it, as a dialog's default button might, nor
    // calculate.
    QTest::keyClick(foresight, Qt::Key_Return);  // nothing to apply yet
    QVERIFY(m_fixture.sheet->isVisible());
    QVERIFY(Box(CurvePage(), kCentralAngleBox)->text().isEmpty());

    TypeInto(foresight, "90");
    TypeInto(Box(CurvePage(), kBacksightAzimuthBox), "315");
    QTest::keyClick(Box(CurvePage(), kBacksightAzimuthBox), Qt::Key_Return);
    QVERIFY(m_fixture.sheet->isVisible());
    QCOMPARE(Box(CurvePage(), kCentralAngleBox)->text(), QStringLiteral("45 degrees"));
    QVERIFY(!m_fixture.SheetButton("apply")->isEnabled());

    TypeInto(Box(CurvePage(), kCurveLengthBox), "200");
    // The keypad's Enter is a different key code from Return, so it is tried separately. A 200 ft
    // curve over 45 degrees has a radius of 200 / 0.7854, or 254.6 ft.
    QTest::keyClick(Box(CurvePage(), kCurveLengthBox), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(m_fixture.sheet->isVisible());
    QCOMPARE(Box(CurvePage(), kRadiusBox)->text(), QStringLiteral("254.6 ft"));
}

void SheetTest::invalidEntryStopsTheApply_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("unit after the length") << kCurveLengthBox << "200 ft" << "Please enter a number.";
    QTest::newRow("empty length") << kCurveLengthBox << "" << "Please enter a number.";
    QTest::newRow("lone sign") << kLength1Box << "-" << "Please enter a number.";
    QTest::newRow("lone point") << kLength2Box << "." << "Please enter a number.";
    QTest::newRow("infinity word") << kLength1Box << "inf" << "Please enter a number.";
    QTest::newRow("fractional azimuth") << kForesightAzimuthBox << "4.5" << "Please enter an integer.";
    // One more than 2147483647, the largest signed 32-bit integer.
    QTest::newRow("azimuth beyond 32 bits") << kBacksightAzimuthBox << "2147483648" << "Please enter an integer.";
    QTest::newRow("empty azimuth") << kBacksightAzimuthBox << "" << "Please enter an integer.";
}

void SheetTest::invalidEntryStopsTheApply()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // A complete valid curve goes in first, so the row's entry is the one thing that can stop the
    // Apply.
    TypeInto(Box(CurvePage(), kForesightAzimuthBox), "90");
    TypeInto(Box(CurvePage(), kBacksightAzimuthBox), "315");
    TypeInto(Box(CurvePage(), kCurveLengthBox), "200");
    QLineEdit* box = Box(CurvePage(), id);
    TypeInto(box, text);
    // Moves the focus off the box at issue, so that finding it there afterwards shows that the
    // Apply put it back. In the row for Length 2 itself the focus is already there, and the
    // selected text is the evidence.
    Box(CurvePage(), kLength2Box)->setFocus();
    m_fixture.Apply();

    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{message});
    QCOMPARE(m_fixture.sheet->focusWidget(), static_cast<QWidget*>(box));
    QCOMPARE(box->selectedText(), text);
    QCOMPARE(box->text(), text);
    QVERIFY(Box(CurvePage(), kCentralAngleBox)->text().isEmpty());
    QVERIFY(m_fixture.CurvePage().Record().m_centralAngleText.empty());
    // The entry is still waiting to be applied, so the button must stay enabled.
    QVERIFY(m_fixture.SheetButton("apply")->isEnabled());
}

void SheetTest::invalidEntryKeepsTheSheetOpenOnOk()
{
    // The last two characters are capital letters O, not zeros.
    TypeInto(Box(CurvePage(), kCurveLengthBox), "2OO");
    Click(m_fixture.SheetButton("ok"));
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{"Please enter a number."});
    QVERIFY(m_fixture.sheet->isVisible());
    // Mended, OK goes through.
    TypeInto(Box(CurvePage(), kCurveLengthBox), "200");
    Click(m_fixture.SheetButton("ok"));
    QVERIFY(!m_fixture.sheet->isVisible());
    // The fixture owns the sheet, so its pages can still be read after OK has hidden it.
    QCOMPARE(m_fixture.CurvePage().Record().m_curveLength, 200.0);
}

void SheetTest::invalidEntryKeepsThePageInFront()
{
    // The user reads why over the page that holds the box.
    QList<int> pagesWhileShown;
    // Notes which tab is in front at the moment a message appears. Looking afterwards would not
    // show whether the page had changed and then been put back.
    m_fixture.answerer.WhileMessageShown([&](const QString&) { pagesWhileShown << m_fixture.Tabs()->currentIndex(); });
    TypeInto(Box(CurvePage(), kLength1Box), "15 ft");
    m_fixture.Tabs()->setCurrentIndex(1);
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{"Please enter a number."});
    QCOMPARE(pagesWhileShown, QList<int>{0});
    QCOMPARE(m_fixture.Tabs()->currentIndex(), 0);
    // Leaving for the design vehicles is no different.
    m_fixture.Tabs()->setCurrentIndex(4);
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{"Please enter a number."});
    QCOMPARE(pagesWhileShown, (QList<int>{0, 0}));
    QCOMPARE(m_fixture.Tabs()->currentIndex(), 0);
    // Neither refused change of tab may create the dip page as a side effect.
    QVERIFY(!m_fixture.DipPage().IsCreated());
    QCOMPARE(m_fixture.sheet->focusWidget(), static_cast<QWidget*>(Box(CurvePage(), kLength1Box)));

    TypeInto(Box(CurvePage(), kLength1Box), "15");
    m_fixture.Tabs()->setCurrentIndex(1);
    QCOMPARE(m_fixture.Tabs()->currentIndex(), 1);
    QVERIFY(m_fixture.DipPage().IsCreated());

    // Nor is the dip page, for a drawing.
    TypeInto(Box(&m_fixture.DipPage(), kVehicleLengthBox), "40 ft");
    m_fixture.Tabs()->setCurrentIndex(3);
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{"Please enter a number."});
    QCOMPARE(pagesWhileShown, (QList<int>{0, 0, 1}));
    QCOMPARE(m_fixture.Tabs()->currentIndex(), 1);
    QCOMPARE(m_fixture.sheet->focusWidget(), static_cast<QWidget*>(Box(&m_fixture.DipPage(), kVehicleLengthBox)));
}

void SheetTest::aboutBoxIsModalOverTheSheet()
{
    QLineEdit* foresight = Box(CurvePage(), kForesightAzimuthBox);
    foresight->setFocus();
    bool modal = false;
    // Runs while Click on the About button below is still waiting for the box to close, so the box
    // has to be closed from in here.
    m_fixture.answerer.OnNextDialog([&](QWidget* box) {
        modal = QApplication::activeModalWidget() == box && box->isModal();
        // Keys and clicks on the sheet's window go nowhere while the box is up.
        QTest::keyClick(m_fixture.sheet->windowHandle(), Qt::Key_7);
        QPushButton* cancel = m_fixture.SheetButton("cancel");
        // Sent to the window rather than to the button, because Qt holds back input for a blocked
        // window at that level. If the click got through, it would cancel the sheet.
        QTest::mouseClick(m_fixture.sheet->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          cancel->mapTo(m_fixture.sheet.get(), cancel->rect().center()));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    Click(Button(CurvePage(), kAboutButton));
    QVERIFY(modal);
    QCOMPARE(foresight->text(), QStringLiteral("0"));
    QVERIFY(m_fixture.sheet->isVisible());
    QVERIFY(!m_fixture.CurvePage().IsModified());

    // The same keys reach the sheet once the box has closed.
    foresight->setFocus();
    QTest::keyClick(m_fixture.sheet->windowHandle(), Qt::Key_7);
    // The 7 lands behind the 0, which shows that the earlier key was held back by the box and not
    // lost for some other reason.
    QCOMPARE(foresight->text(), QStringLiteral("07"));
    TypeInto(foresight, "0");
}

// The class has Q_OBJECT and stands in a .cpp file, so moc's output is included below, after the
// class it belongs to.
QTEST_MAIN(SheetTest)
#include "sheet_test.moc"
