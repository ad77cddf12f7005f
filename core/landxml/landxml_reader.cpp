/*
 * Reads LandXML through expat as a stream and collects each alignment's lines, curves and other
 * elements, with lengths in feet and angles in decimal degrees. Feed hands expat the bytes; expat
 * calls StartElement, Text and EndElement, which tell where they are by comparing the nesting
 * depth with the depths they recorded. An element's attributes and points are gathered first and
 * turned into geometry at its end tag, where the running station moves on by its length. Units
 * must come before the first Alignment. The first failure stops the parse, and Finish then returns
 * its message and no alignments.
 */
#include "core/landxml/landxml_reader.h"

#include "core/common/number_text.h"

#include <expat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Between a namespace and a local name; no XML name or URI holds it.
constexpr XML_Char kNamespaceSeparator = '\x1f';
// A point is a northing, an easting and perhaps an elevation: never longer.
constexpr std::size_t kLongestPointText = 256;
// How much of a file's own text a message quotes.
constexpr std::size_t kLongestQuote = 40;

enum class LengthUnit { Foot, Inch, Metre, Millimetre, Centimetre, Kilometre };
enum class AngleUnit { Degrees, DegreesMinutesSeconds, Radians, Grads };

std::optional<LengthUnit> LengthUnitNamed(const std::string& name)
{
    // Names match exactly, letter case included. A US survey foot counts as a foot, so its numbers
    // pass through unchanged.
    if (name == "foot" || name == "USSurveyFoot")
        return LengthUnit::Foot;
    if (name == "inch")
        return LengthUnit::Inch;
    if (name == "meter")
        return LengthUnit::Metre;
    if (name == "millimeter")
        return LengthUnit::Millimetre;
    if (name == "centimeter")
        return LengthUnit::Centimetre;
    if (name == "kilometer")
        return LengthUnit::Kilometre;
    return std::nullopt;
}

std::optional<AngleUnit> AngleUnitNamed(const std::string& name)
{
    if (name == "decimal degrees")
        return AngleUnit::Degrees;
    if (name == "decimal dd.mm.ss")
        return AngleUnit::DegreesMinutesSeconds;
    if (name == "radians")
        return AngleUnit::Radians;
    if (name == "grads")
        return AngleUnit::Grads;
    return std::nullopt;
}

double ToFeet(double value, LengthUnit unit)
{
    switch (unit) {
    case LengthUnit::Foot:
        return value;
    case LengthUnit::Inch:
        return value / kInchesPerFoot;
    case LengthUnit::Metre:
        return MetresToFeet(value);
    case LengthUnit::Millimetre:
        return MetresToFeet(value / 1000.0);
    case LengthUnit::Centimetre:
        return MetresToFeet(value / 100.0);
    case LengthUnit::Kilometre:
        return MetresToFeet(value * 1000.0);
    }
    return value;
}

// "23.2845" in dd.mm.ss is 23 degrees 28 minutes 45 seconds; digits past
// the seconds are their decimals.
std::optional<double> DegreesMinutesSeconds(const std::string& text)
{
    double whole = 0.0;
    if (!ReadWholeNumber(text, whole) || !std::isfinite(whole))
        return std::nullopt;
    // Without a point there are no minutes to split off, and with an exponent the digits no longer
    // stand in their places, so the number is taken as plain degrees.
    const std::size_t point = text.find('.');
    if (point == std::string::npos || text.find_first_of("eE") != std::string::npos)
        return whole;
    std::string fraction;
    for (std::size_t i = point + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        fraction += text[i];
    // Missing digits are zeros on the right: 23.5 has the fraction 5000, which is 50 minutes and
    // not 5.
    fraction.resize(std::max<std::size_t>(fraction.size(), 4), '0');
    const double minutes = (fraction[0] - '0') * 10 + (fraction[1] - '0');
    double seconds = 0.0;
    // Digits past the fourth follow a decimal point: the fraction 28455 gives 45.5 seconds.
    ReadWholeNumber(fraction.substr(2, 2) + "." + fraction.substr(4), seconds);
    const double degrees = std::trunc(whole);
    const double magnitude = std::fabs(degrees) + minutes / 60.0 + seconds / 3600.0;
    // The sign comes from the text because the whole degrees can lose it: -0.3000 truncates to
    // zero degrees, and its 30 minutes must still give -0.5.
    return text.find('-') != std::string::npos ? -magnitude : magnitude;
}

// The file's own text in a one-line message: blanks and line ends as one
// blank, at most kLongestQuote bytes, never cut inside a UTF-8 character.
std::string Quoted(const std::string& text)
{
    std::string line;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (blank && !line.empty() && line.back() == ' ')
            continue;
        line += blank ? ' ' : c;
    }
    if (line.size() <= kLongestQuote)
        return "\"" + line + "\"";
    std::size_t cut = kLongestQuote;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    return "\"" + line.substr(0, cut) + "...\"";
}

