#pragma once

#include "cli/calc_files.h"
#include "cli/calc_runs.h"
#include "cli/calc_vehicles.h"
#include "core/csv/csv_table.h"
#include "core/csv/spreadsheet_reader.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

struct BatchRequest {
    const CalcCommand* command;
    std::string input;                  // a file, or "-" for standard input
    std::optional<std::string> output;  // none or "-": standard output
    bool jsonLines = false;
    bool numbers = false;             // plain numbers, the unit in the column name
    std::optional<char> delimiter;    // none: found from the header row
    OptionValue commandLine;          // what the command line gives every row
    std::optional<QString> pdf;       // a report of every row
    Paper paper = Paper::Letter;
    PaperOrientation orientation = PaperOrientation::Portrait;
    ReportTitle title;
    int jobs = 1;  // worker threads; 1: every row in the calling thread
};

// Computes every row of a CSV of inputs and writes one output row for each,
// in order; with more than one job the rows are computed on that many
// threads, and the output, its errors and the exit status are the same.
// Returns the exit status: 0 when every row computed, 1 when a row has an
// error or a file cannot be read or written, 2 for a header that is bad usage.
int RunBatch(const BatchRequest& request);

// The header of a CSV is the first row that names an option of the command.
class SheetReader : public SpreadsheetReader {
public:
    SheetReader(const CalcCommand& command, std::optional<char> delimiter);
};

// The rows of a batch, from a header and rows of cells to output text:
// used by RunBatch, the benchmark and the fuzzer.
class BatchRows {
public:
    BatchRows(const CalcCommand& command, OptionValue commandLine, bool jsonLines, bool numbers = false);

    // Checks the header; a bad one throws a UsageError naming the column.
    void ReadHeader(const std::vector<std::string>& header, const CsvDialect& dialect = {});
    // The header's cells that name no option: they are copied through.
    const std::vector<std::string>& CarriedColumns() const { return m_carried; }
    // What comes before the first row's output: in CSV the rows above the
    // header as they are, then the header; JSON Lines have none.
    void AppendHeader(const std::vector<std::vector<std::string>>& titleRows, std::string& out) const;
    // Computes one data row and appends its output; returns whether it
    // computed without an error.
    bool AppendRow(const std::vector<std::string>& cells, std::string& out);
    // Keeps each row, with what its report page needs, in pages.
    void KeepPages(std::vector<BatchPage>* pages) { m_pages = pages; }
    // The next row is the batch's row number first (from 1), as when a
    // worker takes up a chunk of rows in the middle of the file.
    void NumberRowsFrom(long long first) { m_row = first - 1; }

private:
    // The column of an option, by its name.
    int ColumnOf(const char* name);
    // The index of the command's option of this name, or -1.
    int OptionIndex(const char* name) const;
    std::string ResultText(const ShownResult& shown) const;
    void AppendJsonRow(const CalcResult& result, const std::string& error, const std::vector<std::string>& given,
                       std::size_t count, std::string& out) const;
    // Whether the row's own cell gave the option's value.
    bool FromCell(const char* option, const std::vector<std::string>& given, std::size_t count);
    // The inputs the computation read that the row's cells do not show:
    // from the command line, the defaults or a fill, and cells that held
    // more than the number read.
    void AppendInputsCell(const CalcResult& result, const std::vector<std::string>& given, std::size_t count,
                          std::string& out);

    const CalcCommand& m_command;
    OptionValue m_commandLine;
    bool m_jsonLines;
    bool m_numbers;
    CsvDialect m_dialect;
    std::vector<std::string> m_header;
    std::vector<std::string> m_carried;
    std::vector<bool> m_isCarried;      // per column
    std::vector<int> m_columnOfOption;  // per option of the command, its column or -1
    std::vector<const std::string*> m_commandLineOfOption;  // per option, what the command line gives
    std::vector<std::string> m_pointCells;  // decimal-comma cells rewritten with a point
    std::vector<const std::string*> m_rowValues;  // per option, what the row being computed gives
    long long m_row = 0;
    std::vector<BatchPage>* m_pages = nullptr;
    // JSON Lines: the same keys on every row, quoted once.
    std::vector<std::string> m_jsonResultKeys;  // ,"radius":
    std::vector<std::string> m_jsonValueKeys;   // "radius":
    std::string m_jsonUnits[2];                 // ,"units":{...},"unit_system":"us", per system
    std::string m_jsonStationUnits[2];          // the same with the PC and PT stations' units
    UnitSystem m_namedUnits;                    // --units: the system --numbers names its columns in
    bool m_sweptColumns;                        // --swept-path on a curve: the simulation's columns
    bool m_unitsColumn = false;                 // the output adds a units column
    int m_stationColumn = -1;        // a copied Station column, read as the PI station when it reads
    bool m_stationColumns = false;  // a PI station column: the PC and PT stations follow the results
    std::vector<std::string> m_carriedKeys;     // JSON Lines: "Notes":, "Notes (2)": per copied column
    // A mode column: for each mode, what its rows need that neither a column
    // nor the command line gives; empty when nothing is missing.
    int m_modeColumn = -1;
    std::string m_missingForMode[4];
    // Reused from row to row: a worker of its own rows needs its own copy.
    std::string m_inputsCell;
    std::vector<SweptEntry> m_swept;  // the row's simulated figures, when its output prints them
    std::string m_sweptCell;          // one of them as --numbers or decimal commas write it
    std::vector<std::string> m_sweptJsonKeys;  // "swept_width":, per simulated figure
    // An input's JSON key and unit, quoted once a batch: "foresight":{"value": and ,"unit":"deg".
    struct JsonInputTexts {
        const Field* field;
        std::string key;
        std::string unit[2];  // per system; empty for a choice
    };
    mutable std::vector<JsonInputTexts> m_jsonInputTexts;
    const JsonInputTexts& JsonInputTextsOf(const Field& field) const;
    CalcResult m_result;
    // The options found by the catalogue's pointers to their names.
    mutable std::array<std::pair<const char*, int>, 32> m_optionOfName{};
};
