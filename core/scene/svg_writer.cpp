#include "core/scene/svg_writer.h"

#include "core/common/float_text.h"
#include "core/scene/font_widths.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// Two decimals of a point are finer than any printer. A picture's numbers
// are thousands of coordinates: within a hundred thousand points they are
// written from the integer count of hundredths, the same text as the
// shortest one of the rounded value; any other goes the long way.
constexpr double kLongestHundredths = 1e7;
// A sign, five digits, the point, two decimals, and room to spare.
constexpr std::size_t kNumberRoom = 32;

char* PutNum(char* p, double value)
{
    const double hundredths = std::round(value * 100.0);
    if (!(std::fabs(hundredths) < kLongestHundredths)) {
        const double rounded = hundredths / 100.0;
        std::string text;
        AppendShortestText(text, rounded == 0 ? 0.0 : rounded);
        std::memcpy(p, text.data(), text.size());
        return p + text.size();
    }
    if (hundredths < 0)
        *p++ = '-';
    // 32 bits: the WebAssembly's quick tier divides them faster.
    const auto n = static_cast<std::uint32_t>(std::fabs(hundredths));
    const std::uint32_t whole = n / 100;
    const std::uint32_t cents = n % 100;
    char digits[8];
    int count = 0;
    std::uint32_t rest = whole;
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    while (count > 0)
        *p++ = digits[--count];
    if (cents != 0) {
        *p++ = '.';
        *p++ = static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0)
            *p++ = static_cast<char>('0' + cents % 10);
    }
    return p;
}

// The text grows by what is written at its end, through one pointer: a
// character at a time through the string's own calls costs more than the
// numbers' arithmetic.
class SvgText {
public:
    explicit SvgText(std::string& out) : m_out(out) {}

    SvgText& operator<<(std::string_view text)
    {
        m_out.append(text.data(), text.size());
        return *this;
    }
    SvgText& operator<<(double value)
    {
        char buffer[kNumberRoom];
        m_out.append(buffer, static_cast<std::size_t>(PutNum(buffer, value) - buffer));
        return *this;
    }
    // x,y pairs apart by blanks: the points of a line.
    void Points(const std::vector<ScenePoint>& points)
    {
        char buffer[4096];
        char* const full = buffer + sizeof buffer - (2 * kNumberRoom + 2);
        char* p = buffer;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i)
                *p++ = ' ';
            p = PutNum(p, points[i].x);
            *p++ = ',';
            p = PutNum(p, points[i].y);
            if (p >= full) {
                m_out.append(buffer, static_cast<std::size_t>(p - buffer));
                p = buffer;
            }
        }
        m_out.append(buffer, static_cast<std::size_t>(p - buffer));
    }
    void Escaped(const std::string& text)
    {
        std::size_t plainFrom = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            const char* entity = c == '&'   ? "&amp;"
                                 : c == '<' ? "&lt;"
                                 : c == '>' ? "&gt;"
                                 : c == '"' ? "&quot;"
                                            : nullptr;
            // Control characters have no place in XML.
            const bool dropped = static_cast<unsigned char>(c) < 0x20 && c != '\t';
            if (!entity && !dropped)
                continue;
            m_out.append(text.data() + plainFrom, i - plainFrom);
            if (entity)
                m_out.append(entity);
            plainFrom = i + 1;
        }
        m_out.append(text.data() + plainFrom, text.size() - plainFrom);
    }
    void Rgb(Colour c)
    {
        static const char kHex[] = "0123456789abcdef";
        const char text[7] = {'#', kHex[c.r >> 4], kHex[c.r & 15], kHex[c.g >> 4], kHex[c.g & 15], kHex[c.b >> 4],
                              kHex[c.b & 15]};
        m_out.append(text, sizeof text);
    }
    // fill first: a filled circle reads white over the lines it sits on.
    void Stroke(const ::Stroke& s, const char* fill = "none")
    {
        *this << " fill=\"" << fill << "\" stroke=\"";
        Rgb(s.colour);
        *this << "\" stroke-width=\"" << s.width << "\" stroke-linejoin=\"round\"";
        if (s.dash == Dash::Dashed)
            *this << " stroke-dasharray=\"" << s.width * 4 + 2 << "," << s.width * 2 + 1.5 << "\"";
        else if (s.dash == Dash::DashDot)
            *this << " stroke-dasharray=\"" << s.width * 6 + 3 << "," << s.width * 2 + 1.5 << ",1,"
                  << s.width * 2 + 1.5 << "\"";
    }

