/*
 * Checks how one date's outing, a destination and a direction stored under the keys outing_keys
 * builds, is read, shown and written back. compose_daily_page gives what the page shows,
 * load_outing gives what the dialog starts from, and apply_outing writes the dialog's values. The
 * tests store entries through the fixture, then compare both readers or the exact bytes of the
 * file.
 */
#include "schedule/outing.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "schedule/daily_page.h"
#include "schedule/errors.h"

namespace sorahemi::schedule {
namespace {

using reckoning::ymd;

using testing::Entries;
using OutingTest = testing::StoredEntriesTest;

TEST_F(OutingTest, KeysAreTheDateAsEightDigits) {
  EXPECT_EQ(outing_keys(ymd(2004, 5, 3)).destination, "20040503DE");
  EXPECT_EQ(outing_keys(ymd(2004, 5, 3)).direction, "20040503DI");
  // Year 1 is zero-padded to four digits, so each key has eight digits before its suffix.
  EXPECT_EQ(outing_keys(ymd(1, 1, 1)).destination, "00010101DE");
}

// What the page and the dialog show for each state a date's keys can be in.
TEST_F(OutingTest, PageAndDialogDefaultsForEveryStateOfADate) {
  const struct {
    const char* why;
    Entries entries;
    const char* page_destination;
    const char* page_direction;
    const char* dialog_destination;
    const char* dialog_direction;
  } rows[] = {
      {"no entry", {}, "なし", "", "", "子（北）"},
      {"both keys",
       {{"20040503DE", "京都"}, {"20040503DI", "乾（北西）"}},
       "京都",
       "乾（北西）",
       "京都",
       "乾（北西）"},
      {"empty destination",
       {{"20040503DE", ""}, {"20040503DI", "卯（東）"}},
       "",
       "卯（東）",
       "",
       "卯（東）"},
      {"destination only", {{"20040503DE", "京都"}}, "京都", "", "京都", "子（北）"},
      {"direction only", {{"20040503DI", "卯（東）"}}, "なし", "卯（東）", "", "卯（東）"},
      {"empty direction", {{"20040503DE", "x"}, {"20040503DI", ""}}, "x", "", "x", ""},
      {"key written by hand in lower case", {{"20040503de", "y"}}, "y", "", "y", "子（北）"},
  };
  // Reading the rows: a missing destination shows なし on the page but empty in the dialog; a
  // missing direction shows empty on the page but 子（北） in the dialog; a value stored empty shows
  // empty in both, and a lower-case key is found too.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    store(row.entries);
    const DailyPage page = compose_daily_page(ymd(2004, 5, 3), file);
    EXPECT_EQ(page.destination, row.page_destination);
    EXPECT_EQ(page.direction, row.page_direction);
    const Outing outing = load_outing(file, ymd(2004, 5, 3));
    EXPECT_EQ(outing.destination, row.dialog_destination);
    EXPECT_EQ(outing.direction, row.dialog_direction);
  }
}

// On a date with no entry, an empty destination still writes both keys, with the direction in
// cp932 bytes. Applying what load_outing then returns, the same empty destination, removes both
// keys and leaves just the header, after which the page shows なし.
TEST_F(OutingTest, EmptyDestinationFirstStoresAnEmptyEntryThenDeletesIt) {
  const auto date = ymd(2004, 5, 10);
  apply_outing(file, date, {"", "子（北）"});
  EXPECT_EQ(testing::file_bytes(file.path()),
            "[Schedule]\r\n20040510DE=\r\n20040510DI=\x8e\x71\x81\x69\x96\x6b\x81\x6a\r\n");
  apply_outing(file, date, load_outing(file, date));
  EXPECT_EQ(testing::file_bytes(file.path()), "[Schedule]\r\n");
  EXPECT_EQ(compose_daily_page(date, file).destination, "なし");
}

// Values are written without trimming. An empty direction beside a destination is stored as an
// empty entry: load_outing returns "" for it and not the 子（北） it gives when the key is missing.
TEST_F(OutingTest, ApplyStoresDestinationAndDirectionAsTyped) {
  const auto date = ymd(2004, 5, 3);
  apply_outing(file, date, {"  ", "北北東"});  // blanks are not empty
  EXPECT_EQ(load_outing(file, date).destination, "  ");
  apply_outing(file, date, {"京都", ""});
  EXPECT_EQ(load_outing(file, date).destination, "京都");
  EXPECT_EQ(load_outing(file, date).direction, "");
}

// A character outside the code page and a line break that would start a section line are both
// refused with UnstorableText, and the file is never created.
TEST_F(OutingTest, RefusedDirectionLeavesNothingWritten) {
  EXPECT_THROW(apply_outing(file, ymd(2004, 5, 3), {"京都", "北😀"}), UnstorableText);
  EXPECT_THROW(apply_outing(file, ymd(2004, 5, 3), {"京都", "北\n[x]"}), UnstorableText);
  EXPECT_FALSE(std::filesystem::exists(file.path()));
}

}  // namespace
}  // namespace sorahemi::schedule
