// Fuzz target: the letter files of a saved game (status lists, greeting and death years).
#include "FuzzSupport.h"

#include "model/LetterHistory.h"
#include "platform/TextFile.h"

// Offers the same lines to a fresh history in two forms. As greeting years, the loader must agree
// with its validator; as a status list, they are applied only once their validator accepts them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vd::StringList lines = plat::SplitLines(fuzz::Bytes(data, size));
    vd::LetterHistory h;
    // A year is set beforehand so that a refused list which cleared the history would fail the
    // comparison below.
    h.SetGreetingYear(3, 4, 1905);
    const vd::StringList before = h.GreetingYearLines();
    const bool valid = vd::LetterHistory::ValidYearLines(lines);
    FUZZ_CHECK(h.ApplyGreetingYearLines(lines) == valid);
    if (!valid) FUZZ_CHECK(h.GreetingYearLines() == before);
    for (int c = 0; c < vd::LetterHistory::kCultures; ++c)
        for (int i = 0; i < vd::LetterHistory::kWriters; ++i) {
            const int32_t y = h.GreetingYear(c, i);
            FUZZ_CHECK(y == 0 || (y >= vd::kFirstYear && y <= vd::kLastYear));
        }
    if (vd::LetterHistory::ValidStatusLines(lines)) {
        h.ReplaceStatusList(5, lines);
        FUZZ_CHECK(h.StatusList(5).size() == std::size_t(vd::LetterHistory::kWriters));
    }
    return 0;
}
