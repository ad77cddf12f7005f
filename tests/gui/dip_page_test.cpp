/*
 * Drives the dip page through its widgets and checks what a user would see: box texts, read-only
 * states, messages, focus and the modified mark. A test starts on a newly opened sheet with the
 * dip page in front, types into boxes, sets the work going with a mode button, Check or Apply, and
 * reads the boxes back. Messages gather in the fixture's answerer until a test takes them, so the
 * list is compared after the action that should have raised them. Tests with a _data function run
 * their body once per row.
 */
#include "sheet_fixture.h"

#include "core/dip/dip_solver.h"
#include "res/resource_ids.h"

using namespace res;

// Qt Test calls the private slots, with init() before and cleanup() after every test function and
// every data row. A test can therefore count on the defaults that firstShowShowsTheDefaults pins
// down, and may leave the page in whatever state it likes.
class DipPageTest : public QObject {
    Q_OBJECT

private slots:
    // The sheet has to be open before the dip page can be brought to the front, and the tests use
    // Page() straight away, so both steps belong here.
    void init()
    {
        m_fixture.Open();
        m_fixture.ShowDipPage();
    }
    void cleanup() { m_fixture.Close(); }

    void firstShowShowsTheDefaults();
    void modeButtonsSetTheReadOnlyBoxes_data();
    void modeButtonsSetTheReadOnlyBoxes();
    void idealDesignFillsTheGrades();
    void designGradeChangeFillsTheApproachGradeInIdealDesign();
    void recordKeepsIdealDesignUntilTheNextExchange();
    void typingTheDesignGradeKeyByKey();
    void designGradeThatIsNoNumberWaitsForApply();
    void workedExamples_data();
    void workedExamples();
    void existingDipChecksThenDesigns();
    void checkWorksInEveryMode_data();
    void checkWorksInEveryMode();
    void checkRefusesAnInvalidVehicleBox();
    void vehicleBoxesDoNotMarkThePageModified();
    void applyOnBothPagesShowsBothPagesMessages();

private:
    // Asks the fixture again at each call instead of keeping the pointer, because the sheet is
    // closed and reopened between tests.
    QWidget* Page() { return &m_fixture.DipPage(); }
    QString Text(int id) { return Box(Page(), id)->text(); }
    void SetUpVehicle(const QString& chord, const QString& length, const QString& clearance);

    SheetFixture m_fixture;
};

namespace {

// The boxes whose read-only state depends on the mode. The tests loop over this list and compare
// every entry, so a box whose state starts to depend on the mode must be added here or it goes
// unchecked.
const int kModeBoxes[] = {kDesignGradeBox, kReverseGradeBox, kApproachDistanceBox,
                          kReverseSlopeDistanceBox, kDipDepthBox, kApproachGradeBox};
// Approach distance and grade, reverse slope distance and grade, cut depth,
// tangent-to-tangent distance, actual dip depth.
const int kDesignBoxes[] = {kApproachDistanceBox, kApproachGradeBox, kReverseSlopeDistanceBox, kReverseGradeBox,
                            kCutDepthBox,         kTangentDistanceBox, kActualDipDepthBox};

const char* const kImpossible = kImpossibleMessage;

}  // namespace

// Box ids and the texts typed into them, in order.
using TypedBoxes = QList<QPair<int, QString>>;

// Types the three inputs of the clearance check and leaves mode and grades alone. The chord length
// is also an input of the design, so this call marks the page modified, which the two vehicle
// boxes would not do by themselves.
void DipPageTest::SetUpVehicle(const QString& chord, const QString& length, const QString& clearance)
{
    TypeInto(Box(Page(), kChordLengthBox), chord);
    TypeInto(Box(Page(), kVehicleLengthBox), length);
    TypeInto(Box(Page(), kVehicleClearanceBox), clearance);
}

