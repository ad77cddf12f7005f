/*
 * Does the measuring behind a scene: box tests, points along an arc, and the size and wrapping of
 * text. Text goes from UTF-8 bytes to code points to advances, which are summed in whole font
 * units and turned into points only at the end. TextWidth, SceneText::Bounds and WrapText share
 * that path, so a wrapped line and a label's box are measured alike. The only lasting state is a
 * pair of width tables, regular and bold, built on first use and read-only afterwards.
 */
#include "core/scene/scene.h"

#include "core/scene/font_widths.h"

#include <algorithm>
#include <array>
#include <cmath>

bool SceneBox::Intersects(const SceneBox& o) const
{
    // Strict comparisons: boxes that merely share an edge, say 0 to 10 and 10 to 20, do not
    // intersect.
    return left < o.Right() && o.left < Right() && top < o.Bottom() && o.top < Bottom();
}

bool SceneBox::Contains(const SceneBox& o) const
{
    return o.left >= left && o.top >= top && o.Right() <= Right() && o.Bottom() <= Bottom();
}

bool SceneBox::Contains(ScenePoint p) const { return p.x >= left && p.x <= Right() && p.y >= top && p.y <= Bottom(); }

const char* RoleName(Role role)
{
    // There is no default, so a compiler can warn about a role left out here.
    switch (role) {
    case Role::Frame: return "FRAME";
    case Role::Lane: return "LANE";
    case Role::Alignment: return "ALIGNMENT";
    case Role::RearPath: return "REAR_AXLE_PATH";
    case Role::SweptPath: return "SWEPT_PATH";
    case Role::SimulatedRearPath: return "SIMULATED_REAR_AXLE_PATH";
    case Role::Tangent: return "TANGENTS";
    case Role::Vehicle: return "VEHICLE";
    case Role::Point: return "POINTS";
    case Role::Ground: return "GROUND";
    case Role::Earth: return "EARTH";
    case Role::Axis: return "AXES";
    case Role::Contact: return "BOTTOMING_OUT";
    case Role::Label: return "LABELS";
    case Role::Note: return "NOTES";
    case Role::ScaleBar: return "SCALE_BAR";
    case Role::NorthArrow: return "NORTH_ARROW";
    case Role::Legend: return "LEGEND";
    case Role::Dimension: return "DIMENSIONS";
    case Role::Table: return "CURVE_DATA";
    }
    return "DRAWING";
}

char32_t NextCodePoint(const std::string& text, std::size_t& i)
{
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the
    // comparisons below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const std::size_t start = i;
    // Needs i < text.size(). At least one byte is always taken, so a caller's loop ends.
    const unsigned char lead = byte(i++);
    // E2 80 A6, for instance, has two bytes to follow: 0x2, then 0x80, then 0x2026. A stray
    // continuation byte has none and returns as itself.
    const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t code = more == 3 ? lead & 0x07 : more == 2 ? lead & 0x0F : more == 1 ? lead & 0x1F : lead;
    for (int k = 0; k < more; ++k) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) {
            // Cut short: the lead byte alone, as itself.
            i = start + 1;
            return lead;
        }
        // Each continuation byte adds its low six bits.
        code = (code << 6) | (byte(i++) & 0x3F);
    }
    return code;
}

namespace {

int Advance(const FontWidths& font, char32_t code)
{
    const auto found = std::lower_bound(font.advances.begin(), font.advances.end(), code,
                                        [](const auto& entry, char32_t c) { return entry.first < c; });
    // lower_bound may stop at the next higher code point, so a match must be checked.
    if (found != font.advances.end() && found->first == code)
        return found->second;
    // A character the font lacks counts as wide as an n; both tables must therefore hold n, or
    // this would never return.
    return Advance(font, U'n');
}

// Labels are measured again and again while they are placed: the ASCII
// characters' advances are looked up by index.
struct FontTable {
    // A reference: the widths must outlive the table.
    const FontWidths& font;
    std::array<int, 128> ascii;

