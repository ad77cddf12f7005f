#include "cli/batch.h"

#include "cli/batch_workers.h"
#include "cli/calc_vehicles.h"

#include "cli/calc_output.h"
#include "core/common/json_text.h"
#include "core/common/number_text.h"
#include "core/common/quantity_text.h"
#include "core/fields/field_catalogue.h"
#include "core/fields/option_names.h"
#include "core/files/output_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

namespace {

// The simulation's columns come with --swept-path, so that a file without
// it gets the columns it always got.
bool SweptColumns(const CalcCommand& command)
{
    return CalcVehicles().sweptColumns && std::strcmp(command.name, "curve") == 0;
}

constexpr std::size_t kPieceSize = 64 * 1024;
constexpr std::size_t kOutputBatch = 64 * 1024;
const char kByteOrderMark[] = "\xEF\xBB\xBF";

std::size_t CommandOptionsNamed(const CalcCommand& command, const std::vector<std::string>& cells)
{
    return static_cast<std::size_t>(std::count_if(
        cells.begin(), cells.end(), [&](const std::string& cell) { return OptionNamedBy(command, cell) >= 0; }));
}

// 200,5 as the computations read it: 200.5.
std::string WithDecimalPoint(std::string cell)
{
    std::replace(cell.begin(), cell.end(), ',', '.');
    return cell;
}

// Every decimal point between two digits becomes a comma ("254,6 ft"),
// and no full stop at the end of a sentence does.
void WriteDecimalCommas(std::string& text)
{
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '.' && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
            std::isdigit(static_cast<unsigned char>(text[i + 1])))
            text[i] = ',';
    }
}

std::string Quoted(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "'" : ", '") + name + "'";
    return joined;
}

// "a", "a or b", "a, b or c".
std::string Alternatives(const std::vector<const char*>& names)
{
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]);
    return list;
}

std::string OptionList(const CalcCommand& command)
{
    std::string list;
    for (const InputOption& o : command.options)
        list += (list.empty() ? "" : ", ") + std::string(o.name);
    return list;
}

// The input, read by the bytes a read actually gives: a pipe's rows arrive
// as they are written, and a NUL byte is a byte like any other.
class InputFile {
public:
    explicit InputFile(const std::string& path) : m_name(path == "-" ? "standard input" : path)
    {
        m_descriptor = path == "-" ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_descriptor < 0) {
            m_why = std::strerror(errno);
            return;
        }
        struct stat status {};
        if (fstat(m_descriptor, &status) == 0 && S_ISDIR(status.st_mode))
            m_why = std::strerror(EISDIR);
        m_regular = fstat(m_descriptor, &status) == 0 && S_ISREG(status.st_mode);
    }
    ~InputFile()
    {
        if (m_descriptor > STDIN_FILENO)
            close(m_descriptor);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool Ok() const { return m_why.empty(); }
    const std::string& Why() const { return m_why; }
    const std::string& Name() const { return m_name; }
    // Rows fed by a pipe or a terminal are answered as they come.
    bool Interactive() const { return !m_regular; }

    // The bytes read, 0 at the end, -1 on a failure (Why() says which).
    // With a stop descriptor, a pipe or terminal is waited on until either
    // is readable, and -2 says the stop came first.
    ssize_t Read(char* into, std::size_t size, int stop = -1)
    {
        while (stop >= 0 && Interactive()) {
            pollfd ready[2] = {{m_descriptor, POLLIN, 0}, {stop, POLLIN, 0}};
            if (poll(ready, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                m_why = std::strerror(errno);
                return -1;
            }
            if (ready[1].revents != 0)
                return -2;
            if (ready[0].revents != 0)
                break;
        }
        for (;;) {
            const ssize_t got = read(m_descriptor, into, size);
            if (got >= 0 || errno != EINTR) {
                if (got < 0)
                    m_why = std::strerror(errno);
                return got;
            }
        }
    }

private:
    std::string m_name;
    int m_descriptor = -1;
    bool m_regular = false;
    std::string m_why;
};

// Where the output goes: standard output as it comes, or a file that is
// whole or not there at all (a device or pipe is written in place).
class BatchOutput {
public:
    BatchOutput(const std::optional<std::string>& path, bool flushEveryRow)
        : m_name(path && *path != "-" ? *path : "standard output"), m_flushEveryRow(flushEveryRow)
    {
        if (path && *path != "-")
            m_file.Open(*path);
        else
            m_file.OpenStandardOutput();
    }
    bool Ok() const { return m_file.Ok(); }
    const std::string& Why() const { return m_file.Why(); }
    const std::string& Name() const { return m_name; }

    // Takes what was appended to the buffer, and writes it out when enough
    // has gathered, or at once when a pipe feeds the rows.
    bool RowDone(std::string& buffer)
    {
        if (m_flushEveryRow || buffer.size() >= kOutputBatch)
            Write(buffer);
        return Ok();
    }
    bool Commit(std::string& buffer)
    {
        Write(buffer);
        return m_file.Commit();
    }

private:
    void Write(std::string& buffer)
    {
        if (!buffer.empty())
            m_file.Write(buffer);
        buffer.clear();
    }

    std::string m_name;
    bool m_flushEveryRow;
    OutputFile m_file;
};

}  // namespace

