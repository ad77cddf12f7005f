// Design files in the program: a file trelvik-calc saved opens with the same
// boxes, the title names the file and marks a change, the last files are
// remembered, and closing a changed design of a file asks first, while a run
// that never used a file closes as it always did; the file named on the
// program's command line opens as File Open opens it.
#include "sheet_fixture.h"

#include "app/calculator_app.h"
#include "app/command_line.h"
#include "res/resource_ids.h"
#include "tests/examples/worked_examples.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QTimer>
#include <QToolButton>

using namespace res;

// Each test drives a real sheet through its DesignFiles() and compares what it shows with what
// trelvik-calc prints, so the two programs check each other. The helpers run that program, read
// the boxes back as text and name files in one temporary folder.
class DesignFilesTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before and cleanup after each test function and each data row, so a row
    // starts with a newly opened sheet. The temporary folder belongs to the test object instead,
    // so files written by one row are still there for the next; none.trelvik must stay unwritten,
    // since two tests rely on its absence.
    void init() { m_fixture.Open(); }
    void cleanup() { m_fixture.Close(); }

    void aFileOfTrelvikCalcOpensWithItsBoxes();
    void theProgramsFileOpensInTrelvikCalcAlike();
    void theTitleNamesTheFileAndMarksAChange();
    void aRunWithoutAFileClosesWithoutAsking();
    void aLookAtEveryPageIsNoChange_data();
    void aLookAtEveryPageIsNoChange();
    void whatADrawingOrTheRoadKeepsMarksTheTitleAtOnce_data();
    void whatADrawingOrTheRoadKeepsMarksTheTitleAtOnce();
    void closingAChangedDesignAsks_data();
    void closingAChangedDesignAsks();
    void aRefusedFileIsOneMessageAndChangesNothing();
    void theShortcutsAndTheRecentFiles();
    void theCommandLinesFileOpensAsFileOpenDoes_data();
    void theCommandLinesFileOpensAsFileOpenDoes();

private:
    // The sheet is looked up at each call, because the fixture opens it anew for each test.
    CDesignFiles& Files() { return m_fixture.sheet->DesignFiles(); }
    QString Path(const QString& name) { return m_folder.filePath(name); }
    // What trelvik-calc prints, as JSON.
    static QJsonObject Calc(const QStringList& arguments)
    {
        // A run that does not end within 20 seconds or ends with a nonzero exit code comes back as
        // an object with the single key "failed", holding what the program wrote to its error
        // output. Callers look for that key before they use the file the run was to save.
        QProcess calc;
        calc.start(QStringLiteral(TRELVIK_CALC_PATH), arguments);
        if (!calc.waitForFinished(20000) || calc.exitCode() != 0)
            return {{QStringLiteral("failed"), QString::fromUtf8(calc.readAllStandardError())}};
        // Output that is not a JSON object gives an empty object here, which has no "failed" key;
        // a caller that compares values still sees the difference.
        return QJsonDocument::fromJson(calc.readAllStandardOutput()).object();
    }
    static QStringList ArgumentsOf(const WorkedExample& example)
    {
        // The list is returned by value, so a caller can append --json and --save or change an
        // argument without touching the example.
        QStringList arguments;
        for (const std::string& a : example.Arguments())
            arguments << QString::fromStdString(a);
        return arguments;
    }
    // The text of every box of both calculators, as the pages show them.
    QString BoxTexts()
    {
        // The dip page is shown before its boxes are read, and the tab that was in front is put
        // back, so that reading the texts does not change which page the test is on.
        const int front = m_fixture.Tabs()->currentIndex();
        m_fixture.ShowDipPage();
        m_fixture.Tabs()->setCurrentIndex(front);
        QString texts = CurveBoxTexts(*m_fixture.sheet);
        for (const DipField& f : DipFields()) {
            // A choice has no text box to read, so those fields are left out here and in
            // CurveBoxTexts. The remaining ones give one "key=text" line each, which makes a
            // failed comparison name the box.
            if (!IsChoice(f.quantity))
                texts += QString::fromLatin1(f.key) + "=" + Box(&m_fixture.DipPage(), f.controlId)->text() + "\n";
        }
        return texts;
    }
    // The curve page's alone, of any sheet.
    static QString CurveBoxTexts(CMyPropertySheet& sheet)
    {
        QString texts;
        for (const CurveField& f : CurveFields()) {
            if (!IsChoice(f.quantity))
                texts += QString::fromLatin1(f.key) + "=" + Box(&sheet.CurvePage(), f.controlId)->text() + "\n";
        }
        return texts;
    }
    SheetFixture m_fixture;
    // The holder must be declared before m_folder: members are initialised in order of
    // declaration, and m_folder takes its path from it. The folder and the files in it are deleted
    // with the test object.
    QTemporaryDir m_folderHolder;
    QDir m_folder{m_folderHolder.path()};
};

