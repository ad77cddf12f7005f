// Random clicks and keys on the real sheet, seeded so a failure reproduces:
// typing numbers, garbage, long texts and nothing, switching modes,
// vehicles and tabs, Apply, Enter, Check, About, Escape. At every step the
// program must hold: no box left open, every action quick, typed text kept
// until a computation rewrites it, read-only states that follow the chosen
// mode and vehicle, and results that are the library's from the boxes' texts.
#include "sheet_fixture.h"

#include "core/common/action_messages.h"
#include "core/common/number_text.h"
#include "core/dip/dip_modes.h"
#include "core/dip/dip_solver.h"
#include "core/fields/field_catalogue.h"
#include "platform/data_exchange.h"
#include "res/resource_ids.h"

#include <QElapsedTimer>
#include <QRadioButton>
#include <QRandomGenerator>

#include <map>

using namespace res;

namespace {

// The boxes of each kind, from the field catalogue.
template <class Record, class Member>
std::vector<std::pair<int, Member Record::*>> BoxesHolding(const std::vector<RecordField<Record>>& fields)
{
    // The kind of a box is the type of the record member behind it: get_if yields a pointer only
    // when the field's variant holds a Member Record::*, so double, std::int32_t and std::string
    // each pick out a different set of boxes.
    std::vector<std::pair<int, Member Record::*>> boxes;
    for (const RecordField<Record>& f : fields) {
        // Mode and vehicle fields are radio groups with no edit box. ExpectCurve and ExpectDip
        // read them from the buttons instead.
        if (f.quantity == Quantity::Mode || f.quantity == Quantity::Vehicle)
            continue;
        if (const auto* member = std::get_if<Member Record::*>(&f.member))
            boxes.emplace_back(f.controlId, *member);
    }
    return boxes;
}

template <class Boxes>
std::vector<int> Ids(const Boxes& boxes)
{
    // AnyInvalidBox needs the control ids alone, so the member pointers are dropped here.
    std::vector<int> ids;
    for (const auto& box : boxes)
        ids.push_back(box.first);
    return ids;
}

// Objects at namespace scope in one file are initialized from top to bottom, so these lists must
// stay above the id lists that are built from them.
const auto kCurveNumbers = BoxesHolding<CurveRecord, double>(CurveFields());
const auto kCurveIntegers = BoxesHolding<CurveRecord, std::int32_t>(CurveFields());
const auto kCurveTexts = BoxesHolding<CurveRecord, std::string>(CurveFields());
const auto kDipNumbers = BoxesHolding<DipDesignRecord, double>(DipFields());
const auto kDipTextBoxes = BoxesHolding<DipDesignRecord, std::string>(DipFields());
const std::vector<int> kCurveNumberBoxes = Ids(kCurveNumbers);
const std::vector<int> kCurveIntegerBoxes = Ids(kCurveIntegers);
const std::vector<int> kDipNumberBoxes = Ids(kDipNumbers);
// The position in this array is the design mode's number: ExpectDip stores the index in
// m_designMode and CheckReadOnlyStates passes it to IsReadOnlyFor. Reordering the buttons would
// make both work with the wrong mode.
const int kModeButtons[] = {kVariableDesign1Button, kVariableDesign2Button, kExistingDipButton, kIdealDesignButton};

using Texts = std::map<QLineEdit*, QString>;

}  // namespace

// Works as a model beside the program. Before an action is carried out, the test predicts every
// box's text and the messages from what the widgets show, then acts on the sheet and compares.
class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_fixture.Close(); }
    void randomUseKeepsTheProgramSound_data();
    void randomUseKeepsTheProgramSound();

private:
    // Escape has to stay last, because the number of actions is taken from it: bounded(7 + 1)
    // draws 0 to 7. Adding or moving an entry also changes what a given seed plays.
    enum class Action { Type, Radio, Tab, Apply, Enter, Check, About, Escape };

    QWidget* Curve() { return &m_fixture.CurvePage(); }
    QWidget* Dip() { return &m_fixture.DipPage(); }
    QList<QLineEdit*> Boxes();
    // Keyed by widget pointer, so a snapshot is good only as long as the sheet it was taken from.
    Texts Snapshot();
    QString RandomText();
    // Whether a number box holds no number, so that an Apply (or, dipOnly,
    // a Check or leaving the dip page) must compute nothing. The dip page
    // cannot be left with such a box, so its boxes are valid whenever the
    // curve page is in front.
    bool AnyInvalidBox(bool dipOnly);
    // What the library computes from the boxes' texts, for an Apply or a Check.
    void ExpectCurve(Texts& expected, QStringList& messages);
    void ExpectDip(Texts& expected, QStringList& messages, bool checkOnly);
    void CheckReadOnlyStates(const QString& where);
    void Reopen();

    SheetFixture m_fixture;
    // The one source of randomness for actions, boxes and texts alike. A single extra or missing
    // draw shifts everything that follows it under the same seed.
    QRandomGenerator m_random;
};