// Expat gives a name as its namespace, the separator and the local name, or bare when it has no
// namespace. Dropping the namespace lets the same tests serve whatever LandXML namespace a file
// declares.
std::string LocalName(const XML_Char* name)
{
    const char* separator = std::strrchr(name, kNamespaceSeparator);
    return separator ? separator + 1 : name;
}

double Distance(const GridPoint& a, const GridPoint& b) { return std::hypot(a.northing - b.northing, a.easting - b.easting); }

// The azimuth from one point to another, degrees clockwise from north.
double Azimuth(const GridPoint& from, const GridPoint& to)
{
    // Easting comes first, so north is 0 and east is 90. The result runs from -180 to 180, with
    // west at -90, so a caller that subtracts two of these must bring the difference back into one
    // turn.
    return std::atan2(to.easting - from.easting, to.northing - from.northing) * 180.0 / kPi;
}

enum class Geometry { None, Line, Curve, Other };

}  // namespace

// What the handlers share from one expat call to the next. The root is at depth 1, so a recorded
// depth of 0 means not inside such an element.
struct LandXmlReader::Parse {
    XML_Parser parser = nullptr;
    std::string fileName;
    LandXmlFile file;
    bool failed = false;
    std::size_t bytes = 0;
    int depth = 0;
    bool sawRoot = false;

    int unitsDepth = 0;
    std::optional<LengthUnit> lengthUnit;
    std::optional<AngleUnit> angleUnit;

    int alignmentDepth = 0;
    Alignment alignment;
    bool stationEquations = false;
    int coordGeomDepth = 0;
    double station = 0.0;  // ft, where the next element of the geometry starts
    std::size_t kept = 0;  // curves and notes
    std::size_t elements = 0;

    // The geometry element being read, its attributes and its points.
    int geometryDepth = 0;
    Geometry geometry = Geometry::None;
    std::string geometryName;
    int geometryLine = 0;
    std::map<std::string, std::string> attributes;
    std::optional<GridPoint> start, end, centre, pi;
    int pointDepth = 0;
    std::string pointName;
    std::string pointText;

    // Keeps the first failure, as later ones may only follow from it, and stops expat for good.
    // Expat can still make a few calls after a stop, which is why the element and text handlers
    // test failed before they do anything.
    void Fail(const std::string& what, bool withLine = true)
    {
        if (failed)
            return;
        failed = true;
        file.error = fileName;
        if (withLine)
            file.error += ", line " + std::to_string(XML_GetCurrentLineNumber(parser));
        file.error += ": " + what + ".";
        XML_StopParser(parser, XML_FALSE);
    }

    // "the Curve in alignment "Main""
    std::string Element() const { return "the " + geometryName + " in alignment " + Quoted(alignment.name); }

