// What the browser page calls: one sheet, driven by what the user does,
// answering with JSON texts the script shows.
#include "web/web_layout.h"
#include "web/web_sheet.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

namespace {
std::unique_ptr<WebSheet> g_sheet = std::make_unique<WebSheet>();
std::string g_answer;

const char* Answer(std::string text)
{
    g_answer = std::move(text);
    return g_answer.c_str();
}
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* trelvik_layout() { return Answer(LayoutJson()); }
EMSCRIPTEN_KEEPALIVE const char* trelvik_state() { return Answer(g_sheet->StateJson()); }
EMSCRIPTEN_KEEPALIVE const char* trelvik_drawings(double width, double height)
{
    return Answer(g_sheet->DrawingsJson(width, height));
}
EMSCRIPTEN_KEEPALIVE void trelvik_reset() { g_sheet = std::make_unique<WebSheet>(); }
EMSCRIPTEN_KEEPALIVE void trelvik_type(const char* key, const char* text) { g_sheet->Type(key, text); }
EMSCRIPTEN_KEEPALIVE void trelvik_choose(const char* key, int index) { g_sheet->Choose(key, index); }
EMSCRIPTEN_KEEPALIVE void trelvik_show_page(const char* page) { g_sheet->ShowPage(page); }
EMSCRIPTEN_KEEPALIVE void trelvik_apply() { g_sheet->Apply(); }
EMSCRIPTEN_KEEPALIVE void trelvik_check() { g_sheet->Check(); }
EMSCRIPTEN_KEEPALIVE void trelvik_set_units(const char* name)
{
    g_sheet->SetUnits(UnitSystemNamed(name).value_or(UnitSystem::UsCustomary));
}
EMSCRIPTEN_KEEPALIVE void trelvik_open_link(const char* fragment) { g_sheet->OpenLink(fragment); }
}
