// trelvik-calc's pictures and reports: what the files hold, and what
// happens when one cannot be written.
#include "calc_runner.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

namespace {

// A left-hand check by numbers: 315 turned about is 135, and 135 less 90 leaves a curve of 45
// degrees. The radius is then 200 / (45 × 0.0174533) = 254.6 ft, which several tests below look
// for.
const std::vector<std::string> kFirstCurve = {"curve",     "--foresight", "90", "--backsight", "315", "--curve-length",
                                              "200",       "--length1",   "15", "--length2",   "40"};
// No grades are given here, so the report test can also see the grades the tool fills in by
// itself.
const std::vector<std::string> kBottomingOut = {"check", "--chord-length", "20", "--vehicle-length", "40",
                                                "--vehicle-clearance", "0.5"};

// The first argument is taken by value, so the shared constant lists stay unchanged and calls can
// be nested. The added options go at the end, in the order given, so an option and its value must
// stand next to each other in the second list.
std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Failure comes back as a text such as "<pdfinfo failed>" instead of stopping the test, so it
// shows up in the message of the expectation that searched the output.
std::string Tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started, one still running after 20 seconds and one that exits with
    // an error all take this branch.
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return "<" + program.toStdString() + " failed>";
    // simplified() turns each run of blanks and line ends into one space and trims both ends. The
    // searched texts rely on this: pdfinfo's padded columns become "Pages: 1", and a label in a
    // report table stands one space before its value.
    return QString::fromUtf8(process.readAllStandardOutput()).simplified().toStdString();
}

// With -layout a table row stays together on its line, so a label is followed by its value once
// the blanks are collapsed.
std::string PdfText(const QString& path) { return Tool("pdftotext", {"-layout", path, "-"}); }

// The text in the order it was written, each cell of a table whole.
std::string RawPdfText(const std::string& path) { return Tool("pdftotext", {"-raw", QString::fromStdString(path), "-"}); }

// Without its blanks, for texts a report may wrap anywhere.
std::string Squeezed(const std::string& text)
{
    std::string squeezed;
    for (char c : text) {
        // The text is UTF-8, whose bytes above 127 can be negative as char. isspace is undefined
        // for such values, hence the cast.
        if (!std::isspace(static_cast<unsigned char>(c)))
            squeezed += c;
    }
    return squeezed;
}