    // "the radius "254,6" of the Curve in alignment "A" is not a number"
    std::optional<double> Number(const std::string& text, const std::string& attribute, const std::string& owner)
    {
        double value = 0.0;
        if (!ReadWholeNumber(text, value) || !std::isfinite(value)) {
            Fail("the " + attribute + " " + Quoted(text) + " of " + owner + " is not a number");
            return std::nullopt;
        }
        return value;
    }

    std::optional<double> Length(const std::string& text, const std::string& attribute, const std::string& owner)
    {
        const std::optional<double> value = Number(text, attribute, owner);
        if (!value)
            return std::nullopt;
        // StartAlignment refuses a file without a length unit, so within an alignment the unit is
        // there to dereference.
        return ToFeet(*value, *lengthUnit);
    }

    // An angle of the file in decimal degrees.
    std::optional<double> Angle(const std::string& text, const std::string& attribute, const std::string& owner)
    {
        // The angular unit may be left out as long as no angle is read: a curve given by its
        // radius and length needs none.
        if (!angleUnit) {
            Fail("the Units give no angularUnit for the " + attribute + " of " + owner);
            return std::nullopt;
        }
        if (*angleUnit == AngleUnit::DegreesMinutesSeconds) {
            const std::optional<double> degrees = DegreesMinutesSeconds(text);
            if (!degrees)
                Fail("the " + attribute + " " + Quoted(text) + " of " + owner + " is not a number");
            return degrees;
        }
        const std::optional<double> value = Number(text, attribute, owner);
        if (!value)
            return std::nullopt;
        if (*angleUnit == AngleUnit::Radians)
            return *value * 180.0 / kPi;
        // A full circle is 400 grads, so 100 grads are 90 degrees.
        if (*angleUnit == AngleUnit::Grads)
            return *value * 0.9;
        return value;
    }

    const std::string* Attribute(const char* name) const
    {
        const auto found = attributes.find(name);
        return found == attributes.end() ? nullptr : &found->second;
    }

    // Expat's strings last only for the call, yet a geometry's attributes are read at its end tag,
    // so they are copied. The array holds names and values in turn and ends with a null. The
    // points inside a geometry must not come through here, or they would replace its attributes.
    void KeepAttributes(const XML_Char** atts)
    {
        attributes.clear();
        for (int i = 0; atts[i]; i += 2)
            attributes[LocalName(atts[i])] = atts[i + 1];
    }

    // The element just read, with its points, as the alignment's geometry.
    bool KeepElement(AlignmentElement::Kind kind, double startStation, double length, int curve = -1)
    {
        if (++elements > kMostLandXmlElements) {
            Fail("more than " + std::to_string(kMostLandXmlElements) + " lines, curves and spirals");
            return false;
        }
        alignment.elements.push_back({kind, kind == AlignmentElement::Kind::Other ? geometryName : std::string(),
                                      startStation, length, start, end, centre, curve});
        return true;
    }

    // Counts first and compares after, so the limit itself is still accepted and one more fails.
    // The note on station equations counts here too.
    bool Keep()
    {
        if (++kept > kMostLandXmlCurves) {
            Fail("more than " + std::to_string(kMostLandXmlCurves) + " curves and spirals");
            return false;
        }
        return true;
    }

    static void OnStart(void* self, const XML_Char* name, const XML_Char** atts)
    {
        static_cast<Parse*>(self)->StartElement(name, atts);
    }
    static void OnEnd(void* self, const XML_Char*) { static_cast<Parse*>(self)->EndElement(); }
    static void OnText(void* self, const XML_Char* text, int length) { static_cast<Parse*>(self)->Text(text, length); }
    // An entity can expand a small file into a huge one, or name a file or
    // an address to fetch: LandXML never needs one.
    static void OnEntityDeclaration(void* self, const XML_Char* name, int, const XML_Char*, int, const XML_Char*,
                                    const XML_Char*, const XML_Char*, const XML_Char*)
    {
        static_cast<Parse*>(self)->Fail("it declares an entity (" + Quoted(name) +
                                        "), which a LandXML file never needs");
    }
    // What an unread DTD might declare is never looked for.
    static void OnSkippedEntity(void* self, const XML_Char* name, int)
    {
        static_cast<Parse*>(self)->Fail("it refers to an entity (" + Quoted(std::string("&") + name + ";") +
                                        ") that it does not declare");
    }