// The defaults are plain entries, "6" and "3", not the "6.0%" and "3.0%" that an Ideal Design fill
// writes. That difference lets later tests tell an untouched grade from a filled one.
void DipPageTest::firstShowShowsTheDefaults()
{
    const std::pair<int, const char*> shown[] = {
        {kApproachDistanceBox, "0"}, {kApproachGradeBox, "6"}, {kTangentDistanceBox, "0"},
        {kChordLengthBox, "5"},      {kDipDepthBox, "1.5"},    {kDesignGradeBox, "5"},
        {kReverseSlopeDistanceBox, "0"}, {kReverseGradeBox, "3"}, {kActualDipDepthBox, ""},
        {kContactDistanceBox, ""},   {kMinClearanceBox, ""},   {kVehicleClearanceBox, "0"},
        {kVehicleLengthBox, "0"},    {kCutDepthBox, ""},
    };
    for (auto [id, text] : shown)
        QCOMPARE(Text(id), QString::fromLatin1(text));
    QVERIFY(Button(Page(), kIdealDesignButton)->isChecked());
    for (int id : {kVariableDesign1Button, kVariableDesign2Button, kExistingDipButton})
        QVERIFY(!Button(Page(), id)->isChecked());
    // In Ideal Design the design grade is the one box of the list that can be typed into: the
    // expected value is false for it and true for the other five.
    for (int id : kModeBoxes)
        QCOMPARE(Box(Page(), id)->isReadOnly(), id != kDesignGradeBox);
    QVERIFY(!m_fixture.DipPage().IsModified());
    QVERIFY(!m_fixture.SheetButton("apply")->isEnabled());
}

// Each row pairs a mode button with the boxes of kModeBoxes that it leaves editable; the rest of
// that list must be read-only. Ideal Design has no row because the test body also demands that its
// button is no longer checked.
void DipPageTest::modeButtonsSetTheReadOnlyBoxes_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<int>>("editable");
    // This mode takes the depth and the grades as input, and its distances are locked.
    QTest::newRow("Variable Design 1") << kVariableDesign1Button
                                       << QList<int>{kDipDepthBox, kReverseGradeBox, kApproachGradeBox, kDesignGradeBox};
    // The counterpart of the row above: the two distances are typed and the approach and reverse
    // grades are locked.
    QTest::newRow("Variable Design 2")
        << kVariableDesign2Button
        << QList<int>{kDipDepthBox, kReverseSlopeDistanceBox, kApproachDistanceBox, kDesignGradeBox};
    QTest::newRow("Existing Dip") << kExistingDipButton << QList<int>{kApproachGradeBox, kReverseGradeBox};
}

void DipPageTest::modeButtonsSetTheReadOnlyBoxes()
{
    QFETCH(int, button);
    QFETCH(QList<int>, editable);
    QStringList before;
    for (int id : kDesignBoxes)
        before << Text(id);

    Click(Button(Page(), button));
    QVERIFY(Button(Page(), button)->isChecked());
    QVERIFY(!Button(Page(), kIdealDesignButton)->isChecked());
    for (int id : kModeBoxes)
        QCOMPARE(Box(Page(), id)->isReadOnly(), !editable.contains(id));
    // The boxes of the clearance check stay editable in these modes, including the two that
    // receive its results; checkWorksInEveryMode types into one of those and expects it to be
    // overwritten.
    for (int id : {kChordLengthBox, kVehicleLengthBox, kVehicleClearanceBox, kMinClearanceBox, kContactDistanceBox})
        QVERIFY(!Box(Page(), id)->isReadOnly());
    for (int id : {kTangentDistanceBox, kActualDipDepthBox, kCutDepthBox})
        QVERIFY(Box(Page(), id)->isReadOnly());
    // Only the states change: no text, and the page is not modified.
    QStringList after;
    for (int id : kDesignBoxes)
        after << Text(id);
    QCOMPARE(after, before);
    QVERIFY(!m_fixture.DipPage().IsModified());
    // A second click does the same again.
    Click(Button(Page(), button));
    for (int id : kModeBoxes)
        QCOMPARE(Box(Page(), id)->isReadOnly(), !editable.contains(id));
}

