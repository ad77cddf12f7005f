#include "cli/batch.h"

#include "cli/calc_output.h"
#include "cli/csv_table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QString>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

constexpr std::size_t kPieceSize = 64 * 1024;
constexpr std::size_t kOutputBatch = 64 * 1024;

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines) {
        if (!joined.empty())
            joined += '\n';
        joined += line;
    }
    return joined;
}

// Where the output goes: standard output as it comes, or a file that is
// whole or not there at all.
class BatchOutput {
public:
    explicit BatchOutput(const std::optional<std::string>& path, bool flushEveryRow)
        : m_flushEveryRow(flushEveryRow)
    {
        if (path) {
            m_file.emplace(QString::fromStdString(*path));
            m_ok = m_file->open(QIODevice::WriteOnly);
        }
    }
    bool Ok() const { return m_ok; }
    std::string Why() const { return m_file ? m_file->errorString().toStdString() : std::strerror(errno); }

    // Takes what was appended to the buffer, and writes it out when enough
    // has gathered, or at once when a pipe feeds the rows.
    void RowDone(std::string& buffer)
    {
        if (m_flushEveryRow || buffer.size() >= kOutputBatch)
            Write(buffer);
    }
    void Write(std::string& buffer)
    {
        if (m_ok && !buffer.empty()) {
            if (m_file)
                m_ok = m_file->write(buffer.data(), static_cast<qint64>(buffer.size())) == static_cast<qint64>(buffer.size());
            else
                m_ok = std::fwrite(buffer.data(), 1, buffer.size(), stdout) == buffer.size() && std::fflush(stdout) == 0;
        }
        buffer.clear();
    }
    bool Commit(std::string& buffer)
    {
        Write(buffer);
        if (m_file) {
            if (m_ok)
                m_ok = m_file->commit();
            else
                m_file->cancelWriting();
        }
        return m_ok;
    }

private:
    bool m_flushEveryRow;
    bool m_ok = true;
    std::optional<QSaveFile> m_file;
};

}  // namespace

BatchRows::BatchRows(const CalcCommand& command, OptionValue commandLine, bool jsonLines)
    : m_command(command), m_commandLine(std::move(commandLine)), m_jsonLines(jsonLines)
{
}

void BatchRows::ReadHeader(const std::vector<std::string>& header)
{
    m_header = header;
    m_columnOfName.clear();
    m_columnOfOption.assign(m_command.options->size(), -1);
    for (std::size_t column = 0; column < header.size(); ++column) {
        const std::string& name = header[column];
        int option = -1;
        for (std::size_t i = 0; i < m_command.options->size(); ++i) {
            if (name == (*m_command.options)[i].name)
                option = static_cast<int>(i);
        }
        if (option < 0)
            throw UsageError{"", "the header names an unknown column '" + name + "'; " + m_command.name +
                                     " takes the names of its options without their dashes"};
        if (m_columnOfOption[option] >= 0)
            throw UsageError{"", "the header names the column '" + name + "' twice"};
        m_columnOfOption[option] = static_cast<int>(column);
    }
    // A dip is designed in a mode, from its column or from --mode.
    if (TakesOption(m_command, "mode") && ColumnOf("mode") < 0 && !m_commandLine("mode"))
        throw UsageError{"", "the header has no 'mode' column and no --mode is given"};
}

void BatchRows::AppendHeader(std::string& out) const
{
    if (m_jsonLines)
        return;
    std::vector<std::string> cells = m_header;
    for (const char* key : *m_command.resultKeys)
        cells.emplace_back(key);
    cells.emplace_back("messages");
    cells.emplace_back("error");
    AppendCsvRow(out, cells);
}

int BatchRows::ColumnOf(const char* name)
{
    for (const auto& [known, column] : m_columnOfName) {
        if (known == name)
            return column;
    }
    int column = -1;
    const auto& options = *m_command.options;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (std::strcmp(options[i].name, name) == 0)
            column = m_columnOfOption[i];
    }
    m_columnOfName.emplace_back(name, column);
    return column;
}