// The examples are opened one after another in the same sheet, not in a new one each, so a box or
// a unit choice left over from the example before would show up as a difference. The first failed
// check ends the whole loop.
void DesignFilesTest::aFileOfTrelvikCalcOpensWithItsBoxes()
{
    std::vector<WorkedExample> examples = WorkedExamples();
    examples.insert(examples.end(), MetricWorkedExamples().begin(), MetricWorkedExamples().end());
    for (const WorkedExample& example : examples) {
        const QString file = Path(QString::fromLatin1(example.name) + ".trelvik");
        const QJsonObject printed = Calc(ArgumentsOf(example) << "--json" << "--save" << file);
        QVERIFY2(!printed.contains("failed"), example.name);
        QVERIFY2(Files().Open(file), example.name);
        // The messages an example is to give are compared with those the sheet gave on opening, in
        // order. Taking them also empties the list, so the next example starts with none.
        QCOMPARE(m_fixture.answerer.TakeMessages(), [&] {
            QStringList said;
            for (const std::string& m : example.messages)
                said << QString::fromStdString(m);
            return said;
        }());
        // Each box trelvik-calc printed shows its text in the page.
        const bool curve = example.action == WorkedExample::Action::CurveApply;
        // A dip example needs its page shown before DipPage() is read; a curve example is read
        // from the curve page directly.
        if (!curve)
            m_fixture.ShowDipPage();
        QWidget* page = curve ? static_cast<QWidget*>(&m_fixture.CurvePage()) : &m_fixture.DipPage();
        for (const QString& key : printed.keys()) {
            const Field* field = FindField(key.toStdString());
            // Printed keys that are no field of the sheet, that belong to a choice or whose value
            // is not a string have no box text to compare, and are passed over.
            if (!field || IsChoice(field->quantity) || !printed.value(key).isString())
                continue;
            QCOMPARE(Box(page, field->controlId)->text(), printed.value(key).toString());
        }
        // The unit choice lists metric second: index 1 for a metric example, 0 for the others.
        QCOMPARE(m_fixture.UnitChoice()->currentIndex(), example.units == UnitSystem::Metric ? 1 : 0);
    }
}

// A full round trip: trelvik-calc saves a design, the program opens it and saves it under another
// name, and trelvik-calc opens that copy. Its JSON must equal what the first run printed, so
// anything the program dropped or rounded while saving would show. One curve example and one
// metric dip example are taken through it.
void DesignFilesTest::theProgramsFileOpensInTrelvikCalcAlike()
{
    for (const char* name : {"tractor_trailer", "metric_existing_dip_bottoming_out"}) {
        const WorkedExample& example = FindWorkedExample(name);
        const QString theirs = Path(QStringLiteral("calc.trelvik")), ours = Path(QStringLiteral("program.trelvik"));
        const bool curve = example.action == WorkedExample::Action::CurveApply;
        QStringList arguments = ArgumentsOf(example);
        // Only the curve example is given a PI station. 10+00 is ten full stations of 100 and
        // nothing over, so the Curve Plan page must hold 1000.0.
        if (curve)
            arguments << "--pi-station" << "10+00";
        const QJsonObject printed = Calc(arguments << "--json" << "--save" << theirs);
        QVERIFY(Files().Open(theirs));
        m_fixture.answerer.TakeMessages();
        // The PI station is the Curve Plan's.
        if (curve)
            QCOMPARE(m_fixture.sheet->CurvePlanPage().PiStation(), std::optional<double>(1000.0));
        // The texts are taken before saving, so that the comparison at the end spans both the save
        // and the second opening.
        const QString boxes = BoxTexts();
        QVERIFY(Files().SaveTo(ours));
        QCOMPARE(Calc({QStringLiteral("open"), ours, QStringLiteral("--json")}), printed);
        // And opened again in the program, the same boxes.
        QVERIFY(Files().Open(ours));
        m_fixture.answerer.TakeMessages();
        QCOMPARE(BoxTexts(), boxes);
    }
}