// Counts matches that do not overlap, also inside longer words: "word" is found once in "words".
// The word must not be empty, because the search steps on by its length and would stay in place.
int Words(const std::string& text, const std::string& word)
{
    int count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

// Gives 0 when the pattern finds nothing, as when pdfinfo failed, since an empty capture converts
// to 0. No written report has 0 pages, so the page expectations then fail.
int PageCount(const std::string& pdf)
{
    const QRegularExpression pages(QStringLiteral("Pages: (\\d+)"));
    return pages.match(QString::fromStdString(Tool("pdfinfo", {QString::fromStdString(pdf)}))).captured(1).toInt();
}

// GoogleTest builds a new fixture for each test, so each has its own empty folder, which
// QTemporaryDir deletes with its contents at the end. Files of the same name in two tests cannot
// meet.
class CalcFiles : public testing::Test {
protected:
    // Only puts the name together and creates nothing. A name such as "gone/plan.png" therefore
    // points into a folder that does not exist, which the tests of failed writing depend on.
    std::string Path(const char* name) { return QDir(m_folder.path()).filePath(name).toStdString(); }
    QTemporaryDir m_folder;
};

TEST_F(CalcFiles, CurveReportHoldsEveryInputResultAndThePlan)
{
    const std::string pdf = Path("curve.pdf");
    const CalcRun run = RunCalc(With(kFirstCurve, {"--pdf", pdf}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The second run, without --pdf, supplies the expected text, so this holds whatever the
    // results' wording is.
    EXPECT_EQ(run.out, RunCalc(kFirstCurve).out) << "the results print as without files";
    // The space after the 1 matters: without it, "Pages: 1" would also match a report of 10 pages
    // or more.
    EXPECT_NE(Tool("pdfinfo", {QString::fromStdString(pdf)}).find("Pages: 1 "), std::string::npos);
    const std::string text = PdfText(QString::fromStdString(pdf));
    // Inputs are searched with their labels, results by value. 45 degrees and 254.6 ft follow from
    // the azimuths and the curve length, and 42.7 is the square root of 15² + 40². No vehicle is
    // passed, so "Standard tractor-trailer" is the one the tool chose.
    for (const char* expected : {"Trelvik: Horizontal Curve", "Foresight azimuth, in degrees 90", "Backsight azimuth, in degrees 315",
                                 "Curve length, in feet 200", "Standard tractor-trailer", "Length 1, in feet 15",
                                 "Length 2, in feet 40", "45 degrees", "254.6 ft", "42.7 ft", "3.5 ft", "15.5 ft",
                                 "Messages None.", "PC", "PT", "Trelvik 1.0"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
}

TEST_F(CalcFiles, BottomingOutReportHoldsTheMessageAndTheContact)
{
    const std::string pdf = Path("dip.pdf");
    const CalcRun run = RunCalc(With(kBottomingOut, {"--pdf", pdf, "--paper", "a4"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(Tool("pdfinfo", {QString::fromStdString(pdf)}).find("pts (A4)"),
              std::string::npos);
    const std::string text = PdfText(QString::fromStdString(pdf));
    // The grades 6 and 3 are not among the arguments: the report has to state values the tool
    // supplied as well as those the user typed.
    for (const char* expected : {"Trelvik: Broad-Based Dip", "Approach grade, in percent 6", "Reverse grade, in percent 3", "Chord length, in feet 20",
                                 "Vehicle length, in feet 40", "Vehicle clearance, in feet 0.5", "-0.1", "19.0 ft",
                                 "You are bottoming out!!", "BOTTOMS OUT"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
}

TEST_F(CalcFiles, SvgIsWellFormedAndHoldsTheLabels)
{
    const std::string svg = Path("plan.svg");
    ASSERT_EQ(RunCalc(With(kFirstCurve, {"--svg", svg})).status, 0);
    QFile file(QString::fromStdString(svg));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList texts;
    // atEnd() also becomes true at the first error, so a malformed file ends the loop instead of
    // hanging it. Whether the end was reached properly is known only from hasError() afterwards.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::Characters)
            texts << xml.text().toString().trimmed();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // contains() on a list compares whole entries, so each label must be a text of its own in the
    // picture; "PI" inside a longer text would not count. T is 254.6 × tan(22.5°) = 105.5 ft.
    for (const char* label : {"PC", "PI", "PT", "R = 254.6 ft", "T = 105.5 ft", "Off-tracking 3.5 ft", "Lane width 15.5 ft",
                              "Effective length 42.7 ft", "N"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(label))) << label;
}

// A run that stopped early reports no result it did not reach, in words
// that say so, whatever its boxes kept.
TEST_F(CalcFiles, AStoppedRunsReportStatesNoResultItDidNotReach)
{
    // expected mixes results the run did reach, which must still be stated, with the phrases that
    // stand in for those it did not.
    struct Case {
        const char* name;
        std::vector<std::string> run;
        std::vector<const char*> expected;
    };
    // Each case stops at a different place. The corner has a radius of 50 / (90 × 0.0174533) =
    // 31.8 ft, but the square root of 15² + 30² is 33.5, longer than the radius. The stinger is
    // given only two of its lengths. An approach grade of 6 is not greater than the design grade
    // of 8, and a chord of 20000 ft is over the limit of 10000.
    const Case cases[] = {
        {"the corner",
         {"curve", "--foresight", "0", "--backsight", "90", "--curve-length", "50", "--length1", "15", "--length2", "30"},
         {"Radius of the curve 31.8 ft", "Off-tracking not computed by this Apply",
          "Maximum lane width not computed by this Apply"}},
        {"the stinger without Length 3",
         {"curve", "--foresight", "10", "--backsight", "100", "--curve-length", "500", "--vehicle", "stinger",
          "--length1", "20", "--length2", "5"},
         {"Radius of the curve 318.3 ft", "Effective vehicle length not computed by this Apply"}},
        {"a gentle approach in Variable Design 1",
         {"dip", "--mode", "vd1", "--design-grade", "8", "--approach-grade", "6"},
         {"Approach grade, in percent 6", "Approach distance not computed by this Apply",
          "Cut depth not computed by this Apply", "Your approach grade must be greater than your design grade!",
          "stopped before it designed the dip"}},
        {"a chord the check refuses",
         {"check", "--chord-length", "20000", "--vehicle-length", "40", "--vehicle-clearance", "0.5"},
         {"Minimum clearance not computed by this Check", "The chord length must be at most 10000 ft."}},
    };
    for (const Case& c : cases) {
        const std::string pdf = Path("stopped.pdf");
        const CalcRun run = RunCalc(With(c.run, {"--pdf", pdf}));
        // A stopped computation still exits with 0 and writes its report: the message in the
        // report tells of it, not the status.
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        const std::string text = PdfText(QString::fromStdString(pdf));
        for (const char* expected : c.expected)
            EXPECT_NE(text.find(expected), std::string::npos) << c.name << ": " << expected << " in " << text;
    }
}

// A box that held more than its number: the report and the picture give the
// number the computation used, and say once what was typed.
TEST_F(CalcFiles, RecordsGiveTheNumberReadAndSayWhatWasTyped)
{
    const std::string pdf = Path("typed.pdf"), svg = Path("typed.svg");
    const CalcRun run = RunCalc({"dip", "--mode", "existing", "--approach-grade", "10 - CHECKED AND APPROVED",
                                 "--reverse-grade", "5", "--chord-length", "30", "--vehicle-length", "60",
                                 "--vehicle-clearance", "0.8", "--pdf", pdf, "--svg", svg});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = PdfText(QString::fromStdString(pdf));
    // Only the start of the typed text is looked for here, because a line break could fall
    // anywhere in the rest; the picture's text below is checked in full. No design grade is
    // passed, so the report marks its 5 as counted.
    for (const char* expected : {"typed as \"10 - CHECKED", "Design grade, in percent 5",
                                 "(read-only, counted)", "a crest of the same change of grade as the dip"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
    QFile file(QString::fromStdString(svg));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::Characters)
            texts << xml.text().toString().trimmed();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Approach grade 10%"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Approach grade 10.0%, rising"))) << texts.join('|').toStdString();
    // The typed words must not slip into the label in place of the number, with the percent sign
    // behind them.
    EXPECT_FALSE(texts.contains(QStringLiteral("Approach grade 10 - CHECKED AND APPROVED%")));
    // Joined with spaces, the sentence is found even if the picture spreads it over several text
    // elements, which a search entry by entry would miss.
    const QString all = texts.join(' ');
    EXPECT_TRUE(all.contains(QStringLiteral("Approach grade typed as \"10 - CHECKED AND APPROVED\"; computed with 10%.")))
        << all.toStdString();
}

// Read back by a CAD library, as an engineer's CAD program would: audited
// clean, in feet, with the PI at 0,0 and the PC and PT a tangent length away.
TEST_F(CalcFiles, DxfReadsBackInFeetWithThePiAtTheOrigin)
{
    // One drawing of each kind, so that the script can show what a plan holds and a profile does
    // not, and the other way round.
    const std::string plan = Path("plan.dxf"), profile = Path("profile.dxf");
    ASSERT_EQ(RunCalc(With(kFirstCurve, {"--dxf", plan})).status, 0);
    ASSERT_EQ(RunCalc(With(kBottomingOut, {"--dxf", profile})).status, 0);
    // Prints one line per file: format version, unit code, number of audit errors, circles on
    // POINTS, arc radii on ALIGNMENT, then three yes-or-no checks. Centres are rounded to 0.1 and
    // sorted, so neither tiny differences nor the order of drawing changes the output.
    const char* script = R"(
import sys, ezdxf
for path in sys.argv[1:]:
    doc = ezdxf.readfile(path)
    audit = doc.audit()
    msp = doc.modelspace()
    points = sorted((round(c.dxf.center.x, 1), round(c.dxf.center.y, 1)) for c in msp.query('CIRCLE[layer=="POINTS"]'))
    texts = sorted(t.dxf.text for t in msp.query('TEXT'))
    arcs = [round(a.dxf.radius, 1) for a in msp.query('ARC[layer=="ALIGNMENT"]')]
    print(doc.dxfversion, doc.header.get('$INSUNITS'), len(audit.errors), points, arcs, 'R = 254.6 ft' in texts,
          'BOTTOMS OUT, -0.1 in' in texts, len(msp.query('*[layer=="GROUND"]')) > 0)
)";
    // After -c, Python puts the two paths in sys.argv from index 1 on, which is where the script
    // starts reading. The plan comes first, and the expected text depends on that order.
    const std::string out = Tool("/usr/bin/python3", {"-c", script, QString::fromStdString(plan), QString::fromStdString(profile)});
    // The unit code 2 means feet in DXF. The PT lies 105.5 ft due east of the PI, along azimuth
    // 90. The PC lies as far along azimuth 315, and 105.5 × 0.7071 = 74.6 gives (-74.6, 74.6). The
    // profile has no such points or arcs, but has the warning and a ground line. Tool has joined
    // the two printed lines with a space.
    EXPECT_EQ(out, "AC1009 2 0 [(-74.6, 74.6), (0.0, 0.0), (105.5, 0.0)] [254.6] True False False "
                   "AC1009 2 0 [] [] False True True");
}

TEST_F(CalcFiles, SizeSetsThePicturesPixelsOrPoints)
{
    const std::string png = Path("small.png"), svg = Path("small.svg");
    ASSERT_EQ(RunCalc(With(kFirstCurve, {"--png", png, "--svg", svg, "--size", "800x600"})).status, 0);
    // The same 800x600 means pixels in the PNG and points in the SVG.
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(800, 600));
    QFile file(QString::fromStdString(svg));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("width=\"800pt\" height=\"600pt\""));
    // "10x10" has the right form and is refused all the same, so the size is checked as well as
    // the syntax. Status 2 is bad usage, as against 1 for a file that could not be written or a
    // CSV row with an error.
    for (const char* bad : {"800", "10x10", "800x600x2", "wide"})
        EXPECT_EQ(RunCalc(With(kFirstCurve, {"--png", png, "--size", bad})).status, 2) << bad;
    EXPECT_EQ(RunCalc(With(kFirstCurve, {"--size", "800x600"})).status, 2) << "a size needs a picture";
}

// A long text is on the page whole, and the report takes another page for
// it rather than cut it.
TEST_F(CalcFiles, ALongTypedTextIsKeptWholeOnAsManyPagesAsItNeeds)
{
    // The box starts with the number 5 and goes on with 700 words, so the check can still compute
    // while the report has some 3500 characters of typed text to show.
    std::string chord = "5";
    for (int i = 0; i < 700; ++i)
        chord += " word";
    const std::string pdf = Path("long.pdf");
    ASSERT_EQ(RunCalc({"check", "--chord-length", chord, "--vehicle-length", "40", "--vehicle-clearance", "0.5", "--pdf", pdf})
                  .status,
              0);
    const std::string text = PdfText(QString::fromStdString(pdf));
    for (const char* expected : {"Vehicle clearance, in feet 0.5", "You are bottoming out!!", "Distance along the road, ft"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
    // U+2026 is the ellipsis, the mark a shortened text would end in.
    EXPECT_EQ(text.find("\u2026"), std::string::npos) << "nothing is cut";
    // The exact count catches both a word lost at a page break and one printed twice. It needs the
    // report's own wording to stay free of "word" in small letters.
    EXPECT_EQ(Words(text, "word"), 700) << text;
    // The total comes from pdfinfo and is then looked for in the last page's own numbering, so the
    // two must agree.
    const int pages = PageCount(pdf);
    EXPECT_GE(pages, 2);
    EXPECT_NE(text.find("Page " + std::to_string(pages) + " of " + std::to_string(pages)), std::string::npos) << text;
}

// Every character of the title block is in the report, in order: a long
// project, a note of many lines, the cells and messages of a CSV's summary.
TEST_F(CalcFiles, EveryCharacterTypedForTheTitleBlockIsInTheReport)
{
    std::string project;
    // Every ninth character is a blank, which gives words of eight letters and places to wrap. The
    // letters run on through the alphabet, so neighbouring words differ and a lost one breaks the
    // match.
    for (int i = 0; i < 300; ++i)
        project += i % 9 == 8 ? ' ' : static_cast<char>('A' + i % 26);
    // Each line carries its own number, so no line can be mistaken for another when the order is
    // checked.
    const auto note = [](int lines) {
        std::string note;
        for (int i = 0; i < lines; ++i)
            note += "Line " + std::to_string(i) + " of the note: culvert at station " + std::to_string(i) + "+00.\n";
        return note;
    };
    // title holds pairs of an option and its text, which is why the loop below starts at index 1
    // and steps by 2.
    struct Case {
        const char* name;
        std::vector<std::string> title;
        int pages;  // 1: one page, its type shrunk if need be; 2: more than one; 0: either
    } cases[] = {
        {"a 300-character project", {"--project", project}, 1},
        {"a 25-line note", {"--notes", note(25)}, 1},
        {"a 40-line note", {"--notes", note(40)}, 0},
        {"a long project and road and a 40-line note", {"--project", project, "--road", project, "--notes", note(40)}, 0},
        {"a note of 200 lines", {"--notes", note(200)}, 2},
    };
    for (const Case& c : cases) {
        const std::string pdf = Path("filed.pdf");
        // The title options are appended to the run last. All cases write to the same file, so
        // each report replaces the one before.
        ASSERT_EQ(RunCalc(With(With(kFirstCurve, {"--pdf", pdf}), c.title)).status, 0) << c.name;
        const std::string text = Squeezed(RawPdfText(pdf));
        // Each line of each text, in order; a page's heading may come between two lines.
        for (std::size_t i = 1; i < c.title.size(); i += 2) {
            // Starts again for each text: the order is checked within a text, not between project,
            // road and notes.
            std::size_t at = 0;
            std::istringstream lines(c.title[i]);
            for (std::string line; std::getline(lines, line);) {
                // Searching on from where the previous line was found is what proves the order.
                // Both sides are without blanks, so wrapping inside a line does not matter.
                at = text.find(Squeezed(line), at);
                // This must end the test at once: a failed search leaves npos in at, and the next
                // search would start from there.
                ASSERT_NE(at, std::string::npos) << c.name << ": " << c.title[i - 1] << " " << line << " in " << text;
            }
        }
        EXPECT_EQ(text.find("\u2026"), std::string::npos) << c.name;
        const int pages = PageCount(pdf);
        if (c.pages == 1) {
            EXPECT_EQ(pages, 1) << c.name << ": the type shrinks before the report takes a page";
        } else if (c.pages == 2) {
            EXPECT_GE(pages, 2) << c.name;
        }
        // The results and the drawing are still there, after the title block.
        EXPECT_NE(text.find("Maximumlanewidth15.5ft"), std::string::npos) << c.name;
        EXPECT_NE(text.find("Alignment(frontaxle)"), std::string::npos) << c.name;
    }
}

// Shrinking stops at the smallest type: 6 pt, measured against the 15 pt title.
TEST_F(CalcFiles, TheTitleBlockShrinksNoSmallerThanSixPoints)
{
    std::string notes;
    // One "Notewords" per line gives 25 boxes to measure, and the word is not the report's own, so
    // the boxes can be told from other text.
    for (int i = 0; i < 25; ++i)
        notes += "Notewords " + std::to_string(i) + "\n";
    const std::string pdf = Path("small.pdf");
    ASSERT_EQ(RunCalc(With(kFirstCurve, {"--pdf", pdf, "--notes", notes})).status, 0);
    EXPECT_EQ(PageCount(pdf), 1);
    // -bbox lists each word with the corners of its box, from which a height can be taken; plain
    // text output says nothing of type size.
    const std::string boxes = Tool("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    // Captures the top, the bottom and the word itself; the horizontal positions are matched but
    // not kept.
    const QRegularExpression word(QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    double titleHeight = 0;
    std::vector<double> noteHeights;
    for (auto m = word.globalMatch(QString::fromStdString(boxes)); m.hasNext();) {
        const QRegularExpressionMatch w = m.next();
        const double height = w.captured(2).toDouble() - w.captured(1).toDouble();
        // Only the first "Trelvik:" is taken as the title, so a later one in other type could not
        // change the measure.
        if (w.captured(3) == QLatin1String("Trelvik:") && titleHeight == 0)
            titleHeight = height;
        if (w.captured(3) == QLatin1String("Notewords"))
            noteHeights.push_back(height);
    }
    ASSERT_GT(titleHeight, 0) << boxes;
    // A count other than 25 would mean the pattern missed words, and the loop below would then
    // judge only some of the lines.
    ASSERT_EQ(noteHeights.size(), 25u);
    for (double height : noteHeights) {
        // Box height grows with type size, so the ratio to the title gives the size: a note box
        // two fifths as high as the title's is 0.4 × 15 = 6 pt. The slack of 0.01 below allows for
        // the rounding of the printed coordinates.
        const double points = height / titleHeight * 15;
        EXPECT_GE(points, 6.0 - 0.01);
        EXPECT_LT(points, 9.0) << "a note too long for its page at 9 pt shrinks";
    }
}

// The summary of a whole road wraps its cells: a 500-character notes cell,
// an error quoting a long cell and the corner message, every character.
TEST_F(CalcFiles, TheSummaryOfACsvKeepsEveryCharacterOfItsCells)
{
    std::string notes, bad(300, 'x');
    // Adding 1000 and dropping the first digit pads the number to three places, n000 to n099. A
    // hundred pieces of five characters make 500, and 499 once the last blank is removed.
    for (int i = 0; i < 100; ++i)
        notes += "n" + std::to_string(1000 + i).substr(1) + " ";
    notes.pop_back();
    ASSERT_GE(notes.size(), 499u);
    // Row 1 computes, row 2 has a curve length that is no number, and row 3 repeats the corner
    // that cannot be made. The notes cell is quoted, as CSV allows for text of any kind.
    const std::string csv = "Station,Notes,foresight,backsight,curve-length,length1,length2\n"
                            "1+00,\"" + notes + "\",90,315,200,15,40\n"
                            "6+50,,10,100," + bad + ",20,5\n"
                            "13+20,corner,0,90,50,15,30\n";
    const std::string pdf = Path("road.pdf");
    // Row 2 makes the status 1, yet the report is written and holds the other rows. --csv - takes
    // the table from the text passed as the second argument.
    EXPECT_EQ(RunCalc({"curve", "--csv", "-", "--pdf", pdf, "--output", Path("road.csv")}, csv).status, 1);
    const std::string text = Squeezed(RawPdfText(pdf));
    // Only the text before row 1's own page is searched. That page repeats the notes, so a cell
    // cut short in the summary could otherwise be found there.
    const std::string summary = text.substr(0, text.find("Trelvik:HorizontalCurve,row1"));
    for (const std::string& cell : {Squeezed(notes), "curve-length:'" + bad + "':Pleaseenteranumber.",
                                    Squeezed("The effective length is larger than the radius, you can't make the corner.")})
        EXPECT_NE(summary.find(cell), std::string::npos) << cell << " in " << summary;
    // Its own page has the notes too, and every page counts them all.
    const int pages = PageCount(pdf);
    EXPECT_NE(text.find("Notes:" + Squeezed(notes)), std::string::npos);
    EXPECT_NE(text.find("Page" + std::to_string(pages) + "of" + std::to_string(pages)), std::string::npos) << text;
    EXPECT_EQ(text.find("\u2026"), std::string::npos);
}

// A report to file: what it is filed under, who made and checked it, when
// (with the time zone), the method, and its page count.
TEST_F(CalcFiles, ReportHasATitleBlockAndTheMethod)
{
    const std::string pdf = Path("filed.pdf");
    const CalcRun run = RunCalc(With(kFirstCurve, {"--pdf", pdf, "--project", "Forest road 12", "--road", "FR-12 spur",
                                                   "--site", "Sta. 4+50", "--designer", "A. Engineer", "--checker",
                                                   "B. Checker", "--notes", "Sight distance to be checked."}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = PdfText(QString::fromStdString(pdf));
    for (const char* expected : {"Project: Forest road 12", "Road: FR-12 spur", "Site or station: Sta. 4+50",
                                 "Designed by: A. Engineer", "Checked by: B. Checker",
                                 "Notes: Sight distance to be checked.", "Page 1 of 1", "Method",
                                 "radius R = L / (\u0394 \u00d7 0.0174533)"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
    // The stamp's time carries its zone, whatever the machine's.
    const QRegularExpression stamp(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d [A-Z+\\-0-9:]+"));
    // The pattern wants something after the minutes made of capitals, digits, signs or colons, so
    // both a zone such as UTC and an offset such as +02:00 pass.
    EXPECT_TRUE(stamp.match(QString::fromStdString(text)).hasMatch()) << text;
    EXPECT_EQ(RunCalc(With(kFirstCurve, {"--project", "x"})).status, 2) << "a title block needs a report";
}

// The report of a whole road: a summary line per row, then a page per
// computed row with its title block from the command line and the row.
TEST_F(CalcFiles, ACsvReportHasASummaryAndAPagePerComputedRow)
{
    const std::string pdf = Path("road.pdf");
    // Row 2 has words for its curve length and gets no page. Row 3 is a straight road, since 225
    // turned about is 45, but it counts as computed. The summary and the pages of rows 1 and 3
    // make the 3 pages expected.
    const std::string csv = "Station,Notes,foresight,backsight,curve-length,length1,length2\n"
                            "1+00,tight,90,315,200,15,40\n"
                            "6+50,,10,100,five hundred,20,5\n"
                            "12+20,,45,225,100,15,40\n";
    const CalcRun run = RunCalc({"curve", "--csv", "-", "--pdf", pdf, "--project", "Forest road 12", "--output",
                                 Path("road.csv")},
                                csv);
    EXPECT_EQ(run.status, 1) << "a row has an error";
    EXPECT_NE(Tool("pdfinfo", {QString::fromStdString(pdf)}).find("Pages: 3 "), std::string::npos);
    const std::string text = PdfText(QString::fromStdString(pdf));
    // The lone "-" in the heading is the name given to --csv. Pages keep the row's number in the
    // table, so the third page is headed row 3, not row 2.
    for (const char* expected :
         {"Trelvik: curve of -", "1+00 tight 45 degrees 254.6 ft 15.5 ft", "curve-length: 'five hundred': Please enter a number.",
          "Trelvik: Horizontal Curve, row 1", "Site or station: 1+00", "Notes: tight", "Project: Forest road 12",
          "Trelvik: Horizontal Curve, row 3", "Page 3 of 3"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
    EXPECT_EQ(text.find("row 2"), std::string::npos) << "no page for a row with an error";

    // Whole or not at all.
    const std::string gone = Path("gone/road.pdf");
    EXPECT_EQ(RunCalc({"curve", "--csv", "-", "--pdf", gone}, csv).status, 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(gone)));
}

TEST_F(CalcFiles, PngHasItsSizeAndIsNotBlank)
{
    const std::string png = Path("profile.png");
    ASSERT_EQ(RunCalc(With(kBottomingOut, {"--png", png})).status, 0);
    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    // The size a picture gets when no --size is given.
    EXPECT_EQ(image.size(), QSize(1500, 975));
    int dark = 0, red = 0;
    // Every second pixel each way is enough and quarters the work: 750 × 488 = 366,000 samples.
    // The limits below count samples, so they depend on this step.
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            dark += qGray(c.rgb()) < 100;
            red += c.red() > 150 && c.green() < 80;
        }
    }
    EXPECT_GT(dark, 1000);
    EXPECT_GT(red, 20) << "bottoming out shows in red";
}

TEST_F(CalcFiles, NothingToDrawStillWritesEveryFile)
{
    const std::string png = Path("none.png"), pdf = Path("none.pdf");
    // 225 turned about is 45, the foresight itself, so the road runs straight on. The run counts
    // as a success, and the report says in words why there is no drawing.
    const CalcRun run = RunCalc({"curve", "--foresight", "45", "--backsight", "225", "--png", png, "--pdf", pdf});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
    EXPECT_NE(PdfText(QString::fromStdString(pdf)).find("The azimuths differ by 180 degrees: there is no curve to draw."),
              std::string::npos);
}

TEST_F(CalcFiles, AFileThatCannotBeWrittenFailsAloneWithOneLine)
{
    const std::string gone = Path("gone/plan.png");
    const std::string svg = Path("plan.svg"), pdf = Path("plan.pdf");
    // The picture that cannot be written is named first, so the files after it show that the run
    // carries on past the failure.
    const CalcRun run = RunCalc(With(kFirstCurve, {"--png", gone, "--svg", svg, "--pdf", pdf}));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, RunCalc(kFirstCurve).out);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // rfind with position 0 matches only at the very start, so the line must begin with the
    // program's name and the path that failed.
    EXPECT_EQ(run.err.rfind("trelvik-calc: " + gone + ": ", 0), 0u) << run.err;
    EXPECT_TRUE(QFile::exists(QString::fromStdString(svg)));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(gone)));
}

TEST_F(CalcFiles, AnExistingFileIsReplaced)
{
    const std::string png = Path("plan.png");
    {
        // The inner block closes the file, and so flushes it, before the tool runs. Left open, the
        // old content could reach the disk later, on top of the new picture.
        QFile old(QString::fromStdString(png));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("not a picture");
    }
    ASSERT_EQ(RunCalc(With(kFirstCurve, {"--png", png})).status, 0);
    // The old bytes are no image, so a picture that loads can only come from the run.
    EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
}

TEST_F(CalcFiles, BadPaperIsBadUsage)
{
    const CalcRun run = RunCalc(With(kFirstCurve, {"--pdf", Path("x.pdf"), "--paper", "legal"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The whole of the error output is compared, so a second message or a usage text after it
    // would fail too.
    EXPECT_EQ(run.err, "trelvik-calc: --paper: 'legal' is not a paper: use letter or a4\n");
}

// Letter for US customary, A4 for metric, unless --paper says; either way up.
TEST_F(CalcFiles, ThePaperFollowsTheUnitsUnlessChosen)
{
    const std::string curveCsv = "foresight,backsight,curve-length\n90,315,200\n";
    // Sizes are width by height in points, 72 to the inch: Letter is 8.5 × 72 = 612 by 11 × 72 =
    // 792. Landscape swaps the two, while the name in brackets stays. "Letter" and "LANDSCAPE"
    // show that capitals do not matter in these values.
    const struct {
        const char* name;
        std::vector<std::string> options;
        bool csv;
        const char* size;  // as pdfinfo gives it
    } cases[] = {
        {"US customary", {}, false, "612 x 792 pts (letter)"},
        {"metric", {"--units", "metric"}, false, "595 x 842 pts (A4)"},
        {"metric on Letter", {"--units", "metric", "--paper", "Letter"}, false, "612 x 792 pts (letter)"},
        {"US customary on A4", {"--paper", "a4"}, false, "595 x 842 pts (A4)"},
        {"landscape", {"--orientation", "landscape"}, false, "792 x 612 pts (letter)"},
        {"metric landscape", {"--units", "metric", "--orientation", "LANDSCAPE"}, false, "842 x 595 pts (A4)"},
        {"portrait", {"--units", "metric", "--orientation", "portrait"}, false, "595 x 842 pts (A4)"},
        {"a metric CSV", {"--units", "metric"}, true, "595 x 842 pts (A4)"},
        {"a CSV in landscape", {"--orientation", "landscape"}, true, "792 x 612 pts (letter)"},
    };
    for (const auto& c : cases) {
        const std::string pdf = Path("paper.pdf");
        // A CSV run sends its table to a file and reads the rows from the text given to RunCalc;
        // the others start from a copy of the shared curve and get an empty input.
        std::vector<std::string> arguments =
            c.csv ? std::vector<std::string>{"curve", "--csv", "-", "--output", Path("out.csv")} : kFirstCurve;
        arguments = With(With(arguments, {"--pdf", pdf}), c.options);
        const CalcRun run = RunCalc(arguments, c.csv ? curveCsv : std::string());
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        const std::string info = Tool("pdfinfo", {QString::fromStdString(pdf)});
        EXPECT_NE(info.find(std::string("Page size: ") + c.size), std::string::npos) << c.name << ": " << info;
    }
}

TEST_F(CalcFiles, BadOrientationIsBadUsage)
{
    const CalcRun bad = RunCalc(With(kFirstCurve, {"--pdf", Path("x.pdf"), "--orientation", "sideways"}));
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "trelvik-calc: --orientation: 'sideways' is not an orientation: use portrait or landscape\n");
    // Here the value is good, but there is no report for it to apply to, and that is bad usage
    // too.
    const CalcRun alone = RunCalc(With(kFirstCurve, {"--orientation", "landscape"}));
    EXPECT_EQ(alone.status, 2);
    EXPECT_EQ(alone.err, "trelvik-calc: --orientation goes with --pdf\n");
    // The wrong value is refused before a report is begun, so no file is left behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("x.pdf"))));
}

// A plain TEST, without the fixture, because help writes no files and needs no folder.
TEST(CalcHelp, ListsThePictureAndReportOptions)
{
    const CalcRun run = RunCalc({"dip", "--help"});
    for (const char* option : {"--png <FILE>", "--svg <FILE>", "--pdf <FILE>", "--paper <SIZE>", "--orientation <WAY>"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

}  // namespace
