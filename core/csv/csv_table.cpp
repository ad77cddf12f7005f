#include "core/csv/csv_table.h"

#include <csv.h>

#include <array>
#include <new>
#include <utility>

namespace {
const char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkSize = 3;
}  // namespace

CsvReader::CsvReader(char delimiter) : m_parser(new csv_parser)
{
    // Lenient quoting, as spreadsheets write it; never refuses a byte.
    if (csv_init(m_parser, 0) != 0) {
        delete m_parser;
        throw std::bad_alloc();
    }
    csv_set_delim(m_parser, static_cast<unsigned char>(delimiter));
}

CsvReader::~CsvReader()
{
    csv_free(m_parser);
    delete m_parser;
}

void CsvReader::OnCell(void* data, std::size_t size, void* self)
{
    auto* reader = static_cast<CsvReader*>(self);
    if (reader->m_rows.size() <= reader->m_complete) {
        reader->m_rows.resize(reader->m_complete + 1);
        reader->m_cellCounts.resize(reader->m_complete + 1);
    }
    std::vector<std::string>& row = reader->m_rows[reader->m_complete];
    if (row.size() <= reader->m_cells)
        row.resize(reader->m_cells + 1);
    row[reader->m_cells++].assign(data ? static_cast<const char*>(data) : "", data ? size : 0);
}

void CsvReader::OnRowEnd(int, void* self)
{
    auto* reader = static_cast<CsvReader*>(self);
    if (reader->m_rows.size() <= reader->m_complete) {
        reader->m_rows.resize(reader->m_complete + 1);
        reader->m_cellCounts.resize(reader->m_complete + 1);
    }
    reader->m_cellCounts[reader->m_complete++] = reader->m_cells;
    reader->m_cells = 0;
}

bool CsvReader::Feed(const char* data, std::size_t size)
{
    if (m_failed)
        return false;
    if (!m_started) {
        // The mark may arrive split over pieces; wait for its three bytes.
        m_start.append(data, size);
        if (m_start.size() < kByteOrderMarkSize && std::string(kByteOrderMark).compare(0, m_start.size(), m_start) == 0)
            return true;
        m_started = true;
        m_byteOrderMark = m_start.compare(0, kByteOrderMarkSize, kByteOrderMark) == 0;
        const std::size_t skip = m_byteOrderMark ? kByteOrderMarkSize : 0;
        const std::string start = std::move(m_start);
        m_start.clear();
        return Parse(start.data() + skip, start.size() - skip);
    }
    return Parse(data, size);
}

bool CsvReader::Parse(const char* data, std::size_t size)
{
    // libcsv stops short of the end only when it cannot grow a cell.
    m_failed = csv_parse(m_parser, data, size, OnCell, OnRowEnd, this) != size;
    return !m_failed;
}

bool CsvReader::Finish()
{
    if (!m_started) {
        m_started = true;
        const std::string start = std::move(m_start);
        if (!Parse(start.data(), start.size()))
            return false;
    }
    if (m_failed)
        return false;
    m_failed = csv_fini(m_parser, OnCell, OnRowEnd, this) != 0;
    return !m_failed;
}

std::string CsvReader::Error() const { return m_failed ? csv_strerror(csv_error(m_parser)) : std::string(); }

bool CsvReader::TakeRow(std::vector<std::string>& row)
{
    if (m_taken == m_complete) {
        // Every complete row is taken: the row being read moves to the front.
        if (m_complete > 0 && m_rows.size() > m_complete)
            std::swap(m_rows[0], m_rows[m_complete]);
        m_taken = m_complete = 0;
        return false;
    }
    // Swapped, not copied: the caller's old strings hold the next row.
    std::vector<std::string>& ready = m_rows[m_taken];
    const std::size_t count = m_cellCounts[m_taken++];
    row.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        row[i].swap(ready[i]);
    return true;
}

namespace {

// The bytes that make a cell need quotes with this delimiter.
struct QuotedBytes {
    bool needs[256] = {};
};

constexpr QuotedBytes QuotedWith(char delimiter)
{
    QuotedBytes bytes;
    bytes.needs[static_cast<unsigned char>('"')] = true;
    bytes.needs[static_cast<unsigned char>('\r')] = true;
    bytes.needs[static_cast<unsigned char>('\n')] = true;
    bytes.needs[static_cast<unsigned char>(delimiter)] = true;
    return bytes;
}

constexpr QuotedBytes kQuotedWithComma = QuotedWith(','), kQuotedWithSemicolon = QuotedWith(';'),
                      kQuotedWithTab = QuotedWith('\t');

bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void AppendCsvCell(std::string& out, const std::string& cell, bool first, char delimiter)
{
    if (!first)
        out += delimiter;
    // A cell without a delimiter, quote, line end or blank at either end
    // reads back the same without quotes; so does one that does not start
    // like a byte order mark, which at the start of a file would be dropped.
    const bool* needs = (delimiter == ','   ? kQuotedWithComma
                         : delimiter == ';' ? kQuotedWithSemicolon
                                            : kQuotedWithTab)
                            .needs;
    const char* const text = cell.data();
    const std::size_t size = cell.size();
    bool plain = size == 0 || (!IsBlankByte(text[0]) && !IsBlankByte(text[size - 1]) && text[0] != kByteOrderMark[0]);
    for (std::size_t i = 0; plain && i < size; ++i)
        plain = !needs[static_cast<unsigned char>(text[i])];
    if (plain) {
        out.append(text, size);
        return;
    }
    // Quoting at most doubles a cell, plus its two quotes.
    const std::size_t most = size * 2 + 2;
    char small[256];
    if (most <= sizeof small) {
        out.append(small, csv_write(small, sizeof small, text, size));
        return;
    }
    std::string quoted(most, '\0');
    quoted.resize(csv_write(&quoted[0], quoted.size(), text, size));
    out += quoted;
}

void AppendCsvRow(std::string& out, const std::vector<std::string>& cells, const CsvDialect& dialect)
{
    for (std::size_t i = 0; i < cells.size(); ++i)
        AppendCsvCell(out, cells[i], i == 0, dialect.delimiter);
    out += dialect.lineEnd;
}