    void StartElement(const XML_Char* qualified, const XML_Char** atts);
    void EndElement();
    void Text(const XML_Char* text, int length);
    void ReadUnits(const std::string& name, const XML_Char** atts);
    void StartAlignment(const XML_Char** atts);
    void EndAlignment();
    void StartGeometry(const std::string& name, const XML_Char** atts);
    void EndPoint();
    void EndGeometry();
    void EndLine();
    void EndCurve();
    bool ReadTurn(AlignmentCurve& curve);
    bool ReadRadius(AlignmentCurve& curve);
    bool ReadCentralAngle(AlignmentCurve& curve, const std::optional<double>& length);
    void EndOther();
};

void LandXmlReader::Parse::StartElement(const XML_Char* qualified, const XML_Char** atts)
{
    if (failed)
        return;
    if (++depth > kDeepestLandXmlNesting) {
        Fail("elements nest more than " + std::to_string(kDeepestLandXmlNesting) + " deep");
        return;
    }
    const std::string name = LocalName(qualified);
    if (!sawRoot) {
        sawRoot = true;
        if (name != "LandXML")
            Fail("not a LandXML file (its first element is " + Quoted(name) + ")");
        return;
    }
    // A point must be a direct child of the geometry; its text is gathered until the end tag.
    if (geometryDepth && depth == geometryDepth + 1 &&
        (name == "Start" || name == "End" || name == "Center" || name == "PI")) {
        pointDepth = depth;
        pointName = name;
        pointText.clear();
    } else if (coordGeomDepth && depth == coordGeomDepth + 1) {
        // Each direct child of CoordGeom is taken as geometry, whatever its name, because one that
        // is not computed still moves the stations after it.
        StartGeometry(name, atts);
    } else if (alignmentDepth && depth == alignmentDepth + 1 && name == "CoordGeom") {
        coordGeomDepth = depth;
    } else if (alignmentDepth && depth == alignmentDepth + 1 && name == "StaEquation") {
        stationEquations = true;
    } else if (!alignmentDepth && name == "Alignment") {
        // An Alignment is accepted at any depth below the root, but not inside another one.
        StartAlignment(atts);
    } else if (depth == 2 && name == "Units") {
        unitsDepth = depth;
    } else if (unitsDepth && depth == unitsDepth + 1 && (name == "Imperial" || name == "Metric")) {
        ReadUnits(name, atts);
    }
}

// An end tag is known by its depth alone: the recorded depths differ from one another while set,
// so at most one matches. The depth drops last, since the tests need the level of the element that
// is closing.
void LandXmlReader::Parse::EndElement()
{
    if (failed)
        return;
    if (depth == pointDepth) {
        EndPoint();
        pointDepth = 0;
    } else if (depth == geometryDepth) {
        EndGeometry();
        geometryDepth = 0;
    } else if (depth == coordGeomDepth) {
        coordGeomDepth = 0;
    } else if (depth == alignmentDepth) {
        EndAlignment();
        alignmentDepth = 0;
    } else if (depth == unitsDepth) {
        unitsDepth = 0;
    }
    --depth;
}

// Expat can split one run of text over several calls, so the pieces are joined. Text of an element
// nested inside the point lies deeper and is left out.
void LandXmlReader::Parse::Text(const XML_Char* text, int length)
{
    if (failed || !pointDepth || depth != pointDepth)
        return;
    if (pointText.size() + static_cast<std::size_t>(length) > kLongestPointText) {
        Fail("the " + pointName + " of " + Element() + " is not a northing and an easting");
        return;
    }
    pointText.append(text, static_cast<std::size_t>(length));
}

