/*
 * Checks compose_daily_page, which builds one date's page (the date line with its era year and
 * weekday, the designation, tenichi, destination and direction) from a date and the stored
 * entries. It also checks DailyPageRun, which steps forward a day at a time. The first test pins
 * the output for worked dates; the second demands that a run agree with the single-day function on
 * every day.
 */
#include "schedule/daily_page.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fixtures.h"

namespace sorahemi::schedule {
namespace {

using reckoning::ymd;
using testing::Entries;
using DailyPageTest = testing::StoredEntriesTest;

// The rows separate a missing key from an empty one: with no DE key the destination shows なし,
// while a DE stored empty (the 1997 row) shows as empty.
TEST_F(DailyPageTest, DailyPagesOfTheWorkedExamples) {
  const struct {
    reckoning::Date date;
    Entries entries;
    const char* date_line;
    const char* designation;
    const char* tenichi;
    const char* destination;
    const char* direction;
  } rows[] = {
      {ymd(2004, 5, 3),
       {{"20040503DE", "京都"}, {"20040503DI", "乾（北西）"}},
       "2004(平成16)年5月3日(月)",
       "壬午(みずのえうま)",
       "乾（北西）",
       "京都",
       "乾（北西）"},
      {ymd(2004, 1, 1), {}, "2004(平成16)年1月1日(木)", "己卯(つちのとう)", "酉（西）", "なし", ""},
      {ymd(1997, 12, 31),
       {{"19971231DE", ""}, {"19971231DI", "子（北）"}},
       "1997(平成09)年12月31日(水)",
       "丁未(ひのとひつじ)",
       "天上",
       "",
       "子（北）"},
      {ymd(2010, 10, 10),
       {{"20101010DI", "卯（東）"}},
       "2010(平成22)年10月10日(日)",
       "癸巳(みずのとみ)",
       "天上",
       "なし",
       "卯（東）"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.date_line);
    // store deletes the file first, so each row sees only its own entries.
    store(row.entries);
    const DailyPage page = compose_daily_page(row.date, file);
    EXPECT_EQ(page.date_line, row.date_line);
    EXPECT_EQ(page.designation, row.designation);
    EXPECT_EQ(page.tenichi, row.tenichi);
    EXPECT_EQ(page.destination, row.destination);
    EXPECT_EQ(page.direction, row.direction);
  }
}

// A run makes each page from the one before; every page must be the one composed alone, across
// month and year ends, a leap day, the change of era within a year and stored entries.
TEST_F(DailyPageTest, RunOfPagesEqualsSinglePages) {
  store({{"20190430DE", "京都"},
         {"20190430DI", "卯（東）"},
         {"20190501DE", ""},
         {"20190502DI", "子（北）"},
         {"20200229DE", "閏日"}});
  // The lower-case key is appended raw, bypassing write, so the run and the single page must agree
  // on how such a key is read.
  std::ofstream(file.path(), std::ios::app | std::ios::binary) << "20191231de=folded\r\n";
  // Each start is followed for 500 days, so every run crosses at least one year end; the runs from
  // 2019 also pass the stored leap-day entry.
  for (const reckoning::Date first :
       {ymd(2019, 1, 1), ymd(2019, 4, 30), ymd(1868, 12, 31), ymd(1912, 7, 1), ymd(1988, 12, 1)}) {
    DailyPageRun run(file, first);
    // run.next() sits in the loop increment, so the first comparison is of the start date itself.
    for (int day = 0; day < 500; ++day, run.next()) {
      const DailyPage page = compose_daily_page(run.date(), file);
      // ASSERT stops at the first disagreeing day instead of reporting every later day as well.
      ASSERT_EQ(run.date_lines().line(), page.date_line);
      ASSERT_EQ(run.designation(), page.designation);
      ASSERT_EQ(run.tenichi(), page.tenichi);
      ASSERT_EQ(run.destination(), page.destination);
      ASSERT_EQ(run.direction(), page.direction);
    }
  }
}

}  // namespace
}  // namespace sorahemi::schedule