void MonkeyTest::init()
{
    m_fixture.Open();
    m_fixture.answerer.SetPollInterval(1);
}

// Puts a new sheet in place of the one Escape closed, with the same poll interval as init() sets.
// Box pointers collected before this call must not be used after it.
void MonkeyTest::Reopen()
{
    m_fixture.Close();
    m_fixture.Open();
    m_fixture.answerer.SetPollInterval(1);
}

QList<QLineEdit*> MonkeyTest::Boxes()
{
    QList<QLineEdit*> boxes = Curve()->findChildren<QLineEdit*>();
    // The dip page has no boxes to find until it has been created, so the list can grow in the
    // middle of a run, at the step that first shows the page.
    if (m_fixture.DipPage().IsCreated())
        boxes += Dip()->findChildren<QLineEdit*>();
    return boxes;
}

Texts MonkeyTest::Snapshot()
{
    Texts texts;
    for (QLineEdit* box : Boxes())
        texts[box] = box->text();
    return texts;
}

// Picks one of four sources with equal chance: nothing, a plain decimal, garbage, or a sample from
// the list of awkward cases.
QString MonkeyTest::RandomText()
{
    // The samples sit at the edges of number reading: 2147483647 is the largest 32-bit integer,
    // -2147483649 is one below the smallest, 1e999 is beyond a double's range, and others have a
    // unit, spaces, a bare point or an unfinished exponent.
    static const char* const kSamples[] = {"0", "5", "-3", "15", "40", "90", "315", "1.5", "20", "0.5", "6.0%",
                                           "1e999", "-1e300", "10000", "20000", "abc", "  7 ", "4.", ".5", "1e",
                                           "2147483647", "-2147483649", "nan", "inf", "12 ft", "+2"};
    switch (m_random.bounded(4)) {
    case 0:
        return QString();
    case 1:
        // The upper bound is exclusive, so the draw runs from -500 to 1999 and the text from "-50"
        // to "199.9", with one decimal at most.
        return QString::number(m_random.bounded(-500, 2000) / 10.0);
    case 2: {
        QString garbage;
        // Gives 1 to 299 characters, each from code 32 to 126, the printable ASCII range including
        // the space.
        const int length = m_random.bounded(1, 300);
        for (int i = 0; i < length; ++i)
            garbage += QChar(m_random.bounded(32, 127));
        return garbage;
    }
    default:
        return QString::fromLatin1(kSamples[m_random.bounded(int(std::size(kSamples)))]);
    }
}

bool MonkeyTest::AnyInvalidBox(bool dipOnly)
{
    // Only the success of the reads matters here; the values are thrown away.
    double number = 0;
    std::int32_t integer = 0;
    if (!dipOnly) {
        for (int id : kCurveNumberBoxes) {
            if (!ReadWholeNumber(Box(Curve(), id)->text().toStdString(), number))
                return true;
        }
        for (int id : kCurveIntegerBoxes) {
            if (!ReadWholeInteger(Box(Curve(), id)->text().toStdString(), integer))
                return true;
        }
    }
    // With dipOnly set and the dip page not yet created there is nothing to look at, and the
    // answer is false.
    if (m_fixture.DipPage().IsCreated()) {
        for (int id : kDipNumberBoxes) {
            if (!ReadWholeNumber(Box(Dip(), id)->text().toStdString(), number))
                return true;
        }
    }
    return false;
}

