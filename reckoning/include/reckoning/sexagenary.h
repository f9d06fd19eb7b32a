#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "reckoning/date.h"

namespace sorahemi::reckoning {

// The day's place in the sixty-day cycle, 0 (甲子) to 59 (癸亥).
using KanshiIndex = std::int32_t;

// The stems and branches with their readings, under the names the program's documentation gives
// its four tables: Jikkan (the ten stems), JikkanYomi, Junishi (the twelve branches), JunishiYomi.
inline constexpr std::array<std::string_view, 10> Jikkan{"甲", "乙", "丙", "丁", "戊",
                                                         "己", "庚", "辛", "壬", "癸"};
inline constexpr std::array<std::string_view, 10> JikkanYomi{
    "きのえ",   "きのと", "ひのえ", "ひのと",   "つちのえ",
    "つちのと", "かのえ", "かのと", "みずのえ", "みずのと"};
inline constexpr std::array<std::string_view, 12> Junishi{"子", "丑", "寅", "卯", "辰", "巳",
                                                          "午", "未", "申", "酉", "戌", "亥"};
inline constexpr std::array<std::string_view, 12> JunishiYomi{
    "ね", "うし", "とら", "う", "たつ", "み", "うま", "ひつじ", "さる", "とり", "いぬ", "い"};

constexpr int stem_index(DayNumber n) { return (n + 4) % 10; }
constexpr int branch_index(DayNumber n) { return (n + 2) % 12; }
constexpr KanshiIndex kanshi_index(DayNumber n) { return (n + 14) % 60; }

// Stem and branch kanji, then their readings in ASCII parentheses: 壬午(みずのえうま).
std::string designation(int stem, int branch);

}  // namespace sorahemi::reckoning