void LandXmlReader::Parse::ReadUnits(const std::string& name, const XML_Char** atts)
{
    KeepAttributes(atts);
    const std::string* linear = Attribute("linearUnit");
    if (!linear) {
        Fail("Units/" + name + " gives no linearUnit");
        return;
    }
    lengthUnit = LengthUnitNamed(*linear);
    if (!lengthUnit) {
        Fail("the linearUnit " + Quoted(*linear) +
             " is none of foot, USSurveyFoot, inch, meter, millimeter, centimeter, kilometer");
        return;
    }
    if (const std::string* angular = Attribute("angularUnit")) {
        angleUnit = AngleUnitNamed(*angular);
        if (!angleUnit) {
            Fail("the angularUnit " + Quoted(*angular) +
                 " is none of decimal degrees, decimal dd.mm.ss, radians, grads");
            return;
        }
    }
    // The element's name sets the units in which messages and notes quote lengths, while
    // linearUnit alone decides the conversion to feet. The two are independent: under Metric, a
    // foot is still read as a foot and quoted in metric.
    file.units = name == "Metric" ? UnitSystem::Metric : UnitSystem::UsCustomary;
}

void LandXmlReader::Parse::StartAlignment(const XML_Char** atts)
{
    if (!lengthUnit) {
        Fail("no Units (Units/Imperial or Units/Metric) before its first Alignment");
        return;
    }
    if (file.alignments.size() >= kMostLandXmlAlignments) {
        Fail("more than " + std::to_string(kMostLandXmlAlignments) + " alignments");
        return;
    }
    KeepAttributes(atts);
    alignment = Alignment();
    alignment.units = file.units;
    stationEquations = false;
    const std::string* name = Attribute("name");
    if (!name) {
        Fail("an Alignment gives no name");
        return;
    }
    alignment.name = *name;
    const std::string* staStart = Attribute("staStart");
    if (!staStart) {
        Fail("alignment " + Quoted(alignment.name) + " gives no staStart");
        return;
    }
    const std::optional<double> startStation = Length(*staStart, "staStart", "alignment " + Quoted(alignment.name));
    if (!startStation)
        return;
    alignment.startStation = *startStation;
    station = *startStation;
    alignmentDepth = depth;
}

void LandXmlReader::Parse::EndAlignment()
{
    // The length is what the running station has covered: from 100 to 600 ft it is 500 ft, and
    // with no geometry the station has not moved and it is 0.
    alignment.length = station - alignment.startStation;
    if (stationEquations && Keep())
        alignment.notes.push_back("Its station equations (StaEquation) are not applied: its stations run on from "
                                  "its staStart.");
    file.alignments.push_back(std::move(alignment));
    alignment = Alignment();
}

void LandXmlReader::Parse::StartGeometry(const std::string& name, const XML_Char** atts)
{
    geometryDepth = depth;
    geometryName = name;
    geometry = name == "Line" ? Geometry::Line : name == "Curve" ? Geometry::Curve : Geometry::Other;
    // Taken now because by the end tag the parser may have moved on to a later line.
    geometryLine = static_cast<int>(XML_GetCurrentLineNumber(parser));
    KeepAttributes(atts);
    // Cleared so that a curve without a Center does not take over the previous element's.
    start = end = centre = pi = std::nullopt;
}

