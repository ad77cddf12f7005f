/*
 * Feeds fuzz input into the records as a user would type it and judges what comes back. Lines cuts
 * the bytes into a fixed number of texts, and TypeLines puts them into a record's fields in
 * catalogue order. The code under test then reports through a CheckedSink, which keeps each
 * message and accepts only known wordings, while IsResultText and CheckScene judge result texts
 * and drawings. Every broken rule ends in Fail, which aborts the process so that the fuzzer keeps
 * the input.
 */
#include "fuzz_support.h"

#include "core/common/number_text.h"
#include "core/curve/curve_record.h"
#include "core/dip/chord_limit.h"
#include "core/dip/clearance_check.h"
#include "core/dip/dip_solver.h"

#include "core/scene/dxf_writer.h"
#include "core/scene/scene_kit.h"
#include "core/scene/svg_writer.h"

#include <algorithm>
#include <cctype>

namespace fuzz {

namespace {
// Messages with a fixed wording, matched whole. A new one must be added here, or CheckedSink fails
// on it.
const char* const kKnownMessages[] = {
    kNoCurveMessage,         kThreeLengthsMessage, kCannotMakeCornerMessage, kSteeperApproachMessage,
    kImpossibleMessage,      kNotSettledMessage,   kTooDeepMessage,          kLongChordMessage,
    kChordNotANumberMessage, kBottomingOutMessage,
};
// The words before the depth it quotes.
const std::string kTooSmall = [] {
    // Builds the message for a depth of 0 and cuts the 7 characters of "0.0 ft." off its end, so
    // the prefix follows the wording by itself as long as the message still ends in the depth.
    const std::string any = TooShallowMessage(0);
    return any.substr(0, any.size() - std::string("0.0 ft.").size());
}();

// Walks the catalogue and gives each field with an option that keep lets through the next line.
// Fields passed over use up no line, so the line order is that of the remaining fields.
template <class Record>
void TypeLinesInto(Record& record, const std::vector<RecordField<Record>>& fields, bool (*keep)(const Field&),
                   const std::vector<std::string>& lines)
{
    std::size_t line = 0;
    for (const RecordField<Record>& f : fields) {
        if (!f.option || !keep(f))
            continue;
        // The index is not checked: the caller must bring at least as many lines as fields are
        // kept, which Lines ensures when asked for that count.
        const std::string& text = lines[line++];
        std::visit(
            [&](auto member) {
                using Member = decltype(member);
                // The member pointer's type picks the reader at compile time. An empty line leaves
                // a text field at its default, and the results of the number readers are ignored,
                // so a bad number does not stop the typing.
                if constexpr (std::is_same_v<Member, std::string Record::*>) {
                    if (!text.empty())
                        record.*member = text;
                } else if constexpr (std::is_same_v<Member, double Record::*>) {
                    ReadWholeNumber(text, record.*member);
                } else {
                    ReadWholeInteger(text, record.*member);
                }
            },
            f.member);
    }
}

bool Any(const Field&) { return true; }
bool Checked(const Field& f) { return f.checks; }
}  // namespace

void TypeLines(CurveRecord& record, const std::vector<std::string>& lines)
{
    TypeLinesInto(record, CurveFields(), Any, lines);
}

void TypeLines(DipDesignRecord& record, const std::vector<std::string>& lines, bool checkOnly)
{
    TypeLinesInto(record, DipFields(), checkOnly ? Checked : Any, lines);
}

// Returns exactly as many lines as asked for. With most at 3, "a\nb\n\nc" gives "a", "b" and an
// empty line: the third newline finds the list full and the rest is dropped. A short input is
// padded with empty lines.
std::vector<std::string> Lines(const std::uint8_t* data, std::size_t size, std::size_t most)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            if (lines.size() == most)
                break;
            lines.emplace_back();
        } else {
            lines.back() += static_cast<char>(data[i]);
        }
    }
    lines.resize(most);
    return lines;
}

bool IsResultText(const std::string& text, int decimals, const std::string& unit)
{
    if (text == "undefined")
        return true;
    if (text.size() < unit.size() || text.compare(text.size() - unit.size(), unit.size(), unit) != 0)
        return false;
    const std::string number = text.substr(0, text.size() - unit.size());
    // An empty number is fine here: index 0 of an empty string reads as the null character, and
    // the missing digits are refused below.
    std::size_t i = number[0] == '-' ? 1 : 0;
    const std::size_t digits = i;
    while (i < number.size() && std::isdigit(static_cast<unsigned char>(number[i])))
        ++i;
    if (i == digits)
        return false;
    if (decimals == 0)
        return i == number.size();
    // The length test comes first and guarantees that index i lies inside the text before it is
    // read.
    if (i + 1 + static_cast<std::size_t>(decimals) != number.size() || number[i] != '.')
        return false;
    return std::all_of(number.begin() + static_cast<std::ptrdiff_t>(i) + 1, number.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

namespace {
constexpr std::size_t kMostScenePoints = 50000;
}  // namespace

// Takes a builder instead of a scene, so that building it is part of the check.
void CheckScene(const std::function<Scene()>& build)
{
    const Scene scene = build();
    if (!IsFinite(scene))
        Fail("a scene with a coordinate that is no number");
    // A drawing never holds more points than a page can show: counted, not
    // timed, so that a busy or sanitized machine gives the same answer.
    std::size_t points = 0;
    for (const SceneItem& item : scene.items) {
        std::visit(
            [&points](const auto& i) {
                using T = std::decay_t<decltype(i)>;
                // Lines and polygons count by their points, every other item as one.
                if constexpr (std::is_same_v<T, ScenePolyline> || std::is_same_v<T, ScenePolygon>)
                    points += i.points.size();
                else
                    ++points;
            },
            item);
    }
    if (points > kMostScenePoints)
        Fail("a scene of " + std::to_string(points) + " points");
    // Searches the whole text of both files for the way a number that is none prints; the title
    // "fuzz" contains neither word.
    for (const std::string& file : {SceneSvg(scene, "fuzz"), SceneDxf(scene)}) {
        if (file.find("nan") != std::string::npos || file.find("inf") != std::string::npos)
            Fail("a file with a number that is none");
    }
}

// Does not return, so callers go on without a return of their own, knowing that the condition they
// tested holds.
void Fail(const std::string& why)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", why.c_str());
    std::abort();
}

void CheckedSink::ShowMessage(const std::string& text)
{
    // Recorded before it is judged, so that Said and the count of messages cover everything shown.
    shown.push_back(text);
    if (std::find(std::begin(kKnownMessages), std::end(kKnownMessages), text) != std::end(kKnownMessages))
        return;
    // The rest after the prefix must be a depth and a full stop: "2.5 ft." loses its last
    // character and passes as a result text with one decimal.
    if (text.compare(0, kTooSmall.size(), kTooSmall) == 0) {
        const std::string depth = text.substr(kTooSmall.size());
        if (depth.size() > 1 && depth.back() == '.' && IsResultText(depth.substr(0, depth.size() - 1), 1, " ft"))
            return;
    }
    Fail("unknown message: " + text);
}

bool CheckedSink::Said(const std::string& text) const
{
    return std::find(shown.begin(), shown.end(), text) != shown.end();
}

bool CheckedSink::SaidPrefix(const std::string& prefix) const
{
    return std::any_of(shown.begin(), shown.end(),
                       [&](const std::string& m) { return m.compare(0, prefix.size(), prefix) == 0; });
}

}  // namespace fuzz
