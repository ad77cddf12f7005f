// The design file reader on any bytes: a file is refused with one sentence
// naming it, or read into a design that writes, reads back the same and
// writes again to the same bytes; its stored results compare with this
// version's alike before and after.
#include "core/design/design_check.h"
#include "core/design/design_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DesignFileRead read = ReadDesignFile(text, "fuzz.trelvik");
    if (!read.Read()) {
        const std::string& said = read.error;
        if (said.rfind("fuzz.trelvik: ", 0) != 0 || said.back() != '.' || said.find('\n') != std::string::npos)
            fuzz::Fail("a message that does not name the file in one sentence: " + said);
        if (said.size() > 400)
            fuzz::Fail("a message that quotes too much of the file: " + said);
        return 0;
    }
    const std::string written = WriteDesignFile(*read.state);
    const DesignFileRead again = ReadDesignFile(written, "fuzz.trelvik");
    if (!again.Read())
        fuzz::Fail("a design written does not read back: " + again.error);
    if (*again.state != *read.state)
        fuzz::Fail("a design reads back otherwise than written:\n" + written);
    if (WriteDesignFile(*again.state) != written)
        fuzz::Fail("a design saved twice is not the same file:\n" + written);
    if (DesignDifferences(*read.state, "fuzz.trelvik") != DesignDifferences(*again.state, "fuzz.trelvik"))
        fuzz::Fail("the stored results compare otherwise once saved again");
    return 0;
}