void LandXmlReader::Parse::EndPoint()
{
    // A northing, an easting and perhaps an elevation, between blanks.
    double values[3] = {0.0, 0.0, 0.0};
    int count = 0;
    std::size_t i = 0;
    bool read = true;
    while (read) {
        const std::size_t begin = pointText.find_first_not_of(" \t\r\n", i);
        if (begin == std::string::npos)
            break;
        // The last value may have no blank after it; the search then gives npos, and the minimum
        // turns that into the end of the text.
        const std::size_t stop = std::min(pointText.find_first_of(" \t\r\n", begin), pointText.size());
        // The count is tested first, which keeps the index inside the array: a fourth value ends
        // the loop as unreadable instead of being stored.
        read = count < 3 && ReadWholeNumber(pointText.substr(begin, stop - begin), values[count]) &&
               std::isfinite(values[count]);
        ++count;
        i = stop;
    }
    // A point given by name (pntRef) is not read: the curve must then give
    // what it would have given by its attributes.
    if (count == 0)
        return;
    if (!read || count < 2) {
        Fail("the " + pointName + " " + Quoted(pointText) + " of " + Element() + " is not a northing and an easting");
        return;
    }
    const GridPoint point{ToFeet(values[0], *lengthUnit), ToFeet(values[1], *lengthUnit)};
    if (pointName == "Start")
        start = point;
    else if (pointName == "End")
        end = point;
    else if (pointName == "Center")
        centre = point;
    else
        pi = point;
}

void LandXmlReader::Parse::EndGeometry()
{
    // A staStart of its own replaces the running station, for this element and those after it:
    // with 500 reached, a staStart of 520 and a length of 100, the next one starts at 620.
    if (const std::string* own = Attribute("staStart")) {
        const std::optional<double> value = Length(*own, "staStart", Element());
        if (!value)
            return;
        station = *value;
    }
    switch (geometry) {
    case Geometry::Line:
        EndLine();
        break;
    case Geometry::Curve:
        EndCurve();
        break;
    default:
        EndOther();
        break;
    }
}

void LandXmlReader::Parse::EndLine()
{
    double length = 0.0;
    if (const std::string* text = Attribute("length")) {
        const std::optional<double> value = Length(*text, "length", Element());
        if (!value)
            return;
        length = *value;
    } else if (start && end) {
        length = Distance(*start, *end);
    } else {
        Fail(Element() + " gives no length (length, or Start and End)");
        return;
    }
    if (!(length >= 0)) {
        Fail("the length of " + Element() + " is below 0");
        return;
    }
    if (!KeepElement(AlignmentElement::Kind::Line, station, length))
        return;
    station += length;
}

// The direction of the turn: cw is to the right.
bool LandXmlReader::Parse::ReadTurn(AlignmentCurve& curve)
{
    const std::string* rot = Attribute("rot");
    if (!rot) {
        Fail(Element() + " gives no rot (cw or ccw)");
        return false;
    }
    if (*rot != "cw" && *rot != "ccw") {
        Fail("the rot " + Quoted(*rot) + " of " + Element() + " is neither cw nor ccw");
        return false;
    }
    curve.turnsRight = *rot == "cw";
    return true;
}

// The radius as given, else from the centre to the start.
bool LandXmlReader::Parse::ReadRadius(AlignmentCurve& curve)
{
    if (const std::string* text = Attribute("radius")) {
        const std::optional<double> value = Length(*text, "radius", Element());
        if (!value)
            return false;
        curve.radius = *value;
    } else if (centre && start) {
        curve.radius = Distance(*centre, *start);
    } else {
        Fail(Element() + " gives no radius (radius, or Center and Start)");
        return false;
    }
    // Covers both sources: a Center that coincides with Start gives 0 and stops here, before
    // ReadCentralAngle divides by the radius.
    if (!(curve.radius > 0)) {
        Fail(Element() + " has a radius of " + LengthText(curve.radius, file.units) + ", not above 0");
        return false;
    }
    return true;
}

