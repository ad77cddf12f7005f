/*
 * Turns a finished CalcResult into what the user reads: text lines on a stream, or one JSON
 * object. PrintResult and ResultJson walk the same result boxes, inputs, stations and messages,
 * and share the helpers that put a value in the run's unit system, so both forms word an input
 * alike. The typed and given lists are matched to the inputs by index. The result is only read
 * here, so either writer can run on it, in any order.
 */
#include "cli/calc_output.h"

#include "cli/calc_vehicles.h"

#include "core/common/float_text.h"
#include "core/common/number_text.h"
#include "core/common/quantity_text.h"

#include <QJsonArray>

std::string OneLine(const std::string& message)
{
    // Leading breaks vanish, and a break beside a blank adds none. "a\r\nb" gives "a b": the \r
    // adds the blank, and the \n then finds it already there. A break at the very end still leaves
    // a trailing blank.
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

std::string NumbersName(const Field& field, UnitSystem system)
{
    return std::string(field.key) + "_" + UnitOf(field.quantity, system).symbol;
}

std::string PlainNumber(const std::string& text, const Field& field, UnitSystem system)
{
    const std::string suffix = UnitOf(field.quantity, system).suffix;
    // A text that is only the suffix keeps it: there is no number to leave.
    if (text.size() > suffix.size() && CarriesUnit(text, suffix))
        return text.substr(0, text.size() - suffix.size());
    return text;
}

std::string PrintedLabel(const Field& field, UnitSystem system)
{
    // Stable for scripts: only a quantity whose texts carry no unit names it.
    const Unit& unit = UnitOf(field.quantity, system);
    // The unit's words are added only when the suffix is empty and there are words to add; a
    // quantity with neither keeps its bare label.
    return *unit.suffix || !*unit.words ? field.label : std::string(field.label) + ", in " + unit.words;
}

bool PrintsResult(const CalcResult& result, const ShownResult& shown)
{
    // A value the run wrote is tested first, so it prints even when its box is also an input, such
    // as an approach grade that the Ideal Design fill wrote.
    if (shown.value)
        return true;
    const Field& field = *shown.field;
    if (FindInput(result.inputs, field.key))
        return false;
    // What is left has neither a value nor a part in the inputs; it is printed, text only, when it
    // belongs to the design or the check that the run did.
    return (result.designed && field.designs) || (result.checked && field.checks);
}

std::string InputValueText(const InputRead& input, UnitSystem system)
{
    std::string text;
    AppendInputValueText(text, input, system);
    return text;
}

void AppendInputValueText(std::string& out, const InputRead& input, UnitSystem system)
{
    const Field& field = *input.field;
    if (IsChoice(field.quantity)) {
        const std::vector<Choice>& choices = field.quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices();
        const auto index = static_cast<std::size_t>(input.value);
        // An index past the end of the choices is printed as the bare number instead of reading
        // outside the list.
        if (input.value >= 0 && index < choices.size())
            out += choices[index].name;
        else
            AppendShortestText(out, input.value);
        return;
    }
    // Only lengths need converting to the run's system; other quantities are written as they are
    // held. The suffix is added after either branch, so 10 with the suffix "%" becomes "10%".
    if (IsLength(field.quantity))
        out += InputText(field.quantity, input.value, system);
    else
        AppendShortestText(out, input.value);
    out += UnitOf(field.quantity, system).suffix;
}

std::string TypedAsGiven(const InputRead& input, const std::string& given)
{
    // The text as given, not as the run converted it into feet.
    InputRead shown = input;
    shown.text = OneLine(given);
    const std::string words = TypedAs(shown);
    // TypedAs may have no words for the text; quoting it whole then still tells the reader what
    // was given.
    return words.empty() ? "typed as \"" + shown.text + "\"" : words;
}

void PrintResult(std::ostream& out, const CalcResult& result)
{
    for (const ShownResult& r : result.results) {
        if (PrintsResult(result, r))
            out << PrintedLabel(*r.field, result.units) << ": " << r.text << '\n';
    }
    for (std::size_t i = 0; i < result.inputs.size(); ++i) {
        const InputRead& input = result.inputs[i];
        // The conditional makes a temporary string, which the const reference keeps alive for this
        // pass of the loop. An input beyond the end of the typed list counts as having nothing
        // more typed.
        const std::string& typed = i < result.typed.size() ? result.typed[i] : std::string();
        const bool givenReadOnly = input.readOnly && i < result.given.size() && result.given[i];
        // An input is worth a line only if its read-only box was given a value or its text held
        // more than the number; ordinary inputs are passed over.
        if (!givenReadOnly && typed.empty())
            continue;
        out << "Input: " << input.field->label << ": " << InputValueText(input, result.units);
        if (input.readOnly)
            out << ", read-only, counted";
        if (!typed.empty())
            out << ", " << TypedAsGiven(input, typed);
        out << '\n';
    }
    if (result.stations) {
        out << "PI station: " << StationTextOfFeet(result.stations->pi, result.units) << '\n';
        out << "PC station: " << StationTextOfFeet(result.stations->pc, result.units) << '\n';
        out << "PT station: " << StationTextOfFeet(result.stations->pt, result.units) << '\n';
    }
    for (const std::string& m : result.messages)
        out << "Message: " << OneLine(m) << '\n';
}

QJsonObject ResultJson(const CalcResult& result, bool numbers)
{
    QJsonObject object;
    QJsonObject values;
    QJsonObject units;
    for (const ShownResult& r : result.results) {
        const QString key = QString::fromLatin1(r.field->key);
        units.insert(key, QString::fromLatin1(UnitOf(r.field->quantity, result.units).symbol));
        // A box without a computed value gets no key in "values", though its unit is still listed,
        // so a reader must allow for the missing key.
        if (const std::optional<double> value = r.ValueIn(result.units))
            values.insert(key, *value);
        if (!numbers) {
            object.insert(key, QString::fromStdString(r.text));
            continue;
        }
        // A box that holds no number (empty, "none", "undefined") keeps its text.
        const std::string plain = PlainNumber(r.text, *r.field, result.units);
        // The number is read back from the box's text and so is rounded as shown; the unrounded
        // one is in "values".
        double value = 0;
        const QString name = QString::fromStdString(NumbersName(*r.field, result.units));
        if (ReadWholeNumber(plain, value))
            object.insert(name, value);
        else
            object.insert(name, QString::fromStdString(plain));
    }
    // The simulated swept path, beside the boxes in the same form.
    for (const SweptEntry& entry : SweptEntries(result)) {
        const QString key = QString::fromLatin1(entry.key);
        const char* symbol = entry.length ? UnitOf(Quantity::Length, result.units).symbol : "";
        if (entry.length)
            units.insert(key, QString::fromLatin1(symbol));
        if (entry.value)
            values.insert(key, *entry.value);
        // Only a length takes a unit in its name here. One with no value becomes an empty string,
        // so its key is still present.
        if (numbers && entry.length)
            object.insert(key + "_" + symbol, entry.value ? QJsonValue(*entry.value) : QJsonValue(QString()));
        else
            object.insert(key, QString::fromStdString(entry.text));
    }
    QJsonArray shown;
    for (const std::string& m : result.messages)
        shown.append(QString::fromStdString(m));
    object.insert(QStringLiteral("messages"), shown);
    object.insert(QStringLiteral("values"), values);
    object.insert(QStringLiteral("units"), units);
    object.insert(QStringLiteral("unit_system"), QString::fromLatin1(UnitSystemName(result.units)));
    QJsonObject inputs;
    for (std::size_t i = 0; i < result.inputs.size(); ++i) {
        const InputRead& input = result.inputs[i];
        const Field& field = *input.field;
        QJsonObject read;
        if (IsChoice(field.quantity)) {
            // A choice is given by its name and has no unit, even when numbers are asked for.
            read.insert(QStringLiteral("value"), QString::fromStdString(InputValueText(input, result.units)));
        } else {
            read.insert(QStringLiteral("value"), InShownUnit(field.quantity, input.value, result.units));
            read.insert(QStringLiteral("unit"), QString::fromLatin1(UnitOf(field.quantity, result.units).symbol));
        }
        if (input.readOnly)
            read.insert(QStringLiteral("read_only"), true);
        if (i < result.typed.size() && !result.typed[i].empty())
            read.insert(QStringLiteral("typed"), QString::fromStdString(result.typed[i]));
        inputs.insert(QString::fromLatin1(field.key), read);
    }
    const QString lengthUnit = QString::fromLatin1(UnitOf(Quantity::Length, result.units).symbol);
    // The PI station is not among result.inputs, so it is added to "inputs" by hand, both as a
    // number and as station text.
    if (result.piStation) {
        QJsonObject read;
        read.insert(QStringLiteral("value"), FeetIn(result.units, *result.piStation));
        read.insert(QStringLiteral("unit"), lengthUnit);
        read.insert(QStringLiteral("station"), QString::fromStdString(StationTextOfFeet(*result.piStation, result.units)));
        inputs.insert(QStringLiteral("pi_station"), read);
    }
    // The stations are texts as a box would show them, and numbers in values.
    if (result.stations) {
        for (const auto& [key, feet] : {std::pair<const char*, double>{"pc_station", result.stations->pc},
                                        std::pair<const char*, double>{"pt_station", result.stations->pt}}) {
            object.insert(QString::fromLatin1(key), QString::fromStdString(StationTextOfFeet(feet, result.units)));
            values.insert(QString::fromLatin1(key), FeetIn(result.units, feet));
            units.insert(QString::fromLatin1(key), lengthUnit);
        }
        // The object took copies of both maps earlier, so the PC and PT entries reach it only by
        // inserting them again, which replaces the first copies.
        object.insert(QStringLiteral("values"), values);
        object.insert(QStringLiteral("units"), units);
    }
    object.insert(QStringLiteral("inputs"), inputs);
    // For this and the turn, the test is whether the run has an answer at all, so a false one is
    // still written: a curve with turnsRight false says "left", while a dip has no "turn" key.
    if (result.bottomsOut)
        object.insert(QStringLiteral("bottoms_out"), *result.bottomsOut);
    if (result.turnsRight)
        object.insert(QStringLiteral("turn"), *result.turnsRight ? QStringLiteral("right") : QStringLiteral("left"));
    return object;
}
