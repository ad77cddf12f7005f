#pragma once

#include "core/landxml/alignment.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// What a LandXML 1.2 file holds for a road: each Alignment's CoordGeom, its
// Lines giving the stations between its Curves, in feet ready to compute.
struct LandXmlFile {
    std::vector<Alignment> alignments;  // in file order
    // The file's own system: metric when its Units are Units/Metric.
    UnitSystem units = UnitSystem::UsCustomary;
    // Why the file is refused, in one sentence naming it; empty when read.
    std::string error;

    bool Read() const { return error.empty(); }
};

// Limits past which a file is refused, with one message, before it costs
// more time or memory.
constexpr std::size_t kMostLandXmlBytes = std::size_t{64} << 20;
constexpr std::size_t kMostLandXmlCurves = 100000;  // curves and spirals, over all alignments
constexpr std::size_t kMostLandXmlAlignments = 10000;
constexpr std::size_t kMostLandXmlElements = 200000;  // lines, curves and the rest, over all alignments
constexpr int kDeepestLandXmlNesting = 256;

// Reads LandXML as its bytes arrive, with expat, keeping only the
// alignments. Elements are matched by their local names in any namespace,
// as CAD programs export them (a default namespace or a prefix); points are
// a northing then an easting. Lengths and stations are read in the units of
// Units/Imperial or Units/Metric (foot, USSurveyFoot, inch, meter,
// millimeter, centimeter, kilometer), which must come before the
// Alignments; a US survey foot is read as a foot, as stations are written
// (the two differ by 2 parts in a million). Central angles are read in its
// angularUnit (decimal degrees, decimal dd.mm.ss, radians, grads).
//
// A Curve gives its radius (radius, or Center and Start), its central angle
// (delta, length over radius, or Center, Start and End with rot), rot (cw or
// ccw) and its length (length, or radius times angle). A Spiral or any other
// geometry is skipped and said so in its alignment's notes, by station.
//
// No entity is expanded and none resolved: a file that declares an entity,
// or refers to one it does not declare, is refused, and nothing outside the
// file is ever opened.
class LandXmlReader {
public:
    // The name the messages give the file.
    explicit LandXmlReader(std::string fileName);
    ~LandXmlReader();
    LandXmlReader(const LandXmlReader&) = delete;
    LandXmlReader& operator=(const LandXmlReader&) = delete;

    // False once the file is refused: the rest need not be fed.
    bool Feed(const char* data, std::size_t size);
    // The end of the file: the alignments, or why the file is refused.
    LandXmlFile Finish();

private:
    struct Parse;
    std::unique_ptr<Parse> m_parse;
};

// The whole file at once.
LandXmlFile ReadLandXml(const std::string& bytes, const std::string& fileName);
// A file on disk, read in pieces; one that cannot be read gets the
// system's reason ("road.xml: No such file or directory.").
LandXmlFile ReadLandXmlFile(const std::string& path);

// The alignment of this name, or nullptr.
const Alignment* FindAlignment(const LandXmlFile& file, const std::string& name);