private:
    std::string& m_out;
};

// A straight stroke that a path of strokes like it may take in without
// changing a pixel: solid, like the first, parallel to it, and apart from
// the last one taken by more than its width, across the strokes or, on the
// same line, along it. A hatch's strokes come so, in order.
class StrokeRun {
public:
    bool Takes(const ScenePolyline& line) const
    {
        if (m_count == 0 || line.points.size() != 2 || line.stroke.dash != Dash::Solid ||
            line.stroke.width != m_stroke.width || !(line.stroke.colour == m_stroke.colour))
            return false;
        const ScenePoint a = line.points[0], b = line.points[1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        if (std::fabs(dx * m_dy - dy * m_dx) > 1e-9 * std::hypot(dx, dy) * m_length)
            return false;
        const double gap = m_stroke.width + 1.0;
        const double across = Across(a) - m_across;
        // Every stroke further across the same way, so that none comes back
        // near one taken before.
        if (m_way == 0 ? std::fabs(across) > gap : across * m_way > gap)
            return true;
        return std::fabs(across) < 1e-6 && std::min(Along(a), Along(b)) - m_along > gap;
    }
    // The first stroke of a run, or one it takes.
    void Take(const ScenePolyline& line)
    {
        const ScenePoint a = line.points[0], b = line.points[1];
        if (m_count++ == 0) {
            m_stroke = line.stroke;
            m_dx = b.x - a.x;
            m_dy = b.y - a.y;
            m_length = std::hypot(m_dx, m_dy);
        }
        const double across = Across(a);
        if (m_count > 1 && m_way == 0 && std::fabs(across - m_across) >= 1e-6)
            m_way = across > m_across ? 1 : -1;
        m_across = across;
        m_along = std::max(Along(a), Along(b));
    }
    bool Starts(const ScenePolyline& line) const
    {
        return line.points.size() == 2 && line.stroke.dash == Dash::Solid &&
               std::hypot(line.points[1].x - line.points[0].x, line.points[1].y - line.points[0].y) > 0;
    }
    std::size_t Count() const { return m_count; }

private:
    double Across(ScenePoint p) const { return (p.x * m_dy - p.y * m_dx) / m_length; }
    double Along(ScenePoint p) const { return (p.x * m_dx + p.y * m_dy) / m_length; }

    Stroke m_stroke;
    double m_dx = 0, m_dy = 0, m_length = 1;
    double m_across = 0, m_along = 0;
    int m_way = 0;  // across: 1 or -1 once a second line is taken
    std::size_t m_count = 0;
};

constexpr std::size_t kLeastHatch = 3;

// The strokes from this item on that one path draws, at least one.
std::size_t PathRun(const std::vector<SceneItem>& items, std::size_t from)
{
    const auto* first = std::get_if<ScenePolyline>(&items[from]);
    StrokeRun run;
    if (!first || !run.Starts(*first))
        return 1;
    run.Take(*first);
    std::size_t end = from + 1;
    for (; end < items.size(); ++end) {
        const auto* line = std::get_if<ScenePolyline>(&items[end]);
        if (!line || !run.Takes(*line))
            break;
        run.Take(*line);
    }
    // A pair of lines (a dimension's two ends) is no hatch: as two
    // elements it keeps the painter's way with single lines.
    return end - from >= kLeastHatch ? end - from : 1;
}

// One path for the run of strokes from this item on.
void WriteStrokes(SvgText& svg, const std::vector<SceneItem>& items, std::size_t from, std::size_t run)
{
    svg << "<path d=\"";
    for (std::size_t k = from; k < from + run; ++k) {
        const std::vector<ScenePoint>& ends = std::get<ScenePolyline>(items[k]).points;
        svg << (k == from ? "M" : " M") << ends[0].x << " " << ends[0].y << "L" << ends[1].x << " " << ends[1].y;
    }
    svg << "\"";
    svg.Stroke(std::get<ScenePolyline>(items[from]).stroke);
    svg << "/>\n";
}

void WriteText(SvgText& svg, const SceneText& text, double ascent)
{
    if (text.opaque) {
        const SceneBox box = text.Bounds();
        svg << "<rect x=\"" << box.left << "\" y=\"" << box.top << "\" width=\"" << box.width << "\" height=\""
            << box.height << "\" fill=\"#ffffff\"/>\n";
    }
    const char* anchor = text.anchor == Anchor::Left ? "start" : text.anchor == Anchor::Centre ? "middle" : "end";
    const double baseline = text.size * ascent;
    if (text.vertical)
        svg << "<text transform=\"translate(" << text.at.x + baseline << "," << text.at.y
            << ") rotate(-90)\" x=\"0\" y=\"0\"";
    else
        svg << "<text x=\"" << text.at.x << "\" y=\"" << text.at.y + baseline << "\"";
    svg << " font-size=\"" << text.size << "\" text-anchor=\"" << anchor << "\" fill=\"";
    svg.Rgb(text.colour);
    svg << "\"" << (text.bold ? " font-weight=\"bold\"" : "") << ">";
    svg.Escaped(text.text);
    svg << "</text>\n";
}

void WriteItem(SvgText& svg, const SceneItem& item, double ascent)
{
    if (const auto* line = std::get_if<ScenePolyline>(&item)) {
        svg << "<polyline points=\"";
        svg.Points(line->points);
        svg << "\"";
        svg.Stroke(line->stroke);
        svg << "/>\n";
    } else if (const auto* polygon = std::get_if<ScenePolygon>(&item)) {
        svg << "<polygon points=\"";
        svg.Points(polygon->points);
        svg << "\" fill=\"";
        svg.Rgb(polygon->fill);
        svg << "\"/>\n";
    } else if (const auto* circle = std::get_if<SceneCircle>(&item)) {
        svg << "<circle cx=\"" << circle->centre.x << "\" cy=\"" << circle->centre.y << "\" r=\"" << circle->radius
            << "\"";
        svg.Stroke(circle->stroke, circle->filled ? "#ffffff" : "none");
        svg << "/>\n";
    } else if (const auto* arc = std::get_if<SceneArc>(&item)) {
        const std::vector<ScenePoint> ends = arc->Points(1);
        // SVG sweeps clockwise on the page for a flag of 1; ours turn
        // counterclockwise when positive.
        svg << "<path d=\"M " << ends[0].x << " " << ends[0].y << " A " << arc->radius << " " << arc->radius << " 0 "
            << (std::fabs(arc->sweep) > 180 ? "1" : "0") << " " << (arc->sweep > 0 ? "0" : "1") << " " << ends[1].x
            << " " << ends[1].y << "\"";
        svg.Stroke(arc->stroke);
        svg << "/>\n";
    } else if (const auto* text = std::get_if<SceneText>(&item)) {
        WriteText(svg, *text, ascent);
    }
}

}  // namespace