// Must run before the click, since it reads the boxes as the user left them and the computation
// may rewrite them. The caller makes sure first that every number box can be read.
void MonkeyTest::ExpectCurve(Texts& expected, QStringList& messages)
{
    // A copy of the page's record, so whatever has no box keeps the page's value and computing
    // here leaves the page itself alone.
    CurveRecord record = m_fixture.CurvePage().Record();
    auto number = [&](int id) {
        double value = 0;
        ReadWholeNumber(Box(Curve(), id)->text().toStdString(), value);
        return value;
    };
    auto integer = [&](int id) {
        std::int32_t value = 0;
        ReadWholeInteger(Box(Curve(), id)->text().toStdString(), value);
        return value;
    };
    for (const auto& [id, member] : kCurveNumbers)
        record.*member = number(id);
    for (const auto& [id, member] : kCurveIntegers)
        record.*member = integer(id);
    // The vehicle comes from the button on screen, not from the copied record, which may be behind
    // a click that has not been applied.
    record.m_vehicleType = Button(Curve(), kStingerButton)->isChecked() ? StingerLogTruck : StandardTractorTrailer;
    for (const auto& [id, member] : kCurveTexts)
        record.*member = Box(Curve(), id)->text().toStdString();
    ActionMessages shown;
    // The texts are expected to change only if the computation succeeds. After a failure the boxes
    // must still show what was typed, while the messages are collected in both cases.
    if (record.ComputeCurve(shown)) {
        for (const auto& [id, member] : kCurveTexts)
            expected[Box(Curve(), id)] = QString::fromStdString(record.*member);
    }
    for (const std::string& m : shown.Shown())
        messages << QString::fromStdString(m);
}

// Predicts Apply and Check with one routine, because both end in a clearance check on the record.
// Unlike the curve, the dip texts are taken over whatever the outcome, so a run that stops early
// still determines what the boxes show.
void MonkeyTest::ExpectDip(Texts& expected, QStringList& messages, bool checkOnly)
{
    DipDesignRecord record = m_fixture.DipPage().Record();
    for (const auto& [id, member] : kDipTextBoxes)
        record.*member = Box(Dip(), id)->text().toStdString();
    for (const auto& [id, member] : kDipNumbers)
        ReadWholeNumber(Box(Dip(), id)->text().toStdString(), record.*member);
    // Stays -1 when no mode button is checked, so the solver is given "no mode" and not the mode
    // left over in the copied record.
    record.m_designMode = -1;
    for (int i = 0; i < 4; ++i) {
        if (Button(Dip(), kModeButtons[i])->isChecked())
            record.m_designMode = i;
    }
    ActionMessages shown;
    if (checkOnly) {
        // Check goes straight to the clearance and skips ParseDipInputs and the solver, which only
        // an Apply runs.
        CheckClearanceOnRecord(record, shown);
    } else {
        record.ParseDipInputs();
        // The clearance check is handed in as a callback. It works on the same record and message
        // list, so its messages fall in place among the solver's.
        DipSolver(record, shown).RunSelectedMode([&] { CheckClearanceOnRecord(record, shown); });
    }
    for (const auto& [id, member] : kDipTextBoxes)
        expected[Box(Dip(), id)] = QString::fromStdString(record.*member);
    for (const std::string& m : shown.Shown())
        messages << QString::fromStdString(m);
}

// The expected states come from the buttons as they are now, so this holds after every action,
// including one that changed no choice. A failed QVERIFY2 leaves only this method; the caller has
// to ask whether the test has failed.
void MonkeyTest::CheckReadOnlyStates(const QString& where)
{
    const bool stinger = Button(Curve(), kStingerButton)->isChecked();
    // Length 3 can be edited for the stinger only.
    QVERIFY2(Box(Curve(), kLength3Box)->isReadOnly() == !stinger, qPrintable(where + ": length 3"));
    if (!m_fixture.DipPage().IsCreated())
        return;
    for (int mode = 0; mode < 4; ++mode) {
        if (!Button(Dip(), kModeButtons[mode])->isChecked())
            continue;
        for (const DipField& field : DipFields()) {
            if (FollowsTheChoice(field))
                QVERIFY2(Box(Dip(), field.controlId)->isReadOnly() == IsReadOnlyFor(field, mode),
                         qPrintable(where + ": mode box " + QString::number(field.controlId)));
        }
    }
    // These three boxes are read-only in all four modes, so they are checked outside the loop over
    // the modes.
    for (int id : {kTangentDistanceBox, kActualDipDepthBox, kCutDepthBox})
        QVERIFY2(Box(Dip(), id)->isReadOnly(), qPrintable(where));
}

