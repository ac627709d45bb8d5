// The reload counters' fixed values, shared by the counter writer and the contest package.
#pragma once

#include <string>
#include <string_view>

namespace vd::reload {

// One character per five-year turn; the turn that starts in year Y is character number
// (Y - 1900) div 5 + 1 (1-based), the last one is never used.
inline constexpr int kLength = 62;
// The settings copy and the file copy: a fresh string holds kInitial everywhere, each load
// of a turn advances its character by one up to kCap.
inline constexpr char kInitial = 'A';
inline constexpr char kCap = 'Z';
// The character of a turn that was reached exactly once.
inline constexpr char kLoadedOnce = char(kInitial + 1);
// The per-user key copy is stored with every character shifted by this amount, so it has
// its own initial character and cap.
inline constexpr int kStoreShift = 32;
inline constexpr char kStoreInitial = char(kInitial + kStoreShift);
inline constexpr char kStoreCap = char(kCap + kStoreShift);
// The per-user key store's key path of the counters and the folder of the per-user files
// inside the documents folder.
inline constexpr const char* kStoreKey = "Software\\QxV";
inline constexpr const char* kUserFolder = "QyV";
inline constexpr const char* kFileExtension = ".sgh";
inline constexpr const char* kProbeFile = "QyV.sgh";

// Position (1-based) of the turn of a year; 0 for a year outside 1900..2205.
inline int TurnPosition(int year) {
    if (year < 1900) return 0;
    const int p = (year - 1900) / 5 + 1;
    return p <= kLength ? p : 0;
}

inline std::string Fresh(char initial) { return std::string(std::size_t(kLength), initial); }

// Advances character p (1-based) unless it is at the cap. A string shorter than p is first
// filled up with the initial character so the turn can still be counted.
inline void Advance(std::string& counter, int p, char initial, char cap) {
    if (p < 1) return;
    if (counter.size() < std::size_t(p)) counter.resize(std::size_t(p), initial);
    char& ch = counter[std::size_t(p - 1)];
    if (ch < initial) ch = initial;
    if (ch < cap) ++ch;
}

// The stored form of the per-user key copy and back.
inline std::string ShiftForStore(std::string_view plain) {
    std::string s(plain);
    for (char& ch : s) ch = char(ch + kStoreShift);
    return s;
}
inline std::string UnshiftFromStore(std::string_view stored) {
    std::string s(stored);
    for (char& ch : s) ch = char(ch - kStoreShift);
    return s;
}

}  // namespace vd::reload