void DesignFilesTest::theTitleNamesTheFileAndMarksAChange()
{
    CMyPropertySheet& sheet = *m_fixture.sheet;
    // The caption is read before a file is opened, since an opened file puts its name in front of
    // it. "[*]" is Qt's placeholder for the modified mark: windowTitle() returns it as it is, and
    // Qt shows an asterisk there or nothing, depending on isWindowModified().
    const QString caption = sheet.windowTitle();
    QVERIFY(!caption.contains(QStringLiteral("[*]")));
    const QString file = Path(QStringLiteral("bend 4.trelvik"));
    QVERIFY(!Calc(ArgumentsOf(FindWorkedExample("tractor_trailer")) << "--json" << "--save" << file).contains("failed"));
    QVERIFY(Files().Open(file));
    QCOMPARE(sheet.windowTitle(), QStringLiteral("bend 4.trelvik[*] - ") + caption);
    QVERIFY(!sheet.isWindowModified());
    // Apply that changes nothing is no change; typing is.
    m_fixture.Apply();
    QVERIFY(!sheet.isWindowModified());
    TypeInto(Box(&m_fixture.CurvePage(), kForesightAzimuthBox), QStringLiteral("80"));
    QVERIFY(sheet.isWindowModified());
    // Save takes the typing though Apply was not pressed after it, and must clear the mark.
    QVERIFY(Files().Save());
    QVERIFY(!sheet.isWindowModified());
    // The file holds the typing, and opening it applies it.
    QStringList typed = ArgumentsOf(FindWorkedExample("tractor_trailer"));
    // The value after --foresight is replaced by the 80 typed above. The example must contain that
    // option: without it indexOf gives -1, and the first argument would be replaced instead.
    typed[typed.indexOf(QStringLiteral("--foresight")) + 1] = QStringLiteral("80");
    // The central angle follows from the azimuths, so equal angles show that the saved 80 was used
    // in the calculation and not merely stored as text.
    QCOMPARE(Calc({QStringLiteral("open"), file, QStringLiteral("--json")}).value("central_angle"),
             Calc(typed << "--json").value("central_angle"));
    // With TRELVIK_LOOK set to a folder, a picture of the sheet and its title are written there
    // for a person to look at. The title goes to a text file because grab() does not include the
    // window's frame; typing 90 first makes sure it carries the mark.
    if (qEnvironmentVariableIsSet("TRELVIK_LOOK")) {
        TypeInto(Box(&m_fixture.CurvePage(), kForesightAzimuthBox), QStringLiteral("90"));
        sheet.grab().save(qEnvironmentVariable("TRELVIK_LOOK") + "/sheet.png");
        QFile title(qEnvironmentVariable("TRELVIK_LOOK") + "/title.txt");
        title.open(QIODevice::WriteOnly);
        title.write(sheet.windowTitle().replace(QStringLiteral("[*]"), sheet.isWindowModified() ? "*" : "").toUtf8());
        TypeInto(Box(&m_fixture.CurvePage(), kForesightAzimuthBox), QStringLiteral("80"));
    }
}

void DesignFilesTest::aRunWithoutAFileClosesWithoutAsking()
{
    TypeInto(Box(&m_fixture.CurvePage(), kForesightAzimuthBox), QStringLiteral("80"));
    Click(m_fixture.SheetButton("cancel"));
    QVERIFY(!m_fixture.sheet->isVisible());
    QCOMPARE(m_fixture.answerer.TakeQuestions(), QStringList());
    // The search is case-sensitive, so it would catch a file name ending in .trelvik but not a
    // capitalised program name in the caption.
    QCOMPARE(m_fixture.sheet->windowTitle().contains(QStringLiteral("trelvik")), false);
}

