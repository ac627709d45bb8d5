// The model's string lists.
#include "StringLists.h"

#include <algorithm>

#include "Numeric.h"

namespace vd {

// Orders and finds event names by one case-blind comparison, and reaches the per-turn lists
// through one checked lookup, Slot. The sorted list relies on that comparison for both its order
// and its duplicate test, so the two cannot disagree. A turn list must be made by Create before At
// can return it; until then, and after Reset, At throws.
int CompareNoCase(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned bytes make non-ASCII characters sort after ASCII ones, whether or not plain
        // char is signed.
        unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
        if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
        if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SortedStringList::Add(const std::string& name) {
    // The first item not below the name is either its match in some letter case or the place where
    // inserting keeps the order.
    auto it = std::lower_bound(items_.begin(), items_.end(), name,
                               [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    if (it != items_.end() && CompareNoCase(*it, name) == 0) return false;
    items_.insert(it, name);
    return true;
}

bool SortedStringList::Contains(const std::string& name) const {
    auto it = std::lower_bound(items_.begin(), items_.end(), name,
                               [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    return it != items_.end() && CompareNoCase(*it, name) == 0;
}

void SortedStringList::Assign(const StringList& lines) {
    items_.clear();
    // Add drops repeats, so the first spelling stays: "War", "WAR" leaves "War".
    for (const auto& l : lines) Add(l);
}

std::optional<StringList>& TurnYearLists::Slot(int player, int year) {
    if (player < 1 || player > 8) ThrowIndexError(player, 1, 8, 1);
    if (year < 1900 || year > 2200 || year % 5 != 0)
        ThrowModelError("no event list for the year " + std::to_string(year));
    // 1900 gives index 0, 1905 gives 1 and 2200 gives 60, the last of kTurns.
    return lists_[std::size_t(player - 1)][std::size_t((year - 1900) / 5)];
}

const std::optional<StringList>& TurnYearLists::Slot(int player, int year) const {
    return const_cast<TurnYearLists*>(this)->Slot(player, year);
}

StringList& TurnYearLists::At(int player, int year) {
    auto& s = Slot(player, year);
    if (!s) ThrowModelError("no event list for player " + std::to_string(player) + " and year " + std::to_string(year));
    return *s;
}

const StringList& TurnYearLists::At(int player, int year) const {
    return const_cast<TurnYearLists*>(this)->At(player, year);
}

bool TurnYearLists::Exists(int player, int year) const {
    // Slot's own limits are tested first, so a bad index answers false instead of throwing.
    if (player < 1 || player > 8 || year < 1900 || year > 2200 || year % 5 != 0) return false;
    return Slot(player, year).has_value();
}

void TurnYearLists::Create(int player, int year) { Slot(player, year).emplace(); }

void TurnYearLists::Reset() {
    for (auto& row : lists_)
        for (auto& l : row) l.reset();
}

}  // namespace vd