    explicit FontTable(const FontWidths& widths) : font(widths)
    {
        for (char32_t c = 0; c < 128; ++c)
            ascii[c] = Advance(font, c);
    }

    // The text's width in font units.
    long Units(const std::string& text) const
    {
        long units = 0;
        for (std::size_t i = 0; i < text.size();) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c < 128) {
                units += ascii[c];
                ++i;
            } else {
                // NextCodePoint moves i itself.
                units += Advance(font, NextCodePoint(text, i));
            }
        }
        return units;
    }

    double Width(long units, double size) const { return static_cast<double>(units) * size / font.unitsPerEm; }
};

const FontTable& TableOf(bool bold)
{
    static const FontTable regular(RegularWidths());
    static const FontTable boldTable(BoldWidths());
    return bold ? boldTable : regular;
}

}  // namespace

double TextWidth(const std::string& text, double size, bool bold)
{
    const FontTable& table = TableOf(bold);
    return table.Width(table.Units(text), size);
}

double LineHeight(double size)
{
    // Bold text takes the regular font's height too, so both weights share one line spacing.
    const FontWidths& font = RegularWidths();
    return static_cast<double>(font.ascent + font.descent) * size / font.unitsPerEm;
}

std::vector<ScenePoint> SceneArc::Points(int steps) const
{
    constexpr double kPi = 3.14159265358979323846;
    std::vector<ScenePoint> points;
    // Both ends are included, giving steps + 1 points: a sweep of 90 in 2 steps gives 0, 45 and 90
    // degrees. Steps must be at least 1, as it divides.
    for (int i = 0; i <= steps; ++i) {
        const double angle = (startAngle + sweep * i / steps) * kPi / 180.0;
        // y grows down the page.
        points.push_back({centre.x + radius * std::cos(angle), centre.y - radius * std::sin(angle)});
    }
    return points;
}

SceneBox SceneText::Bounds() const
{
    const double w = TextWidth(text, size, bold);
    const double h = LineHeight(size);
    if (vertical) {
        // Turned about its anchor: it runs up the page from there.
        const double top = anchor == Anchor::Left ? at.y - w : anchor == Anchor::Centre ? at.y - w / 2 : at.y;
        // Width and height change places. Anchored Left at y = 100, a text 40 long spans 60 to
        // 100; Centre gives 80 to 120.
        return {at.x, top, h, w};
    }
    const double left = anchor == Anchor::Left ? at.x : anchor == Anchor::Centre ? at.x - w / 2 : at.x - w;
    return {left, at.y, w, h};
}

std::vector<std::string> WrapText(const std::string& text, double size, bool bold, double width)
{
    std::vector<std::string> lines;
    std::string line;
    // Words between blanks, as a stream would read them, without a stream's locale.
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = text.find_first_not_of(" \t\n\v\f\r", at);
        if (start == std::string::npos)
            break;
        // The last word has no blank after it: npos is cut down to the text's end.
        const std::size_t end = std::min(text.find_first_of(" \t\n\v\f\r", start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    // A line's width is the sum of its words' and blanks' advances: each
    // word is measured once.
    const FontTable& table = TableOf(bold);
    const long blank = table.Units(" ");
    long lineUnits = 0;
    for (const std::string& word : words) {
        const long wordUnits = table.Units(word);
        // With a width of 50, a line of 30 and a blank of 2 still take a word of 18, but not one
        // of 20. A single word wider than the width stays whole on its own line, so callers must
        // cut it themselves.
        if (!line.empty() && table.Width(lineUnits + blank + wordUnits, size) > width) {
            lines.push_back(line);
            line = word;
            lineUnits = wordUnits;
        } else if (line.empty()) {
            line = word;
            lineUnits = wordUnits;
        } else {
            line += ' ';
            line += word;
            lineUnits += blank + wordUnits;
        }
    }
    // Empty or blank text gives no lines at all.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