void DesignFilesTest::aLookAtEveryPageIsNoChange_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("typed");  // a box typed after the look
    // Two examples, two ways to close and a box typed or not make eight rows.
    for (const char* example : {"tractor_trailer", "metric_existing_dip_bottoming_out"}) {
        for (const char* button : {"cancel", "close"}) {
            QTest::addRow("%s, looked at, %s", example, button) << example << button << false;
            QTest::addRow("%s, looked at and typed, %s", example, button) << example << button << true;
        }
    }
}

// Opening a design and looking at every page of the sheet changes nothing:
// the title has no mark, Apply stays as it was, and closing asks nothing;
// a box typed after it does ask.
void DesignFilesTest::aLookAtEveryPageIsNoChange()
{
    QFETCH(QString, example);
    QFETCH(QString, button);
    QFETCH(bool, typed);
    CMyPropertySheet& sheet = *m_fixture.sheet;
    const QString file = Path(example + ".trelvik");
    QVERIFY(!Calc(ArgumentsOf(FindWorkedExample(example.toStdString())) << "--json" << "--save" << file)
                 .contains("failed"));
    QVERIFY(Files().Open(file));
    m_fixture.answerer.TakeMessages();
    // Opening may bring a page to the front, so the tab is noted here and restored after the look
    // round.
    const int opened = m_fixture.Tabs()->currentIndex();
    QAbstractButton* apply = m_fixture.SheetButton("apply");
    // Apply must be off before the look begins, or finding it off later would say nothing about
    // the pages.
    QVERIFY(!apply->isEnabled());
    // The second round returns to pages the first has already shown, so that both a first showing
    // and a later one are covered.
    for (int round = 0; round < 2; ++round) {
        for (int tab = 0; tab < m_fixture.Tabs()->count(); ++tab) {
            m_fixture.Tabs()->setCurrentIndex(tab);
            // Without this check a page change that did not take place would leave the loop
            // looking at one page again and again, and the test would pass.
            QCOMPARE(m_fixture.Tabs()->currentIndex(), tab);
            QVERIFY2(!sheet.isWindowModified(), qPrintable(m_fixture.Tabs()->tabText(tab)));
            QVERIFY(!apply->isEnabled());
        }
    }
    m_fixture.Tabs()->setCurrentIndex(opened);
    // The design is asked directly as well, since the window's mark alone could lag behind it.
    QVERIFY(!Files().Modified());
    if (typed) {
        m_fixture.Tabs()->setCurrentIndex(0);
        TypeInto(Box(&m_fixture.CurvePage(), kCurveLengthBox), QStringLiteral("150"));
        QVERIFY(sheet.isWindowModified());
        QVERIFY(apply->isEnabled());
        // The answer is set before the sheet is closed, because the question comes up during the
        // close. Discard lets the sheet go without writing the file.
        m_fixture.answerer.AnswerSaveQuestions(QMessageBox::Discard);
    }
    // "close" stands for closing the window itself; the other values are names of the sheet's
    // buttons.
    if (button == QLatin1String("close"))
        sheet.close();
    else
        Click(m_fixture.SheetButton(button.toLatin1().constData()));
    QVERIFY(!sheet.isVisible());
    QCOMPARE(m_fixture.answerer.TakeQuestions(),
             typed ? QStringList{QStringLiteral("Save the changes to %1.trelvik?").arg(example)} : QStringList());
}

void DesignFilesTest::whatADrawingOrTheRoadKeepsMarksTheTitleAtOnce_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a PI station typed") << "station";
    QTest::newRow("a PI station refused") << "refused";
    QTest::newRow("a road opened") << "road";
    QTest::newRow("a report's title block typed") << "title";
}

