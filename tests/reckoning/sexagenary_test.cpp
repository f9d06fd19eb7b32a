/*
 * Checks the day count and sexagenary cycle of reckoning/sexagenary.h against fixed dates, the
 * standard calendar and the almanac's sixty names. day_number counts days from the first date of
 * the calendar as 1, and kanshi_index folds that count into 0 to 59. stem_index and branch_index
 * give the positions in the cycles of ten and twelve, and designation turns a stem and branch pair
 * into its written name. Every row of the anchor table fits kanshi_index = (number + 14) mod 60:
 * day 1 gives 15 and 731704 gives 18.
 */
#include "reckoning/sexagenary.h"

#include <gtest/gtest.h>

namespace sorahemi::reckoning {
namespace {

// One anchor date with the day number, cycle index and written name it must produce.
struct Row {
  const char* why;
  Date date;
  DayNumber number;
  KanshiIndex index;
  const char* designation;
};

// The rows straddle the century leap rules: 1900 skips February 29, so its February 28 and March 1
// are one index apart, while 2000 and 2004 keep their leap days. 2024-01-01 (738886) is index 0
// and 2024-03-01 is index 0 again, sixty days later.
const Row anchors[] = {
    {"first day of the calendar", ymd(1, 1, 1), 1, 15, "己卯(つちのとう)"},
    {"last day of year 1", ymd(1, 12, 31), 365, 19, "癸未(みずのとひつじ)"},
    {"first day of year 2", ymd(2, 1, 1), 366, 20, "甲申(きのえさる)"},
    {"day zero of the spreadsheet epoch", ymd(1899, 12, 30), 693594, 8, "壬申(みずのえさる)"},
    {"1900 has no leap day", ymd(1900, 2, 28), 693654, 8, "壬申(みずのえさる)"},
    {"1900 has no leap day (after)", ymd(1900, 3, 1), 693655, 9, "癸酉(みずのととり)"},
    {"2000 is a leap year", ymd(2000, 1, 1), 730120, 54, "戊午(つちのえうま)"},
    {"leap day 2000", ymd(2000, 2, 29), 730179, 53, "丁巳(ひのとみ)"},
    {"after leap day 2000", ymd(2000, 3, 1), 730180, 54, "戊午(つちのえうま)"},
    {"sixty-cycle twin of day 1", ymd(2004, 1, 1), 731581, 15, "己卯(つちのとう)"},
    {"leap day 2004", ymd(2004, 2, 29), 731640, 14, "戊寅(つちのえとら)"},
    {"after leap day 2004", ymd(2004, 3, 1), 731641, 15, "己卯(つちのとう)"},
    {"the worked example", ymd(2004, 5, 3), 731704, 18, "壬午(みずのえうま)"},
    {"published 甲子 day", ymd(2024, 1, 1), 738886, 0, "甲子(きのえね)"},
    {"end of the cycle on leap day 2024", ymd(2024, 2, 29), 738945, 59, "癸亥(みずのとい)"},
    {"next 甲子, sixty days on", ymd(2024, 3, 1), 738946, 0, "甲子(きのえね)"},
    {"last day of the calendar", ymd(9999, 12, 31), 3652059, 53, "丁巳(ひのとみ)"},
};

TEST(Sexagenary, PublishedDaysGiveTheirNumberIndexAndDesignation) {
  for (const Row& row : anchors) {
    SCOPED_TRACE(row.why);
    // The stem and branch are computed from the day number itself, not from the index, so the
    // designation check also tests both of those functions.
    const DayNumber n = day_number(row.date);
    EXPECT_EQ(n, row.number);
    EXPECT_EQ(kanshi_index(n), row.index);
    EXPECT_EQ(designation(stem_index(n), branch_index(n)), row.designation);
  }
}

// The standard library's calendar counts the same days by another rule.
TEST(Sexagenary, DayNumberMatchesTheStandardCalendarForEveryDate) {
  // sys_days counts from 1970-01-01, so subtracting this offset makes first_date come out as 1,
  // the number the first anchor row gives.
  const auto offset = std::chrono::sys_days{first_date}.time_since_epoch().count() - 1;
  for (auto d = std::chrono::sys_days{first_date}; d <= std::chrono::sys_days{last_date}; ++d) {
    const DayNumber n = day_number(Date{d});
    ASSERT_EQ(n, d.time_since_epoch().count() - offset) << static_cast<int>(Date{d}.year());
    // Ten and twelve have 60 as their least common multiple, so the stem and branch agree with the
    // index modulo 10 and 12 on every day.
    ASSERT_EQ(stem_index(n), kanshi_index(n) % 10);
    ASSERT_EQ(branch_index(n), kanshi_index(n) % 12);
  }
}

// The sixty days of the cycle as almanacs write them, in order from 甲子.
TEST(Sexagenary, CycleGivesTheSixtyDesignationsOfTheAlmanac) {
  const char* const almanac[60] = {
      "甲子(きのえね)",       "乙丑(きのとうし)",     "丙寅(ひのえとら)",   "丁卯(ひのとう)",
      "戊辰(つちのえたつ)",   "己巳(つちのとみ)",     "庚午(かのえうま)",   "辛未(かのとひつじ)",
      "壬申(みずのえさる)",   "癸酉(みずのととり)",   "甲戌(きのえいぬ)",   "乙亥(きのとい)",
      "丙子(ひのえね)",       "丁丑(ひのとうし)",     "戊寅(つちのえとら)", "己卯(つちのとう)",
      "庚辰(かのえたつ)",     "辛巳(かのとみ)",       "壬午(みずのえうま)", "癸未(みずのとひつじ)",
      "甲申(きのえさる)",     "乙酉(きのととり)",     "丙戌(ひのえいぬ)",   "丁亥(ひのとい)",
      "戊子(つちのえね)",     "己丑(つちのとうし)",   "庚寅(かのえとら)",   "辛卯(かのとう)",
      "壬辰(みずのえたつ)",   "癸巳(みずのとみ)",     "甲午(きのえうま)",   "乙未(きのとひつじ)",
      "丙申(ひのえさる)",     "丁酉(ひのととり)",     "戊戌(つちのえいぬ)", "己亥(つちのとい)",
      "庚子(かのえね)",       "辛丑(かのとうし)",     "壬寅(みずのえとら)", "癸卯(みずのとう)",
      "甲辰(きのえたつ)",     "乙巳(きのとみ)",       "丙午(ひのえうま)",   "丁未(ひのとひつじ)",
      "戊申(つちのえさる)",   "己酉(つちのととり)",   "庚戌(かのえいぬ)",   "辛亥(かのとい)",
      "壬子(みずのえね)",     "癸丑(みずのとうし)",   "甲寅(きのえとら)",   "乙卯(きのとう)",
      "丙辰(ひのえたつ)",     "丁巳(ひのとみ)",       "戊午(つちのえうま)", "己未(つちのとひつじ)",
      "庚申(かのえさる)",     "辛酉(かのととり)",     "壬戌(みずのえいぬ)", "癸亥(みずのとい)",
  };
  // Each k from 0 to 59 gives its own (k % 10, k % 12) pair, because 60 is the least common
  // multiple of the two cycles; the pairs therefore walk the almanac in order from 甲子.
  for (KanshiIndex k = 0; k < 60; ++k) EXPECT_EQ(designation(k % 10, k % 12), almanac[k]) << k;
}

}  // namespace
}  // namespace sorahemi::reckoning
