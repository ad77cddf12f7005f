// The table of page-rule cases replayed through the program's sheet: every
// event as the user gives it (a box's new text pasted in one edit, mouse
// clicks on the buttons, the unit list), and every state read from the
// widgets themselves.
#include "sheet_fixture.h"

#include "core/fields/field_catalogue.h"
#include "core/units/unit_system.h"
#include "res/resource_ids.h"
#include "tests/examples/page_rules.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace {

// In tab order: ShowPage turns a key into a tab index by its place here, and Page() turns the
// index back into the key.
const char* const kPages[] = {"curve", "dip", "plan", "profile"};

// Lets the shared table of cases drive this front end. Replay feeds events in through Do and reads
// the outcome back through the other methods, with fields named by catalogue key and not by
// widget.
class QtSheetView : public SheetView {
public:
    explicit QtSheetView(SheetFixture& fixture) : m_fixture(fixture) {}

    std::string Name() const override { return "the Qt sheet"; }

    void Do(const SheetEvent& event) override
    {
        using Kind = SheetEvent::Kind;
        switch (event.kind) {
        case Kind::Open:
            // Nothing to do, because init() has already opened a sheet for this case.
            break;
        case Kind::ShowPage:
            m_fixture.Tabs()->setCurrentIndex(int(std::find(std::begin(kPages), std::end(kPages), event.key) -
                                                  std::begin(kPages)));
            break;
        case Kind::Type:
            Paste(BoxOf(event.key), event.text);
            break;
        case Kind::Click: {
            // The key names the radio group and the text names the choice in it. The place of the
            // choice in its list doubles as the button's id within the group, and Checked() relies
            // on the same match in the other direction.
            const Field* group = FindField(event.key);
            const auto index = ChoiceNamed(group->quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices(),
                                           event.text);
            QVERIFY(index);
            ::Click(PageOf(*group)->Controls().RadioGroup(group->controlId)->button(*index));
            break;
        }
        case Kind::Apply:
            ::Click(m_fixture.SheetButton("apply"));
            break;
        case Kind::Ok:
            ::Click(m_fixture.SheetButton("ok"));
            break;
        case Kind::Cancel:
            ::Click(m_fixture.SheetButton("cancel"));
            break;
        case Kind::Check:
            ::Click(Button(&m_fixture.DipPage(), res::kCheckButton));
            break;
        case Kind::SwitchUnits:
            m_fixture.ChooseUnits(UnitSystemNamed(event.key).value());
            break;
        }
    }

    std::string Text(const std::string& key) override
    {
        QLineEdit* box = BoxOf(key);
        // Answers with a readable text instead of failing, so that a case which looks at a page
        // too early shows up as an ordinary difference.
        return box ? box->text().toStdString() : "(no box: its page was never shown)";
    }

    bool ReadOnly(const std::string& key) override
    {
        QLineEdit* box = BoxOf(key);
        // A box that does not exist cannot be typed into, so it counts as read-only.
        return !box || box->isReadOnly();
    }

    std::string Checked(const std::string& group) override
    {
        const Field* field = FindField(group);
        const std::int32_t index = PageOf(*field)->Controls().RadioGroup(field->controlId)->checkedId();
        const std::vector<Choice>& choices = field->quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices();
        // checkedId() is -1 when no button is checked, which gives an empty name.
        return index >= 0 && index < std::int32_t(choices.size()) ? choices[index].name : "";
    }

    std::vector<std::string> TakeMessages() override
    {
        std::vector<std::string> messages;
        for (const QString& text : m_fixture.answerer.TakeMessages())
            messages.push_back(text.toStdString());
        return messages;
    }

    std::string Page() override
    {
        const int index = m_fixture.Tabs()->currentIndex();
        return index >= 0 && index < 4 ? kPages[index] : "";
    }

    // Translates the focused widget back into a catalogue key. Anything else, such as a button,
    // comes back as its object name in parentheses, which keeps it apart from a key.
    std::string Focus() override
    {
        QWidget* focus = m_fixture.sheet->focusWidget();
        for (const std::vector<const Field*>& fields : {Fields(CurveFields()), Fields(DipFields())}) {
            for (const Field* field : fields) {
                // The test for a null focus matters: BoxOf gives null for a page not yet created,
                // and two nulls would otherwise count as a match.
                if (!IsChoice(field->quantity) && focus && focus == BoxOf(field->key))
                    return field->key;
            }
        }
        return focus ? "(" + focus->objectName().toStdString() + ")" : "(none)";
    }