// The fill expected here is 1.2 times the design grade for the approach grade, 1.2 * 5 = 6.0, and
// 3.0 for the reverse grade.
void DipPageTest::idealDesignFillsTheGrades()
{
    // The dip depth is read-only in Ideal Design, so it is typed under another mode first. Its 2.5
    // must then survive the fill, which writes the two grades alone.
    Click(Button(Page(), kVariableDesign1Button));
    TypeInto(Box(Page(), kDipDepthBox), "2.5");
    Click(Button(Page(), kIdealDesignButton));
    QCOMPARE(Text(kReverseGradeBox), QStringLiteral("3.0%"));
    QCOMPARE(Text(kApproachGradeBox), QStringLiteral("6.0%"));
    QCOMPARE(Text(kDipDepthBox), QStringLiteral("2.5"));
    for (int id : kModeBoxes)
        QCOMPARE(Box(Page(), id)->isReadOnly(), id != kDesignGradeBox);
    QVERIFY(m_fixture.DipPage().IsModified());

    // The button already checked fills again from the current design grade.
    m_fixture.Apply();
    QVERIFY(!m_fixture.DipPage().IsModified());
    Click(Button(Page(), kVariableDesign1Button));
    // 9 and 4 differ from the defaults as well as from the fill, so the 6.0% and 3.0% below can
    // come from nothing but the button.
    TypeInto(Box(Page(), kApproachGradeBox), "9");
    TypeInto(Box(Page(), kReverseGradeBox), "4");
    Click(Button(Page(), kIdealDesignButton));
    QCOMPARE(Text(kApproachGradeBox), QStringLiteral("6.0%"));
    QCOMPARE(Text(kReverseGradeBox), QStringLiteral("3.0%"));
    QVERIFY(m_fixture.DipPage().IsModified());
}

// Typing fills the approach grade alone: 1.2 * 7.3 = 8.76, shown as 8.8%. The reverse grade keeps
// its plain "3", whereas a click on the Ideal Design button would have written "3.0%".
void DipPageTest::designGradeChangeFillsTheApproachGradeInIdealDesign()
{
    TypeInto(Box(Page(), kDesignGradeBox), "7.3");
    QCOMPARE(Text(kApproachGradeBox), QStringLiteral("8.8%"));
    QCOMPARE(Text(kReverseGradeBox), QStringLiteral("3"));
    QVERIFY(m_fixture.DipPage().IsModified());
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList());
}

// A click on a mode button does not reach the record at once. The first key typed afterwards is
// still handled as Ideal Design, and the exchange made by that fill is what brings the new mode
// in.
void DipPageTest::recordKeepsIdealDesignUntilTheNextExchange()
{
    Click(Button(Page(), kVariableDesign1Button));
    QLineEdit* designGrade = Box(Page(), kDesignGradeBox);
    designGrade->setFocus();
    // Moves the caret to the end without selecting, so the next key appends to the default "5"
    // instead of replacing it.
    designGrade->end(false);
    QTest::keyClick(designGrade, Qt::Key_0);  // 50: the record still says Ideal Design
    QCOMPARE(Text(kApproachGradeBox), QStringLiteral("60.0%"));
    QTest::keyClick(designGrade, Qt::Key_5);  // that fill's exchange brought the mode over
    QCOMPARE(designGrade->text(), QStringLiteral("505"));
    // A fill from 505 would have shown 606.0%; the unchanged 60.0% proves that the second key no
    // longer ran as Ideal Design.
    QCOMPARE(Text(kApproachGradeBox), QStringLiteral("60.0%"));
    QVERIFY(m_fixture.DipPage().IsModified());
}

