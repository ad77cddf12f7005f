/*
 * Turns a design's state into indented JSON text and such text back into a state. Writing goes
 * through Writer, which keeps track of commas and indentation while the Write functions walk the
 * state. Reading takes two stages: Builder makes a document from the parser's events under limits
 * of depth and length, then Reader checks each object's keys and values while filling the state. A
 * failure in Reader is kept as one message and travels up as false through chains of &&. The key
 * names stand both in the Write functions and in Reader's lists, so a new member has to be added
 * to both sides.
 */
#include "core/design/design_file.h"

#include "core/common/float_text.h"
#include "core/common/json_text.h"
#include "core/fields/field_catalogue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace {

using Json = nlohmann::json;

// ---- Writing

// JSON with two blanks of indent per level, one member or item a line.
class Writer {
public:
    // The 16 KiB are only a first reservation; a longer design makes the string grow.
    Writer() { m_out.reserve(16 * 1024); }

    // An object or list is itself a value of its parent, so the parent's comma and line come
    // first. The new level is pushed only after the bracket is written; until then NewLine would
    // indent too far.
    void Open(char bracket)
    {
        BeforeValue();
        m_out += bracket;
        m_items.push_back(0);
    }
    // The level is popped before NewLine, which puts the closing bracket at the parent's indent. A
    // container with no items closes on the same line, as "{}" or "[]". Nothing checks that the
    // bracket matches the one opened, so callers pair them by hand.
    void Close(char bracket)
    {
        const bool empty = m_items.back() == 0;
        m_items.pop_back();
        if (!empty)
            NewLine();
        m_out += bracket;
    }
    // The key takes the comma, the line and the count of the member. The flag then makes
    // BeforeValue skip all three for the value that follows, so exactly one value must be written
    // after each key.
    void Key(const char* key)
    {
        BeforeValue();
        AppendJsonString(m_out, key);
        m_out += ": ";
        m_afterKey = true;
    }
    void Text(const std::string& text)
    {
        BeforeValue();
        AppendJsonString(m_out, text);
    }
    void Bool(bool value)
    {
        BeforeValue();
        m_out += value ? "true" : "false";
    }
    void Number(double value)
    {
        // JSON has no literal for an infinity or a NaN, so they go out as texts, which
        // Reader::Number turns back into doubles. Text calls BeforeValue itself, so calling it
        // before this branch would add a second comma.
        if (!std::isfinite(value)) {
            // A NaN's sign means nothing, and the reader takes "nan" alone.
            Text(std::isnan(value) ? "nan" : ShortestText(value));  // "inf", "-inf", "nan"
            return;
        }
        BeforeValue();
        // "-0" would read back as the integer 0.
        m_out += value == 0 && std::signbit(value) ? "-0.0" : ShortestText(value);
    }

    void Member(const char* key, const std::string& text)
    {
        Key(key);
        Text(text);
    }
    void Member(const char* key, double value)
    {
        Key(key);
        Number(value);
    }

    // Ends the text with a line break and moves it out of the writer, so this comes last, once
    // each Open has had its Close.
    std::string Take()
    {
        m_out += '\n';
        return std::move(m_out);
    }

private:
    // Settles what stands between the previous item and this one. After a key there is nothing to
    // add; at the top level there is no parent to count in; otherwise the parent's count decides
    // on a comma and a new line begins.
    void BeforeValue()
    {
        if (m_afterKey) {
            m_afterKey = false;
            return;
        }
        if (m_items.empty())
            return;
        // The count is tested before it is raised: the first item sees 0 and gets no comma, the
        // second sees 1 and gets one.
        if (m_items.back()++ > 0)
            m_out += ',';
        NewLine();
    }
    void NewLine()
    {
        m_out += '\n';
        // The number of open brackets is the depth, so with two open the line starts with four
        // blanks.
        m_out.append(2 * m_items.size(), ' ');
    }

    std::string m_out;
    std::vector<int> m_items;  // per open bracket, the items written in it
    bool m_afterKey = false;
};

// Choices are stored by name, so the file does not depend on their order in the list.
// Reader::ChoiceOf searches the same list to get the index back, so both must pick the list from
// the quantity in the same way. An index outside the list is written as "none".
const char* ChoiceName(Quantity quantity, std::int32_t index)
{
    const std::vector<Choice>& choices = quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices();
    return index >= 0 && static_cast<std::size_t>(index) < choices.size() ? choices[static_cast<std::size_t>(index)].name
                                                                          : "none";
}

// Members that are not set are left out rather than written as null, as the reader takes an absent
// "kept", "before" or "value" for unset and refuses a null.
void WriteBox(Writer& out, const DesignBox& box)
{
    out.Open('{');
    out.Member("text", box.text);
    if (box.kept) {
        out.Key("kept");
        out.Open('{');
        out.Member("shown", box.kept->shown);
        out.Member("feet", box.kept->computed);
        if (box.kept->before)
            out.Member("before", *box.kept->before);
        if (box.kept->value)
            out.Member("value", *box.kept->value);
        out.Close('}');
    }
    out.Close('}');
}

// Walks the catalogue rather than the map, so boxes come out in the catalogue's order. Choices are
// skipped because the calculator writes its own choice by name under a separate key. Reader::Boxes
// asks for a box for each field that is not a choice, so the map must hold them all for the file
// to be read back.
template <class Record>
void WriteBoxes(Writer& out, const std::vector<RecordField<Record>>& fields,
                const std::map<std::string, DesignBox>& boxes)
{
    out.Key("boxes");
    out.Open('{');
    for (const RecordField<Record>& field : fields) {
        const auto box = boxes.find(field.key);
        if (IsChoice(field.quantity) || box == boxes.end())
            continue;
        out.Key(field.key);
        WriteBox(out, box->second);
    }
    out.Close('}');
}

void WriteRecord(Writer& out, const char* key, const ActionRecord& record, bool check)
{
    out.Key(key);
    out.Open('{');
    out.Member("unit_system", UnitSystemName(record.units));
    // Only a check record carries this member; Reader::Action refuses it on an Apply, so the flag
    // passed here must match the one passed there.
    if (check) {
        out.Key("inside_apply");
        out.Bool(record.insideApply);
    }
    out.Key("inputs");
    out.Open('[');
    for (const ActionRecord::Input& input : record.inputs) {
        out.Open('{');
        out.Member("key", input.key);
        out.Member("text", input.text);
        out.Member("value", input.value);
        out.Close('}');
    }
    out.Close(']');
    out.Key("results");
    out.Open('[');
    for (const ActionRecord::Result& result : record.results) {
        out.Open('{');
        out.Member("key", result.key);
        out.Member("text", result.text);
        // A result without "value" reads back as one that was not computed, which differs from a
        // computed NaN, written as "nan".
        if (result.value)
            out.Member("value", *result.value);
        out.Close('}');
    }
    out.Close(']');
    out.Key("messages");
    out.Open('[');
    for (const std::string& message : record.messages)
        out.Text(message);
    out.Close(']');
    out.Close('}');
}

// ---- Reading

// What a text says in a message: on one line, at most 60 bytes of it, never
// cut inside a character.
std::string Quoted(const std::string& text)
{
    constexpr std::size_t kMost = 60;
    // Steps back while the first byte left out continues a character. If byte 60, counted from 0,
    // is the second byte of a two-byte character, end drops to 59 and the character is left out
    // whole.
    std::size_t end = std::min(text.size(), kMost);
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    std::string quoted = "\"";
    // Control bytes become blanks, so a line break in the file cannot split the message. The cast
    // matters where char is signed: bytes from 0x80 up would be negative, pass as less than 0x20
    // and turn letters into blanks.
    for (std::size_t i = 0; i < end; ++i)
        quoted += static_cast<unsigned char>(text[i]) < 0x20 ? ' ' : text[i];
    return quoted + (end < text.size() ? "...\"" : "\"");
}