std::string SceneSvg(const Scene& scene, const std::string& title, SvgUse use)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    AppendSvgElement(out, scene, title, use);
    return out;
}

void AppendSvgElement(std::string& out, const Scene& scene, const std::string& title, SvgUse use)
{
    // Grown once: a hatched picture holds some hundred kilobytes.
    std::size_t points = 0;
    for (const SceneItem& item : scene.items) {
        if (const auto* line = std::get_if<ScenePolyline>(&item))
            points += line->points.size();
        else if (const auto* polygon = std::get_if<ScenePolygon>(&item))
            points += polygon->points.size();
    }
    out.reserve(out.size() + 1024 + scene.description.size() + 160 * scene.items.size() + 16 * points);
    SvgText svg(out);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << scene.width << "pt\" height=\"" << scene.height
        << "pt\" viewBox=\"0 0 " << scene.width << " " << scene.height
        << "\" role=\"img\" font-family=\"'Liberation Sans', Arial, Helvetica, sans-serif\">\n<title>";
    svg.Escaped(title);
    svg << "</title>\n<desc>";
    svg.Escaped(scene.description);
    svg << "</desc>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    const FontWidths& font = RegularWidths();
    const double ascent = static_cast<double>(font.ascent) / font.unitsPerEm;
    for (std::size_t i = 0; i < scene.items.size(); ++i) {
        const std::size_t run = use == SvgUse::Screen ? PathRun(scene.items, i) : 1;
        if (run > 1)
            WriteStrokes(svg, scene.items, i, run);
        else
            WriteItem(svg, scene.items[i], ascent);
        i += run - 1;
    }
    svg << "</svg>\n";
}
