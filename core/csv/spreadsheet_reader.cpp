#include "core/csv/spreadsheet_reader.h"

#include <algorithm>

namespace {

// Title rows are a few lines above the header, not a file: past these, the
// file has no header.
constexpr std::size_t kMostRowsBeforeHeader = 100;
constexpr std::size_t kMostBytesBeforeHeader = 1024 * 1024;
constexpr char kDelimiters[] = {',', ';', '\t'};
const char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

SpreadsheetReader::SpreadsheetReader(OptionsNamed optionsNamed, std::optional<char> delimiter)
    : m_optionsNamed(std::move(optionsNamed)), m_delimiter(delimiter)
{
}

bool SpreadsheetReader::Feed(const char* data, std::size_t size)
{
    if (m_failed)
        return false;
    if (m_reader) {
        m_failed = !m_reader->Feed(data, size);
        return !m_failed;
    }
    m_pending.append(data, size);
    return Search(false);
}

bool SpreadsheetReader::Finish()
{
    if (m_failed)
        return false;
    if (m_reader) {
        m_failed = !m_reader->Finish();
        return !m_failed;
    }
    return Search(true);
}

std::string SpreadsheetReader::Error() const { return m_reader ? m_reader->Error() : std::string("out of memory"); }

bool SpreadsheetReader::SearchedTooFar() const
{
    return !m_reader && (m_rowsSearched > kMostRowsBeforeHeader || m_pending.size() > kMostBytesBeforeHeader);
}

// Each delimiter reads the bytes up to one line end after another, so that
// a row's end is known by its byte: the header is the first row that names
// an option with any delimiter, and of the delimiters that read it there,
// the one whose cells name the most options (then the most cells) is the
// file's. Neither a title row above it nor what comes after it has a say.
bool SpreadsheetReader::FindHeader(bool finished, std::optional<HeaderPlace>& place)
{
    struct Trial {
        char delimiter;
        std::unique_ptr<CsvReader> reader;
        std::size_t rows = 0;
        std::optional<std::size_t> header;  // its index among the rows
        std::size_t named = 0, cells = 0;
    };
    std::vector<Trial> trials;
    for (const char delimiter : kDelimiters) {
        if (!m_delimiter || *m_delimiter == delimiter)
            trials.push_back({delimiter, std::make_unique<CsvReader>(delimiter), 0, std::nullopt, 0, 0});
    }
    std::vector<std::string> row;
    const auto readLine = [&](Trial& trial, std::size_t at, std::size_t end, bool last) {
        if (!trial.reader->Feed(m_pending.data() + at, end - at) || (last && finished && !trial.reader->Finish()))
            return false;
        while (trial.reader->TakeRow(row)) {
            const std::size_t index = trial.rows++;
            m_rowsSearched = std::max(m_rowsSearched, index + 1);
            const std::size_t named = trial.header ? 0 : m_optionsNamed(row);
            if (named > 0) {
                trial.header = index;
                trial.named = named;
                trial.cells = row.size();
            }
        }
        return true;
    };
    for (std::size_t at = 0;;) {
        const std::size_t next = m_pending.find_first_of("\r\n", at);
        const std::size_t end = next == std::string::npos ? m_pending.size() : next + 1;
        const bool last = next == std::string::npos;
        const Trial* best = nullptr;
        for (Trial& trial : trials) {
            if (!readLine(trial, at, end, last))
                return false;
            if (trial.header && (!best || trial.named > best->named ||
                                 (trial.named == best->named && trial.cells > best->cells)))
                best = &trial;
        }
        if (best) {
            place = HeaderPlace{best->delimiter, *best->header, next};
            return true;
        }
        if (last)
            return true;
        at = end;
    }
}

// The header found: the output ends its lines as the header row does; a CR
// that may yet be followed by a line feed waits for the next byte. Then the
// rows above the header are its title rows.
bool SpreadsheetReader::TakeHeader(const HeaderPlace& place, bool finished)
{
    m_dialect.lineEnd = "\n";
    if (place.lineEnd != std::string::npos && m_pending[place.lineEnd] == '\r') {
        if (place.lineEnd + 1 == m_pending.size() && !finished)
            return true;
        m_dialect.lineEnd = place.lineEnd + 1 < m_pending.size() && m_pending[place.lineEnd + 1] == '\n' ? "\r\n" : "\r";
    }
    m_dialect.delimiter = place.delimiter;
    m_dialect.decimalComma = place.delimiter == ';';
    m_dialect.byteOrderMark = m_pending.compare(0, 3, kByteOrderMark) == 0;
    m_reader = std::make_unique<CsvReader>(place.delimiter);
    if (!m_reader->Feed(m_pending.data(), m_pending.size()) || (finished && !m_reader->Finish())) {
        m_failed = true;
        return false;
    }
    std::vector<std::string> row;
    for (std::size_t index = 0; index < place.row && m_reader->TakeRow(row); ++index)
        m_titleRows.push_back(row);
    m_reader->TakeRow(m_header);
    m_pending.clear();
    m_pending.shrink_to_fit();
    return true;
}

bool SpreadsheetReader::Search(bool finished)
{
    std::optional<HeaderPlace> place;
    if (!FindHeader(finished, place)) {
        m_failed = true;
        return false;
    }
    return !place || TakeHeader(*place, finished);
}

bool SpreadsheetReader::TakeRow(std::vector<std::string>& row) { return m_reader && m_reader->TakeRow(row); }

