#pragma once

#include "core/scene/scene.h"
#include "core/units/unit_system.h"

#include <optional>
#include <string>
#include <vector>

// The largest 1, 2 or 5 times a power of ten that is at most the value: the
// steps of axis ticks.
double RoundLength(double atMost);
// The smallest 1, 2 or 5 times a power of ten that is at least the value:
// the lengths of scale bars.
double RoundLengthUp(double atLeast);
// The largest of the usual vertical exaggerations (1, 2, 5, 10, 20, ...)
// that is at most fill and at most most: a profile's heights drawn that
// many times their lengths' scale.
int RoundExaggeration(double fill, int most);
// The earth under a profile's ground.
constexpr Colour kEarthGrey{225, 225, 225};

// A length in plain digits, never with an exponent ("2000000", "0.05").
std::string PlainDigits(double value);

// What both drawings share while they are built: line weights in points,
// the drawing font, and labels that keep clear of the lines, of each other
// and of the picture's edges.
class SceneKit {
public:
    SceneKit(Scene& scene, double fontSize = 8.0);

    Scene& Out() { return m_scene; }
    SceneBox Area() const { return {0.0, 0.0, m_scene.width, m_scene.height}; }
    // Where a placed label may go: the picture less a margin at its edge.
    SceneBox LabelArea() const;
    double FontSize() const { return m_fontSize; }
    // The unit system of the drawing's lengths: its scale bar and axes.
    UnitSystem Units() const { return m_units; }
    // Also the world's, for CAD files, drawn or not.
    void SetUnits(UnitSystem units)
    {
        m_units = units;
        m_scene.world.units = units;
    }
    double Line() const { return LineHeight(m_fontSize); }

    void Polyline(Role role, std::vector<ScenePoint> points, Stroke stroke, bool obstacle = true);
    void Polygon(Role role, std::vector<ScenePoint> points, Colour fill);
    void Circle(Role role, ScenePoint centre, double radius, Stroke stroke, bool filled = true);
    void Arc(const SceneArc& arc);
    void Text(SceneText text, bool obstacle = true);

    // Lines and boxes that labels must not cover.
    void AddObstacle(const std::vector<ScenePoint>& polyline);
    void AddObstacle(const SceneBox& box);
    bool IsFree(const SceneBox& box) const;

    // The text near anchor, at the first place around it that covers no
    // line, no other label and stays inside the picture; where there is
    // none, on a white ground over the lines where it covers no other label,
    // cut with an ellipsis if it is wider than the picture. Returns its box.
    // A label placed away from its anchor gets a leader to it; with
    // alwaysLeader, so does one right beside it.
    SceneBox PlaceLabel(const std::string& text, ScenePoint anchor, Colour colour = kBlack, bool bold = false,
                        bool alwaysLeader = false);
    // Text wrapped into a box of its own; lines beyond its height are cut,
    // the last one ending in an ellipsis. Returns the height used.
    double WriteBlock(const std::string& text, const SceneBox& box, Colour colour = kBlack, bool bold = false,
                      Role role = Role::Note);
    // One sentence in place of a drawing, centred.
    void WriteSentence(const std::string& sentence);

    // Parallel lines across the polygon, spaced in points, one way at 45
    // degrees and, crossed, the other way too: lines, so they keep their
    // spacing on every device and in a CAD program.
    void Hatch(Role role, const std::vector<ScenePoint>& polygon, double spacing, Stroke stroke, bool crossed = false);

    // A bar of a round length in the kit's units with its ticks and
    // "0 ... n ft" (or "n m"), its left end at bottomLeft, at least minWidth
    // long. Returns its box.
    SceneBox ScaleBar(ScenePoint bottomLeft, double pointsPerFoot, double minWidth);
    // A dimension line from a to b with an arrowhead at each end.
    void DimensionLine(ScenePoint a, ScenePoint b);

    // An arrow pointing up with an "N" over it; top is the top of the N.
    SceneBox NorthArrow(ScenePoint top, double length);

private:
    // A free place near an anchor, and how many rings out from it.
    struct NearPlace {
        SceneBox box;
        int ring;
    };
    std::optional<NearPlace> FreeNear(ScenePoint anchor, double w, double h, bool leader) const;
    // Whether a leader from the box to the anchor crosses no other text.
    bool LeaderClear(ScenePoint anchor, const SceneBox& box) const;
    template <class Clear>
    std::optional<SceneBox> NearestOnGrid(ScenePoint anchor, double w, double h, double step, const Clear& clear) const;
    bool ClearOfTexts(const SceneBox& box) const;
    SceneBox Placed(const std::string& text, ScenePoint anchor, Colour colour, bool bold, const SceneBox& box,
                    bool leader, bool opaque = false);
    struct Segment {
        ScenePoint a, b;
    };
    // A run of a line's segments with the box around them, so a label is
    // tested against the few runs it could touch.
    struct Run {
        SceneBox box;
        std::vector<Segment> segments;
    };
    Scene& m_scene;
    double m_fontSize;
    UnitSystem m_units = UnitSystem::UsCustomary;
    std::vector<Run> m_lines;
    std::vector<SceneBox> m_taken;
    std::vector<Segment> m_leaders;
};

// Whether every coordinate of the scene is a finite number.
bool IsFinite(const Scene& scene);

// A picture of one sentence, saying why there is no drawing; a CAD file of
// it is in the units' small unit.
Scene SentenceScene(const std::string& sentence, double widthPoints, double heightPoints,
                    UnitSystem units = UnitSystem::UsCustomary);
