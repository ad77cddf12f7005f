#pragma once

#include "core/csv/csv_table.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Finds the header of a CSV as a spreadsheet writes it (title rows above
// it, a comma, semicolon or tab between cells), then hands out the rows
// below it as they arrive. The header is the first row that names an
// option; optionsNamed says how many options a row's cells name.
class SpreadsheetReader {
public:
    using OptionsNamed = std::function<std::size_t(const std::vector<std::string>& cells)>;
    SpreadsheetReader(OptionsNamed optionsNamed, std::optional<char> delimiter);

    // False when the CSV reader fails (Error() says why).
    bool Feed(const char* data, std::size_t size);
    bool Finish();
    std::string Error() const;

    bool HeaderFound() const { return m_reader != nullptr; }
    // Whether so much came without a header that none is coming.
    bool SearchedTooFar() const;
    // Once the header is found:
    const std::vector<std::vector<std::string>>& TitleRows() const { return m_titleRows; }
    const std::vector<std::string>& Header() const { return m_header; }
    const CsvDialect& Dialect() const { return m_dialect; }
    bool TakeRow(std::vector<std::string>& row);

private:
    // The delimiter that found the header, the header's index among the
    // rows it read, and the byte that ends the header row.
    struct HeaderPlace {
        char delimiter;
        std::size_t row;
        std::size_t lineEnd;
    };
    bool Search(bool finished);
    bool FindHeader(bool finished, std::optional<HeaderPlace>& place);
    bool TakeHeader(const HeaderPlace& place, bool finished);

    OptionsNamed m_optionsNamed;
    std::optional<char> m_delimiter;
    std::string m_pending;  // the bytes before the header was found
    std::size_t m_rowsSearched = 0;
    bool m_failed = false;
    std::unique_ptr<CsvReader> m_reader;
    std::vector<std::vector<std::string>> m_titleRows;
    std::vector<std::string> m_header;
    CsvDialect m_dialect;
};
