#include "core/scene/dxf_writer.h"

#include "core/common/float_text.h"
#include "core/units/quantity.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <set>

namespace {

class Dxf {
public:
    void Code(int code, const std::string& value)
    {
        m_out += std::to_string(code);
        m_out += '\n';
        m_out += value;
        m_out += '\n';
    }
    void Code(int code, int value) { Code(code, std::to_string(value)); }
    void Number(int code, double value)
    {
        Code(code, FixedDecimalsText(std::isfinite(value) ? value : 0.0, 6));
    }
    std::string Take() { return std::move(m_out); }

private:
    std::string m_out;
};

// A role's colour in a CAD program's palette: 7 black on white, 1 red, 8 grey.
int ColourOf(Role role)
{
    switch (role) {
    case Role::Contact:
        return 1;
    case Role::Lane:
    case Role::SweptPath:
    case Role::Earth:
        return 8;
    default:
        return 7;
    }
}

// Each character a drawing's text can hold that R12's plain ASCII has not,
// as it is read aloud or typed on a plain keyboard, by code point.
struct AsciiForm {
    char32_t code;
    const char* ascii;
};
constexpr AsciiForm kAsciiForms[] = {
    {0x00A0, " "},     {0x00A2, "c"},      {0x00A3, "GBP"},   {0x00A5, "JPY"},   {0x00A7, "S"},
    {0x00A9, "(c)"},   {0x00AB, "<<"},     {0x00AC, "-"},     {0x00AD, ""},      {0x00AE, "(R)"},
    {0x00B0, "deg"},   {0x00B1, "+/-"},    {0x00B2, "^2"},    {0x00B3, "^3"},    {0x00B4, "'"},
    {0x00B5, "u"},     {0x00B7, "."},      {0x00B9, "^1"},    {0x00BA, "o"},     {0x00BB, ">>"},
    {0x00BC, "1/4"},   {0x00BD, "1/2"},    {0x00BE, "3/4"},   {0x00C6, "AE"},    {0x00D7, "x"},
    {0x00DE, "Th"},    {0x00DF, "ss"},     {0x00E6, "ae"},    {0x00F7, "/"},     {0x00FE, "th"},
    {0x0132, "IJ"},    {0x0133, "ij"},     {0x0152, "OE"},    {0x0153, "oe"},    {0x0391, "Alpha"},
    {0x0392, "Beta"},  {0x0393, "Gamma"},  {0x0394, "Delta"}, {0x0398, "Theta"}, {0x039B, "Lambda"},
    {0x03A0, "Pi"},    {0x03A3, "Sigma"},  {0x03A6, "Phi"},   {0x03A9, "Omega"}, {0x03B1, "alpha"},
    {0x03B2, "beta"},  {0x03B3, "gamma"},  {0x03B4, "delta"}, {0x03B5, "epsilon"}, {0x03B8, "theta"},
    {0x03BB, "lambda"}, {0x03BC, "mu"},    {0x03C0, "pi"},    {0x03C1, "rho"},   {0x03C3, "sigma"},
    {0x03C4, "tau"},   {0x03C6, "phi"},    {0x03C9, "omega"}, {0x2002, " "},     {0x2003, " "},
    {0x2009, " "},     {0x200A, " "},      {0x200B, ""},      {0x2010, "-"},     {0x2011, "-"},
    {0x2012, "-"},     {0x2013, "-"},      {0x2014, "--"},    {0x2015, "--"},    {0x2018, "'"},
    {0x2019, "'"},     {0x201A, ","},      {0x201C, "\""},    {0x201D, "\""},    {0x201E, "\""},
    {0x2020, "+"},     {0x2022, "*"},      {0x2026, "..."},   {0x202F, " "},     {0x2030, "o/oo"},
    {0x2032, "'"},     {0x2033, "\""},     {0x2039, "<"},     {0x203A, ">"},     {0x2044, "/"},
    {0x2070, "^0"},    {0x2074, "^4"},     {0x2075, "^5"},    {0x2076, "^6"},    {0x2077, "^7"},
    {0x2078, "^8"},    {0x2079, "^9"},     {0x20AC, "EUR"},   {0x2103, "degC"},  {0x2109, "degF"},
    {0x2116, "No."},   {0x2122, "(TM)"},   {0x2190, "<-"},    {0x2191, "^"},     {0x2192, "->"},
    {0x2193, "v"},     {0x2194, "<->"},    {0x21D2, "=>"},    {0x2212, "-"},     {0x2213, "-/+"},
    {0x2215, "/"},     {0x2217, "*"},      {0x221A, "sqrt"},  {0x221E, "infinity"}, {0x2248, "~"},
    {0x2260, "/="},    {0x2261, "=="},     {0x2264, "<="},    {0x2265, ">="},    {0x22C5, "."},
    {0x2300, "dia."},  {0xFEFF, ""},
};

constexpr bool Ascending()
{
    for (std::size_t i = 1; i < std::size(kAsciiForms); ++i) {
        if (!(kAsciiForms[i - 1].code < kAsciiForms[i].code))
            return false;
    }
    return true;
}
static_assert(Ascending(), "the ASCII forms are looked up by code point");

// The letters of Latin-1 and Latin Extended-A without their marks, from
// U+00C0; those of two letters are in the table above.
constexpr char kLatinLetters[] = "AAAAAA_CEEEEIIIIDNOOOOO_OUUUUY__aaaaaa_ceeeeiiiidnooooo_ouuuuy_y"
                                 "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi__JjKkkLlLlLlL"
                                 "lLlNnNnNnnNnOoOoOo__RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// A drawing's text for R12, which holds plain ASCII alone: each other
// character by its ASCII form, or, with none, by the \U+ code that CAD
// programs show as the character itself; never a question mark the text
// did not have. shown gets the text as a CAD program shows it, to measure.
std::string Ascii(const std::string& text, std::string& shown)
{
    std::string out;
    shown.clear();
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t from = i;
        const char32_t code = NextCodePoint(text, i);
        if (code >= 0x20 && code < 0x7F) {
            out += static_cast<char>(code);
            shown += static_cast<char>(code);
            continue;
        }
        // A line break or tab in a one-line text is a blank.
        if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
            out += ' ';
            shown += ' ';
            continue;
        }
        const auto found = std::lower_bound(std::begin(kAsciiForms), std::end(kAsciiForms), code,
                                            [](const AsciiForm& form, char32_t c) { return form.code < c; });
        if (found != std::end(kAsciiForms) && found->code == code) {
            out += found->ascii;
            shown += found->ascii;
        } else if (code >= 0xC0 && code < 0xC0 + sizeof kLatinLetters - 1 && kLatinLetters[code - 0xC0] != '_') {
            out += kLatinLetters[code - 0xC0];
            shown += kLatinLetters[code - 0xC0];
        } else {
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(code));
            out += escape;
            shown += text.substr(from, i - from);
        }
    }
    // Two percent signs start a control code in R12 text; three are one sign.
    if (out.find("%%") != std::string::npos) {
        std::string plain;
        for (char c : out)
            plain += c == '%' ? std::string("%%%") : std::string(1, c);
        out = plain;
    }
    return out;
}