// The central angle as given, else from the length, else from the centre,
// the start and the end.
bool LandXmlReader::Parse::ReadCentralAngle(AlignmentCurve& curve, const std::optional<double>& length)
{
    if (const std::string* text = Attribute("delta")) {
        const std::optional<double> value = Angle(*text, "delta", Element());
        if (!value)
            return false;
        curve.centralAngle = *value;
    } else if (length) {
        // Arc over radius is the angle in radians: 100 ft on a 200 ft radius is 0.5, or 28.65
        // degrees.
        curve.centralAngle = *length / curve.radius * 180.0 / kPi;
    } else if (centre && start && end) {
        // The turn from the radius to the start to the radius to the end, in the direction of travel.
        double sweep = Azimuth(*centre, *end) - Azimuth(*centre, *start);
        if (!curve.turnsRight)
            sweep = -sweep;
        // fmod keeps the sign, so a sweep across the jump at 180 comes out negative and gains a
        // turn: on a right turn from azimuth 170 to -170 the difference is -340, which becomes 20.
        // Start and End in one place give 360, which the test below refuses.
        sweep = std::fmod(sweep, 360.0);
        curve.centralAngle = sweep <= 0 ? sweep + 360.0 : sweep;
    } else {
        Fail(Element() + " gives no central angle (delta, length, or Center, Start and End)");
        return false;
    }
    if (!(curve.centralAngle > 0) || !(curve.centralAngle < 360)) {
        Fail(Element() + " has a central angle of " + DecimalDegreesText(curve.centralAngle) +
             ", not above 0 and below 360");
        return false;
    }
    return true;
}

void LandXmlReader::Parse::EndCurve()
{
    AlignmentCurve curve;
    curve.line = geometryLine;
    if (const std::string* name = Attribute("name"))
        curve.name = *name;
    curve.start = start;
    curve.end = end;
    curve.centre = centre;
    curve.pi = pi;
    // The order matters: the central angle may need the direction for its sweep and the radius as
    // a divisor.
    if (!ReadTurn(curve) || !ReadRadius(curve))
        return;
    std::optional<double> length;
    if (const std::string* text = Attribute("length")) {
        length = Length(*text, "length", Element());
        if (!length)
            return;
    }
    if (!ReadCentralAngle(curve, length))
        return;
    // With no length given the arc is radius times angle in radians: 200 ft through 90 degrees is
    // 314.16 ft. When the file gives both length and delta, each is kept as given and they are not
    // compared.
    curve.length = length ? *length : curve.radius * curve.centralAngle * kPi / 180.0;
    if (!(curve.length > 0) || !std::isfinite(curve.length)) {
        Fail(Element() + " has a length of " + LengthText(curve.length, file.units) + ", not above 0");
        return;
    }
    if (!Keep())
        return;
    curve.pcStation = station;
    // The index is the place the curve is about to take, so this must run before the push_back
    // below.
    if (!KeepElement(AlignmentElement::Kind::Curve, station, curve.length, static_cast<int>(alignment.curves.size())))
        return;
    station += curve.length;
    alignment.curves.push_back(std::move(curve));
}

// A spiral or other unknown element is not computed, but its length is needed to place what
// follows, so a missing one is a failure and not a note.
void LandXmlReader::Parse::EndOther()
{
    const std::string* text = Attribute("length");
    if (!text) {
        Fail(Element() + " gives no length, so the stations after it are not known");
        return;
    }
    const std::optional<double> length = Length(*text, "length", Element());
    if (!length)
        return;
    if (!(*length >= 0)) {
        Fail("the length of " + Element() + " is below 0");
        return;
    }
    if (!Keep() || !KeepElement(AlignmentElement::Kind::Other, station, *length))
        return;
    // Quotes the station where the element starts, so it is written before the station moves on.
    alignment.notes.push_back("The " + geometryName + " at " + StationTextOfFeet(station, file.units) +
                              " is not handled and is skipped.");
    station += *length;
}