// The design holds the Curve Plan's PI station, the road and the title
// block as well as the sheet's boxes: a change of one marks the title as
// it is made, not at the next event of the sheet.
void DesignFilesTest::whatADrawingOrTheRoadKeepsMarksTheTitleAtOnce()
{
    QFETCH(QString, change);
    CMyPropertySheet& sheet = *m_fixture.sheet;
    const QString file = Path(QStringLiteral("bend.trelvik"));
    QVERIFY(!Calc(ArgumentsOf(FindWorkedExample("tractor_trailer")) << "--json" << "--save" << file).contains("failed"));
    QVERIFY(Files().Open(file));
    QVERIFY(!sheet.isWindowModified());
    // Both station rows take the same path and differ in the text alone: 10+00 is read as a
    // station, 10+0 is refused with a message. The refused text must mark the design as changed
    // too.
    if (change == QLatin1String("station") || change == QLatin1String("refused")) {
        m_fixture.Tabs()->setCurrentWidget(&sheet.CurvePlanPage());
        QLineEdit* box = Box(&sheet.CurvePlanPage(), kPiStationBox);
        box->setFocus();
        TypeInto(box, change == QLatin1String("station") ? QStringLiteral("10+00") : QStringLiteral("10+0"));
        // The signal is raised by hand, in place of Enter or of the focus leaving the box, either
        // of which makes Qt emit it.
        QMetaObject::invokeMethod(box, "editingFinished");
        m_fixture.answerer.TakeMessages();
    } else if (change == QLatin1String("road")) {
        m_fixture.Tabs()->setCurrentWidget(&sheet.RoadPage());
        QVERIFY(sheet.RoadPage().OpenFrom(QStringLiteral(TRELVIK_ROAD_EXAMPLES "/forest_road_20_curves.csv")));
    } else {
        CDrawingPage& plan = sheet.CurvePlanPage();
        m_fixture.Tabs()->setCurrentWidget(&plan);
        bool typed = false;
        // The handler has to be in place before the button is clicked, as it acts on the dialog
        // that the click brings up. Within it the handler for the file dialog is set before
        // accept(), since accepting the title block is what leads to that dialog.
        m_fixture.answerer.OnNextDialog([&](QWidget* window) {
            window->findChild<QLineEdit*>(QStringLiteral("project"))->setText(QStringLiteral("Forest road 12"));
            // The title block is kept, though the report is not saved.
            m_fixture.answerer.OnNextDialog([](QWidget* files) { static_cast<QDialog*>(files)->reject(); });
            typed = true;
            static_cast<QDialog*>(window)->accept();
        });
        Click(Button(&plan, kSaveReportButton));
        // The flag shows that the dialog really came up and was filled in; without it a click that
        // did nothing would only be noticed as a missing mark.
        QTRY_VERIFY(typed);
    }
    // The wait lets the event loop run, so a mark set by a queued event counts. No other input is
    // given to the sheet meanwhile.
    QTRY_VERIFY(Files().Modified());
    QVERIFY(sheet.isWindowModified());
}

void DesignFilesTest::closingAChangedDesignAsks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    // Three ways to close times three answers make nine rows. Save closes and writes, Don't Save
    // closes and leaves the file as it was, and Cancel does neither. OK asks as well, though it
    // would apply the boxes.
    for (const char* button : {"ok", "cancel", "close"}) {
        QTest::addRow("%s, Save", button) << button << int(QMessageBox::Save) << true << true;
        QTest::addRow("%s, Don't Save", button) << button << int(QMessageBox::Discard) << true << false;
        QTest::addRow("%s, Cancel", button) << button << int(QMessageBox::Cancel) << false << false;
    }
}