// Points to feet or metres; without a drawing, points to inches or millimetres.
class CadFrame {
public:
    explicit CadFrame(const Scene& scene)
        : m_w(scene.world.valid ? scene.world : WorldFrame{true, 0.0, scene.height, 72.0, 72.0, "inches"})
    {
        if (scene.world.units == UnitSystem::Metric) {
            const double perFoot = scene.world.valid ? kMetresPerFoot : kMillimetresPerFoot / kInchesPerFoot;
            m_w.pointsPerFootX /= perFoot;
            m_w.pointsPerFootY /= perFoot;
        }
    }
    double X(double x) const { return (x - m_w.originX) / m_w.pointsPerFootX; }
    double Y(double y) const { return (m_w.originY - y) / m_w.pointsPerFootY; }
    double PerUnitX() const { return m_w.pointsPerFootX; }
    double PerUnitY() const { return m_w.pointsPerFootY; }

private:
    WorldFrame m_w;
};

// The scene's entities, each in the frame's units.
class Entities {
public:
    Entities(Dxf& d, const CadFrame& frame) : d(d), f(frame) {}

    void operator()(const ScenePolyline& line)
    {
        if (line.points.size() >= 2)
            Polyline(line.role, line.points, false);
    }
    void operator()(const ScenePolygon& area)
    {
        if (area.points.size() >= 3)
            Polyline(area.role, area.points, true);
    }
    void operator()(const SceneCircle& circle);
    void operator()(const SceneArc& arc);
    void operator()(const SceneText& text);

private:
    void Point(ScenePoint p, int x = 10, int y = 20, int z = 30)
    {
        d.Number(x, f.X(p.x));
        d.Number(y, f.Y(p.y));
        d.Number(z, 0.0);
    }
    void Polyline(Role role, const std::vector<ScenePoint>& points, bool closed);

    Dxf& d;
    const CadFrame& f;
};

// Two points are a LINE; more, a POLYLINE of vertices.
void Entities::Polyline(Role role, const std::vector<ScenePoint>& points, bool closed)
{
    const std::string layer = RoleName(role);
    if (points.size() == 2) {
        d.Code(0, "LINE");
        d.Code(8, layer);
        d.Code(62, ColourOf(role));
        Point(points[0]);
        Point(points[1], 11, 21, 31);
        return;
    }
    d.Code(0, "POLYLINE");
    d.Code(8, layer);
    d.Code(62, ColourOf(role));
    d.Code(66, 1);
    d.Number(10, 0.0);
    d.Number(20, 0.0);
    d.Number(30, 0.0);
    d.Code(70, closed ? 1 : 0);
    for (ScenePoint p : points) {
        d.Code(0, "VERTEX");
        d.Code(8, layer);
        Point(p);
    }
    d.Code(0, "SEQEND");
    d.Code(8, layer);
}