void DipPageTest::typingTheDesignGradeKeyByKey()
{
    Click(Button(Page(), kIdealDesignButton));
    QLineEdit* box = Box(Page(), kDesignGradeBox);
    ClearBox(box);  // empty: the last fill stays
    QCOMPARE(Text(kApproachGradeBox), QStringLiteral("6.0%"));
    // Traces the fill after every key: 7 gives 8.4, "7." reads as the same number, and 7.3 gives
    // 8.76, rounded to 8.8.
    const struct {
        Qt::Key key;
        const char* shown;
        const char* approach;
    } keys[] = {
        {Qt::Key_7, "7", "8.4%"},
        {Qt::Key_Period, "7.", "8.4%"},
        {Qt::Key_3, "7.3", "8.8%"},
    };
    for (const auto& k : keys) {
        QTest::keyClick(box, k.key);
        QCOMPARE(box->text(), QString::fromLatin1(k.shown));
        // A fill while typing must not move the caret. If it jumped to the front, the next key
        // would land before the digits already typed.
        QCOMPARE(box->cursorPosition(), box->text().size());
        QCOMPARE(Text(kApproachGradeBox), QString::fromLatin1(k.approach));
    }
    // An edit in the middle keeps the caret where it is.
    box->setCursorPosition(1);
    // With the caret after the 7, the key turns "7.3" into "75.3", and 1.2 * 75.3 = 90.36 shows as
    // 90.4%.
    QTest::keyClick(box, Qt::Key_5);
    QCOMPARE(box->text(), QStringLiteral("75.3"));
    QCOMPARE(box->cursorPosition(), 2);
    QCOMPARE(Text(kApproachGradeBox), QStringLiteral("90.4%"));

    // A lone sign or point keeps the last fill: deleting "75.3" key by key
    // last filled from "7".
    for (const char* partial : {"-", "."}) {
        // In the second round this deletes the lone sign, which fills nothing either, so 8.4% is
        // still expected.
        ClearBox(box);
        QCOMPARE(Text(kApproachGradeBox), QStringLiteral("8.4%"));
        QTest::keyClicks(box, partial);
        QCOMPARE(box->text(), QString::fromLatin1(partial));
        QCOMPARE(Text(kApproachGradeBox), QStringLiteral("8.4%"));
    }
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList());
}

// While typing, a text that is no number raises no message and leaves both the last fill and the
// record as they were; Apply is what refuses it.
void DipPageTest::designGradeThatIsNoNumberWaitsForApply()
{
    // Puts a known 8.8% in the approach grade and 7.3 in the record, so that the checks below can
    // see neither being touched by the "7.3x" that follows.
    TypeInto(Box(Page(), kDesignGradeBox), "7.3");
    TypeInto(Box(Page(), kDesignGradeBox), "7.3x");
    QCOMPARE(Text(kDesignGradeBox), QStringLiteral("7.3x"));
    QCOMPARE(Text(kApproachGradeBox), QStringLiteral("8.8%"));
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList());
    QCOMPARE(m_fixture.DipPage().Record().m_designGrade, 7.3);

    m_fixture.Apply();
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{"Please enter a number."});
    QCOMPARE(m_fixture.sheet->focusWidget(), static_cast<QWidget*>(Box(Page(), kDesignGradeBox)));
    QCOMPARE(Box(Page(), kDesignGradeBox)->selectedText(), QStringLiteral("7.3x"));
    // The cut depth is empty until a design has run, so this shows that the refused Apply computed
    // nothing.
    QVERIFY(Text(kCutDepthBox).isEmpty());
}

