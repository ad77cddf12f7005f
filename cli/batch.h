#pragma once

#include "cli/calc_runs.h"

#include <optional>
#include <string>

struct BatchRequest {
    const CalcCommand* command;
    std::string input;                  // a file, or "-" for standard input
    std::optional<std::string> output;  // none: standard output
    bool jsonLines = false;
    OptionValue commandLine;  // what the command line gives every row
};

// Computes every row of a CSV of inputs, one at a time, and writes one
// output row for each, in order. Returns the exit status: 0 when every row
// computed, 1 when a row has an error (or the output cannot be written),
// 2 for a header that is bad usage.
int RunBatch(const BatchRequest& request);

// The rows of a batch, from a header and rows of cells to output text:
// used by RunBatch, the benchmark and the fuzzer.
class BatchRows {
public:
    BatchRows(const CalcCommand& command, OptionValue commandLine, bool jsonLines);

    // Checks the header; a bad one throws a UsageError naming the column.
    void ReadHeader(const std::vector<std::string>& header);
    // The output's first line, if it has one (CSV does, JSON Lines not).
    void AppendHeader(std::string& out) const;
    // Computes one data row and appends its output; returns whether it
    // computed without an error.
    bool AppendRow(const std::vector<std::string>& cells, std::string& out);

private:
    const CalcCommand& m_command;
    OptionValue m_commandLine;
    bool m_jsonLines;
    std::vector<std::string> m_header;
    std::vector<int> m_columnOfOption;  // per option of the command, its column or -1
    // The runs ask by name for every option of every row; the names they ask
    // with are the same few pointers each time, so each is looked up once.
    int ColumnOf(const char* name);
    std::vector<std::pair<const char*, int>> m_columnOfName;
    long long m_row = 0;
};
