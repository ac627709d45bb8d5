// Fuzz target: Lexmill's loader of a translation file, which a translator's tools may have left
// in any shape.
#include "FuzzSupport.h"

#include "translation-manager/TfLexmill.h"

#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const QVector<lexmill::Entry> entries = lexmill::ReadEntries(bytes);
    // One record per line after the count line, numbered from 1 in file order.
    std::string_view text = bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const std::size_t lines = plat::SplitLineViews(text).size();
    FUZZ_CHECK(std::size_t(entries.size()) == (lines == 0 ? 0 : lines - 1));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        FUZZ_CHECK(entries[i].id == int(i) + 1);
        FUZZ_CHECK(!entries[i].textId.contains('\n') && !entries[i].textPol.contains('\n'));
    }
    return 0;
}