LandXmlReader::LandXmlReader(std::string fileName) : m_parse(std::make_unique<Parse>())
{
    m_parse->fileName = std::move(fileName);
    m_parse->parser = XML_ParserCreateNS(nullptr, kNamespaceSeparator);
    if (!m_parse->parser) {
        // Set by hand because Fail would call into the parser that could not be made; with failed
        // set, Feed and Finish leave it alone.
        m_parse->failed = true;
        m_parse->file.error = m_parse->fileName + ": " + std::strerror(ENOMEM) + ".";
        return;
    }
    XML_Parser parser = m_parse->parser;
    // Expat keeps this bare pointer and hands it to the handlers, so the Parse must stay where it
    // is for as long as the parser is in use.
    XML_SetUserData(parser, m_parse.get());
    XML_SetElementHandler(parser, Parse::OnStart, Parse::OnEnd);
    XML_SetCharacterDataHandler(parser, Parse::OnText);
    XML_SetEntityDeclHandler(parser, Parse::OnEntityDeclaration);
    XML_SetSkippedEntityHandler(parser, Parse::OnSkippedEntity);
    // No external DTD or entity is ever read; there is no handler that could open one.
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

LandXmlReader::~LandXmlReader()
{
    if (m_parse->parser)
        XML_ParserFree(m_parse->parser);
}

bool LandXmlReader::Feed(const char* data, std::size_t size)
{
    Parse& parse = *m_parse;
    if (parse.failed)
        return false;
    parse.bytes += size;
    if (parse.bytes > kMostLandXmlBytes) {
        parse.Fail("larger than " + std::to_string(kMostLandXmlBytes >> 20) +
                       " MB, far more than a file of alignments needs",
                   false);
        return false;
    }
    // A stop made by Fail also comes back as an error; testing failed keeps it from being reported
    // as bad XML.
    if (XML_Parse(parse.parser, data, static_cast<int>(size), XML_FALSE) == XML_STATUS_ERROR && !parse.failed)
        parse.Fail(std::string("the XML cannot be read: ") + XML_ErrorString(XML_GetErrorCode(parse.parser)));
    return !parse.failed;
}

// Call once, after the last piece: it moves the result out of the reader.
LandXmlFile LandXmlReader::Finish()
{
    Parse& parse = *m_parse;
    // An empty last piece tells expat the input has ended, so a file cut off in the middle is an
    // error.
    if (!parse.failed && XML_Parse(parse.parser, "", 0, XML_TRUE) == XML_STATUS_ERROR && !parse.failed)
        parse.Fail(std::string("the XML cannot be read: ") + XML_ErrorString(XML_GetErrorCode(parse.parser)));
    if (!parse.failed && parse.file.alignments.empty())
        parse.Fail("no Alignment", false);
    // Alignments read before the failure are dropped, so a caller sees either the whole file's
    // alignments or an error.
    if (parse.failed)
        parse.file.alignments.clear();
    return std::move(parse.file);
}

LandXmlFile ReadLandXml(const std::string& bytes, const std::string& fileName)
{
    LandXmlReader reader(fileName);
    // The result of Feed can be ignored, since Finish reports a failure from either.
    reader.Feed(bytes.data(), bytes.size());
    return reader.Finish();
}

LandXmlFile ReadLandXmlFile(const std::string& path)
{
    LandXmlFile refused;
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) {
        refused.error = path + ": " + std::strerror(errno) + ".";
        return refused;
    }
    LandXmlReader reader(path);
    // Fed in pieces of 64 KB, so the file is not held whole in memory and reading stops at the
    // first failure.
    char piece[1 << 16];
    bool going = true;
    while (going) {
        const std::size_t got = std::fread(piece, 1, sizeof piece, stream);
        if (got == 0)
            break;
        going = reader.Feed(piece, got);
    }
    const bool unread = std::ferror(stream) != 0;
    // Saved at once, as fclose may change errno.
    const int why = errno;
    std::fclose(stream);
    // A read error must be caught before Finish, which would see a file cut short and blame the
    // XML. A failure already found by Feed takes precedence.
    if (going && unread) {
        refused.error = path + ": " + std::strerror(why) + ".";
        return refused;
    }
    return reader.Finish();
}

// Names match exactly; of alignments with the same name the first is found. The pointer leads into
// the file's list and lasts as long as that list is unchanged.
const Alignment* FindAlignment(const LandXmlFile& file, const std::string& name)
{
    for (const Alignment& alignment : file.alignments) {
        if (alignment.name == name)
            return &alignment;
    }
    return nullptr;
}