SheetReader::SheetReader(const CalcCommand& command, std::optional<char> delimiter)
    : SpreadsheetReader([&command](const std::vector<std::string>& cells) { return CommandOptionsNamed(command, cells); },
                        delimiter)
{
}

BatchRows::BatchRows(const CalcCommand& command, OptionValue commandLine, bool jsonLines, bool numbers)
    : m_command(command),
      m_commandLine(std::move(commandLine)),
      m_jsonLines(jsonLines),
      m_numbers(numbers),
      m_namedUnits(ReadUnitSystem(m_commandLine)),
      m_sweptColumns(SweptColumns(command))
{
    for (std::size_t i = 0; i < m_command.results.size(); ++i) {
        const Field& field = *m_command.results[i];
        std::string key = ",";
        AppendJsonString(key, m_numbers ? NumbersName(field, m_namedUnits) : std::string(field.key));
        m_jsonResultKeys.push_back(key + ":");
        std::string plain;
        AppendJsonString(plain, field.key);
        m_jsonValueKeys.push_back(plain + ":");
    }
    for (const char* key : SweptKeys()) {
        std::string quoted;
        AppendJsonString(quoted, key);
        m_sweptJsonKeys.push_back(quoted + ":");
    }
    // The command line is the same for every row: asked once.
    for (const InputOption& o : m_command.options)
        m_commandLineOfOption.push_back(m_commandLine(o.name));
    for (UnitSystem system : {UnitSystem::UsCustomary, UnitSystem::Metric}) {
        std::string& units = m_jsonUnits[static_cast<int>(system)];
        units = ",\"units\":{";
        for (std::size_t i = 0; i < m_command.results.size(); ++i) {
            units += (i == 0 ? "" : ",") + m_jsonValueKeys[i];
            AppendJsonString(units, UnitOf(m_command.results[i]->quantity, system).symbol);
        }
        if (std::string(m_command.name) == "curve" && CalcVehicles().simulate) {
            for (const char* key : SweptKeys()) {
                if (std::strcmp(key, "simulation") == 0)
                    continue;
                units += ',';
                AppendJsonString(units, key);
                units += ':';
                AppendJsonString(units, LengthSymbol(system));
            }
        }
        std::string& stations = m_jsonStationUnits[static_cast<int>(system)];
        stations = units;
        for (const char* key : {",\"pc_station\":", ",\"pt_station\":"}) {
            stations += key;
            AppendJsonString(stations, LengthSymbol(system));
        }
        for (std::string* u : {&units, &stations}) {
            *u += "},\"unit_system\":";
            AppendJsonString(*u, UnitSystemName(system));
        }
    }
}

