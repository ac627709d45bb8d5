// Fuzz target: the translation file.
#include "FuzzSupport.h"

#include "platform/Translation.h"

// Loads the input as a table, checks the entry count against its limit and runs lookups whose
// results are dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzz::WriteFile("Translator/Deutsch.txt", fuzz::Bytes(data, size));
    plat::TranslationTable table;
    table.LoadFile(file, "ANSI_CHARSET");
    FUZZ_CHECK(table.Count() <= plat::kMaxTranslationEntries);
    for (const char* text : {"OK", "Invalid file format", "", "zz\\n", "Game directory doesn't exist"})
        (void)table.Translate(text);
    // Up to four of the table's own sources, since the fixed texts may match nothing in it.
    for (std::size_t i = 0; i < table.Count() && i < 4; ++i) (void)table.Translate(table.Source(i));
    return 0;
}