void DesignFilesTest::closingAChangedDesignAsks()
{
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    const QString file = Path(QStringLiteral("spur.trelvik"));
    // Saving first ties the sheet to a file; the question below names that file.
    QVERIFY(Files().SaveTo(file));
    // Unchanged since, it closes without a word.
    TypeInto(Box(&m_fixture.CurvePage(), kForesightAzimuthBox), QStringLiteral("33"));
    m_fixture.answerer.AnswerSaveQuestions(QMessageBox::StandardButton(answer));
    if (button == QLatin1String("close"))
        m_fixture.sheet->close();
    else
        Click(m_fixture.SheetButton(button.toLatin1().constData()));
    QCOMPARE(m_fixture.answerer.TakeQuestions(), QStringList{QStringLiteral("Save the changes to spur.trelvik?")});
    QCOMPARE(!m_fixture.sheet->isVisible(), closes);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The file's own bytes are read, so the check does not depend on the program's reading. The
    // typed 33 must be there after Save and absent after the other two answers.
    QCOMPARE(written.readAll().contains("\"text\": \"33\""), saved);
    if (!closes) {
        // Saved, it closes at once.
        QVERIFY(Files().Save());
        // After Cancel the sheet is still open with its change. Once that is saved, the same
        // button must close it with no question.
        Click(m_fixture.SheetButton("cancel"));
        QVERIFY(!m_fixture.sheet->isVisible());
        QCOMPARE(m_fixture.answerer.TakeQuestions(), QStringList());
    }
}