void BatchRows::ReadHeader(const std::vector<std::string>& header, const CsvDialect& dialect)
{
    m_dialect = dialect;
    m_header = header;
    // A spreadsheet writes empty cells after the last column it used.
    while (!m_header.empty() && m_header.back().empty())
        m_header.pop_back();
    m_carried.clear();
    m_isCarried.assign(m_header.size(), false);
    m_pointCells.assign(m_header.size(), std::string());
    m_columnOfOption.assign(m_command.options.size(), -1);
    m_rowValues.assign(m_command.options.size(), nullptr);
    for (std::size_t column = 0; column < m_header.size(); ++column) {
        const int option = OptionNamedBy(m_command, m_header[column]);
        if (option < 0) {
            m_isCarried[column] = true;
            m_carried.push_back(m_header[column]);
            continue;
        }
        const int before = m_columnOfOption[option];
        if (before >= 0)
            throw UsageError{"", "the columns " + QuotedHeader(m_header[before]) + " and " + QuotedHeader(m_header[column]) +
                                     " both name --" +
                                     (m_command.options)[option].name};
        m_columnOfOption[option] = static_cast<int>(column);
    }
    // A metric file without a units column of its own says so in one, for the
    // numbers whose texts carry no unit.
    m_unitsColumn = m_namedUnits == UnitSystem::Metric && ColumnOf("units") < 0;
    // A copied Station column gives the PI station too, unless a pi_station
    // column does.
    m_stationColumn = -1;
    for (std::size_t column = 0; column < m_header.size() && TakesOption(m_command, kPiStationOption); ++column) {
        std::string name = m_header[column];
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (m_isCarried[column] && name.find_first_not_of(" \t") != std::string::npos &&
            name.substr(name.find_first_not_of(" \t"), name.find_last_not_of(" \t") - name.find_first_not_of(" \t") + 1) == "station")
            m_stationColumn = static_cast<int>(column);
    }
    if (ColumnOf(kPiStationOption) >= 0)
        m_stationColumn = -1;
    m_stationColumns = ColumnOf(kPiStationOption) >= 0 || m_stationColumn >= 0;
    // A dip is designed in a mode, from its column or from --mode.
    if (TakesOption(m_command, "mode") && ColumnOf("mode") < 0 && !m_commandLine("mode"))
        throw UsageError{"", "the header has no 'mode' column and no --mode is given"};

    // Two copied columns of one name keep both cells in JSON Lines.
    m_carriedKeys.clear();
    std::vector<std::string> names;
    for (const std::string& name : m_carried) {
        std::string unique = name;
        const auto taken = [&](const std::string& n) {
            return std::find(names.begin(), names.end(), n) != names.end() ||
                   (n != name && std::find(m_carried.begin(), m_carried.end(), n) != m_carried.end());
        };
        for (int n = 2; taken(unique); ++n)
            unique = name + " (" + std::to_string(n) + ")";
        names.push_back(unique);
        std::string key;
        AppendJsonString(key, unique);
        m_carriedKeys.push_back(key + ":");
    }

    // Rows computed from the defaults of what a design needs would design
    // nothing anyone asked for.
    m_modeColumn = TakesOption(m_command, "mode") ? ColumnOf("mode") : -1;
    std::int32_t mode = -1;
    if (m_modeColumn < 0 && TakesOption(m_command, "mode"))
        mode = ChoiceNamed(ModeChoices(), *m_commandLine("mode")).value_or(-1);
    const auto missing = [this](std::int32_t choice) {
        std::vector<const char*> absent;
        for (const char* option : NeededOptions(m_command, choice)) {
            if (ColumnOf(option) < 0 && !m_commandLine(option))
                absent.push_back(option);
        }
        return absent;
    };
    const std::vector<const char*> absent = missing(m_modeColumn >= 0 ? -1 : mode);
    if (!absent.empty())
        throw UsageError{"", "no column names " + Alternatives(absent) + " and the command line does not give " +
                                 (absent.size() == 1 ? "it" : "them") + "; " +
                                 (m_carried.empty() ? std::string("no column is copied through")
                                                    : "copied through: " + Quoted(m_carried))};
    for (std::int32_t choice = 0; choice < 4; ++choice) {
        m_missingForMode[choice].clear();
        const std::vector<const char*> lacking = m_modeColumn >= 0 ? missing(choice) : std::vector<const char*>{};
        if (!lacking.empty())
            m_missingForMode[choice] = std::string("mode: ") + ModeChoices()[choice].name + " needs " +
                                       Alternatives(lacking) + ", which no column names and the command line does "
                                       "not give";
    }
}

void BatchRows::AppendHeader(const std::vector<std::vector<std::string>>& titleRows, std::string& out) const
{
    if (m_jsonLines)
        return;
    if (m_dialect.byteOrderMark)
        out += kByteOrderMark;
    for (const std::vector<std::string>& title : titleRows)
        AppendCsvRow(out, title, m_dialect);
    std::vector<std::string> cells = m_header;
    if (m_unitsColumn)
        cells.emplace_back("units");
    for (const Field* field : m_command.results)
        cells.push_back(m_numbers ? NumbersName(*field, m_namedUnits) : std::string(field->key));
    if (m_stationColumns) {
        cells.emplace_back("pc_station");
        cells.emplace_back("pt_station");
    }
    if (m_sweptColumns) {
        for (const char* key : SweptKeys()) {
            const bool length = std::strcmp(key, "simulation") != 0;
            cells.push_back(m_numbers && length ? key + std::string("_") + LengthSymbol(m_namedUnits) : key);
        }
    }
    cells.emplace_back("inputs");
    cells.emplace_back("messages");
    cells.emplace_back("error");
    AppendCsvRow(out, cells, m_dialect);
}

