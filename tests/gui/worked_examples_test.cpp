// The worked examples typed into the real sheet, as a user would: every
// result box and every message box must say what the table says.
#include "sheet_fixture.h"

#include "core/fields/field_catalogue.h"
#include "res/resource_ids.h"
#include "tests/examples/worked_examples.h"

#include <QButtonGroup>

using namespace res;

class WorkedExamplesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fixture.Open(); }
    void cleanup() { m_fixture.Close(); }
    void showTheirTextsAndMessages_data();
    void showTheirTextsAndMessages();

private:
    SheetFixture m_fixture;
};

namespace {
// Joins the two tables on the first call and keeps the result for the whole run, so a row's index
// and a reference to an example stay good between tests.
const std::vector<WorkedExample>& AllExamples()
{
    static const std::vector<WorkedExample> all = [] {
        std::vector<WorkedExample> examples = WorkedExamples();
        examples.insert(examples.end(), MetricWorkedExamples().begin(), MetricWorkedExamples().end());
        return examples;
    }();
    return all;
}
}  // namespace

void WorkedExamplesTest::showTheirTextsAndMessages_data()
{
    QTest::addColumn<int>("index");
    // The row carries the index, which the test uses to look the example up again in the same
    // list.
    for (std::size_t i = 0; i < AllExamples().size(); ++i)
        QTest::newRow(AllExamples()[i].name) << static_cast<int>(i);
}

namespace {

template <class Record>
const RecordField<Record>& FieldOfOption(const std::vector<RecordField<Record>>& fields, const std::string& option)
{
    // Fields without an option are passed over before the comparison, since a null must not be
    // compared with a string. An option that no field has throws, so a misspelt entry in the table
    // cannot go unnoticed.
    for (const RecordField<Record>& f : fields) {
        if (f.option && option == f.option)
            return f;
    }
    throw std::invalid_argument(option);
}

// Types the example into the page: a choice by its button, a box key by key.
template <class Record>
void Type(CPropertyPage& page, const std::vector<RecordField<Record>>& fields, const WorkedExample& example)
{
    // Typed in the order of the table, which matters because a choice can decide whether a later
    // box is read-only.
    for (const auto& [option, text] : example.typed) {
        const RecordField<Record>& field = FieldOfOption(fields, option);
        if (IsChoice(field.quantity)) {
            // A choice's place in this list is also the id of its button in the group.
            const std::vector<Choice>& choices = field.quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices();
            for (std::size_t i = 0; i < choices.size(); ++i) {
                if (text == choices[i].name)
                    Click(page.Controls().RadioGroup(field.controlId)->button(static_cast<int>(i)));
            }
            continue;
        }
        // A check reads the grades in any mode; a user picks one where they can be typed.
        if (Box(&page, field.controlId)->isReadOnly() && FollowsTheChoice(field)) {
            // Tries the modes from 0 up and clicks the first that lets this box be typed. A box
            // already open to typing leaves the mode as it is.
            for (std::int32_t mode = 0; mode < static_cast<std::int32_t>(ModeChoices().size()); ++mode) {
                if (!IsReadOnlyFor(field, mode)) {
                    Click(page.Controls().RadioGroup(kVariableDesign1Button)->button(mode));
                    break;
                }
            }
        }
        TypeInto(Box(&page, field.controlId), QString::fromStdString(text));
    }
}

}  // namespace

void WorkedExamplesTest::showTheirTextsAndMessages()
{
    QFETCH(int, index);
    const WorkedExample& example = AllExamples()[static_cast<std::size_t>(index)];
    // Units are chosen before anything is typed, so that the texts are read in the example's own
    // units.
    if (example.units == UnitSystem::Metric)
        m_fixture.ChooseUnits(UnitSystem::Metric);
    CPropertyPage* page = &m_fixture.CurvePage();
    if (example.action == WorkedExample::Action::CurveApply) {
        Type(*page, CurveFields(), example);
        m_fixture.Apply();
    } else {
        m_fixture.ShowDipPage();
        page = &m_fixture.DipPage();
        Type(*page, DipFields(), example);
        if (example.action == WorkedExample::Action::DipApply)
            m_fixture.Apply();
        else
            Click(Button(page, kCheckButton));
    }
    QStringList expected;
    for (const std::string& m : example.messages)
        expected << QString::fromStdString(m);
    // An example with no messages demands that none appeared. Taking them all at once checks their
    // number and order too.
    QCOMPARE(m_fixture.answerer.TakeMessages(), expected);
    // Each key is turned into its control through the field catalogue, and the box is compared as
    // text, so the number of decimals counts as well.
    for (const auto& [key, text] : example.shown)
        QCOMPARE(Box(page, FindField(key)->controlId)->text(), QString::fromStdString(text));
}

QTEST_MAIN(WorkedExamplesTest)
#include "worked_examples_test.moc"
