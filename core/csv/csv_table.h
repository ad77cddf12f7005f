#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct csv_parser;

// How a file separates its cells and lines, as the spreadsheet that wrote
// it does; the output is written the same way.
struct CsvDialect {
    char delimiter = ',';
    std::string lineEnd = "\n";
    bool byteOrderMark = false;
    // Numbers written 200,5 (a semicolon-delimited file may use them).
    bool decimalComma = false;
};

// CSV as people write it, read with libcsv: RFC 4180 quoting (delimiters,
// quotes and line feeds inside quoted cells), LF, CRLF or CR line ends, a
// UTF-8 byte order mark, no final line feed; blank lines are skipped and
// blanks around an unquoted cell are not part of it. Bytes go in as they
// arrive, NUL bytes included; rows come out as soon as they are complete,
// so memory holds no more than the rows of one piece of input.
class CsvReader {
public:
    explicit CsvReader(char delimiter = ',');
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // False when the reader runs out of memory (Error() says so); the rows
    // read so far can still be taken.
    bool Feed(const char* data, std::size_t size);
    // The end of the input: a last row without a line feed is complete now.
    bool Finish();
    // The oldest complete row not taken yet.
    bool TakeRow(std::vector<std::string>& row);
    std::string Error() const;
    bool SawByteOrderMark() const { return m_byteOrderMark; }

private:
    static void OnCell(void* data, std::size_t size, void* self);
    static void OnRowEnd(int terminator, void* self);
    bool Parse(const char* data, std::size_t size);

    csv_parser* m_parser;
    // Complete rows not taken yet; their strings are reused from row to row,
    // so reading allocates only while the rows grow.
    std::vector<std::vector<std::string>> m_rows;
    std::vector<std::size_t> m_cellCounts;
    std::size_t m_complete = 0;  // rows complete
    std::size_t m_taken = 0;     // rows taken
    std::size_t m_cells = 0;     // cells of the row being read
    bool m_started = false;  // past a byte order mark, if any
    bool m_byteOrderMark = false;
    bool m_failed = false;
    std::string m_start;     // the first bytes, until the mark can be told
};

// Appends one cell to out, quoted when it must be, after the delimiter
// unless it is a row's first.
void AppendCsvCell(std::string& out, const std::string& cell, bool first, char delimiter = ',');
// Appends one CSV row to out, with the line end after it.
void AppendCsvRow(std::string& out, const std::vector<std::string>& cells, const CsvDialect& dialect = {});
