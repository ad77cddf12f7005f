#include "core/scene/svg_writer.h"

#include "core/common/float_text.h"
#include "core/scene/font_widths.h"

#include <cmath>

namespace {

void AppendNum(std::string& out, double value)
{
    // Two decimals of a point are finer than any printer.
    const double rounded = std::round(value * 100.0) / 100.0;
    AppendShortestText(out, rounded == 0 ? 0.0 : rounded);
}

std::string Num(double value)
{
    std::string out;
    AppendNum(out, value);
    return out;
}

std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Control characters have no place in XML.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
                out += c;
        }
    }
    return out;
}

std::string Rgb(Colour c)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out = "#";
    for (std::uint8_t v : {c.r, c.g, c.b}) {
        out += kHex[v >> 4];
        out += kHex[v & 15];
    }
    return out;
}

std::string StrokeAttributes(const Stroke& s)
{
    std::string out = " fill=\"none\" stroke=\"" + Rgb(s.colour) + "\" stroke-width=\"" + Num(s.width) +
                      "\" stroke-linejoin=\"round\"";
    if (s.dash == Dash::Dashed)
        out += " stroke-dasharray=\"" + Num(s.width * 4 + 2) + "," + Num(s.width * 2 + 1.5) + "\"";
    else if (s.dash == Dash::DashDot)
        out += " stroke-dasharray=\"" + Num(s.width * 6 + 3) + "," + Num(s.width * 2 + 1.5) + ",1," +
               Num(s.width * 2 + 1.5) + "\"";
    return out;
}

// A drawing's lines hold thousands of numbers: written straight into the text.
void AppendPoints(std::string& out, const std::vector<ScenePoint>& points)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i)
            out += ' ';
        AppendNum(out, points[i].x);
        out += ',';
        AppendNum(out, points[i].y);
    }
}

}  // namespace

std::string SceneSvg(const Scene& scene, const std::string& title)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(scene.width) + "pt\" height=\"" +
           Num(scene.height) + "pt\" viewBox=\"0 0 " + Num(scene.width) + " " + Num(scene.height) +
           "\" role=\"img\" font-family=\"'Liberation Sans', Arial, Helvetica, sans-serif\">\n";
    out += "<title>" + Escaped(title) + "</title>\n";
    out += "<desc>" + Escaped(scene.description) + "</desc>\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    const FontWidths& font = RegularWidths();
    const double ascent = static_cast<double>(font.ascent) / font.unitsPerEm;
    for (const SceneItem& item : scene.items) {
        if (const auto* line = std::get_if<ScenePolyline>(&item)) {
            out += "<polyline points=\"";
            AppendPoints(out, line->points);
            out += '"';
            out += StrokeAttributes(line->stroke);
            out += "/>\n";
        } else if (const auto* polygon = std::get_if<ScenePolygon>(&item)) {
            out += "<polygon points=\"";
            AppendPoints(out, polygon->points);
            out += "\" fill=\"" + Rgb(polygon->fill) + "\"/>\n";
        } else if (const auto* circle = std::get_if<SceneCircle>(&item)) {
            std::string attributes = StrokeAttributes(circle->stroke);
            if (circle->filled)
                attributes.replace(attributes.find("fill=\"none\""), 11, "fill=\"#ffffff\"");
            out += "<circle cx=\"" + Num(circle->centre.x) + "\" cy=\"" + Num(circle->centre.y) + "\" r=\"" +
                   Num(circle->radius) + "\"" + attributes + "/>\n";
        } else if (const auto* arc = std::get_if<SceneArc>(&item)) {
            const std::vector<ScenePoint> ends = arc->Points(1);
            // SVG sweeps clockwise on the page for a flag of 1; ours turn
            // counterclockwise when positive.
            out += "<path d=\"M " + Num(ends[0].x) + " " + Num(ends[0].y) + " A " + Num(arc->radius) + " " +
                   Num(arc->radius) + " 0 " + (std::fabs(arc->sweep) > 180 ? "1" : "0") + " " +
                   (arc->sweep > 0 ? "0" : "1") + " " + Num(ends[1].x) + " " + Num(ends[1].y) + "\"" +
                   StrokeAttributes(arc->stroke) + "/>\n";
        } else if (const auto* text = std::get_if<SceneText>(&item)) {
            const SceneBox box = text->Bounds();
            if (text->opaque)
                out += "<rect x=\"" + Num(box.left) + "\" y=\"" + Num(box.top) + "\" width=\"" + Num(box.width) +
                       "\" height=\"" + Num(box.height) + "\" fill=\"#ffffff\"/>\n";
            const char* anchor = text->anchor == Anchor::Left ? "start" : text->anchor == Anchor::Centre ? "middle" : "end";
            const double baseline = text->size * ascent;
            std::string place;
            if (text->vertical)
                place = " transform=\"translate(" + Num(text->at.x + baseline) + "," + Num(text->at.y) +
                        ") rotate(-90)\" x=\"0\" y=\"0\"";
            else
                place = " x=\"" + Num(text->at.x) + "\" y=\"" + Num(text->at.y + baseline) + "\"";
            out += "<text" + place + " font-size=\"" + Num(text->size) + "\" text-anchor=\"" + anchor + "\" fill=\"" +
                   Rgb(text->colour) + "\"" + (text->bold ? " font-weight=\"bold\"" : "") + ">" +
                   Escaped(text->text) + "</text>\n";
        }
    }
    out += "</svg>\n";
    return out;
}