// The results follow the order of kDesignBoxes. To check a new row by hand: wherever a design was
// computed, the cut depth equals the approach distance times the gap between approach and design
// grade, as in 226.7 * (6% - 5%) = 2.27, shown as 2.3 ft. It also equals the reverse slope
// distance times the mean of design and reverse grade: 56.7 * 4% = 2.27.
void DipPageTest::workedExamples_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<TypedBoxes>("typed");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("messages");
    using Typed = TypedBoxes;
    // What the seven boxes show before any Apply. A row that expects this asserts that Apply wrote
    // no result at all.
    const QStringList untouched{"0", "6", "0", "3", "", "0", ""};

    QTest::newRow("Ideal Design, defaults") << kIdealDesignButton << Typed{}
        << QStringList{"226.7 ft", "6.0%", "56.7 ft", "3.0%", "2.3 ft", "52.7 ft", "1.4 ft"} << QStringList();
    // Mode 0 means no button is clicked. The distances match the row above, but the grades stay
    // "6" and "3" because nothing filled them.
    QTest::newRow("Ideal Design, no click") << 0 << Typed{}
        << QStringList{"226.7 ft", "6", "56.7 ft", "3", "2.3 ft", "52.7 ft", "1.4 ft"} << QStringList();
    // The cut depth fits the rounded grade on show: 217.4 * (8.8% - 7.3%) = 3.26, so 3.3 ft. The
    // unrounded 8.76% would give 3.17 and 3.2 ft.
    QTest::newRow("Ideal Design, grade 7.3") << kIdealDesignButton << Typed{{kDesignGradeBox, "7.3"}}
        << QStringList{"217.4 ft", "8.8%", "63.3 ft", "3.0%", "3.3 ft", "61.3 ft", "1.4 ft"} << QStringList();
    QTest::newRow("Ideal Design, short chord") << 0 << Typed{{kChordLengthBox, "0.5"}}
        << QStringList{"200.0 ft", "6", "50.0 ft", "3", "2.0 ft", "49.0 ft", "1.4 ft"} << QStringList();
    QTest::newRow("Variable Design 1, defaults") << kVariableDesign1Button << Typed{}
        << QStringList{"226.7 ft", "6", "56.7 ft", "3", "2.3 ft", "52.7 ft", "1.4 ft"} << QStringList();
    QTest::newRow("Variable Design 1, deep") << kVariableDesign1Button << Typed{{kDipDepthBox, "2.0"}}
        << QStringList{"293.3 ft", "6", "73.3 ft", "3", "2.9 ft", "69.3 ft", "1.9 ft"} << QStringList();
    QTest::newRow("Variable Design 1, shallow") << kVariableDesign1Button << Typed{{kDipDepthBox, "0.8"}}
        << QStringList{"146.7 ft", "6", "36.7 ft", "3", "1.5 ft", "32.7 ft", "0.8 ft"} << QStringList();
    QTest::newRow("Variable Design 1, impossible") << kVariableDesign1Button
        << Typed{{kChordLengthBox, "30"}, {kDipDepthBox, ""}}
        << QStringList{"160.0 ft", "6", "40.0 ft", "3", "1.6 ft", "20.0 ft", "-0.1 ft"}
        << QStringList{kImpossible};  // both passes end below 0; one Apply shows it once
    QTest::newRow("Variable Design 1, gentle approach") << kVariableDesign1Button
        << Typed{{kApproachGradeBox, "4"}} << QStringList{"0", "4", "0", "3", "", "0", ""}
        << QStringList{"Your approach grade must be greater than your design grade!"};
    // A depth of 1 leaves the boxes as they were without a word, unlike the 0.5 of the next row,
    // which is answered with the smallest depth that can be reached.
    QTest::newRow("Variable Design 1, start depth") << kVariableDesign1Button << Typed{{kDipDepthBox, "1"}}
        << untouched << QStringList();
    QTest::newRow("Variable Design 1, band out of reach") << kVariableDesign1Button << Typed{{kDipDepthBox, "0.5"}}
        << untouched
        << QStringList{"The dip depth is too small for these grades and this chord length: "
                       "the smallest actual dip depth they give is 0.8 ft."};
    // The distances stay as typed and the grades become results, so here the percent signs come
    // from Apply and not from a fill.
    QTest::newRow("Variable Design 2") << kVariableDesign2Button
        << Typed{{kReverseSlopeDistanceBox, "30"}, {kApproachDistanceBox, "100"}, {kChordLengthBox, "10"}}
        << QStringList{"100", "6.7%", "30", "6.3%", "1.7 ft", "20.0 ft", "1.5 ft"} << QStringList();
    QTest::newRow("Variable Design 2, start depth") << kVariableDesign2Button
        << Typed{{kDipDepthBox, "0.4"}, {kReverseSlopeDistanceBox, "30"}, {kApproachDistanceBox, "100"}}
        << QStringList{"100", "6", "30", "3", "", "0", ""} << QStringList();
    QTest::newRow("Variable Design 2, no settling") << kVariableDesign2Button
        << Typed{{kReverseSlopeDistanceBox, "50"}, {kApproachDistanceBox, "200"}, {kChordLengthBox, "20"}}
        << QStringList{"200", "6.2%", "50", "4.6%", "2.4 ft", "32.0 ft", "1.4 ft"}
        << QStringList{"The design does not settle on one dip depth; "
                       "the results shown are those of the last design pass."};
    QTest::newRow("chord too long") << 0 << Typed{{kChordLengthBox, "10001"}} << untouched
        << QStringList{"The chord length must be at most 10000 ft."};
}

