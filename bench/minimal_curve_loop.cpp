// The horizontal curves of a CSV in the fewest steps C++ allows: libcsv's
// callbacks, from_chars, the curve's formulas and the result texts written
// straight into one output buffer. The batch's yardstick: on the columns
// make_curve_rows.py writes it writes what `trelvik-calc curve --csv`
// writes, byte for byte. It links nothing of the program.
#include <csv.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// These texts go into the output as they stand, so a change of wording breaks the byte-for-byte
// match.
constexpr const char* kNoCurve = "There is no curve to analyze, check your azimuths.";
constexpr const char* kThreeLengths = "You must enter a value in all three lengths to run this analysis.";
constexpr const char* kCannotMakeCorner =
    "The effective length is larger than the radius, you can't make the corner.";
constexpr const char* kResultColumns =
    "central_angle,radius,effective_length,off_tracking,max_lane_width,inputs,messages,error";

// The order indexes kNames, kDefaults and Loop::column, and is the order in which the inputs
// column lists what was not given. Columns is the count.
enum Column { Foresight, Backsight, CurveLength, Vehicle, Length1, Length2, Length3, Columns };
constexpr const char* kNames[Columns] = {"foresight", "backsight", "curve_length", "vehicle",
                                         "length1",   "length2",   "length3"};
// What the inputs column says of an input no cell gave.
constexpr const char* kDefaults[Columns] = {"foresight=0 degrees", "backsight=0 degrees", "curve-length=0 ft",
                                            "vehicle=tractor-trailer", "length1=0 ft", "length2=0 ft",
                                            "length3=0 ft"};

// The state kept between libcsv's callbacks. Only the first count cells belong to the current row;
// the strings after them are left from longer rows and keep their memory for reuse.
struct Loop {
    std::vector<std::string> cells;
    std::size_t count = 0;
    bool header = true;
    // The place of each input in the file, set from the header row; -1 when the header lacks it.
    int column[Columns] = {-1, -1, -1, -1, -1, -1, -1};
    std::string out;
    std::string defaults;

    std::string_view Cell(Column c) const
    {
        const int i = column[c];
        // A column the header lacks and a row that ends early both read as an empty cell; the
        // check against count keeps out cells left from an earlier row.
        return i >= 0 && static_cast<std::size_t>(i) < count ? std::string_view(cells[i]) : std::string_view();
    }
    double Number(Column c) const
    {
        const std::string_view cell = Cell(c);
        double value = 0;
        // from_chars leaves value alone when it finds no number, so an empty cell counts as 0, as
        // kDefaults says.
        std::from_chars(cell.data(), cell.data() + cell.size(), value);
        return value;
    }
    std::int64_t Whole(Column c) const
    {
        const std::string_view cell = Cell(c);
        std::int64_t value = 0;
        std::from_chars(cell.data(), cell.data() + cell.size(), value);
        return value;
    }

