#include "cli/calc_output.h"

#include "core/common/number_text.h"

#include <QJsonArray>

std::string OneLine(const std::string& message)
{
    std::string line;
    line.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] != '\n' && message[i] != '\r') {
            line += message[i];
            continue;
        }
        const bool blankBefore = !line.empty() && line.back() == ' ';
        const bool blankAfter = i + 1 < message.size() && message[i + 1] == ' ';
        if (!blankBefore && !blankAfter && !line.empty())
            line += ' ';
    }
    return line;
}

std::string NumbersName(const char* key, const ResultUnit& unit) { return std::string(key) + "_" + unit.name; }

std::string PlainNumber(const std::string& text, const ResultUnit& unit)
{
    const std::string suffix = unit.suffix;
    if (!suffix.empty() && text.size() > suffix.size() &&
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
        return text.substr(0, text.size() - suffix.size());
    return text;
}

void PrintResult(std::ostream& out, const CalcResult& result)
{
    for (const ResultBox& box : result.boxes)
        out << box.label << ": " << box.text << '\n';
    for (const std::string& m : result.messages)
        out << "Message: " << OneLine(m) << '\n';
}

QJsonObject ResultJson(const CalcResult& result, bool numbers)
{
    QJsonObject object;
    for (const ResultBox& box : result.boxes) {
        if (!numbers) {
            object.insert(QString::fromLatin1(box.key), QString::fromStdString(box.text));
            continue;
        }
        // A box that holds no number (empty, "none", "undefined") keeps its text.
        const std::string plain = PlainNumber(box.text, *box.unit);
        double value = 0;
        const QString name = QString::fromStdString(NumbersName(box.key, *box.unit));
        if (ReadWholeNumber(plain, value))
            object.insert(name, value);
        else
            object.insert(name, QString::fromStdString(plain));
    }
    QJsonArray shown;
    for (const std::string& m : result.messages)
        shown.append(QString::fromStdString(m));
    object.insert(QStringLiteral("messages"), shown);
    return object;
}
