#include "core/scene/dxf_writer.h"

#include "core/common/float_text.h"

#include <cmath>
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

// DXF text is plain ASCII in R12; other characters are written as the
// drawing program's escapes.
std::string Ascii(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c == 0xCE && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x94) {
            out += "Delta";  // R12's fonts have no Greek
            ++i;
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xB0) {
            out += "%%d";
            ++i;
        } else if (c >= 0x80) {
            // Skip the rest of a character the font cannot show.
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
                ++i;
            out += '?';
        }
    }
    return out;
}

}  // namespace

std::string SceneDxf(const Scene& scene)
{
    // Points to feet or metres; without a drawing, points to inches or millimetres.
    const bool metric = scene.world.units == UnitSystem::Metric;
    WorldFrame w = scene.world.valid ? scene.world : WorldFrame{true, 0.0, scene.height, 72.0, 72.0, "inches"};
    if (metric) {
        const double perFoot = scene.world.valid ? kMetresPerFoot : kMillimetresPerFoot / kInchesPerFoot;
        w.pointsPerFootX /= perFoot;
        w.pointsPerFootY /= perFoot;
    }
    const auto X = [&](double x) { return (x - w.originX) / w.pointsPerFootX; };
    const auto Y = [&](double y) { return (w.originY - y) / w.pointsPerFootY; };

    std::set<std::string> layers;
    const auto roleOf = [](const SceneItem& item) {
        return std::visit([](const auto& i) { return i.role; }, item);
    };
    for (const SceneItem& item : scene.items)
        layers.insert(RoleName(roleOf(item)));

    Dxf d;
    d.Code(999, scene.world.valid ? std::string("Trelvik drawing in ") + (metric ? "metres" : "feet") + "; 0,0 is " +
                                        w.origin
                                  : std::string("Trelvik sentence in ") + (metric ? "millimetres" : "inches"));
    d.Code(0, "SECTION");
    d.Code(2, "HEADER");
    d.Code(9, "$ACADVER");
    d.Code(1, "AC1009");
    d.Code(9, "$INSUNITS");
    // 2 feet, 1 inches, 6 metres, 4 millimetres
    d.Code(70, scene.world.valid ? (metric ? 6 : 2) : (metric ? 4 : 1));
    d.Code(0, "ENDSEC");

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

    d.Code(0, "SECTION");
    d.Code(2, "ENTITIES");
    const auto polyline = [&](Role role, const std::vector<ScenePoint>& points, bool closed) {
        const std::string layer = RoleName(role);
        if (points.size() == 2) {
            d.Code(0, "LINE");
            d.Code(8, layer);
            d.Code(62, ColourOf(role));
            d.Number(10, X(points[0].x));
            d.Number(20, Y(points[0].y));
            d.Number(30, 0.0);
            d.Number(11, X(points[1].x));
            d.Number(21, Y(points[1].y));
            d.Number(31, 0.0);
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
            d.Number(10, X(p.x));
            d.Number(20, Y(p.y));
            d.Number(30, 0.0);
        }
        d.Code(0, "SEQEND");
        d.Code(8, layer);
    };
    for (const SceneItem& item : scene.items) {
        if (const auto* line = std::get_if<ScenePolyline>(&item)) {
            if (line->points.size() >= 2)
                polyline(line->role, line->points, false);
        } else if (const auto* area = std::get_if<ScenePolygon>(&item)) {
            if (area->points.size() >= 3)
                polyline(area->role, area->points, true);
        } else if (const auto* circle = std::get_if<SceneCircle>(&item)) {
            d.Code(0, "CIRCLE");
            d.Code(8, RoleName(circle->role));
            d.Number(10, X(circle->centre.x));
            d.Number(20, Y(circle->centre.y));
            d.Number(30, 0.0);
            d.Number(40, circle->radius / w.pointsPerFootX);
        } else if (const auto* arc = std::get_if<SceneArc>(&item)) {
            // Counterclockwise from its start to its end, as R12 has it.
            const double from = arc->sweep >= 0 ? arc->startAngle : arc->startAngle + arc->sweep;
            const double to = arc->sweep >= 0 ? arc->startAngle + arc->sweep : arc->startAngle;
            const auto degrees = [](double a) { return std::fmod(std::fmod(a, 360.0) + 360.0, 360.0); };
            d.Code(0, "ARC");
            d.Code(8, RoleName(arc->role));
            d.Code(62, ColourOf(arc->role));
            d.Number(10, X(arc->centre.x));
            d.Number(20, Y(arc->centre.y));
            d.Number(30, 0.0);
            d.Number(40, arc->radius / w.pointsPerFootX);
            d.Number(50, degrees(from));
            d.Number(51, degrees(to));
        } else if (const auto* text = std::get_if<SceneText>(&item)) {
            const std::string ascii = Ascii(text->text);
            if (ascii.empty())
                continue;
            const SceneBox box = text->Bounds();
            // By its left end on its baseline, turned with it.
            const double height = text->size * 0.72 / w.pointsPerFootY;
            d.Code(0, "TEXT");
            d.Code(8, RoleName(text->role));
            if (text->colour == kContactRed)
                d.Code(62, 1);
            if (text->vertical) {
                d.Number(10, X(box.Right() - text->size * 0.2));
                d.Number(20, Y(box.Bottom()));
            } else {
                d.Number(10, X(box.left));
                d.Number(20, Y(box.Bottom() - text->size * 0.2));
            }
            d.Number(30, 0.0);
            d.Number(40, height);
            d.Code(1, ascii);
            if (text->vertical)
                d.Number(50, 90.0);
            // Text cells stay as wide as the scene measured them.
            d.Number(41, w.pointsPerFootY / w.pointsPerFootX);
        }
    }
    d.Code(0, "ENDSEC");
    d.Code(0, "EOF");
    return d.Take();
}
