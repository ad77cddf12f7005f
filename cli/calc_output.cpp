#include "cli/calc_output.h"

#include <QJsonArray>

void PrintResult(std::ostream& out, const CalcResult& result)
{
    for (const ResultBox& box : result.boxes)
        out << box.label << ": " << box.text << '\n';
    for (std::string m : result.messages) {
        // One line per message; the corner message breaks its line before a blank.
        for (std::size_t at; (at = m.find('\n')) != std::string::npos;)
            m.erase(at, 1);
        out << "Message: " << m << '\n';
    }
}

QJsonObject ResultJson(const CalcResult& result)
{
    QJsonObject object;
    for (const ResultBox& box : result.boxes)
        object.insert(QString::fromLatin1(box.key), QString::fromStdString(box.text));
    QJsonArray shown;
    for (const std::string& m : result.messages)
        shown.append(QString::fromStdString(m));
    object.insert(QStringLiteral("messages"), shown);
    return object;
}
