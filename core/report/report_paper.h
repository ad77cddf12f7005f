#pragma once

#include "core/units/unit_system.h"

#include <optional>
#include <string>

// The sheet a report is laid out on, and which way up.
enum class Paper { Letter, A4 };
enum class PaperOrientation { Portrait, Landscape };

// The paper of a unit system, when the user chose none: Letter where lengths
// are in feet, A4 where they are in metres. The program, trelvik-calc and the
// browser's print view all take it from here.
Paper PaperFor(UnitSystem system);

// "letter" or "a4", as the command line, the settings and links spell it.
const char* PaperName(Paper paper);
// The paper of such a name in any case ("A4", "Letter"); none for any other text.
std::optional<Paper> PaperNamed(const std::string& name);

// "portrait" or "landscape".
const char* OrientationName(PaperOrientation orientation);
std::optional<PaperOrientation> OrientationNamed(const std::string& name);

// The sheet's width and height as it lies: A4 is 210 x 297 mm (ISO 216),
// Letter 8.5 x 11 in (ANSI/ASME Y14.1 size A).
struct PaperSize {
    double widthMillimetres;
    double heightMillimetres;
};
PaperSize PaperSizeOf(Paper paper, PaperOrientation orientation);