void DipPageTest::workedExamples()
{
    QFETCH(int, mode);
    QFETCH(TypedBoxes, typed);
    QFETCH(QStringList, results);
    QFETCH(QStringList, messages);

    if (mode)
        Click(Button(Page(), mode));
    // Typed after the mode click, since the click decides which boxes accept keys.
    for (const auto& [id, text] : typed)
        TypeInto(Box(Page(), id), text);
    // Nothing changed: Apply is unavailable, but OK applies all the same.
    const bool changed = m_fixture.SheetButton("apply")->isEnabled();
    Click(m_fixture.SheetButton(changed ? "apply" : "ok"));
    // Apply leaves the sheet open and OK closes it, so visibility has to equal changed. The boxes
    // can still be read once the sheet is closed.
    QCOMPARE(m_fixture.sheet->isVisible(), changed);
    QCOMPARE(m_fixture.answerer.TakeMessages(), messages);
    QStringList shown;
    for (int id : kDesignBoxes)
        shown << Text(id);
    QCOMPARE(shown, results);
    // The entered dip depth is never rewritten.
    for (const auto& [id, text] : typed) {
        if (id == kDipDepthBox)
            QCOMPARE(Text(kDipDepthBox), text);
    }
}

// One Apply in this mode first checks the vehicle and then computes the design. A vehicle that
// bottoms out is reported but does not stop the design: 52.5 * (10% - 4%) = 3.15, shown as 3.2 ft.
void DipPageTest::existingDipChecksThenDesigns()
{
    // Typed while the box is editable; read-only in this mode, but used.
    Click(Button(Page(), kVariableDesign1Button));
    TypeInto(Box(Page(), kDesignGradeBox), "4");
    Click(Button(Page(), kExistingDipButton));
    QVERIFY(Box(Page(), kDesignGradeBox)->isReadOnly());
    TypeInto(Box(Page(), kApproachGradeBox), "10");
    TypeInto(Box(Page(), kReverseGradeBox), "5");
    SetUpVehicle("30", "60", "0.8");

    QStringList clearanceWhenBottoming;
    // The callback runs in the middle of Apply, while the message is still up, and records two
    // texts per message. A second message would add two more entries and fail the comparison
    // below.
    m_fixture.answerer.WhileMessageShown(
        [&](const QString&) { clearanceWhenBottoming << Text(kMinClearanceBox) << Text(kCutDepthBox); });
    m_fixture.Apply();

    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{"You are bottoming out!!"});
    // While the message is up, neither result is shown yet.
    QCOMPARE(clearanceWhenBottoming, (QStringList{"", ""}));
    QCOMPARE(Text(kMinClearanceBox), QStringLiteral("-4.3"));
    QCOMPARE(Text(kContactDistanceBox), QStringLiteral("31.0 ft"));
    QStringList shown;
    for (int id : kDesignBoxes)
        shown << Text(id);
    QCOMPARE(shown, (QStringList{"52.5 ft", "10", "70.0 ft", "5", "3.2 ft", "50.0 ft", "1.4 ft"}));
}

void DipPageTest::checkWorksInEveryMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("first show") << 0;
    QTest::newRow("Variable Design 1") << kVariableDesign1Button;
    QTest::newRow("Variable Design 2") << kVariableDesign2Button;
    QTest::newRow("Existing Dip") << kExistingDipButton;
    QTest::newRow("Ideal Design") << kIdealDesignButton;
}