    std::optional<bool> ApplyAvailable() override { return m_fixture.SheetButton("apply")->isEnabled(); }
    std::optional<bool> Closed() override { return !m_fixture.sheet->isVisible(); }

private:
    template <class Record>
    static std::vector<const Field*> Fields(const std::vector<RecordField<Record>>& fields)
    {
        // The curve and dip catalogues have different element types. Pointers to their common base
        // let Focus() walk both in one loop.
        std::vector<const Field*> all;
        for (const RecordField<Record>& field : fields)
            all.push_back(&field);
        return all;
    }

    CPropertyPage* PageOf(const Field& field)
    {
        const auto& curve = CurveFields();
        // Compares addresses, not keys, so the field must be the catalogue's own entry; a copy
        // would not be found and would be taken for a dip field.
        const bool onCurve = std::any_of(curve.begin(), curve.end(), [&](const CurveField& f) { return &f == &field; });
        if (onCurve)
            return &m_fixture.CurvePage();
        return &m_fixture.DipPage();
    }

    // Gives null both for an unknown key and for a page that was not shown yet. Callers have to
    // handle it.
    QLineEdit* BoxOf(const std::string& key)
    {
        const Field* field = FindField(key);
        CPropertyPage* page = field ? PageOf(*field) : nullptr;
        if (!page || !page->IsCreated())
            return nullptr;
        return page->Controls().EditBox(field->controlId);
    }

    // The box's whole text replaced in one edit, as a paste over it does:
    // one change, whatever the text, so every front end sees the same event.
    static void Paste(QLineEdit* box, const std::string& text)
    {
        QVERIFY2(box, "typed into a box whose page was never shown");
        if (box->isVisible())
            box->setFocus();
        // The paste goes through the real clipboard, so whatever it held before is replaced.
        // Selecting all first makes the paste overwrite the old text and not add to it.
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }

    SheetFixture& m_fixture;
};

}  // namespace

class PageRulesTest : public QObject {
    Q_OBJECT

private slots:
    // A new sheet for every row of the table, so no case sees texts or choices left by another.
    void init() { m_fixture.Open(); }
    void cleanup() { m_fixture.Close(); }

    void everyCaseOfTheTable_data();
    void everyCaseOfTheTable();

private:
    SheetFixture m_fixture;
};

void PageRulesTest::everyCaseOfTheTable_data()
{
    QTest::addColumn<int>("index");
    // Only the index goes into the row; the case's name labels it, so one rule can be run by that
    // name.
    for (std::size_t i = 0; i < PageRuleCases().size(); ++i)
        QTest::newRow(PageRuleCases()[i].name.c_str()) << int(i);
}

void PageRulesTest::everyCaseOfTheTable()
{
    QFETCH(int, index);
    const PageRuleCase& rule = PageRuleCases().at(index);
    const ViewNote* note = rule.NoteFor("qt");
    // A note of this kind means the sheet does not have what the case is about, so there is
    // nothing to replay.
    if (note && note->kind == ViewNote::Kind::Lacks)
        QSKIP(note->why);
    QtSheetView view(m_fixture);
    // An empty list means the sheet followed the rule at every point the case looks at.
    const std::vector<std::string> differences = Replay(rule, view);
    if (note) {
        for (const std::string& difference : differences)
            qInfo("known difference (%s): %s", note->why, difference.c_str());
        // A noted difference has to be there still. Once the sheet follows the rule the test
        // fails, so an outdated note cannot stay and hide a later change.
        QVERIFY2(!differences.empty(), "the Qt sheet now follows this rule: take its note off the case");
        return;
    }
    // All differences are gathered into one failure text, one to a line, since the first alone
    // rarely shows where a case went astray.
    QString all;
    for (const std::string& difference : differences)
        all += "\n  " + QString::fromStdString(difference);
    QVERIFY2(differences.empty(), qPrintable(all));
}

QTEST_MAIN(PageRulesTest)
#include "page_rules_test.moc"
