/*
 * Matches a column header to one of a program's option names and shortens a header for quoting in
 * a message.
 */
#include "core/fields/option_names.h"

#include "core/fields/field_catalogue.h"

#include <algorithm>
#include <cctype>

int OptionNamedBy(const std::vector<const char*>& options, const std::string& header)
{
    const std::string name = ComparableName(header);
    if (name.empty())
        return -1;
    std::string written = header;
    for (char& c : written)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    written.erase(0, written.find_first_not_of(" \t"));
    written.erase(written.find_last_not_of(" \t") + 1);
    std::replace(written.begin(), written.end(), '_', '-');
    // The exact names get a full pass of their own, so one anywhere in the list beats an earlier
    // option that matches only loosely.
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (written == options[i])
            return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < options.size(); ++i) {
        const Field* field = FieldOfOption(options[i]);
        // An option with no field behind it has just its own name to match.
        if (field ? NamesField(*field, name) : name == options[i])
            return static_cast<int>(i);
    }
    return -1;
}

std::string QuotedHeader(const std::string& header)
{
    constexpr std::size_t kMostQuoted = 40;
    std::string line;
    for (char c : header)
        line += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
    if (line.size() > kMostQuoted) {
        std::size_t cut = kMostQuoted;
        // A character in bytes 39 to 41 moves the cut from 40 to 39.
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;  // not inside a UTF-8 character
        line = line.substr(0, cut) + "...";
    }
    return "'" + line + "'";
}