void Entities::operator()(const SceneCircle& circle)
{
    d.Code(0, "CIRCLE");
    d.Code(8, RoleName(circle.role));
    Point(circle.centre);
    d.Number(40, circle.radius / f.PerUnitX());
}

// Counterclockwise from its start to its end, as R12 has it.
void Entities::operator()(const SceneArc& arc)
{
    const double from = arc.sweep >= 0 ? arc.startAngle : arc.startAngle + arc.sweep;
    const double to = arc.sweep >= 0 ? arc.startAngle + arc.sweep : arc.startAngle;
    const auto degrees = [](double a) { return std::fmod(std::fmod(a, 360.0) + 360.0, 360.0); };
    d.Code(0, "ARC");
    d.Code(8, RoleName(arc.role));
    d.Code(62, ColourOf(arc.role));
    Point(arc.centre);
    d.Number(40, arc.radius / f.PerUnitX());
    d.Number(50, degrees(from));
    d.Number(51, degrees(to));
}

// By its left end on its baseline, turned with it.
void Entities::operator()(const SceneText& text)
{
    std::string shown;
    const std::string ascii = Ascii(text.text, shown);
    if (ascii.empty())
        return;
    const SceneBox box = text.Bounds();
    const double height = text.size * 0.72 / f.PerUnitY();
    d.Code(0, "TEXT");
    d.Code(8, RoleName(text.role));
    if (text.colour == kContactRed)
        d.Code(62, 1);
    if (text.vertical) {
        d.Number(10, f.X(box.Right() - text.size * 0.2));
        d.Number(20, f.Y(box.Bottom()));
    } else {
        d.Number(10, f.X(box.left));
        d.Number(20, f.Y(box.Bottom() - text.size * 0.2));
    }
    d.Number(30, 0.0);
    d.Number(40, height);
    d.Code(1, ascii);
    if (text.vertical)
        d.Number(50, 90.0);
    // Text cells stay as wide as the scene measured them, an ASCII form
    // longer than its character narrowed to the same room.
    const double measured = TextWidth(text.text, text.size, text.bold);
    const double wider = TextWidth(shown, text.size, text.bold);
    const double narrowed = wider > measured && measured > 0 ? measured / wider : 1.0;
    d.Number(41, f.PerUnitY() / f.PerUnitX() * narrowed);
}

void Header(Dxf& d, const Scene& scene)
{
    const bool metric = scene.world.units == UnitSystem::Metric;
    d.Code(999, DxfUnitsSentence(scene));
    d.Code(0, "SECTION");
    d.Code(2, "HEADER");
    d.Code(9, "$ACADVER");
    d.Code(1, "AC1009");
    d.Code(9, "$INSUNITS");
    // 2 feet, 1 inches, 6 metres, 4 millimetres
    d.Code(70, scene.world.valid ? (metric ? 6 : 2) : (metric ? 4 : 1));
    d.Code(0, "ENDSEC");
}

// The one line type and a layer per role the scene draws, by name.
void Tables(Dxf& d, const Scene& scene)
{
    std::set<std::string> layers;
    for (const SceneItem& item : scene.items)
        layers.insert(RoleName(std::visit([](const auto& i) { return i.role; }, item)));
    d.Code(0, "SECTION");
    d.Code(2, "TABLES");
    d.Code(0, "TABLE");
    d.Code(2, "LTYPE");
    d.Code(70, 1);
    d.Code(0, "LTYPE");
    d.Code(2, "CONTINUOUS");
    d.Code(70, 0);
    d.Code(3, "Solid line");
    d.Code(72, 65);
    d.Code(73, 0);
    d.Number(40, 0.0);
    d.Code(0, "ENDTAB");
    d.Code(0, "TABLE");
    d.Code(2, "LAYER");
    d.Code(70, static_cast<int>(layers.size()));
    for (const std::string& layer : layers) {
        d.Code(0, "LAYER");
        d.Code(2, layer);
        d.Code(70, 0);
        d.Code(62, 7);
        d.Code(6, "CONTINUOUS");
    }
    d.Code(0, "ENDTAB");
    d.Code(0, "ENDSEC");
}

}  // namespace

std::string DxfUnitsSentence(const Scene& scene)
{
    const UnitSystem units = scene.world.units;
    if (!scene.world.valid)
        return std::string("Trelvik sentence in ") + UnitOf(Quantity::SmallLength, units).words;
    return std::string("Trelvik drawing in ") + UnitOf(Quantity::Length, units).words + "; 0,0 is " + scene.world.origin;
}

std::string SceneDxf(const Scene& scene)
{
    Dxf d;
    Header(d, scene);
    Tables(d, scene);
    d.Code(0, "SECTION");
    d.Code(2, "ENTITIES");
    const CadFrame frame(scene);
    Entities entities(d, frame);
    for (const SceneItem& item : scene.items)
        std::visit(entities, item);
    d.Code(0, "ENDSEC");
    d.Code(0, "EOF");
    return d.Take();
}