void DipPageTest::checkWorksInEveryMode()
{
    QFETCH(int, mode);
    if (mode)
        Click(Button(Page(), mode));
    SetUpVehicle("20", "40", "1");
    // Typing the chord length has already marked the page, so the mark is noted here and compared
    // at the end: Check must leave it as it found it.
    const bool modified = m_fixture.DipPage().IsModified();
    // Junk in a result box has to be overwritten by Check and not refused as an input.
    TypeInto(Box(Page(), kMinClearanceBox), "typed");
    Click(Button(Page(), kCheckButton));
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList());
    QCOMPARE(Text(kMinClearanceBox), QStringLiteral("3.9"));
    QCOMPARE(Text(kContactDistanceBox), QStringLiteral("20.0 ft"));
    QVERIFY(Text(kCutDepthBox).isEmpty());

    TypeInto(Box(Page(), kVehicleClearanceBox), "0.5");
    Click(Button(Page(), kCheckButton));
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{"You are bottoming out!!"});
    QCOMPARE(Text(kMinClearanceBox), QStringLiteral("-0.1"));
    QCOMPARE(Text(kContactDistanceBox), QStringLiteral("19.0 ft"));

    // With the vehicle as long as the chord there is no contact to report. The minimum of 6.0 is
    // 12 times the typed 0.5.
    TypeInto(Box(Page(), kVehicleLengthBox), "20");
    Click(Button(Page(), kCheckButton));
    QCOMPARE(Text(kMinClearanceBox), QStringLiteral("6.0"));
    QCOMPARE(Text(kContactDistanceBox), QStringLiteral("none"));
    QCOMPARE(m_fixture.DipPage().IsModified(), modified);
}

// A unit after the number is refused, although result boxes show one. The focus goes to the
// offending box, not to the first of the three, and no result is written.
void DipPageTest::checkRefusesAnInvalidVehicleBox()
{
    SetUpVehicle("20", "40 ft", "1");
    Click(Button(Page(), kCheckButton));
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{"Please enter a number."});
    QCOMPARE(m_fixture.sheet->focusWidget(), static_cast<QWidget*>(Box(Page(), kVehicleLengthBox)));
    QVERIFY(Text(kMinClearanceBox).isEmpty());
}

void DipPageTest::vehicleBoxesDoNotMarkThePageModified()
{
    for (int id : {kVehicleLengthBox, kVehicleClearanceBox, kMinClearanceBox, kContactDistanceBox})
        QTest::keyClicks(Box(Page(), id), "1");
    QVERIFY(!m_fixture.DipPage().IsModified());
    // Both boxes feed the design, so typing in them marks the page, and Apply clears the mark
    // again. The boxes in the loop above serve the clearance check alone.
    for (int id : {kChordLengthBox, kDesignGradeBox}) {
        TypeInto(Box(Page(), id), "6");
        QVERIFY(m_fixture.DipPage().IsModified());
        m_fixture.Apply();
        QVERIFY(!m_fixture.DipPage().IsModified());
    }
}

// The dip page is edited first, yet the curve page's message is expected first: messages follow
// the order of the tabs, not that of the edits. A message from one page does not keep the other
// from being applied.
void DipPageTest::applyOnBothPagesShowsBothPagesMessages()
{
    Click(Button(Page(), kVariableDesign1Button));
    TypeInto(Box(Page(), kApproachGradeBox), "4");
    m_fixture.Tabs()->setCurrentIndex(0);
    QWidget* curve = &m_fixture.CurvePage();
    TypeInto(Box(curve, kForesightAzimuthBox), "45");
    TypeInto(Box(curve, kBacksightAzimuthBox), "225");
    m_fixture.Apply();
    QCOMPARE(m_fixture.answerer.TakeMessages(),
             (QStringList{"There is no curve to analyze, check your azimuths.",
                          "Your approach grade must be greater than your design grade!"}));
    QVERIFY(!m_fixture.SheetButton("apply")->isEnabled());
}

// Supplies main() with a QApplication. The .moc file is included because the Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_MAIN(DipPageTest)
#include "dip_page_test.moc"