void DesignFilesTest::aRefusedFileIsOneMessageAndChangesNothing()
{
    // The typed 80 makes the boxes differ from those of a new sheet, so a refused file that reset
    // them would be noticed, as would one that filled in only a part.
    TypeInto(Box(&m_fixture.CurvePage(), kForesightAzimuthBox), QStringLiteral("80"));
    const QString boxes = BoxTexts();
    const QString title = m_fixture.sheet->windowTitle();
    // Each case fails for its own reason: text that is not JSON, version 2 where 1 is read, an end
    // in the middle of a string, 100000 open brackets against a limit of 16, and 100 MiB of spaces
    // against a limit of 1024 KiB.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* said;
    } cases[] = {
        {"text.trelvik", "Forest road 12\n", "text.trelvik: not a Trelvik design file: it is not JSON (line 1, column 1)."},
        {"newer.trelvik", "{\"format\": \"trelvik-design\", \"version\": 2}",
         "newer.trelvik: made by a newer version of Trelvik: it is a design file of version 2, and this version reads "
         "version 1."},
        {"cut.trelvik", "{\"format\": \"trelvik-design\", \"version\": 1, \"unit_system\": \"u",
         "cut.trelvik: the file is cut short: it ends before the design does."},
        {"deep.trelvik", QByteArray(100000, '['), "deep.trelvik: nested deeper than 16 levels."},
        {"big.trelvik", QByteArray(100 * 1024 * 1024, ' '),
         "big.trelvik: too large for a design file, which is at most 1024 KiB."},
    };
    for (const auto& c : cases) {
        QFile file(Path(QString::fromLatin1(c.name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closed before it is opened as a design, so that the bytes still buffered are in the
        // file.
        file.close();
        QVERIFY(!Files().Open(file.fileName()));
        QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{QString::fromLatin1(c.said)});
        QCOMPARE(BoxTexts(), boxes);
        QCOMPARE(m_fixture.sheet->windowTitle(), title);
    }
    QVERIFY(!Files().Open(Path(QStringLiteral("none.trelvik"))));
    QCOMPARE(m_fixture.answerer.TakeMessages(), QStringList{QStringLiteral("none.trelvik: No such file or directory.")});
    // Neither the refused files nor the missing one may enter the recent list. The comparison
    // needs that list to be empty when the test starts.
    QCOMPARE(CDesignFiles::RecentFiles(), QStringList());
}

void DesignFilesTest::theShortcutsAndTheRecentFiles()
{
    QStringList asked;
    // The chooser takes the place of the file dialog and notes each call, so the length of asked
    // tells whether a command wanted a name. Saving is given chosen.trelvik and opening
    // first.trelvik.
    Files().SetChooser([&](bool save, const QString&) {
        asked << (save ? "save" : "open");
        return Path(save ? QStringLiteral("chosen.trelvik") : QStringLiteral("first.trelvik"));
    });
    QVERIFY(Files().SaveTo(Path(QStringLiteral("first.trelvik"))));
    TypeInto(Box(&m_fixture.CurvePage(), kForesightAzimuthBox), QStringLiteral("12"));
    // Ctrl+Shift+S asks for a name even though the design already has a file, and the design then
    // belongs to the chosen one, as the title shows.
    QTest::keyClick(m_fixture.sheet.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(asked, QStringList{"save"});
    QVERIFY(m_fixture.sheet->windowTitle().startsWith(QStringLiteral("chosen.trelvik[*]")));
    TypeInto(Box(&m_fixture.CurvePage(), kForesightAzimuthBox), QStringLiteral("13"));
    QVERIFY(m_fixture.sheet->isWindowModified());
    QTest::keyClick(m_fixture.sheet.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!m_fixture.sheet->isWindowModified());
    QCOMPARE(asked.size(), 1);  // Save goes to the design's file
    // A changed design is not replaced without the user's word.
    TypeInto(Box(&m_fixture.CurvePage(), kForesightAzimuthBox), QStringLiteral("14"));
    // Cancel must stop the command before a file is chosen: the question is asked, but asked still
    // holds one entry.
    m_fixture.answerer.AnswerSaveQuestions(QMessageBox::Cancel);
    QTest::keyClick(m_fixture.sheet.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_fixture.answerer.TakeQuestions(), QStringList{QStringLiteral("Save the changes to chosen.trelvik?")});
    QCOMPARE(asked.size(), 1);
    // Qt matches a shortcut against the active window, so the sheet has to be active again before
    // the next key.
    QApplication::setActiveWindow(m_fixture.sheet.get());  // the question's box has closed
    m_fixture.answerer.AnswerSaveQuestions(QMessageBox::Discard);
    QTest::keyClick(m_fixture.sheet.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_fixture.answerer.TakeQuestions(), QStringList{QStringLiteral("Save the changes to chosen.trelvik?")});
    // The inner parentheses keep the macro from splitting the braces at the comma.
    QCOMPARE(asked, (QStringList{"save", "open"}));
    // first.trelvik was saved before anything was typed, so the box goes back to 0 and the
    // discarded 14 is gone.
    QCOMPARE(Box(&m_fixture.CurvePage(), kForesightAzimuthBox)->text(), QStringLiteral("0"));
    QCOMPARE(CDesignFiles::RecentFiles(), (QStringList{Path(QStringLiteral("first.trelvik")),
                                                       Path(QStringLiteral("chosen.trelvik"))}));
    // The Open button's menu lists them, the latest first, and opens one.
    auto* open = m_fixture.sheet->findChild<QToolButton*>(QStringLiteral("designOpen"));
    QVERIFY(open && open->menu());
    // The signal is emitted by hand so that the menu lists the current files without being popped
    // up.
    emit open->menu()->aboutToShow();
    const QList<QAction*> items = open->menu()->actions();
    QCOMPARE(items.size(), 2);
    QVERIFY(items[0]->text().startsWith(QStringLiteral("&1 first.trelvik")));
    // The second entry is chosen.trelvik. Its last save held 13, as the later 14 was discarded.
    // Nothing has been changed since first.trelvik was opened, so no question stands in the way.
    items[1]->trigger();
    QCOMPARE(Box(&m_fixture.CurvePage(), kForesightAzimuthBox)->text(), QStringLiteral("13"));
    QVERIFY(m_fixture.sheet->windowTitle().startsWith(QStringLiteral("chosen.trelvik[*]")));
    // Kept for the next run, at most a few.
    for (int i = 0; i < CDesignFiles::kRecentFiles + 2; ++i)
        QVERIFY(Files().SaveTo(Path(QStringLiteral("more %1.trelvik").arg(i))));
    QCOMPARE(CDesignFiles::RecentFiles().size(), CDesignFiles::kRecentFiles);
    QCOMPARE(CDesignFiles::RecentFiles().front(), Path(QStringLiteral("more %1.trelvik").arg(CDesignFiles::kRecentFiles + 1)));
}

void DesignFilesTest::theCommandLinesFileOpensAsFileOpenDoes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // empty: saved by trelvik-calc; "none": no file
    QTest::addColumn<QStringList>("said");
    QTest::newRow("a design") << "bend 4.trelvik" << QByteArray() << QStringList();
    QTest::newRow("no design") << "text.trelvik" << QByteArray("Forest road 12\n")
                               << QStringList{"text.trelvik: not a Trelvik design file: it is not JSON (line 1, column 1)."};
    QTest::newRow("no file") << "none.trelvik" << QByteArray("none")
                             << QStringList{"none.trelvik: No such file or directory."};
}

// The file is opened twice, by File Open in the fixture's sheet and by a CCalculatorApp started
// with it, and both must give the same boxes, title and messages.
void DesignFilesTest::theCommandLinesFileOpensAsFileOpenDoes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, said);
    const QString path = Path(name);
    if (bytes.isEmpty()) {
        const WorkedExample& example = FindWorkedExample("tractor_trailer");
        QVERIFY(!Calc(ArgumentsOf(example) << "--json" << "--save" << path).contains("failed"));
    } else if (bytes != "none") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // As the desktop starts the program: a name relative to its folder.
    const QString folder = QDir::currentPath();
    QDir::setCurrent(m_folder.path());
    // Writable arrays that outlive the call, with a null pointer at the end, as main() receives
    // its arguments.
    QByteArray program("trelvik"), argument = name.toLocal8Bit();
    char* argv[] = {program.data(), argument.data(), nullptr};
    const ProgramStart start = ReadCommandLine(2, argv);
    // The old folder is restored before the checks, because a failing QVERIFY returns at once and
    // would leave the later tests in the wrong one. The path must be complete by now, since the
    // relative name no longer leads to the file.
    QDir::setCurrent(folder);
    QVERIFY(!start.exitStatus);
    QCOMPARE(start.designFile, path);

    // What File Open shows of the same file, in the fixture's sheet.
    const bool opens = Files().Open(path);
    QCOMPARE(opens, said.isEmpty());
    QCOMPARE(m_fixture.answerer.TakeMessages(), said);
    const QString expected = CurveBoxTexts(*m_fixture.sheet);
    const QString title = m_fixture.sheet->windowTitle();
    m_fixture.sheet->hide();

    // The program's own sheet, once it has opened the file or said why not;
    // closing it asks nothing of a design just opened.
    QString shown, shownTitle;
    bool seen = false;
    m_fixture.answerer.WhileMessageShown([&](const QString&) { seen = true; });
    // InitInstance does not return until its sheet has closed, so the timer set up here looks at
    // the sheet and closes it from within that sheet's event loop.
    QTimer poll;
    poll.setInterval(10);
    QElapsedTimer waited;  // a sheet that never opens the file is looked at all the same
    connect(&poll, &QTimer::timeout, [&] {
        // While a message box is in front the active modal widget is no sheet and the cast gives
        // null, so the look waits until the message has been answered. A filled shown means the
        // look is done, and later ticks do nothing.
        auto* sheet = dynamic_cast<CMyPropertySheet*>(QApplication::activeModalWidget());
        if (!sheet || !sheet->isVisible() || !shown.isEmpty())
            return;
        if (!waited.isValid())
            waited.start();
        // Either a message or a file name on the sheet shows that the opening is over. Failing
        // both, the wait ends 5 seconds after the sheet was first seen, and the comparisons below
        // report what it showed.
        if (!seen && sheet->DesignFiles().File().isEmpty() && waited.elapsed() < 5000)
            return;
        shown = CurveBoxTexts(*sheet);
        shownTitle = sheet->windowTitle();
        Click(sheet->findChild<QPushButton*>(QStringLiteral("cancel")));
    });
    poll.start();
    // Should the sheet ask after all, this answer lets it close, and the question is then found
    // below instead of the test hanging.
    m_fixture.answerer.AnswerSaveQuestions(QMessageBox::Discard);
    CCalculatorApp application;
    application.OpenOnStart(start.designFile);
    QVERIFY(!application.InitInstance());
    QCOMPARE(m_fixture.answerer.TakeQuestions(), QStringList());
    QCOMPARE(m_fixture.answerer.TakeMessages(), said);
    QCOMPARE(shown, expected);
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownTitle.contains(name), said.isEmpty());
}

// The test class is declared in a source file, so the moc output has to be included at its end for
// the slots to be found.
QTEST_MAIN(DesignFilesTest)
#include "design_files_test.moc"