// Where a byte is, for a message.
std::string LineAndColumn(std::string_view text, std::size_t at)
{
    // An offset past the end counts as the end, which keeps the loop inside the text.
    at = std::min(at, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

// The offset of the first byte that is not part of a UTF-8 character, or
// npos. A character the end of the text cuts off is the parser's to report,
// as a file cut short.
std::size_t FirstNonUtf8(std::string_view text)
{
    // Bytes are read as unsigned, because the range tests below would fail on a negative char.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The lead byte tells the length. 0x80 to 0xBF can only continue a character, 0xC0 and
        // 0xC1 could only begin an overlong form, and from 0xF5 up the value would pass U+10FFFF;
        // these get length 0 and are refused.
        const std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
        if (length == 0)
            return i;
        for (std::size_t k = 1; k < length; ++k) {
            // Tested before the byte is read, so a character cut off by the end never leads to a
            // read past the text.
            if (i + k == text.size())
                return std::string_view::npos;
            if ((byte(i + k) & 0xC0) != 0x80)
                return i;
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        if ((lead == 0xE0 && byte(i + 1) < 0xA0) || (lead == 0xED && byte(i + 1) > 0x9F) ||
            (lead == 0xF0 && byte(i + 1) < 0x90) || (lead == 0xF4 && byte(i + 1) > 0x8F))
            return i;
        // By now all bytes of the character have been found in the text, which is also what let
        // the test above look at the second one. That test stops E0 80 80, which would spell
        // U+0000 in three bytes, ED A0 80, the surrogate U+D800, and F4 90 80 80, which is
        // U+110000.
        i += length;
    }
    return std::string_view::npos;
}

// Builds the document from nlohmann's events, refusing as it goes what a
// design file cannot hold: too deep, too long a text, a key given twice. The
// parser itself keeps no stack of calls, so a deep file costs no stack.
class Builder {
public:
    // Keeps a view, not a copy, so the text must outlive the builder. It is used only to turn a
    // position into a line and column.
    explicit Builder(std::string_view text) : m_text(text) {}

    Json root;
    std::string problem;  // what is wrong, for the message

    // The parser calls one of these methods per event and stops as soon as one returns false,
    // which is how a refusal ends the parse.
    bool null() { return Value(nullptr); }
    bool boolean(bool value) { return Value(value); }
    bool number_integer(Json::number_integer_t value) { return Value(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&)
    {
        // Only finite numbers enter the document as numbers; an infinity has to come as the text
        // "inf" or "-inf", which Reader::Number understands.
        if (!std::isfinite(value))
            return Refuse("a number too large for a double");
        return Value(value);
    }
    bool string(Json::string_t& value)
    {
        if (value.size() > kMostDesignTextBytes)
            return Refuse("a text longer than " + std::to_string(kMostDesignTextBytes) + " bytes");
        return Value(std::move(value));
    }
    bool binary(Json::binary_t&) { return Refuse("binary data"); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(Json::string_t& key)
    {
        if (key.size() > kMostDesignTextBytes)
            return Refuse("a key longer than " + std::to_string(kMostDesignTextBytes) + " bytes");
        // A key comes only inside an object, so the innermost open container exists and is an
        // object.
        Json& object = *m_open.back();
        if (object.find(key) != object.end())
            return Refuse(Quoted(key) + " given twice in one object");
        // Creates the member as null and remembers where it is; the next value fills it through
        // Place. Keys of a nested object may then overwrite the pointer, since this member's
        // container has been placed by that time.
        m_member = &object[key];
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string& token, const Json::exception& error)
    {
        if (!problem.empty())
            return false;  // the refusal already said
        // Sorts a parse error into one of three messages: a number out of range, a file cut short,
        // or text that is not JSON. For a file that ends in the middle of a word, the token "tru"
        // is the start of "true" and counts as cut short, while "trx" starts none of the three
        // words and counts as not JSON.
        const std::string what = error.what();
        const bool atEnd = position >= m_text.size();
        // A token the end of the text cut off: a text, a number, a word.
        const bool cutToken = token.empty() || token[0] == '"' ||
                              token.find_first_not_of("0123456789+-.eE") == std::string::npos ||
                              std::string_view("true").substr(0, token.size()) == token ||
                              std::string_view("false").substr(0, token.size()) == token ||
                              std::string_view("null").substr(0, token.size()) == token;
        if (error.id == 406)  // nlohmann's number overflow
            problem = "a number too large for a double (" + LineAndColumn(m_text, position ? position - 1 : 0) + ")";
        else if (atEnd && (what.find("end of input") != std::string::npos || cutToken))
            problem = "the file is cut short: it ends before the design does";
        else
            problem = "not a Trelvik design file: it is not JSON (" + LineAndColumn(m_text, position ? position - 1 : 0) + ")";
        return false;
    }

private:
    bool Refuse(const std::string& what)
    {
        problem = what;
        return false;
    }
    // Puts a value where the parser now is: as the root when nothing is open, at the end of an
    // open list, or in the member whose key came last. The address it returns stays valid until
    // the parent list grows again, which Open relies on.
    Json* Place(Json value)
    {
        if (m_open.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& parent = *m_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *m_member = std::move(value);
        return m_member;
    }
    bool Value(Json value)
    {
        Place(std::move(value));
        return true;
    }
    bool Open(Json container)
    {
        // Counts the containers already open, so exactly kDeepestDesignFile levels may be open at
        // once and the next one is refused before it is placed.
        if (m_open.size() >= static_cast<std::size_t>(kDeepestDesignFile))
            return Refuse("nested deeper than " + std::to_string(kDeepestDesignFile) + " levels");
        // The stored addresses hold because only the innermost container can gain items. An outer
        // list would have to grow to move its items, and it cannot until the inner container is
        // closed and its address popped.
        m_open.push_back(Place(std::move(container)));
        return true;
    }
    bool Close()
    {
        // The parser sends an end event only for a container it has started, so there is one to
        // pop.
        m_open.pop_back();
        return true;
    }

    std::string_view m_text;
    std::vector<Json*> m_open;  // the objects and lists not yet closed
    Json* m_member = nullptr;   // the member whose key was read last
};

const char* Kind(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::string:
        return "a text";
    case Json::value_t::boolean:
        return "true or false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    // Only null gets here from a document that Builder made, as it refuses binary data.
    default:
        return "null";
    }
}

// Builds the dotted path used in messages: At("curve", "vehicle") is "curve.vehicle", and at the
// top level the key stands alone.
std::string At(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
// For messages about an object as a whole; the root has an empty path and needs a name of its own.
std::string Where(const std::string& path) { return path.empty() ? "the design" : path; }

// The document read into a state, refusing at the first thing wrong.
class Reader {
public:
    explicit Reader(const std::string& fileName) : m_file(fileName) {}

    // Keeps the first message only, so a caller further up that fails in turn cannot replace the
    // exact cause. It returns false so that a check can end with "return Fail(...)".
    bool Fail(const std::string& what)
    {
        if (m_error.empty())
            m_error = m_file + ": " + what + ".";
        return false;
    }
    const std::string& Error() const { return m_error; }

    // Format comes first, then version, then the keys. A JSON file of another kind is therefore
    // told it is no design, and one from a newer version is told so, rather than either being
    // blamed for an unknown key. On failure the state may be partly filled, and ReadDesignFile
    // does not hand it out.
    bool Design(const Json& root, DesignState& state)
    {
        if (!root.is_object())
            return Fail(std::string("not a Trelvik design file: it holds ") + Kind(root) + ", not a design");
        const auto format = root.find("format");
        if (format == root.end())
            return Fail("not a Trelvik design file: it has no \"format\"");
        if (!format->is_string() || format->get_ref<const std::string&>() != kDesignFileFormat)
            return Fail("not a Trelvik design file: its format is " +
                        (format->is_string() ? Quoted(format->get_ref<const std::string&>()) : std::string(Kind(*format))) +
                        ", not \"" + kDesignFileFormat + "\"");
        if (!Version(root))
            return false;
        if (!Keys(root, "", {"format", "version", "unit_system", "page", "title_block", "curve", "dip", "road"}))
            return false;
        std::string units, page;
        if (!Text(root, "", "unit_system", units) || !Text(root, "", "page", page))
            return false;
        const std::optional<UnitSystem> system = UnitSystemNamed(units);
        if (!system)
            return Fail("unit_system is " + Quoted(units) + ", not \"us\" or \"metric\"");
        state.units = *system;
        bool known = false;
        for (const std::string& name : DesignPages())
            known = known || name == page;
        if (!known)
            return Fail("page is " + Quoted(page) + ", which is no page of the sheet");
        state.page = page;
        const Json* title = Object(root, "", "title_block");
        DesignTitleBlock& block = state.titleBlock;
        // Runs from left to right and stops at the first false, so the title pointer is tested
        // before it is followed and the first failure leaves the message.
        return title && Keys(*title, "title_block", {"project", "road", "designer", "checker"}) &&
               Text(*title, "title_block", "project", block.project) && Text(*title, "title_block", "road", block.road) &&
               Text(*title, "title_block", "designer", block.designer) &&
               Text(*title, "title_block", "checker", block.checker) && Curve(root, state.curve) && Dip(root, state.dip) &&
               Road(root, state.road);
    }

private:
    bool Version(const Json& root)
    {
        const auto version = root.find("version");
        if (version == root.end())
            return Fail("the design has no \"version\"");
        // A float without decimals passes too: 1.0 is accepted, 1.5 is refused as "a number with
        // decimals". For nlohmann, unsigned numbers are integers as well.
        const bool whole = version->is_number_integer() ||
                           (version->is_number_float() && std::floor(version->get<double>()) == version->get<double>());
        if (!whole)
            return Fail(std::string("version must be a whole number, not ") + Kind(*version) +
                        (version->is_number() ? " with decimals" : ""));
        // Compared as a double, so that a huge version number is reported as newer instead of
        // wrapping when narrowed to an int.
        const double number = version->get<double>();
        if (number > kDesignFileVersion)
            return Fail("made by a newer version of Trelvik: it is a design file of version " + ShortestText(number) +
                        ", and this version reads version " + std::to_string(kDesignFileVersion));
        if (number < 1)
            return Fail("version " + ShortestText(number) + " is no version of a design file");
        return true;
    }

    // Refuses keys that are not in the list, which catches misspelt members that would otherwise
    // be dropped in silence. It does not ask for the listed ones to be there; Member and its
    // callers do that.
    bool Keys(const Json& object, const std::string& path, std::initializer_list<const char*> known)
    {
        for (auto item = object.begin(); item != object.end(); ++item) {
            bool found = false;
            for (const char* key : known)
                found = found || item.key() == key;
            if (!found)
                return Fail(Where(path) + " holds " + Quoted(item.key()) + ", which a design file of version " +
                            std::to_string(kDesignFileVersion) + " does not have");
        }
        return true;
    }

    // Finds a member or returns null. A missing one is an error only when required; otherwise
    // m_error stays empty and the caller can go on. The pointer leads into the document, so it
    // lasts as long as that does.
    const Json* Member(const Json& object, const std::string& path, const char* key, bool required = true)
    {
        const auto member = object.find(key);
        if (member == object.end()) {
            if (required)
                Fail(Where(path) + " has no \"" + key + "\"");
            return nullptr;
        }
        return &*member;
    }

    // The caller has already tested the kind and passes the answer as is; this only words the
    // failure, as in "page must be a text, not a number".
    bool Expect(const Json& value, const std::string& path, bool is, const char* kind)
    {
        return is || Fail(path + " must be " + kind + ", not " + Kind(value));
    }

    // Null has two meanings when the member is optional: absent, or there but of the wrong kind.
    // Only the second sets m_error, so callers that pass false for required go on to return
    // m_error.empty().
    const Json* Object(const Json& object, const std::string& path, const char* key, bool required = true)
    {
        const Json* member = Member(object, path, key, required);
        return member && Expect(*member, At(path, key), member->is_object(), "an object") ? member : nullptr;
    }

    bool Text(const Json& value, const std::string& path, std::string& out)
    {
        if (!Expect(value, path, value.is_string(), "a text"))
            return false;
        out = value.get_ref<const std::string&>();
        return true;
    }
    bool Text(const Json& object, const std::string& path, const char* key, std::string& out)
    {
        const Json* member = Member(object, path, key);
        return member && Text(*member, At(path, key), out);
    }
    // The optional form succeeds when the member is absent and leaves out without a value, so an
    // empty text and no text stay apart.
    bool Text(const Json& object, const std::string& path, const char* key, std::optional<std::string>& out)
    {
        const Json* member = Member(object, path, key, false);
        // An absent member leaves no message, so this is true; nothing earlier can have failed,
        // since reading stops at the first failure.
        if (!member)
            return m_error.empty();
        out.emplace();
        return Text(*member, At(path, key), *out);
    }

    bool Bool(const Json& object, const std::string& path, const char* key, bool& out)
    {
        const Json* member = Member(object, path, key);
        if (!member || !Expect(*member, At(path, key), member->is_boolean(), "true or false"))
            return false;
        out = member->get<bool>();
        return true;
    }

    // A number, or the text of one that is not finite.
    bool Number(const Json& value, const std::string& path, double& out)
    {
        // Integers and floats both end up as doubles.
        if (value.is_number()) {
            out = value.get<double>();
            return true;
        }
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            if (text == "inf" || text == "-inf" || text == "nan") {
                // Only the three exact spellings that Writer::Number produces get here. The first
                // character decides the sign, so "-inf" gives -1 times infinity.
                out = text == "nan" ? std::numeric_limits<double>::quiet_NaN()
                                    : (text[0] == '-' ? -1.0 : 1.0) * std::numeric_limits<double>::infinity();
                return true;
            }
        }
        return Fail(path + " must be a number (or \"inf\", \"-inf\", \"nan\"), not " +
                    (value.is_string() ? Quoted(value.get_ref<const std::string&>()) : std::string(Kind(value))));
    }
    // Succeeds with no value when the member is absent. A caller that needs the number has to test
    // out itself, as Count and RoadCurve do.
    bool Number(const Json& object, const std::string& path, const char* key, std::optional<double>& out)
    {
        const Json* member = Member(object, path, key, false);
        if (!member)
            return m_error.empty();
        out.emplace();
        return Number(*member, At(path, key), *out);
    }

    // Looks the name up and gives its index in the list. The names passed over are gathered on the
    // way, so the message for an unknown one can list them all, as in "not one of "a", "b"".
    bool ChoiceOf(const Json& object, const std::string& path, const char* key, Quantity quantity, std::int32_t& out)
    {
        std::string name;
        if (!Text(object, path, key, name))
            return false;
        const std::vector<Choice>& choices = quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices();
        std::string names;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (name == choices[i].name) {
                out = static_cast<std::int32_t>(i);
                return true;
            }
            names += std::string(i ? ", " : "") + "\"" + choices[i].name + "\"";
        }
        return Fail(At(path, key) + " is " + Quoted(name) + ", not one of " + names);
    }

    // The keeps flag says whether this box may hold a kept length. Boxes passes it for length
    // fields only, and PiStation passes true.
    bool Box(const Json& value, const std::string& path, bool keeps, DesignBox& box)
    {
        if (!Expect(value, path, value.is_object(), "an object") || !Keys(value, path, {"text", "kept"}) ||
            !Text(value, path, "text", box.text))
            return false;
        const Json* kept = Object(value, path, "kept", false);
        if (!kept)
            return m_error.empty();
        const std::string at = At(path, "kept");
        if (!keeps)
            return Fail(at + " is for a length box only");
        // Emplaced before it is read, so box.kept can be half filled if a member fails; the whole
        // state is then dropped. "shown" and "feet" are required, "before" and "value" may be
        // missing.
        BoxUnits::Kept& k = box.kept.emplace();
        return Keys(*kept, at, {"shown", "feet", "before", "value"}) && Text(*kept, at, "shown", k.shown) &&
               Text(*kept, at, "feet", k.computed) && Text(*kept, at, "before", k.before) &&
               Number(*kept, at, "value", k.value);
    }

    // Goes over the boxes twice. The first loop looks for keys that are no box of this calculator,
    // including choices; the second asks for a box for each remaining field. Together they make
    // the file's boxes match the catalogue exactly.
    template <class Record>
    bool Boxes(const Json& calculator, const std::string& path, const std::vector<RecordField<Record>>& fields,
               std::map<std::string, DesignBox>& boxes)
    {
        const Json* object = Object(calculator, path, "boxes");
        if (!object)
            return false;
        const std::string at = At(path, "boxes");
        for (auto item = object->begin(); item != object->end(); ++item) {
            const RecordField<Record>* field = FindIn(fields, item.key());
            if (!field || IsChoice(field->quantity))
                return Fail(at + " holds " + Quoted(item.key()) + ", which is no box of this calculator");
        }
        for (const RecordField<Record>& field : fields) {
            if (IsChoice(field.quantity))
                continue;
            const Json* box = Member(*object, at, field.key);
            // Indexing the map creates the entry that Box then fills, so the map ends with one box
            // per field that is not a choice.
            if (!box || !Box(*box, At(at, field.key), IsLength(field.quantity), boxes[field.key]))
                return false;
        }
        return true;
    }

    // Finds a field by its key, or gives null. The pointer leads into the list passed in, so that
    // list must outlive its use.
    template <class Record>
    static const RecordField<Record>* FindIn(const std::vector<RecordField<Record>>& fields, const std::string& key)
    {
        for (const RecordField<Record>& field : fields) {
            if (key == field.key)
                return &field;
        }
        return nullptr;
    }

    // Reads a stored Apply, or a stored Check when check is true. An absent record is fine and
    // leaves out empty, meaning the action has no stored run.
    template <class Record>
    bool Action(const Json& calculator, const std::string& path, const char* key,
                const std::vector<RecordField<Record>>& fields, bool check, std::optional<ActionRecord>& out)
    {
        const Json* object = Object(calculator, path, key, false);
        if (!object)
            return m_error.empty();
        const std::string at = At(path, key);
        ActionRecord& record = out.emplace();
        std::string units;
        // The two key lists differ only in "inside_apply", which an Apply record may not hold.
        if (check ? !Keys(*object, at, {"unit_system", "inside_apply", "inputs", "results", "messages"})
                  : !Keys(*object, at, {"unit_system", "inputs", "results", "messages"}))
            return false;
        if (!Text(*object, at, "unit_system", units))
            return false;
        const std::optional<UnitSystem> system = UnitSystemNamed(units);
        if (!system)
            return Fail(At(at, "unit_system") + " is " + Quoted(units) + ", not \"us\" or \"metric\"");
        record.units = *system;
        if (check && !Bool(*object, at, "inside_apply", record.insideApply))
            return false;
        // Each part appends to the same record. The record's own units are read apart from the
        // design's, since an action may have run before the design was switched to the other
        // system.
        return ReadActionInputs(*object, at, fields, record) && ReadActionResults(*object, at, fields, record) &&
               ReadActionMessages(*object, at, record);
    }

    // Reads the inputs in the file's order, which matters later: DesignDifferences compares a
    // stored check's inputs with a new run's place by place.
    template <class Record>
    bool ReadActionInputs(const Json& object, const std::string& at, const std::vector<RecordField<Record>>& fields,
                      ActionRecord& record)
    {
        const Json* inputs = List(object, at, "inputs");
        if (!inputs)
            return false;
        for (std::size_t i = 0; i < inputs->size(); ++i) {
            const std::string where = At(at, "inputs") + "[" + std::to_string(i) + "]";
            // The reference holds through this turn of the loop, as nothing more is appended until
            // the next one.
            ActionRecord::Input& input = record.inputs.emplace_back();
            const Json& item = (*inputs)[i];
            if (!Expect(item, where, item.is_object(), "an object") || !Keys(item, where, {"key", "text", "value"}) ||
                !Text(item, where, "key", input.key) || !Text(item, where, "text", input.text))
                return false;
            // An input must have a value, unlike a result, where a missing value means it was not
            // computed.
            const Json* value = Member(item, where, "value");
            if (!value || !Number(*value, At(where, "value"), input.value))
                return false;
            const RecordField<Record>* field = FindIn(fields, input.key);
            if (!field)
                return Fail(At(where, "key") + " is " + Quoted(input.key) + ", which is no input of this calculator");
            // The new input is already in the list at place i, so the search stops short of it.
            for (std::size_t k = 0; k < i; ++k) {
                if (record.inputs[k].key == input.key)
                    return Fail(At(at, "inputs") + " gives " + Quoted(input.key) + " twice");
            }
            if (!WholeWhereWhole(*field, input.value, At(where, "value")))
                return false;
        }
        return true;
    }

    // Like the inputs, but a key must name a field marked as a result, and "value" may be missing.
    template <class Record>
    bool ReadActionResults(const Json& object, const std::string& at, const std::vector<RecordField<Record>>& fields,
                       ActionRecord& record)
    {
        const Json* results = List(object, at, "results");
        if (!results)
            return false;
        for (std::size_t i = 0; i < results->size(); ++i) {
            const std::string where = At(at, "results") + "[" + std::to_string(i) + "]";
            ActionRecord::Result& result = record.results.emplace_back();
            const Json& item = (*results)[i];
            if (!Expect(item, where, item.is_object(), "an object") || !Keys(item, where, {"key", "text", "value"}) ||
                !Text(item, where, "key", result.key) || !Text(item, where, "text", result.text) ||
                !Number(item, where, "value", result.value))
                return false;
            const RecordField<Record>* field = FindIn(fields, result.key);
            if (!field || !field->result)
                return Fail(At(where, "key") + " is " + Quoted(result.key) + ", which is no result of this calculator");
            // A repeated key is refused because FindResult in the design check stops at the first
            // match and would never see the second.
            for (std::size_t k = 0; k < i; ++k) {
                if (record.results[k].key == result.key)
                    return Fail(At(at, "results") + " gives " + Quoted(result.key) + " twice");
            }
        }
        return true;
    }

    bool ReadActionMessages(const Json& object, const std::string& at, ActionRecord& record)
    {
        const Json* messages = List(object, at, "messages");
        if (!messages)
            return false;
        // The count is tested before the loop, so an overlong list is refused without copying any
        // of it.
        if (messages->size() > kMostDesignMessages)
            return Fail(At(at, "messages") + " holds more than " + std::to_string(kMostDesignMessages) + " messages");
        for (std::size_t i = 0; i < messages->size(); ++i) {
            if (!Text((*messages)[i], At(at, "messages") + "[" + std::to_string(i) + "]", record.messages.emplace_back()))
                return false;
        }
        return true;
    }

    // An integer member (an azimuth, a radio group) reads only a whole
    // number it can hold; a radio group, one of its buttons.
    template <class Record>
    bool WholeWhereWhole(const RecordField<Record>& field, double value, const std::string& path)
    {
        // A field says which member of the record it stands for. Only the integer ones are limited
        // here; the others take any double, infinities and NaN included.
        if (!std::holds_alternative<std::int32_t Record::*>(field.member))
            return true;
        // The range test is negated so that a NaN fails it. It keeps a later conversion to 32 bits
        // within range: 3000000000 is whole but refused, and so is 12.5.
        if (!(value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) ||
            std::floor(value) != value)
            return Fail(path + " must be a whole number of 32 bits for " + Quoted(field.key));
        // A choice must also be an index into its list, so with three buttons 0, 1 and 2 pass and
        // 3 is refused.
        if (IsChoice(field.quantity)) {
            const std::size_t count = (field.quantity == Quantity::Vehicle ? VehicleChoices() : ModeChoices()).size();
            if (value < 0 || value >= static_cast<double>(count))
                return Fail(path + " is no button of " + Quoted(field.key));
        }
        return true;
    }

    // Null means the member is missing or not a list, and the message is already set in both
    // cases.
    const Json* List(const Json& object, const std::string& path, const char* key)
    {
        const Json* member = Member(object, path, key);
        return member && Expect(*member, At(path, key), member->is_array(), "a list") ? member : nullptr;
    }

    // Reads in a fixed order and stops at the first failure. "design_vehicle" and "last_apply" may
    // be absent; the other members are required.
    bool Curve(const Json& root, CurveDesign& curve)
    {
        const Json* object = Object(root, "", "curve");
        return object &&
               Keys(*object, "curve", {"vehicle", "design_vehicle", "boxes", "pi_station", "site", "notes", "last_apply"}) &&
               ChoiceOf(*object, "curve", "vehicle", Quantity::Vehicle, curve.vehicle) &&
               Text(*object, "curve", "design_vehicle", curve.designVehicle) &&
               Boxes(*object, "curve", CurveFields(), curve.boxes) && PiStation(*object, curve.piStation) &&
               Text(*object, "curve", "site", curve.site) && Text(*object, "curve", "notes", curve.notes) &&
               Action(*object, "curve", "last_apply", CurveFields(), false, curve.lastApply);
    }

    // The PI station's box is held apart from the map of boxes and has its own key, so Boxes never
    // sees it. It may carry a kept length.
    bool PiStation(const Json& curve, DesignBox& box)
    {
        const Json* station = Member(curve, "curve", "pi_station");
        return station && Box(*station, "curve.pi_station", true, box);
    }

    // The dip has two stored actions, both read against the same list of fields; only the check is
    // told to expect "inside_apply".
    bool Dip(const Json& root, DipDesign& dip)
    {
        const Json* object = Object(root, "", "dip");
        return object &&
               Keys(*object, "dip",
                    {"mode", "design_vehicle", "shown", "boxes", "site", "notes", "last_apply", "last_check"}) &&
               ChoiceOf(*object, "dip", "mode", Quantity::Mode, dip.mode) &&
               Text(*object, "dip", "design_vehicle", dip.designVehicle) && Bool(*object, "dip", "shown", dip.shown) &&
               Boxes(*object, "dip", DipFields(), dip.boxes) && Text(*object, "dip", "site", dip.site) &&
               Text(*object, "dip", "notes", dip.notes) &&
               Action(*object, "dip", "last_apply", DipFields(), false, dip.lastApply) &&
               Action(*object, "dip", "last_check", DipFields(), true, dip.lastCheck);
    }

    // A road is there only when one was opened; a file without one is read as before.
    bool Road(const Json& root, std::optional<DesignRoad>& out)
    {
        const Json* object = Object(root, "", "road", false);
        if (!object)
            return m_error.empty();
        // Filled as a local and moved into out at the end, so a road that fails halfway never
        // shows up in the state.
        DesignRoad road;
        std::string units;
        if (!Keys(*object, "road",
                  {"source", "kind", "cell_units", "vehicle", "notes", "rows", "alignments", "chosen_row"}) ||
            !Text(*object, "road", "source", road.source) || !Text(*object, "road", "kind", road.kind) ||
            !Text(*object, "road", "cell_units", units))
            return false;
        if (road.kind != "csv" && road.kind != "landxml")
            return Fail("road.kind is " + Quoted(road.kind) + ", not \"csv\" or \"landxml\"");
        const std::optional<UnitSystem> system = UnitSystemNamed(units);
        if (!system)
            return Fail("road.cell_units is " + Quoted(units) + ", not \"us\" or \"metric\"");
        road.cellUnits = *system;
        // The order counts: RoadRows needs the kind read above, RoadAlignments compares its totals
        // with the rows and notes, and ChosenRow needs to know how many rows there are.
        if (!RoadVehicle(*object, road) || !RoadNotes(*object, road) || !RoadRows(*object, road) ||
            !RoadAlignments(*object, road) || !ChosenRow(*object, road))
            return false;
        out = std::move(road);
        return true;
    }

    // The vehicle's type and the object itself are required, while an absent design vehicle stays
    // unset and an absent length reads as 0.
    bool RoadVehicle(const Json& object, DesignRoad& road)
    {
        const Json* vehicle = Object(object, "road", "vehicle");
        std::optional<double> l1, l2, l3;
        if (!vehicle || !Keys(*vehicle, "road.vehicle", {"type", "design_vehicle", "length1", "length2", "length3"}) ||
            !ChoiceOf(*vehicle, "road.vehicle", "type", Quantity::Vehicle, road.vehicle) ||
            !Text(*vehicle, "road.vehicle", "design_vehicle", road.designVehicle) ||
            !Number(*vehicle, "road.vehicle", "length1", l1) || !Number(*vehicle, "road.vehicle", "length2", l2) ||
            !Number(*vehicle, "road.vehicle", "length3", l3))
            return false;
        road.length1 = l1.value_or(0.0);
        road.length2 = l2.value_or(0.0);
        road.length3 = l3.value_or(0.0);
        return true;
    }

    // The number of notes read here is what the alignments' note counts must add up to in
    // RoadAlignments.
    bool RoadNotes(const Json& object, DesignRoad& road)
    {
        const Json* notes = List(object, "road", "notes");
        if (!notes)
            return false;
        for (std::size_t i = 0; i < notes->size(); ++i) {
            std::string note;
            if (!Text((*notes)[i], "road.notes[" + std::to_string(i) + "]", note))
                return false;
            road.notes.push_back(std::move(note));
        }
        return true;
    }

    // A LandXML road's rows are its curves; a CSV road's, its cells.
    bool RoadRows(const Json& object, DesignRoad& road)
    {
        const Json* rows = List(object, "road", "rows");
        if (!rows)
            return false;
        // The kind chosen at the top of the road decides how each row is read, so one road cannot
        // mix curves and cells.
        return EachObject(*rows, "road.rows", [&](const Json& item, const std::string& at) {
            DesignRoadRow row;
            if (!(road.kind == "landxml" ? RoadCurve(item, at, row) : RoadCells(item, at, row)))
                return false;
            road.rows.push_back(std::move(row));
            return true;
        });
    }

    // Each item of a list, which must be an object, to take, its place
    // named path[i]; false at the first it refuses.
    template <typename Take>
    bool EachObject(const Json& list, const char* path, Take take)
    {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = std::string(path) + "[" + std::to_string(i) + "]";
            const Json& item = list[i];
            // The kind is tested before take is called, so the callbacks can look up members
            // without testing for an object again.
            if (!Expect(item, at, item.is_object(), "an object") || !take(item, at))
                return false;
        }
        return true;
    }

    // Rows are numbered from 1 here: with 5 rows, 1 to 5 are accepted, while 0, 6 and 2.5 are
    // refused. With no rows, no number fits. An absent member leaves the choice unset.
    bool ChosenRow(const Json& object, DesignRoad& road)
    {
        std::optional<double> chosen;
        if (!Number(object, "road", "chosen_row", chosen))
            return false;
        if (chosen) {
            if (!(*chosen >= 1 && *chosen <= static_cast<double>(road.rows.size())) || std::floor(*chosen) != *chosen)
                return Fail("road.chosen_row is " + ShortestText(*chosen) + ", no row of the road's " +
                            std::to_string(road.rows.size()));
            road.chosenRow = static_cast<std::size_t>(*chosen);
        }
        return true;
    }

    // A LandXML road's layout; a file without one (a CSV road, an earlier
    // version) has the rows alone. Its alignments' curves and notes must
    // be the road's, every one.
    bool RoadAlignments(const Json& object, DesignRoad& road)
    {
        if (object.find("alignments") == object.end())
            return true;
        const Json* alignments = List(object, "road", "alignments");
        if (!alignments)
            return false;
        // An empty list is let through for a CSV road, since it says the same as having none.
        if (road.kind != "landxml" && !alignments->empty())
            return Fail("road.alignments are a LandXML road's, and this road is read from CSV");
        // Each alignment owns a number of the road's rows and notes, and the totals must use them
        // up: alignments with 2 and 3 curves need a road of 5 rows. A mismatch would leave rows
        // that belong to no alignment, or alignments that point past the end.
        std::size_t curves = 0, notes = 0;
        const bool taken = EachObject(*alignments, "road.alignments", [&](const Json& item, const std::string& at) {
            DesignRoadAlignment alignment;
            if (!RoadAlignment(item, at, alignment))
                return false;
            curves += alignment.curves;
            notes += alignment.notes;
            road.alignments.push_back(std::move(alignment));
            return true;
        });
        if (!taken)
            return false;
        // Words a count with its plural, as in "1 row", "2 rows" and "0 rows".
        const auto counted = [](std::size_t n, const char* what) {
            return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
        };
        if (curves != road.rows.size())
            return Fail("road.alignments hold " + counted(curves, "curve") + ", and the road has " +
                        counted(road.rows.size(), "row"));
        if (notes != road.notes.size())
            return Fail("road.alignments hold " + counted(notes, "note") + ", and the road has " +
                        counted(road.notes.size(), "note"));
        return true;
    }

    // A count of the road's rows or notes.
    bool Count(const Json& object, const std::string& at, const char* key, std::size_t& out)
    {
        std::optional<double> count;
        if (!Number(object, at, key, count))
            return false;
        // The number is required although Number takes it as optional. The upper bound and the
        // negated test keep NaN, infinities and huge values away from the conversion below, whose
        // result would be undefined for a value that does not fit.
        if (!count || !(*count >= 0 && *count <= 1e9) || std::floor(*count) != *count)
            return Fail(At(at, key) + " must be a count of the road's " +
                        (std::strcmp(key, "curves") == 0 ? "rows" : "notes"));
        out = static_cast<std::size_t>(*count);
        return true;
    }

    // The curve count is read before the elements, because an element that is a curve names one of
    // them by number.
    bool RoadAlignment(const Json& item, const std::string& at, DesignRoadAlignment& alignment)
    {
        std::string units;
        std::optional<double> start, length;
        if (!Keys(item, at, {"name", "unit_system", "start_station", "length", "curves", "notes", "elements"}) ||
            !Text(item, at, "name", alignment.name) || !Text(item, at, "unit_system", units) ||
            !Number(item, at, "start_station", start) || !Number(item, at, "length", length) ||
            !Count(item, at, "curves", alignment.curves) || !Count(item, at, "notes", alignment.notes))
            return false;
        const std::optional<UnitSystem> system = UnitSystemNamed(units);
        if (!system)
            return Fail(At(at, "unit_system") + " is " + Quoted(units) + ", not \"us\" or \"metric\"");
        alignment.units = *system;
        // Station and length may be missing and then read as 0.
        alignment.startStation = start.value_or(0.0);
        alignment.length = length.value_or(0.0);
        const Json* elements = List(item, at, "elements");
        if (!elements)
            return false;
        for (std::size_t i = 0; i < elements->size(); ++i) {
            const std::string where = at + ".elements[" + std::to_string(i) + "]";
            const Json& element = (*elements)[i];
            AlignmentElement e;
            // Each element is read into a local and appended only once it is complete.
            if (!Expect(element, where, element.is_object(), "an object") ||
                !RoadElement(element, where, alignment.curves, e))
                return false;
            alignment.elements.push_back(std::move(e));
        }
        return true;
    }

    // A point may be absent, but one that is there needs both coordinates.
    bool RoadPoint(const Json& element, const std::string& at, const char* key, std::optional<GridPoint>& out)
    {
        const Json* point = Object(element, at, key, false);
        if (!point)
            return m_error.empty();
        const std::string where = At(at, key);
        std::optional<double> northing, easting;
        if (!Keys(*point, where, {"northing", "easting"}) || !Number(*point, where, "northing", northing) ||
            !Number(*point, where, "easting", easting))
            return false;
        if (!northing || !easting)
            return Fail(where + " needs its northing and easting");
        // Number accepts "inf" and "nan", which mean nothing as a place on the grid, so they are
        // refused here.
        if (!std::isfinite(*northing) || !std::isfinite(*easting))
            return Fail(where + " must be a point of the grid, not " + ShortestText(*northing) + ", " +
                        ShortestText(*easting));
        out = GridPoint{*northing, *easting};
        return true;
    }

    bool RoadElement(const Json& element, const std::string& at, std::size_t curves, AlignmentElement& e)
    {
        std::string kind;
        std::optional<std::string> name;
        std::optional<double> start, length, curve;
        // Reads all members first and judges them afterwards, so a wrong kind of value is reported
        // before a wrong combination. The three points are optional whatever the element's kind.
        if (!Keys(element, at, {"kind", "name", "start_station", "length", "start", "end", "centre", "curve"}) ||
            !Text(element, at, "kind", kind) || !Text(element, at, "name", name) ||
            !Number(element, at, "start_station", start) || !Number(element, at, "length", length) ||
            !Number(element, at, "curve", curve) || !RoadPoint(element, at, "start", e.start) ||
            !RoadPoint(element, at, "end", e.end) || !RoadPoint(element, at, "centre", e.centre))
            return false;
        if (kind != "line" && kind != "curve" && kind != "other")
            return Fail(At(at, "kind") + " is " + Quoted(kind) + ", not \"line\", \"curve\" or \"other\"");
        e.kind = kind == "line" ? AlignmentElement::Kind::Line
                 : kind == "curve" ? AlignmentElement::Kind::Curve
                                   : AlignmentElement::Kind::Other;
        e.name = name.value_or(std::string());
        e.startStation = start.value_or(0.0);
        e.length = length.value_or(0.0);
        // The length test is negated so that a NaN length is refused too. Zero is allowed, as is a
        // station below zero.
        if (!std::isfinite(e.startStation) || !(e.length >= 0 && std::isfinite(e.length)))
            return Fail(at + " must have a finite station and a length of 0 or more");
        if (e.kind == AlignmentElement::Kind::Curve) {
            // Counted from 0 within this alignment, not within the whole road: with 3 curves, 0, 1
            // and 2 are accepted. A missing number is refused for a curve; on other kinds of
            // element the member is allowed but not carried over.
            if (!curve || !(*curve >= 0 && *curve < static_cast<double>(curves)) || std::floor(*curve) != *curve)
                return Fail(At(at, "curve") + " must be the number of one of its alignment's " +
                            std::to_string(curves) + " curves, from 0");
            e.curve = static_cast<int>(*curve);
        }
        return true;
    }

    // Reads a CSV road's row: the cells by option name, the station, and the columns as a list of
    // pairs. A missing refusal reads as an empty text, the same as a row that was not refused.
    bool RoadCells(const Json& item, const std::string& at, DesignRoadRow& row)
    {
        std::optional<std::string> refusal;
        if (!Keys(item, at, {"cells", "station", "columns", "refusal"}) || !Text(item, at, "station", row.station) ||
            !Text(item, at, "refusal", refusal))
            return false;
        row.refusal = refusal.value_or(std::string());
        const Json* cells = Object(item, at, "cells");
        if (!cells)
            return false;
        for (auto cell = cells->begin(); cell != cells->end(); ++cell) {
            const std::string& option = cell.key();
            // Three options are named here by hand beside those in the curve's catalogue. A field
            // may have no option, so its pointer is tested before the comparison, which needs a
            // real string.
            const bool known = option == "design-vehicle" || option == "pi-station" || option == "units" ||
                               std::any_of(CurveFields().begin(), CurveFields().end(),
                                           [&](const CurveField& f) { return f.option && option == f.option; });
            if (!known)
                return Fail(at + ".cells holds " + Quoted(option) + ", which is no option of a curve");
            std::string text;
            if (!Text(*cell, At(at + ".cells", option.c_str()), text))
                return false;
            row.cells.emplace_back(option, std::move(text));
        }
        // nlohmann's object gives its members in the order of their keys, not the file's, so the
        // cells have to be put in the road's order again.
        SortRoadCells(row.cells);
        const Json* columns = List(item, at, "columns");
        if (!columns)
            return false;
        for (std::size_t i = 0; i < columns->size(); ++i) {
            const Json& pair = (*columns)[i];
            const std::string where = at + ".columns[" + std::to_string(i) + "]";
            // The tests run from left to right: the item must be a list of two before its items
            // are looked at. Pairs in a list keep the headers' order and let one header come
            // twice, which an object here could not, as Builder refuses a repeated key.
            if (!Expect(pair, where, pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string(),
                        "a header and a cell"))
                return false;
            row.columns.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
        }
        return true;
    }

    // Reads a LandXML road's row. The four numbers that describe the curve are required; only
    // "in_azimuth" may be missing, and it then reads as 0.
    bool RoadCurve(const Json& item, const std::string& at, DesignRoadRow& row)
    {
        DesignRoadRow::Curve curve;
        std::string turn;
        std::optional<double> pc, radius, angle, length, in;
        if (!Keys(item, at, {"alignment", "name", "pc_station", "radius", "central_angle", "length", "turn",
                             "in_azimuth"}) ||
            !Text(item, at, "alignment", curve.alignment) || !Text(item, at, "name", curve.name) ||
            !Text(item, at, "turn", turn) || !Number(item, at, "pc_station", pc) || !Number(item, at, "radius", radius) ||
            !Number(item, at, "central_angle", angle) || !Number(item, at, "length", length) ||
            !Number(item, at, "in_azimuth", in))
            return false;
        if (turn != "right" && turn != "left")
            return Fail(At(at, "turn") + " is " + Quoted(turn) + ", not \"right\" or \"left\"");
        // Number reports no error for an absent member, so the four are tested here, before they
        // are read through their pointers.
        if (!pc || !radius || !angle || !length)
            return Fail(at + " needs its pc_station, radius, central_angle and length");
        curve.turnsRight = turn == "right";
        curve.pcStation = *pc;
        curve.radius = *radius;
        curve.centralAngle = *angle;
        curve.length = *length;
        curve.inAzimuth = in.value_or(0.0);
        // Setting row.curve is what marks the row as a curve; WriteRoadRow picks its form by it.
        row.curve = std::move(curve);
        return true;
    }

    std::string m_file;
    std::string m_error;
};

// The three lengths are written even when they are 0, while the design vehicle is left out when
// none is set.
void WriteRoadVehicle(Writer& out, const DesignRoad& road)
{
    out.Key("vehicle");
    out.Open('{');
    out.Member("type", ChoiceName(Quantity::Vehicle, road.vehicle));
    if (road.designVehicle)
        out.Member("design_vehicle", *road.designVehicle);
    out.Member("length1", road.length1);
    out.Member("length2", road.length2);
    out.Member("length3", road.length3);
    out.Close('}');
}

// A LandXML road's row is its curve; a CSV road's, the cells it gave.
void WriteRoadRow(Writer& out, const DesignRoadRow& row)
{
    out.Open('{');
    // The writer goes by the row itself and the reader by the road's kind, so the rows of a
    // "landxml" road must hold a curve and those of a "csv" road must not.
    if (row.curve) {
        const DesignRoadRow::Curve& curve = *row.curve;
        out.Member("alignment", curve.alignment);
        out.Member("name", curve.name);
        out.Member("pc_station", curve.pcStation);
        out.Member("radius", curve.radius);
        out.Member("central_angle", curve.centralAngle);
        out.Member("length", curve.length);
        out.Member("turn", curve.turnsRight ? "right" : "left");
        out.Member("in_azimuth", curve.inAzimuth);
    } else {
        out.Key("cells");
        out.Open('{');
        for (const auto& [option, text] : row.cells)
            out.Member(option.c_str(), text);
        out.Close('}');
        out.Member("station", row.station);
        // Left out when empty, which the reader turns back into an empty text.
        if (!row.refusal.empty())
            out.Member("refusal", row.refusal);
        out.Key("columns");
        out.Open('[');
        // A pair becomes a list of two texts, the exact shape that RoadCells asks for.
        for (const auto& [header, cell] : row.columns) {
            out.Open('[');
            out.Text(header);
            out.Text(cell);
            out.Close(']');
        }
        out.Close(']');
    }
    out.Close('}');
}

// Writes nothing for a point that is not set, as RoadPoint takes an absent member for that.
void WritePoint(Writer& out, const char* key, const std::optional<GridPoint>& point)
{
    if (!point)
        return;
    out.Key(key);
    out.Open('{');
    out.Member("northing", point->northing);
    out.Member("easting", point->easting);
    out.Close('}');
}

void WriteRoadAlignment(Writer& out, const DesignRoadAlignment& alignment)
{
    out.Open('{');
    out.Member("name", alignment.name);
    out.Member("unit_system", UnitSystemName(alignment.units));
    out.Member("start_station", alignment.startStation);
    out.Member("length", alignment.length);
    // The counts pass through Writer's only number form, a double, which holds whole numbers
    // exactly far beyond the 1e9 that Count accepts.
    out.Member("curves", static_cast<double>(alignment.curves));
    out.Member("notes", static_cast<double>(alignment.notes));
    out.Key("elements");
    out.Open('[');
    for (const AlignmentElement& e : alignment.elements) {
        out.Open('{');
        out.Member("kind", e.kind == AlignmentElement::Kind::Line    ? "line"
                           : e.kind == AlignmentElement::Kind::Curve ? "curve"
                                                                     : "other");
        if (!e.name.empty())
            out.Member("name", e.name);
        out.Member("start_station", e.startStation);
        out.Member("length", e.length);
        WritePoint(out, "start", e.start);
        WritePoint(out, "end", e.end);
        WritePoint(out, "centre", e.centre);
        // Only a curve has a meaningful number here, and only for a curve does RoadElement ask for
        // one.
        if (e.kind == AlignmentElement::Kind::Curve)
            out.Member("curve", static_cast<double>(e.curve));
        out.Close('}');
    }
    out.Close(']');
    out.Close('}');
}

// The kind is written as it stands in the road, and the reader accepts only "csv" and "landxml".
void WriteRoad(Writer& out, const DesignRoad& road)
{
    out.Key("road");
    out.Open('{');
    out.Member("source", road.source);
    out.Member("kind", road.kind);
    out.Member("cell_units", UnitSystemName(road.cellUnits));
    WriteRoadVehicle(out, road);
    out.Key("notes");
    out.Open('[');
    for (const std::string& note : road.notes)
        out.Text(note);
    out.Close(']');
    out.Key("rows");
    out.Open('[');
    for (const DesignRoadRow& row : road.rows)
        WriteRoadRow(out, row);
    out.Close(']');
    // Left out when there are none. RoadAlignments then returns before comparing totals, so a road
    // with rows but no layout can be read back; an empty list would fail that comparison for a
    // LandXML road with rows.
    if (!road.alignments.empty()) {
        out.Key("alignments");
        out.Open('[');
        for (const DesignRoadAlignment& alignment : road.alignments)
            WriteRoadAlignment(out, alignment);
        out.Close(']');
    }
    // Written as held, counted from 1, with no member when no row is chosen.
    if (road.chosenRow)
        out.Member("chosen_row", static_cast<double>(*road.chosenRow));
    out.Close('}');
}

}  // namespace

// Writes the whole state in a fixed order of members, so equal states give equal texts. Each key
// used here must be in the matching list in Reader, or the file written would be refused when
// read.
std::string WriteDesignFile(const DesignState& state)
{
    Writer out;
    out.Open('{');
    out.Member("format", kDesignFileFormat);
    out.Key("version");
    out.Number(kDesignFileVersion);
    out.Member("unit_system", UnitSystemName(state.units));
    out.Member("page", state.page);
    out.Key("title_block");
    out.Open('{');
    out.Member("project", state.titleBlock.project);
    out.Member("road", state.titleBlock.road);
    out.Member("designer", state.titleBlock.designer);
    out.Member("checker", state.titleBlock.checker);
    out.Close('}');

    const CurveDesign& curve = state.curve;
    out.Key("curve");
    out.Open('{');
    out.Member("vehicle", ChoiceName(Quantity::Vehicle, curve.vehicle));
    // Left out when no design vehicle is set, which the reader keeps apart from one with an empty
    // name.
    if (curve.designVehicle)
        out.Member("design_vehicle", *curve.designVehicle);
    WriteBoxes(out, CurveFields(), curve.boxes);
    out.Key("pi_station");
    WriteBox(out, curve.piStation);
    out.Member("site", curve.site);
    out.Member("notes", curve.notes);
    if (curve.lastApply)
        WriteRecord(out, "last_apply", *curve.lastApply, false);
    out.Close('}');

    const DipDesign& dip = state.dip;
    out.Key("dip");
    out.Open('{');
    out.Member("mode", ChoiceName(Quantity::Mode, dip.mode));
    if (dip.designVehicle)
        out.Member("design_vehicle", *dip.designVehicle);
    out.Key("shown");
    out.Bool(dip.shown);
    WriteBoxes(out, DipFields(), dip.boxes);
    out.Member("site", dip.site);
    out.Member("notes", dip.notes);
    if (dip.lastApply)
        WriteRecord(out, "last_apply", *dip.lastApply, false);
    // The last argument adds "inside_apply", which DesignDifferences needs to decide whether the
    // check is compared with the one its Apply ran.
    if (dip.lastCheck)
        WriteRecord(out, "last_check", *dip.lastCheck, true);
    out.Close('}');
    if (state.road)
        WriteRoad(out, *state.road);
    out.Close('}');
    return out.Take();
}

// Returns either a state or an error that names the file. The tests go from cheap and general to
// detailed: size, emptiness, encoding, JSON, then the design itself.
DesignFileRead ReadDesignFile(std::string_view text, const std::string& fileName)
{
    DesignFileRead read;
    // Fills in the error and returns a copy of the result, which has no state at this point.
    const auto refuse = [&](const std::string& what) {
        read.error = fileName + ": " + what + ".";
        return read;
    };
    // Tested before the text is scanned, so the cost of the steps below is bounded by this size.
    if (text.size() > kMostDesignFileBytes)
        return refuse("too large for a design file, which is at most " + std::to_string(kMostDesignFileBytes / 1024) +
                      " KiB");
    // Checked apart from the parse, which would call a blank file cut short.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return refuse("the file is empty");
    // A text shorter than the mark simply does not match. The UTF-16 marks are tested before the
    // UTF-8 check because FF and FE are never valid there, and the user would be told of a bad
    // byte instead of the wrong encoding.
    const auto starts = [&](const char* bom) { return text.compare(0, std::strlen(bom), bom) == 0; };
    if (starts("\xFF\xFE") || starts("\xFE\xFF"))
        return refuse("in UTF-16; a design file is in UTF-8");
    // Byte numbers in the message start at 1, offsets at 0. A character cut off by the end gives
    // npos and is left for the parser to report.
    if (const std::size_t bad = FirstNonUtf8(text); bad != std::string_view::npos)
        return refuse("not UTF-8 text: byte " + std::to_string(bad + 1) + " (" + LineAndColumn(text, bad) +
                      ") is no part of a character");
    Builder builder(text);
    // The last two arguments make the parser refuse text after the design's closing bracket and
    // comments inside it.
    if (!Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true, false))
        return refuse(builder.problem.empty() ? "not a Trelvik design file: it is not JSON" : builder.problem);
    Reader reader(fileName);
    DesignState state;
    // Reader's message already has the file's name and full stop, so it is stored as it is instead
    // of going through refuse.
    if (!reader.Design(builder.root, state)) {
        read.error = reader.Error();
        return read;
    }
    // The state is set only here, after each check has passed, so a result with a state has no
    // error.
    read.state = std::move(state);
    return read;
}
