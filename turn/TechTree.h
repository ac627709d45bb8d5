// The fixed texts of the technology tree: the short caption of every level's button, the titles
// and introductions of the areas, and the level descriptions in English.
#pragma once

#include <string>
#include <vector>

namespace turn::tech {

inline constexpr int kFirstTreeLevel = 2;
// The row that stands for every level above 20.
inline constexpr int kLastTreeLevel = 21;
// Nuclear reactors start at level 8; the levels below have no button.
inline constexpr int kFirstNuclearLevel = 8;

// The English caption of the tree button of an area and level 2..21; empty where there is no
// button.
const char* Caption(int area, int level);

// The English pieces of a level's description (levels above 20 take the row of 21); the pieces
// marked as terrorism pieces are kept only in a game with terrorism.
std::vector<std::string> DescriptionPieces(int area, int level, bool terrorism);

// "Technology: Biotech/Agriculture" and the rest, by area.
const char* AreaTitle(int area);
// The introduction shown by an area's column head.
const char* AreaIntroduction(int area);
// The area names of the dialog's rows.
const char* AreaName(int area);

}  // namespace turn::tech
