/*
 * Chooses a default sheet for a unit system, turns sheets and orientations into names and back,
 * and gives a sheet's size in millimetres. The lookups by name compare the lowered text with what
 * PaperName and OrientationName return, so each spelling is written once and both directions
 * agree.
 */
#include "core/report/report_paper.h"

#include <cctype>
#include <utility>

namespace {

std::string Lower(const std::string& text)
{
    std::string lower = text;
    // The cast to unsigned char is needed: std::tolower is undefined for negative values other
    // than EOF, and a plain char may be negative for a byte outside ASCII.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

Paper PaperFor(UnitSystem system) { return system == UnitSystem::Metric ? Paper::A4 : Paper::Letter; }

const char* PaperName(Paper paper) { return paper == Paper::A4 ? "a4" : "letter"; }

std::optional<Paper> PaperNamed(const std::string& name)
{
    const std::string lower = Lower(name);
    // Only the sheets in this list can be found by name, so a new one must be added here as well
    // as in PaperName. The match is of the whole text: "A4" is found, "a4 " with a space is not.
    for (Paper paper : {Paper::Letter, Paper::A4}) {
        if (lower == PaperName(paper))
            return paper;
    }
    return std::nullopt;
}

const char* OrientationName(PaperOrientation orientation)
{
    return orientation == PaperOrientation::Landscape ? "landscape" : "portrait";
}

std::optional<PaperOrientation> OrientationNamed(const std::string& name)
{
    const std::string lower = Lower(name);
    for (PaperOrientation orientation : {PaperOrientation::Portrait, PaperOrientation::Landscape}) {
        if (lower == OrientationName(orientation))
            return orientation;
    }
    return std::nullopt;
}

PaperSize PaperSizeOf(Paper paper, PaperOrientation orientation)
{
    // Letter is defined in inches; 25.4 mm each.
    PaperSize size = paper == Paper::A4 ? PaperSize{210.0, 297.0} : PaperSize{8.5 * 25.4, 11.0 * 25.4};
    // The sizes above are upright, so only landscape swaps them: Letter goes from 215.9 x 279.4 to
    // 279.4 x 215.9.
    if (orientation == PaperOrientation::Landscape)
        std::swap(size.widthMillimetres, size.heightMillimetres);
    return size;
}
