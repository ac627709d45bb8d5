// The model's string lists: plain lists, the sorted event memory and the per-turn event lists.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vd {

using StringList = std::vector<std::string>;

// A list kept sorted without regard to letter case, in which a name that is already present
// (in any case) is not added a second time.
class SortedStringList {
public:
    // Adds the name unless present; true when it was added.
    bool Add(const std::string& name);
    bool Contains(const std::string& name) const;
    void Clear() { items_.clear(); }
    const StringList& Items() const { return items_; }
    std::size_t Count() const { return items_.size(); }
    // Replaces the content with the given lines, sorted, duplicates dropped.
    void Assign(const StringList& lines);

private:
    StringList items_;
};

// One list per player slot 1..8 and turn year 1900, 1905, ..., 2200. Lists exist only once
// created (the initial-state builder creates them); any other index is a range error.
class TurnYearLists {
public:
    static constexpr int kTurns = (2200 - 1900) / 5 + 1;
    StringList& At(int player, int year);
    const StringList& At(int player, int year) const;
    bool Exists(int player, int year) const;
    void Create(int player, int year);  // empty list; keeps an existing one empty too
    void Reset();                       // no list exists

private:
    std::optional<StringList>& Slot(int player, int year);
    const std::optional<StringList>& Slot(int player, int year) const;
    std::array<std::array<std::optional<StringList>, kTurns>, 8> lists_;
};

// Comparison of two texts without regard to ASCII letter case: <0, 0, >0.
int CompareNoCase(const std::string& a, const std::string& b);

}  // namespace vd