    void Put(std::string_view cell, bool first)
    {
        if (!first)
            out += ',';
        // Only a cell with a comma, a quote or a line break is quoted, its own quotes doubled: a"b
        // becomes "a""b".
        bool plain = true;
        for (char c : cell)
            plain = plain && c != ',' && c != '"' && c != '\r' && c != '\n';
        if (plain) {
            out += cell;
            return;
        }
        out += '"';
        for (char c : cell) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    void Fixed(double value, int decimals, const char* unit)
    {
        out += ',';
        if (!std::isfinite(value)) {
            out += "undefined";
            return;
        }
        // Room for the largest double in fixed notation, which has 309 digits before the point.
        char text[400];
        out.append(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr);
        out += unit;
    }
    // The results not reached, the inputs no cell gave, the message.
    void Rest(int empty, bool stinger, const char* message)
    {
        // The caller passes how many of the five figures it did not write, so the later columns
        // stay in place: 5 when there is no curve, 2 when the corner cannot be made.
        out.append(static_cast<std::size_t>(empty), ',');
        std::string& inputs = defaults;
        inputs.clear();
        for (int c = 0; c < Columns; ++c) {
            if (!Cell(static_cast<Column>(c)).empty())
                continue;
            if (!inputs.empty())
                inputs += "; ";
            inputs += kDefaults[c];
            if (c == Length3 && !stinger)
                inputs += " (read-only, counted)";
        }
        Put(inputs, false);
        Put(message, false);
        // The last comma leaves the error column empty.
        out += ",\n";
    }

    void Row()
    {
        // The input cells go out first, in the header row too, and the results follow them.
        for (std::size_t i = 0; i < count; ++i)
            Put(cells[i], i == 0);
        if (header) {
            for (std::size_t i = 0; i < count; ++i) {
                for (int c = 0; c < Columns; ++c) {
                    // When a name stands twice in the header, the later column wins.
                    if (cells[i] == kNames[c])
                        column[c] = static_cast<int>(i);
                }
            }
            out += ',';
            out += kResultColumns;
            out += '\n';
            header = false;
            return;
        }
        Curve();
    }

    void Curve()
    {
        const std::int64_t foresight = Whole(Foresight), backsight = Whole(Backsight);
        const double length = Number(CurveLength), l1 = Number(Length1), l2 = Number(Length2), l3 = Number(Length3);
        const std::string_view vehicle = Cell(Vehicle);
        // Only the first letter may be a capital; any other text counts as a tractor-trailer.
        const bool stinger = vehicle.size() == 7 && (vehicle[0] == 's' || vehicle[0] == 'S') &&
                             vehicle.substr(1) == "tinger";
        // Foresight 90 and backsight 315 give |90 - 315 + 180| = 45 degrees; azimuths exactly 180
        // apart give 0, which is no curve.
        const std::int64_t angle = foresight > backsight ? std::llabs(backsight - foresight + 180)
                                                         : std::llabs(foresight - backsight + 180);
        if (angle == 0)
            return Rest(5, stinger, kNoCurve);
        const double D = static_cast<double>(angle);
        Fixed(D, 0, " degrees");
        // Arc length over the angle in radians: 200 ft at 45 degrees gives 254.6 ft. More digits
        // in the factor could change the written bytes.
        const double R = length / (D * 0.0174533);
        Fixed(R, 1, " ft");
        double E;
        if (stinger) {
            // Written as a negation so that NaN is turned away as well.
            if (!(l3 > 0))
                return Rest(3, stinger, kThreeLengths);
            E = std::sqrt(std::pow(l1, 2) - std::pow(l2, 2) + std::pow(l3, 2));
        } else {
            E = std::sqrt(std::pow(l2, 2) + std::pow(l3, 2) + std::pow(l1, 2));
        }
        Fixed(E, 1, " ft");
        // Must come before the root below, which would otherwise be taken of a negative number.
        if (E > R)
            return Rest(2, stinger, kCannotMakeCorner);
        // With R 254.6, D 45 and lengths 15 and 40, E is 42.7 and x about -3.81, so T comes to 3.5
        // ft and the lane width to 15.5 ft.
        const double x = (R * D * (-0.015)) / E + 0.216;
        const double T = (R - std::sqrt(std::pow(R, 2) - std::pow(E, 2))) * (1 - std::exp(x));
        Fixed(T, 1, " ft");
        Fixed(T + 12, 1, " ft");
        Rest(0, stinger, "");
    }
};

void OnCell(void* data, std::size_t size, void* self)
{
    Loop& loop = *static_cast<Loop*>(self);
    if (loop.cells.size() <= loop.count)
        loop.cells.resize(loop.count + 1);
    loop.cells[loop.count++].assign(static_cast<const char*>(data), data ? size : 0);
}

void OnRowEnd(int, void* self)
{
    Loop& loop = *static_cast<Loop*>(self);
    loop.Row();
    loop.count = 0;
    // Written out in pieces of about 64 KiB, so the buffer does not grow with the file.
    if (loop.out.size() >= 64 * 1024) {
        std::fwrite(loop.out.data(), 1, loop.out.size(), stdout);
        loop.out.clear();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::FILE* in = argc > 1 && std::strcmp(argv[1], "-") != 0 ? std::fopen(argv[1], "rb") : stdin;
    if (!in) {
        std::perror(argv[1]);
        return 1;
    }
    csv_parser parser;
    csv_init(&parser, 0);
    Loop loop;
    std::vector<char> piece(64 * 1024);
    for (std::size_t got; (got = std::fread(piece.data(), 1, piece.size(), in)) > 0;)
        csv_parse(&parser, piece.data(), got, OnCell, OnRowEnd, &loop);
    // Hands over a last row that has no line break, so it must come before the final write.
    csv_fini(&parser, OnCell, OnRowEnd, &loop);
    csv_free(&parser);
    std::fwrite(loop.out.data(), 1, loop.out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
