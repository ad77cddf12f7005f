#pragma once

#include "core/units/unit_system.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// A drawing as data: what to draw, in points from the top left corner of
// the picture (y down), before any painter turns it into pixels, PDF, SVG
// or DXF. The painters know nothing of curves or dips; the builders know
// nothing of painting.

struct ScenePoint {
    double x = 0.0;
    double y = 0.0;
};

struct SceneBox {
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
    bool Intersects(const SceneBox& other) const;
    bool Contains(const SceneBox& other) const;
    bool Contains(ScenePoint p) const;
};

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
};
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kDarkGrey{128, 128, 128};
constexpr Colour kContactRed{204, 0, 0};

// What an item is, for a CAD program's layers and for tests.
enum class Role {
    Frame,
    Lane,
    Alignment,
    RearPath,
    SweptPath,
    SimulatedRearPath,
    Tangent,
    Vehicle,
    Point,
    Ground,
    Earth,
    Axis,
    Contact,
    Label,
    Note,
    ScaleBar,
    NorthArrow,
    Legend,
    Dimension,
    Table,
};
const char* RoleName(Role role);

enum class Dash { Solid, Dashed, DashDot };

struct Stroke {
    double width = 0.5;  // points
    Dash dash = Dash::Solid;
    Colour colour = kBlack;
};

struct ScenePolyline {
    Role role;
    std::vector<ScenePoint> points;
    Stroke stroke;
};

// A filled area; its outline, if any, is a polyline of its own.
struct ScenePolygon {
    Role role;
    std::vector<ScenePoint> points;
    Colour fill;
};

struct SceneCircle {
    Role role;
    ScenePoint centre;
    double radius;
    Stroke stroke;
    bool filled = false;  // with white, so it reads over lines
};

// An arc of a circle: a CAD program gets it as an arc, not as the short
// lines that approximate it. Angles in degrees, counterclockwise from east
// with y up, as on a map.
struct SceneArc {
    Role role;
    ScenePoint centre;
    double radius;
    double startAngle;
    double sweep;  // counterclockwise if positive
    Stroke stroke;

    // Points along it, for bounds and tests.
    std::vector<ScenePoint> Points(int steps = 32) const;
};

enum class Anchor { Left, Centre, Right };  // horizontal; texts hang from their top

struct SceneText {
    Role role;
    ScenePoint at;  // the top of the text, at its left, centre or right
    Anchor anchor = Anchor::Left;
    std::string text;  // UTF-8
    double size = 8.0;  // points
    bool bold = false;
    Colour colour = kBlack;
    bool vertical = false;  // turned a quarter left, reading upwards
    bool opaque = false;    // on a white ground of its own

    SceneBox Bounds() const;
};

using SceneItem = std::variant<ScenePolyline, ScenePolygon, SceneCircle, SceneArc, SceneText>;

// Where the drawing's feet are, for a CAD program: feet = (point - origin)
// / scale, y up; the profile's heights have their own, exaggerated, scale.
struct WorldFrame {
    bool valid = false;
    double originX = 0.0, originY = 0.0;  // the point of the world's 0,0
    double pointsPerFootX = 1.0, pointsPerFootY = 1.0;
    const char* origin = "";  // what 0,0 is: "the PI", "the start of the approach"
    // What a CAD file takes the world in: feet (or inches for a sentence),
    // or metres (millimetres).
    UnitSystem units = UnitSystem::UsCustomary;
};

struct Scene {
    double width = 0.0, height = 0.0;  // points
    std::vector<SceneItem> items;      // painted in order
    WorldFrame world;
    std::string description;  // in words, for screen readers
    bool drawing = false;     // false: only a sentence saying why not
};

// The code point of UTF-8 text at i, moving i past it; a byte that starts
// no whole character counts as itself.
char32_t NextCodePoint(const std::string& text, std::size_t& i);
// The width of a text in the drawing font, in points.
double TextWidth(const std::string& text, double size, bool bold = false);
// The height of a line of text in the drawing font, in points.
double LineHeight(double size);
// The text broken into lines no wider than width.
std::vector<std::string> WrapText(const std::string& text, double size, bool bold, double width);
