// Prints every worked example as JSON, for the browser page's tests, which
// run in Node and cannot read the C++ table.
#include "core/common/json_text.h"
#include "tests/examples/worked_examples.h"

#include <cstdio>

namespace {

// Writes arrays of two strings, such as [["mode","vd1"],["dip-depth","2.0"]], rather than an
// object, which keeps the order of the table. An empty list gives [].
void Pairs(std::string& out, const std::vector<std::pair<std::string, std::string>>& pairs)
{
    out += '[';
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        out += i ? ",[" : "[";
        AppendJsonString(out, pairs[i].first);
        out += ',';
        AppendJsonString(out, pairs[i].second);
        out += ']';
    }
    out += ']';
}

}  // namespace

int main()
{
    std::string out = "[";
    bool first = true;
    for (const auto* examples : {&WorkedExamples(), &MetricWorkedExamples()}) {
        for (const WorkedExample& e : *examples) {
            // The comma goes before every entry but the first, across both tables, because JSON
            // allows none after the last.
            out += first ? "\n{\"name\":" : ",\n{\"name\":";
            first = false;
            AppendJsonString(out, e.name);
            out += ",\"command\":";
            // Only the command word is taken from the arguments; the options follow as pairs under
            // "typed" and the units under their own key.
            AppendJsonString(out, e.Arguments().front());
            out += ",\"units\":";
            AppendJsonString(out, UnitSystemName(e.units));
            out += ",\"typed\":";
            Pairs(out, e.typed);
            out += ",\"shown\":";
            Pairs(out, e.shown);
            out += ",\"messages\":";
            AppendJsonStrings(out, e.messages);
            out += "}";
        }
    }
    out += "\n]\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