bool BatchRows::AppendRow(const std::vector<std::string>& cells, std::string& out)
{
    ++m_row;
    CalcResult result;
    std::string error;
    if (cells.size() > m_header.size()) {
        error = "the row has " + std::to_string(cells.size()) + " cells, the header " +
                std::to_string(m_header.size());
    } else {
        const auto lookup = [this, &cells](const char* name) -> const std::string* {
            const int column = ColumnOf(name);
            // A cell left empty means the option was not given here.
            if (column >= 0 && static_cast<std::size_t>(column) < cells.size() && !cells[column].empty())
                return &cells[column];
            return m_commandLine(name);
        };
        const OptionValue value(lookup);
        try {
            result = m_command.run(value, false);
        } catch (const UsageError& bad) {
            error = bad.ColumnText();
        }
    }

    if (m_jsonLines) {
        QJsonObject object;
        if (error.empty()) {
            object = ResultJson(result);
        } else {
            for (const char* key : *m_command.resultKeys)
                object.insert(QString::fromLatin1(key), QString());
            object.insert(QStringLiteral("messages"), QJsonArray());
        }
        object.insert(QStringLiteral("row"), static_cast<qint64>(m_row));
        object.insert(QStringLiteral("error"), QString::fromStdString(error));
        out += QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
        out += '\n';
        return error.empty();
    }

    // The given cells, as many as the header names, then the results.
    static const std::string kEmpty;
    for (std::size_t i = 0; i < m_header.size(); ++i)
        AppendCsvCell(out, i < cells.size() ? cells[i] : kEmpty, i == 0);
    for (std::size_t i = 0; i < m_command.resultKeys->size(); ++i)
        AppendCsvCell(out, error.empty() ? result.boxes[i].text : kEmpty, false);
    AppendCsvCell(out, JoinLines(result.messages), false);
    AppendCsvCell(out, error, false);
    out += '\n';
    return error.empty();
}

int RunBatch(const BatchRequest& request)
{
    FILE* in = request.input == "-" ? stdin : std::fopen(request.input.c_str(), "rb");
    if (!in) {
        std::cerr << kProgram << ": " << request.input << ": " << std::strerror(errno) << '\n';
        return 2;
    }
    struct stat status {};
    // Rows fed by a pipe or a terminal are answered as they come.
    const bool interactive = fstat(fileno(in), &status) == 0 && !S_ISREG(status.st_mode);

    BatchRows rows(*request.command, request.commandLine, request.jsonLines);
    CsvReader reader;
    std::vector<std::string> cells;
    std::string buffer;
    std::optional<BatchOutput> output;
    bool headerRead = false, allComputed = true, ended = false;
    char piece[kPieceSize];
    while (!ended) {
        std::size_t got = 0;
        if (interactive) {
            // A line at a time, so a row is answered without waiting for more.
            if (std::fgets(piece, sizeof piece, in))
                got = std::strlen(piece);
        } else {
            got = std::fread(piece, 1, sizeof piece, in);
        }
        if (got > 0) {
            reader.Feed(piece, got);
        } else {
            reader.Finish();
            ended = true;
        }
        while (reader.TakeRow(cells)) {
            if (!headerRead) {
                try {
                    rows.ReadHeader(cells);
                } catch (const UsageError& bad) {
                    std::cerr << bad.CommandLineText() << '\n';
                    return 2;
                }
                headerRead = true;
                output.emplace(request.output, interactive);
                if (!output->Ok()) {
                    std::cerr << kProgram << ": " << *request.output << ": " << output->Why() << '\n';
                    return 1;
                }
                rows.AppendHeader(buffer);
                output->RowDone(buffer);
                continue;
            }
            allComputed = rows.AppendRow(cells, buffer) && allComputed;
            output->RowDone(buffer);
        }
    }
    if (in != stdin)
        std::fclose(in);
    if (!headerRead) {
        std::cerr << kProgram << ": " << request.input << ": no header row" << '\n';
        return 2;
    }
    if (!output->Commit(buffer)) {
        std::cerr << kProgram << ": " << (request.output ? *request.output : std::string("standard output")) << ": "
                  << output->Why() << '\n';
        return 1;
    }
    return allComputed ? 0 : 1;
}