void MonkeyTest::randomUseKeepsTheProgramSound_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    // Eight rows of 3000 steps make 24000 actions. Each failure text names its seed and step,
    // which is enough to play the same run again.
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << 3000;
}

void MonkeyTest::randomUseKeepsTheProgramSound()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    m_random.seed(seed);
    for (int step = 0; step < steps; ++step) {
        const QString where = QStringLiteral("seed %1, step %2").arg(seed).arg(step);
        // Taken before anything is touched. An action that is refused, or that does not apply to
        // the page in front, must leave exactly these texts.
        const Texts before = Snapshot();
        Texts expected = before;  // what each box must show after the action
        QList<QLineEdit*> free;   // boxes the action may change at will
        QStringList expectedMessages;
        const int page = m_fixture.Tabs()->currentIndex();
        const auto action = static_cast<Action>(m_random.bounded(int(Action::Escape) + 1));
        QElapsedTimer clock;
        // Started before the prediction, so the time limit also covers the library's own
        // computation inside ExpectCurve and ExpectDip.
        clock.start();

        switch (action) {
        case Action::Type: {
            const QList<QLineEdit*> boxes = page == 0 ? Curve()->findChildren<QLineEdit*>()
                                          : page == 1 ? Dip()->findChildren<QLineEdit*>()
                                                      : QList<QLineEdit*>();
            // Leaving the switch early does not end the step: the checks below still run and
            // demand that nothing changed and no message came.
            if (boxes.isEmpty())
                break;
            QLineEdit* box = boxes[m_random.bounded(int(boxes.size()))];
            const QString text = RandomText();
            // The page is tested first, so the dip page's boxes are looked up only when that page
            // is in front and therefore exists.
            const bool idealGrade = page == 1 && box == Box(Dip(), kDesignGradeBox) &&
                                    m_fixture.DipPage().Record().m_designMode == IdealDesign;
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, text);
            // A read-only box ignores the keys and must keep its old text. Any other box must hold
            // the typed text unaltered, even garbage of 299 characters.
            if (!box->isReadOnly())
                expected[box] = text;
            // In Ideal Design the design grade fills the approach grade.
            if (idealGrade)
                free << Box(Dip(), kApproachGradeBox);
            break;
        }
        case Action::Radio: {
            QList<int> buttons;
            if (page == 0)
                buttons = {kTractorTrailerButton, kStingerButton};
            else if (page == 1)
                buttons = {kVariableDesign1Button, kVariableDesign2Button, kExistingDipButton, kIdealDesignButton};
            if (buttons.isEmpty())
                break;
            const int id = buttons[m_random.bounded(int(buttons.size()))];
            // Clicking Ideal Design may rewrite the two grade boxes, so their texts are not
            // predicted. The other boxes must stay as they were.
            if (id == kIdealDesignButton)
                free << Box(Dip(), kReverseGradeBox) << Box(Dip(), kApproachGradeBox);
            Click(Button(page == 0 ? Curve() : Dip(), id));
            break;
        }
        case Action::Tab: {
            // A calculator page with a box that holds no number cannot be left.
            const bool held = page <= 1 && AnyInvalidBox(page == 1);
            const int to = m_random.bounded(4);
            m_fixture.Tabs()->setCurrentIndex(to);
            // Choosing the tab already in front leaves no page, so even a bad box then calls for
            // no message.
            if (to != page && held) {
                // "?invalid" is a marker, not a text the program shows. It stands for either of
                // the two messages about a wrong number, and the check after the switch resolves
                // it.
                expectedMessages = QStringList{"?invalid"};
                QVERIFY2(m_fixture.Tabs()->currentIndex() == page, qPrintable(where + ": left a page with a bad box"));
            }
            break;
        }
        case Action::Apply:
        case Action::Enter: {
            // Enter is pressed in a box of a calculator page; on a focused
            // button it would press that button instead.
            QLineEdit* enterBox = nullptr;
            if (action == Action::Enter) {
                if (page > 1)
                    break;
                const QList<QLineEdit*> boxes = (page == 0 ? Curve() : Dip())->findChildren<QLineEdit*>();
                enterBox = boxes[m_random.bounded(int(boxes.size()))];
                enterBox->setFocus();
            }
            // Read before the click together with the validity of the boxes. With Apply disabled,
            // neither the button nor Enter may compute or complain, so the expectation stays at no
            // change and no message.
            const bool enabled = m_fixture.SheetButton("apply")->isEnabled();
            const bool invalid = AnyInvalidBox(false);
            if (enabled && !invalid) {
                // The curve is predicted before the dip, and that order counts: the message lists
                // are compared entry by entry.
                ExpectCurve(expected, expectedMessages);
                if (m_fixture.DipPage().IsCreated())
                    ExpectDip(expected, expectedMessages, false);
            } else if (enabled) {
                expectedMessages = QStringList{"?invalid"};
            }
            if (enterBox)
                QTest::keyClick(enterBox, Qt::Key_Return);
            else
                Click(m_fixture.SheetButton("apply"));
            break;
        }
        case Action::Check: {
            if (page != 1)
                break;
            // Check concerns the dip page alone, so bad texts on the curve page do not matter
            // here.
            if (AnyInvalidBox(true))
                expectedMessages = QStringList{"?invalid"};
            else
                ExpectDip(expected, expectedMessages, true);
            Click(Button(Dip(), kCheckButton));
            break;
        }
        case Action::About: {
            if (page > 1)
                break;
            bool shown = false;
            // Registered before the click, so that the answer is ready when the box opens. The
            // callback writes to a local by reference and therefore has to run before this case
            // ends.
            m_fixture.answerer.OnNextDialog([&shown](QWidget* box) {
                shown = true;
                static_cast<QDialog*>(box)->accept();
            });
            Click(Button(page == 0 ? Curve() : Dip(), kAboutButton));
            QVERIFY2(shown, qPrintable(where + ": no About box"));
            break;
        }
        case Action::Escape: {
            // Rarely: Escape closes the sheet without computing.
            if (m_random.bounded(20) != 0 || page > 1)
                break;
            QList<QLineEdit*> boxes = (page == 0 ? Curve() : Dip())->findChildren<QLineEdit*>();
            QTest::keyClick(boxes[m_random.bounded(int(boxes.size()))], Qt::Key_Escape);
            QVERIFY2(!m_fixture.sheet->isVisible(), qPrintable(where + ": Escape left the sheet open"));
            // Cancelling must be silent even when boxes hold text that an Apply would refuse.
            QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList());
            Reopen();
            // Skips the checks below, whose snapshots are keyed by the boxes of the sheet that was
            // just closed.
            continue;
        }
        }

        if (clock.elapsed() >= 1000) {
            QStringList shown;
            for (const auto& [box, text] : before)
                shown << box->objectName() + "=" + text.left(40);
            QFAIL(qPrintable(where + ": action " + QString::number(int(action)) + " took " +
                             QString::number(clock.elapsed()) + " ms; boxes before: " + shown.join(", ")));
        }
        // The sheet itself may be the active modal widget; any other one is a dialog that nobody
        // closed.
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY2(!modal || modal == m_fixture.sheet.get(), qPrintable(where + ": a box was left open"));
        const QStringList messages = m_fixture.answerer.TakeMessages();
        if (expectedMessages == QStringList{"?invalid"}) {
            QVERIFY2(messages.size() == 1 && (messages[0] == QLatin1String(kEnterNumberMessage) ||
                                              messages[0] == QLatin1String(kEnterIntegerMessage)),
                     qPrintable(where + ": " + messages.join(" | ")));
            // A refused action must leave every box alone, so the prediction falls back to the
            // snapshot.
            expected = before;
        } else {
            QVERIFY2(messages == expectedMessages,
                     qPrintable(where + ": messages " + messages.join(" | ") + " instead of " + expectedMessages.join(" | ")));
        }
        for (QLineEdit* box : Boxes()) {
            // A box missing from the expectation was created during this step, when the dip page
            // was first shown, and has no earlier text to compare with.
            if (free.contains(box) || !expected.count(box))
                continue;
            QVERIFY2(box->text() == expected[box],
                     qPrintable(where + QStringLiteral(": after action %4, box %1 shows '%2', not '%3'")
                                            .arg(box->objectName(), box->text().left(60), expected[box].left(60))
                                            .arg(int(action))));
        }
        CheckReadOnlyStates(where);
        // Ends the run at the first failure inside CheckReadOnlyStates; otherwise the steps after
        // it would go on from a state already known to be wrong.
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
