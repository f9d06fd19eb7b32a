/*
 * Checks tenichi_direction, which maps a cycle index from 0 to 59 to the direction text of that
 * day. One test walks the whole cycle run by run from index 45. The other reaches the same
 * function through day_number and kanshi_index for fixed dates.
 */
#include "reckoning/tenichi.h"

#include <gtest/gtest.h>

namespace sorahemi::reckoning {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

// Ten'ichi descends on 己酉 (index 45) into the northeast and moves clockwise: six days in a
// diagonal, five in a cardinal direction, then sixteen days in heaven. Every index, in turn.
TEST(Tenichi, EveryIndexFollowsTheRunsOfTheCycle) {
  // The run lengths add up to 4 × 6 + 4 × 5 + 16 = 60, so the table covers one full cycle.
  const struct {
    int days;
    const char* text;
  } runs[] = {
      {6, "艮（北東）"}, {5, "卯（東）"}, {6, "巽（南東）"}, {5, "午（南）"}, {6, "坤（南西）"},
      {5, "酉（西）"},   {6, "乾（北西）"}, {5, "子（北）"}, {16, "天上"},
  };
  // The walk starts at 己酉 and wraps past 59. The runs come out as 45–50 northeast, 51–55 east,
  // then 56–59 and 0–1 southeast, which puts 甲子 inside that run.
  KanshiIndex index = 45;
  int covered = 0;
  for (const auto& run : runs) {
    for (int day = 0; day < run.days; ++day, ++covered, index = (index + 1) % 60) {
      EXPECT_EQ(tenichi_direction(index), run.text) << index;
    }
  }
  // This fails if the run table is edited so that its lengths no longer total a full cycle.
  EXPECT_EQ(covered, 60);
}

// 2024-01-01 has index 0, so each January date here has index day − 1: January 3 is index 2, the
// first southern day.
TEST(Tenichi, DatesOfTheCycle) {
  const struct {
    const char* why;
    Date date;
    const char* text;
  } rows[] = {
      {"甲子, inside the wrapping southeast run", {year{2024}, month{1}, day{1}}, "巽（南東）"},
      {"first day south", {year{2024}, month{1}, day{3}}, "午（南）"},
      {"last day north", {year{2024}, month{1}, day{29}}, "子（北）"},
      {"first of sixteen days in heaven", {year{2024}, month{1}, day{30}}, "天上"},
      {"last day in heaven", {year{2024}, month{2}, day{14}}, "天上"},
      {"descent into the northeast", {year{2024}, month{2}, day{15}}, "艮（北東）"},
      {"癸亥, end of the cycle", {year{2024}, month{2}, day{29}}, "巽（南東）"},
      {"the worked example", {year{2004}, month{5}, day{3}}, "乾（北西）"},
      {"first day of the calendar", {year{1}, month{1}, day{1}}, "酉（西）"},
      {"last day of the calendar", {year{9999}, month{12}, day{31}}, "卯（東）"},
  };
  for (const auto& row : rows) {
    // Goes from date to day number to cycle index, the same path a caller takes.
    EXPECT_EQ(tenichi_direction(kanshi_index(day_number(row.date))), row.text) << row.why;
  }
}

}  // namespace
}  // namespace sorahemi::reckoning
