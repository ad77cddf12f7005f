// The design file reader on any bytes: a file is refused with one sentence
// naming it, or read into a design that writes, reads back the same and
// writes again to the same bytes; its stored results compare with this
// version's alike before and after.
#include "core/design/design_check.h"
#include "core/design/design_file.h"
#include "core/sheet/sheet_design.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DesignFileRead read = ReadDesignFile(text, "fuzz.trelvik");
    if (!read.Read()) {
        const std::string& said = read.error;
        // The rfind from position 0 is a test for the prefix. It comes first so that an empty
        // message fails there and back() is not reached on an empty string.
        if (said.rfind("fuzz.trelvik: ", 0) != 0 || said.back() != '.' || said.find('\n') != std::string::npos)
            fuzz::Fail("a message that does not name the file in one sentence: " + said);
        if (said.size() > 400)
            fuzz::Fail("a message that quotes too much of the file: " + said);
        return 0;
    }
    // From here the input's own bytes no longer matter: they may be laid out in any way the reader
    // takes, so the comparisons start from the first written text rather than from the input.
    const std::string written = WriteDesignFile(*read.state);
    const DesignFileRead again = ReadDesignFile(written, "fuzz.trelvik");
    if (!again.Read())
        fuzz::Fail("a design written does not read back: " + again.error);
    if (*again.state != *read.state)
        fuzz::Fail("a design reads back otherwise than written:\n" + written);
    // Equal states alone would not prove this: the writer must also give the same bytes for the
    // same design.
    if (WriteDesignFile(*again.state) != written)
        fuzz::Fail("a design saved twice is not the same file:\n" + written);
    if (DesignDifferences(*read.state, "fuzz.trelvik") != DesignDifferences(*again.state, "fuzz.trelvik"))
        fuzz::Fail("the stored results compare otherwise once saved again");

    SheetModel sheet;
    // The second round goes through a sheet instead of the bare state. What the restore returns in
    // opened.around goes back into DesignOf, so the saved text is made from both the sheet and
    // that remainder.
    const DesignOpened opened = RestoreDesign(sheet, *read.state, "fuzz.trelvik");
    const std::string saved = WriteDesignFile(DesignOf(sheet, opened.around));
    SheetModel reopened;
    const DesignOpened second = OpenDesign(reopened, saved, "fuzz.trelvik");
    if (!second.Opened())
        fuzz::Fail("a restored design saved does not open: " + second.error + "\n" + saved);
    // Choices are compared by their value, other fields by their text and by whether they are
    // read-only, so a box that reopens with the right text but the wrong lock still fails.
    const auto same = [&](const auto& fields) {
        for (const auto& f : fields) {
            const bool choice = IsChoice(f.quantity);
            if (choice ? sheet.Choice(f) != reopened.Choice(f)
                       : sheet.Box(f).text != reopened.Box(f).text || sheet.Box(f).readOnly != reopened.Box(f).readOnly)
                fuzz::Fail(std::string("a restored design reopens with another ") + f.key + ":\n" + saved);
        }
    };
    same(CurveFields());
    same(DipFields());
    // Units and the front page belong to the sheet and not to a field, so the walk over the two
    // catalogues does not cover them.
    if (sheet.Units() != reopened.Units() || sheet.Front() != reopened.Front())
        fuzz::Fail("a restored design reopens in other units or on another page:\n" + saved);
    return 0;
}