int BatchRows::OptionIndex(const char* name) const
{
    // The runs ask with the catalogue's own names, the same pointers as the
    // options', a score of times a row: each is answered from its slot once
    // found. Any other caller is answered by the names' letters.
    auto& slot = m_optionOfName[(reinterpret_cast<std::uintptr_t>(name) / alignof(char*)) % m_optionOfName.size()];
    if (name && slot.first == name)
        return slot.second;
    const auto& options = m_command.options;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i].name == name) {
            slot = {name, static_cast<int>(i)};
            return static_cast<int>(i);
        }
    }
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (std::strcmp(options[i].name, name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int BatchRows::ColumnOf(const char* name)
{
    const int option = OptionIndex(name);
    return option < 0 ? -1 : m_columnOfOption[option];
}

std::string BatchRows::ResultText(const ShownResult& shown) const
{
    std::string text = m_numbers ? PlainNumber(shown.text, *shown.field, m_namedUnits) : shown.text;
    if (m_dialect.decimalComma && !m_jsonLines)
        WriteDecimalCommas(text);
    return text;
}

bool BatchRows::AppendRow(const std::vector<std::string>& given, std::string& out)
{
    // Empty cells past the header's last column are not cells of the row.
    std::size_t count = given.size();
    while (count > m_header.size() && given[count - 1].empty())
        --count;
    ++m_row;
    CalcResult& result = m_result;
    std::string error;
    // The row's mode: its cell, or --mode.
    std::int32_t mode = -1;
    if (m_modeColumn >= 0) {
        const bool cell = static_cast<std::size_t>(m_modeColumn) < count && !given[m_modeColumn].empty();
        const std::string* named = cell ? &given[m_modeColumn] : m_commandLine("mode");
        mode = named ? ChoiceNamed(ModeChoices(), *named).value_or(-1) : -1;
    }
    if (count > m_header.size()) {
        error = "the row has " + std::to_string(count) + " cells, the header " + std::to_string(m_header.size());
    } else if (mode >= 0 && !m_missingForMode[mode].empty()) {
        error = m_missingForMode[mode];
    } else {
        // Each option's value in this row, found once: the run asks for most
        // of them twice.
        for (std::size_t option = 0; option < m_rowValues.size(); ++option) {
            const int column = m_columnOfOption[option];
            // A cell left empty means the option was not given here.
            if (column < 0 || static_cast<std::size_t>(column) >= count || given[column].empty()) {
                m_rowValues[option] = m_commandLineOfOption[option];
            } else if (!m_dialect.decimalComma) {
                m_rowValues[option] = &given[column];
            } else {
                m_pointCells[column] = WithDecimalPoint(given[column]);
                m_rowValues[option] = &m_pointCells[column];
            }
        }
        const auto lookup = [this, &given, count](const char* name) -> const std::string* {
            const int option = name == kRoadStationColumn ? -1 : OptionIndex(name);
            if (option >= 0)
                return m_rowValues[option];
            if (std::strcmp(name, kRoadStationColumn) == 0) {
                const bool cell = m_stationColumn >= 0 && static_cast<std::size_t>(m_stationColumn) < count &&
                                  !given[m_stationColumn].empty();
                return cell ? &given[m_stationColumn] : nullptr;
            }
            return m_commandLine(name);
        };
        const OptionValue value(lookup);
        try {
            m_command.runInto(value, m_pages != nullptr, result);
        } catch (const UsageError& bad) {
            UsageError shown = bad;
            // The error quotes the cell as the file has it, not as it was read.
            // Only a cell of this row was read: an empty one gave the command line's value.
            const int column = bad.option.empty() ? -1 : ColumnOf(bad.option.c_str());
            if (m_dialect.decimalComma && column >= 0 && static_cast<std::size_t>(column) < count &&
                !given[column].empty()) {
                const std::string read = "'" + m_pointCells[column] + "'";
                const std::size_t at = shown.reason.find(read);
                if (at != std::string::npos)
                    shown.reason.replace(at, read.size(), "'" + given[column] + "'");
            }
            error = shown.ColumnText();
        }
        // The column names carry one system's units; a row cannot change it.
        if (error.empty() && m_numbers && result.units != m_namedUnits)
            error = std::string("units: '") + *lookup("units") + "' differs from the units in the column names; give --units " +
                    UnitSystemName(result.units) + " with --numbers for this file";
    }
    // A row in error has no results, and no messages either.
    if (!error.empty())
        RestartResult(result);
    // The simulated figures, once for the row's columns or keys; --numbers
    // columns write no length's text.
    if (error.empty() && (m_jsonLines || m_sweptColumns))
        SweptEntries(result, m_swept, m_jsonLines || !m_numbers);
    else
        m_swept.clear();

    if (m_pages) {
        BatchPage page{m_row, error.empty() ? result : CalcResult{}, {}, error};
        for (std::size_t i = 0; i < m_header.size(); ++i) {
            if (m_isCarried[i])
                page.columns.emplace_back(m_header[i], i < count ? given[i] : std::string());
        }
        m_pages->push_back(std::move(page));
    }
    if (m_jsonLines) {
        AppendJsonRow(result, error, given, count, out);
        return error.empty();
    }

    // The given cells, as many as the header names, then the results.
    static const std::string kEmpty;
    const char delimiter = m_dialect.delimiter;
    for (std::size_t i = 0; i < m_header.size(); ++i)
        AppendCsvCell(out, i < count ? given[i] : kEmpty, i == 0, delimiter);
    if (m_unitsColumn)
        AppendCsvCell(out, UnitSystemName(m_namedUnits), m_header.empty(), delimiter);
    const bool asShown = !m_numbers && !m_dialect.decimalComma;
    for (std::size_t i = 0; i < m_command.results.size(); ++i) {
        if (!error.empty())
            AppendCsvCell(out, kEmpty, false, delimiter);
        else if (asShown)
            AppendCsvCell(out, result.results[i].text, false, delimiter);
        else
            AppendCsvCell(out, ResultText(result.results[i]), false, delimiter);
    }
    if (m_stationColumns) {
        const bool stations = error.empty() && result.stations;
        AppendCsvCell(out, stations ? StationTextOfFeet(result.stations->pc, result.units) : std::string(), false,
                      delimiter);
        AppendCsvCell(out, stations ? StationTextOfFeet(result.stations->pt, result.units) : std::string(), false,
                      delimiter);
    }
    if (m_sweptColumns) {
        for (std::size_t i = 0; i < SweptKeys().size(); ++i) {
            if (i >= m_swept.size()) {
                AppendCsvCell(out, kEmpty, false, delimiter);
                continue;
            }
            const SweptEntry& entry = m_swept[i];
            if (!(m_numbers && entry.length) && !m_dialect.decimalComma) {
                AppendCsvCell(out, entry.text, false, delimiter);
                continue;
            }
            if (m_numbers && entry.length)
                m_sweptCell = entry.value ? NumberBoxText(*entry.value) : std::string();
            else
                m_sweptCell = entry.text;
            if (m_dialect.decimalComma)
                WriteDecimalCommas(m_sweptCell);
            AppendCsvCell(out, m_sweptCell, false, delimiter);
        }
    }
    AppendInputsCell(result, given, count, out);
    std::string messages;
    for (const std::string& m : result.messages)
        messages += (messages.empty() ? "" : "\n") + OneLine(m);
    if (m_dialect.decimalComma)
        WriteDecimalCommas(messages);
    AppendCsvCell(out, messages, false, delimiter);
    AppendCsvCell(out, error, false, delimiter);
    out += m_dialect.lineEnd;
    return error.empty();
}

void BatchRows::AppendJsonRow(const CalcResult& result, const std::string& error,
                              const std::vector<std::string>& given, std::size_t count, std::string& out) const
{
    out += "{\"row\":";
    out += std::to_string(m_row);
    for (std::size_t i = 0; i < m_command.results.size(); ++i) {
        const Field& field = *m_command.results[i];
        out += m_jsonResultKeys[i];
        if (!error.empty()) {
            out += "\"\"";
            continue;
        }
        const std::string& text = result.results[i].text;
        if (!m_numbers) {
            AppendJsonString(out, text);
            continue;
        }
        double number = 0;
        const std::string plain = PlainNumber(text, field, m_namedUnits);
        // A box that holds no number (empty, "none", "undefined") keeps its text.
        if (ReadWholeNumber(plain, number))
            AppendJsonNumber(out, number);
        else
            AppendJsonString(out, plain);
    }
    // The PC and PT stations, as the CSV's columns give them.
    const bool stations = error.empty() && result.stations;
    if (m_stationColumns) {
        out += ",\"pc_station\":";
        AppendJsonString(out, stations ? StationTextOfFeet(result.stations->pc, result.units) : std::string());
        out += ",\"pt_station\":";
        AppendJsonString(out, stations ? StationTextOfFeet(result.stations->pt, result.units) : std::string());
    }
    out += ",\"messages\":";
    AppendJsonStrings(out, result.messages);
    if (error.empty()) {
        out += ",\"values\":";
        out += '{';
        bool first = true;
        for (std::size_t i = 0; i < result.results.size(); ++i) {
            if (!result.results[i].value)
                continue;
            if (!first)
                out += ',';
            first = false;
            out += m_jsonValueKeys[i];
            AppendJsonNumber(out, *result.results[i].ValueIn(result.units));
        }
        for (std::size_t i = 0; i < m_swept.size(); ++i) {
            if (!m_swept[i].value)
                continue;
            if (!first)
                out += ',';
            first = false;
            out += m_sweptJsonKeys[i];
            AppendJsonNumber(out, *m_swept[i].value);
        }
        if (stations) {
            for (const auto& [name, feet] : {std::pair<const char*, double>{"\"pc_station\":", result.stations->pc},
                                             std::pair<const char*, double>{"\"pt_station\":", result.stations->pt}}) {
                if (!first)
                    out += ',';
                first = false;
                out += name;
                AppendJsonNumber(out, InShownUnit(Quantity::Length, feet, result.units));
            }
        }
        out += '}';
        out += (stations ? m_jsonStationUnits : m_jsonUnits)[static_cast<int>(result.units)];
        if (result.bottomsOut) {
            out += ",\"bottoms_out\":";
            out += *result.bottomsOut ? "true" : "false";
        }
        if (result.turnsRight) {
            out += ",\"turn\":";
            out += *result.turnsRight ? "\"right\"" : "\"left\"";
        }
        out += ",\"inputs\":";
        out += '{';
        for (std::size_t i = 0; i < result.inputs.size(); ++i) {
            const InputRead& input = result.inputs[i];
            const Field& field = *input.field;
            const JsonInputTexts& texts = JsonInputTextsOf(field);
            if (i > 0)
                out += ',';
            out += texts.key;
            if (IsChoice(field.quantity)) {
                AppendJsonString(out, InputValueText(input, result.units));
            } else {
                AppendJsonNumber(out, InShownUnit(field.quantity, input.value, result.units));
                out += texts.unit[static_cast<int>(result.units)];
            }
            if (input.readOnly)
                out += ",\"read_only\":true";
            if (!result.typed[i].empty()) {
                out += ",\"typed\":";
                AppendJsonString(out, result.typed[i]);
            }
            out += '}';
        }
        out += '}';
        // The simulated swept path's texts, as a single run's --json has them.
        for (std::size_t i = 0; i < m_swept.size(); ++i) {
            out += ',';
            out += m_sweptJsonKeys[i];
            AppendJsonString(out, m_swept[i].text);
        }
    }
    if (!m_carried.empty()) {
        out += ",\"columns\":";
        out += '{';
        std::size_t carried = 0;
        for (std::size_t i = 0; i < m_header.size(); ++i) {
            if (!m_isCarried[i])
                continue;
            if (carried > 0)
                out += ',';
            out += m_carriedKeys[carried++];
            AppendJsonString(out, i < count ? given[i] : std::string());
        }
        out += '}';
    }
    out += ",\"error\":";
    AppendJsonString(out, error);
    out += "}\n";
}

const BatchRows::JsonInputTexts& BatchRows::JsonInputTextsOf(const Field& field) const
{
    for (const JsonInputTexts& texts : m_jsonInputTexts) {
        if (texts.field == &field)
            return texts;
    }
    JsonInputTexts texts{&field, {}, {}};
    AppendJsonString(texts.key, field.key);
    texts.key += ":{\"value\":";
    if (!IsChoice(field.quantity)) {
        for (UnitSystem system : {UnitSystem::UsCustomary, UnitSystem::Metric}) {
            std::string& unit = texts.unit[static_cast<int>(system)];
            unit = ",\"unit\":";
            AppendJsonString(unit, UnitOf(field.quantity, system).symbol);
        }
    }
    m_jsonInputTexts.push_back(std::move(texts));
    return m_jsonInputTexts.back();
}

bool BatchRows::FromCell(const char* option, const std::vector<std::string>& given, std::size_t count)
{
    const int column = ColumnOf(option);
    return column >= 0 && static_cast<std::size_t>(column) < count && !given[column].empty();
}

void BatchRows::AppendInputsCell(const CalcResult& result, const std::vector<std::string>& given, std::size_t count,
                                 std::string& out)
{
    m_inputsCell.clear();
    for (std::size_t i = 0; i < result.inputs.size(); ++i) {
        const InputRead& input = result.inputs[i];
        const Field& field = *input.field;
        const bool cell = field.option && FromCell(field.option, given, count);
        if (cell && result.typed[i].empty())
            continue;
        if (!m_inputsCell.empty())
            m_inputsCell += "; ";
        m_inputsCell += field.option ? field.option : field.key;
        m_inputsCell += '=';
        AppendInputValueText(m_inputsCell, input, result.units);
        if (input.readOnly)
            m_inputsCell += " (read-only, counted)";
        if (!result.typed[i].empty()) {
            m_inputsCell += " (";
            m_inputsCell += TypedAsGiven(input, result.typed[i]);
            m_inputsCell += ')';
        }
    }
    if (m_dialect.decimalComma)
        WriteDecimalCommas(m_inputsCell);
    AppendCsvCell(out, m_inputsCell, false, m_dialect.delimiter);
}

namespace {

constexpr int kFailed = 1, kBadUsage = 2;

// The input, a piece at a time, through the reader that finds the header
// and hands out the rows below it.
class BatchInput {
public:
    explicit BatchInput(const BatchRequest& request)
        : m_file(request.input), m_sheet(*request.command, request.delimiter), m_piece(kPieceSize)
    {
    }
    InputFile& File() { return m_file; }
    SheetReader& Sheet() { return m_sheet; }
    bool Ended() const { return m_ended; }
    const std::string& Why() const { return m_why; }

    // Reads the next piece into the reader. False when the input or its CSV
    // fails (Why() says why), or when stop became readable first (Why() empty).
    bool Next(int stop = -1)
    {
        const ssize_t got = m_file.Read(m_piece.data(), m_piece.size(), stop);
        if (got == -2)
            return false;
        if (got < 0) {
            m_why = m_file.Why();
            return false;
        }
        m_ended = got == 0;
        if (!(m_ended ? m_sheet.Finish() : m_sheet.Feed(m_piece.data(), static_cast<std::size_t>(got)))) {
            m_why = m_sheet.Error();
            return false;
        }
        return true;
    }

private:
    InputFile m_file;
    SheetReader m_sheet;
    std::vector<char> m_piece;
    bool m_ended = false;
    std::string m_why;
};

// Every row in the calling thread, written as it is computed. False after
// one line on stderr when the input or the output fails.
bool RowsHere(BatchInput& input, BatchRows& rows, BatchOutput& output, std::string& buffer, bool& allComputed)
{
    std::vector<std::string> cells;
    for (;;) {
        while (input.Sheet().TakeRow(cells)) {
            allComputed = rows.AppendRow(cells, buffer) && allComputed;
            if (!output.RowDone(buffer)) {
                Complain(output.Name(), output.Why());
                return false;
            }
        }
        if (input.Ended())
            return true;
        if (!input.Next()) {
            Complain(input.File().Name(), input.Why());
            return false;
        }
    }
}

// Rows a worker takes at a time: enough that handing them over costs
// nothing beside computing them, few enough to keep memory small. Tests
// set fewer (TRELVIK_BATCH_CHUNK_ROWS) so that a small file spans many.
std::size_t ChunkRows()
{
    constexpr std::size_t kChunkRows = 256;
    const char* given = std::getenv("TRELVIK_BATCH_CHUNK_ROWS");
    const long rows = given ? std::atol(given) : 0;
    return rows >= 1 && static_cast<std::size_t>(rows) < kChunkRows ? static_cast<std::size_t>(rows) : kChunkRows;
}

// The reader's loop: the rows in chunks to the workers, a chunk as soon as
// it is full, or at once when a pipe or a terminal feeds the rows, so each
// row is answered as it comes. False when the input fails (Why() says why)
// or the workers stopped.
bool ReadChunks(BatchInput& input, ChunkWorkers& workers, std::size_t chunkRows)
{
    SheetReader& sheet = input.Sheet();
    long long next = 1;
    RowChunk* chunk = workers.Empty();
    // Hands the rows taken so far to the workers; with more, an empty chunk
    // for the rows after them, false once the workers stopped.
    const auto submit = [&](bool more) {
        if (chunk->count > 0) {
            chunk->firstRow = next;
            next += static_cast<long long>(chunk->count);
            workers.Submit(chunk);
            chunk = more ? workers.Empty() : nullptr;
        }
        return chunk != nullptr;
    };
    while (chunk) {
        for (;;) {
            if (chunk->rows.size() <= chunk->count)
                chunk->rows.resize(chunk->count + 1);
            if (!sheet.TakeRow(chunk->rows[chunk->count]))
                break;
            if (++chunk->count == chunkRows && !submit(true))
                return false;
        }
        if (input.Ended()) {
            submit(false);
            return true;
        }
        if (input.File().Interactive() && !submit(true))
            return false;
        if (!input.Next(workers.StopDescriptor())) {
            // The rows read before the failure are still written.
            submit(false);
            return false;
        }
    }
    return false;
}

// Every row on worker threads, each with its own copy of rows, and written
// in their order by the calling thread exactly as RowsHere writes them:
// the same flushes after the same rows, so a failure leaves the same bytes.
bool RowsOnWorkers(BatchInput& input, const BatchRows& rows, int jobs, bool keepPages, BatchOutput& output,
                   std::string& buffer, bool& allComputed, std::vector<BatchPage>& pages)
{
    std::vector<BatchRows> own(static_cast<std::size_t>(jobs), rows);
    ChunkWorkers workers(jobs, 2 * static_cast<std::size_t>(jobs) + 2, [&own, keepPages](int worker, RowChunk& chunk) {
        BatchRows& mine = own[static_cast<std::size_t>(worker)];
        mine.NumberRowsFrom(chunk.firstRow);
        mine.KeepPages(keepPages ? &chunk.pages : nullptr);
        for (std::size_t i = 0; i < chunk.count; ++i) {
            chunk.allComputed = mine.AppendRow(chunk.rows[i], chunk.out) && chunk.allComputed;
            chunk.ends.push_back(chunk.out.size());
        }
    });
    bool readFailed = false;
    std::thread reader([&] {
        readFailed = !ReadChunks(input, workers, ChunkRows());
        workers.Finish();
    });
    bool written = true;
    while (RowChunk* chunk = workers.Next()) {
        std::size_t start = 0;
        for (std::size_t end : chunk->ends) {
            buffer.append(chunk->out, start, end - start);
            start = end;
            if (!output.RowDone(buffer)) {
                written = false;
                break;
            }
        }
        allComputed = chunk->allComputed && allComputed;
        std::move(chunk->pages.begin(), chunk->pages.end(), std::back_inserter(pages));
        workers.Release(chunk);
        if (!written) {
            workers.Stop();
            break;
        }
    }
    reader.join();
    if (!written) {
        Complain(output.Name(), output.Why());
        return false;
    }
    if (readFailed) {
        Complain(input.File().Name(), input.Why());
        return false;
    }
    return true;
}

}  // namespace

int RunBatch(const BatchRequest& request)
{
    BatchInput input(request);
    if (!input.File().Ok()) {
        Complain(input.File().Name(), input.File().Why());
        return kFailed;
    }
    SheetReader& sheet = input.Sheet();
    while (!sheet.HeaderFound()) {
        if (!input.Next()) {
            Complain(input.File().Name(), input.Why());
            return kFailed;
        }
        if (!sheet.HeaderFound() && (input.Ended() || sheet.SearchedTooFar())) {
            Complain(input.File().Name(), "no header row: no row names an option of " +
                                              std::string(request.command->name) + " (" +
                                              OptionList(*request.command) + ")");
            return kBadUsage;
        }
    }
    BatchRows rows(*request.command, request.commandLine, request.jsonLines, request.numbers);
    try {
        rows.ReadHeader(sheet.Header(), sheet.Dialect());
    } catch (const UsageError& bad) {
        std::cerr << bad.CommandLineText() << '\n';
        return kBadUsage;
    }
    if (!rows.CarriedColumns().empty())
        std::cerr << kProgram << ": copied through, naming no option of " << request.command->name << ": "
                  << Quoted(rows.CarriedColumns()) << '\n';
    BatchOutput output(request.output, input.File().Interactive());
    if (!output.Ok()) {
        Complain(output.Name(), output.Why());
        return kFailed;
    }
    std::string buffer;
    rows.AppendHeader(sheet.TitleRows(), buffer);
    output.RowDone(buffer);

    std::vector<BatchPage> pages;
    bool allComputed = true;
    if (request.jobs <= 1) {
        if (request.pdf)
            rows.KeepPages(&pages);
        if (!RowsHere(input, rows, output, buffer, allComputed))
            return kFailed;
    } else if (!RowsOnWorkers(input, rows, request.jobs, request.pdf.has_value(), output, buffer, allComputed,
                              pages)) {
        return kFailed;
    }
    if (!output.Commit(buffer)) {
        Complain(output.Name(), output.Why());
        return kFailed;
    }
    if (request.pdf &&
        !WriteBatchReport(BatchReport{request.command, request.input, std::move(pages), *request.pdf, request.paper,
                                      request.orientation, request.title}))
        return kFailed;
    return allComputed ? 0 : 1;
}
