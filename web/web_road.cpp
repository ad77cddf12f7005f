// What the browser page calls for a road file: its bytes as the user chose
// them, read by the core's LandXML reader, as the program and trelvik-calc
// read them.
#include "core/common/json_text.h"
#include "core/landxml/landxml_reader.h"

#include <emscripten/emscripten.h>

#include <string>

namespace {
std::string g_roadAnswer;
}  // namespace

extern "C" {

// A LandXML file's alignments, or the one message that refuses it.
EMSCRIPTEN_KEEPALIVE const char* trelvik_landxml_read(const char* bytes, int size, const char* name)
{
    const LandXmlFile file = ReadLandXml(std::string(bytes, size > 0 ? static_cast<std::size_t>(size) : 0), name);
    std::string out = "{\"error\":";
    AppendJsonString(out, file.error);
    out += ",\"units\":";
    AppendJsonString(out, UnitSystemName(file.units));
    out += ",\"alignments\":[";
    for (const Alignment& a : file.alignments) {
        out += out.back() == '[' ? "{\"name\":" : ",{\"name\":";
        AppendJsonString(out, a.name);
        out += ",\"curves\":" + std::to_string(a.curves.size()) + ",\"notes\":";
        AppendJsonStrings(out, a.notes);
        out += "}";
    }
    g_roadAnswer = out + "]}";
    return g_roadAnswer.c_str();
}
}
