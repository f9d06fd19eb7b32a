/*
 * Tests ScheduleFile and ScheduleSnapshot on any platform. A missing file reads as defaults and is
 * not created by reads or removes. Writes produce CRLF lines in code page 932 under a [Schedule]
 * header. Text the file cannot hold is refused before any byte changes. Keys and sections are
 * matched without regard to case, and the first spelling wins. A file that starts with FF FE is
 * read and rewritten as UTF-16LE while keeping lines the code cannot read. Most tests prepare
 * bytes with put_file, act through the fixture's file or apply_outing, and then compare exact
 * bytes with file_bytes.
 */
#include "schedule/schedule_file.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "schedule/errors.h"
#include "schedule/location.h"
#include "schedule/outing.h"

namespace sorahemi::schedule {
namespace {

using testing::file_bytes;
using testing::put_file;
using testing::TempFolder;

class ScheduleFileTest : public testing::InFreshFolder<> {
 protected:
  std::filesystem::path ini = file.path();
};

TEST_F(ScheduleFileTest, MissingFileGivesDefaultsAndIsNotCreated) {
  // A missing file gives the default for reads and false for has_key.
  EXPECT_EQ(ScheduleSnapshot(file).read("Schedule", "20040503DE", "なし"), "なし");
  EXPECT_FALSE(ScheduleSnapshot(file).has_key("Schedule", "20040503DE"));
  // Removing a key from a missing file must not create the file either.
  file.remove("Schedule", "20040503DE");
  EXPECT_TRUE(folder.names().empty());
}

// Four writes in order give one header and the four lines in that same order, each with CRLF and
// its value in code page 932.
TEST_F(ScheduleFileTest, NewFileHoldsExactlyTheWrittenEntriesInCodePage932) {
  file.write("Schedule", "20040503DE", "京都");
  file.write("Schedule", "20040503DI", "卯（東）");
  file.write("Schedule", "20040505DE", "実家");
  file.write("Schedule", "20040505DI", "子（北）");
  EXPECT_EQ(file_bytes(ini),
            "[Schedule]\r\n"
            "20040503DE=\x8b\x9e\x93\x73\r\n"
            "20040503DI=\x89\x4b\x81\x69\x93\x8c\x81\x6a\r\n"
            "20040505DE=\x8e\xc0\x89\xc6\r\n"
            "20040505DI=\x8e\x71\x81\x69\x96\x6b\x81\x6a\r\n");
  EXPECT_EQ(ScheduleSnapshot(file).read("Schedule", "20040503DE", "なし"), "京都");
  // Only the schedule file remains, so no temporary file is left behind by the four replacements.
  EXPECT_EQ(folder.names(), std::set<std::string>{"sorahemi.ini"});
}

TEST_F(ScheduleFileTest, InvalidBytesInTheFileReadAsReplacementCharacters) {
  // The 0xFF byte cannot be decoded, so it reads as U+FFFD while the valid character before it is
  // kept.
  put_file(ini, "[Schedule]\r\nk=\x8b\x9e\xff\r\n");
  EXPECT_EQ(ScheduleSnapshot(file).read("Schedule", "k", ""), "京\uFFFD");
}

TEST_F(ScheduleFileTest, TextTheFileCannotHoldIsRefusedAndNothingIsWritten) {
  put_file(ini, "[Schedule]\r\nk=old\r\n");
  using namespace std::literals;
  // The sv suffix keeps the embedded NUL; a plain literal would end at it. CR, LF, NUL and a
  // character outside code page 932 are each refused, both as a value and as a key.
  for (const std::string_view text : {"a\rb"sv, "a\nb"sv, "a\0b"sv, "😀"sv}) {
    EXPECT_THROW(file.write("Schedule", "k", text), UnstorableText);
    EXPECT_THROW(file.write("Schedule", text, "v"), UnstorableText);
  }
  // Every refused write left the bytes as they were.
  EXPECT_EQ(file_bytes(ini), "[Schedule]\r\nk=old\r\n");
}

TEST_F(ScheduleFileTest, WriteThatCannotHappenSaysSoAndLeavesNoFile) {
  put_file(folder / "plain", "");
  for (const auto& where :
       {folder / "missing" / "sorahemi.ini", folder / "plain" / "sorahemi.ini"}) {
    ScheduleFile unwritable(where);
    try {
      unwritable.write("Schedule", "k", "v");
      ADD_FAILURE() << "wrote " << where;
    } catch (const IniFileError& error) {
      EXPECT_EQ(std::string(error.what()), where.string() + " に書き込めません");
    }
  }
  EXPECT_EQ(folder.names(), std::set<std::string>{"plain"});
}

// The key test sees the whole section, not the first 16 KiB of its key names.
TEST_F(ScheduleFileTest, KeyTestFindsAnEntryFarDownALargeFile) {
  std::string text = "[Schedule]\r\n";
  for (int i = 0; i < 3000; ++i) text += "key" + std::to_string(i) + "DE=x\r\n";
  put_file(ini, text);
  EXPECT_TRUE(ScheduleSnapshot(file).has_key("Schedule", "key2999DE"));
  file.remove("Schedule", "key2999DE");
  EXPECT_FALSE(ScheduleSnapshot(file).has_key("Schedule", "key2999DE"));
  // The removal took out only the last key; its neighbour is still found.
  EXPECT_TRUE(ScheduleSnapshot(file).has_key("Schedule", "key2998DE"));
}

// The first of two keys or sections that differ only in case is the one read, by key and as a
// whole section alike.
TEST_F(ScheduleFileTest, KeysAndSectionsAreFoundByTheirFirstSpelling) {
  // A=1 and a=2 in one section, so "a" and "A" both read 1. b= is present with an empty value, so
  // it reads "" rather than the default. The second, lower-case [schedule] section is passed over,
  // so c reads the default.
  put_file(ini, "[Schedule]\r\nA=1\r\nb=\r\na=2\r\n[schedule]\r\nc=3\r\n");
  const ScheduleSnapshot snapshot(file);
  const std::pair<const char*, const char*> reads[] = {
      {"a", "1"}, {"A", "1"}, {"b", ""}, {"c", "-"}, {"missing", "-"}};
  for (const auto& [key, value] : reads) {
    EXPECT_EQ(snapshot.read("Schedule", key, "-"), value) << key;
  }
  // The section map comes back keyed in lower case, holding the first value of each key and
  // nothing from the later section.
  EXPECT_EQ(snapshot.section("SCHEDULE"),
            (std::unordered_map<std::string, std::string>{{"a", "1"}, {"b", ""}}));
}

// A file saved as "Unicode" by Notepad on Windows: UTF-16LE after the byte-order mark.
std::string utf16le(std::u16string_view text, bool byte_order_mark = false) {
  // Each UTF-16 unit is written low byte first, and a surrogate pair stays as its two units.
  std::string bytes = byte_order_mark ? "\xff\xfe" : "";
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

TEST_F(ScheduleFileTest, UnicodeFileReadsByTheSameRules) {
  using namespace std::literals;
  // sv keeps the embedded NUL. The file has a comment, a lower-case section name, spaces around
  // the key and the value, a quoted value, a duplicate key, a line ending in LF only, and a value
  // cut by NUL and ended by CR alone. A second [Schedule] section follows.
  put_file(ini, utf16le(u"; \U0001F600 note\r\n[schedule]\r\n 20040503de = 京都\r\n"
                        u"20040503DI=\" 卯（東） \"\r\n20040503DI=second\n20040504DE=a\0b\r"
                        u"[Schedule]\r\n20040505DE=other section\r\n"sv,
                        true));
  const ScheduleSnapshot snapshot(file);
  // The spaces around the key and the value are trimmed, and the key matches regardless of case.
  EXPECT_EQ(snapshot.read("Schedule", "20040503DE", "なし"), "京都");
  // The quotes are removed but the spaces inside them are kept, and the first of the duplicate
  // keys wins.
  EXPECT_EQ(snapshot.read("Schedule", "20040503DI", ""), " 卯（東） ");
  // The value ends at the NUL.
  EXPECT_EQ(snapshot.read("Schedule", "20040504DE", ""), "a");
  EXPECT_TRUE(snapshot.has_key("Schedule", "20040503de"));
  EXPECT_FALSE(snapshot.has_key("Schedule", "20040505DE"));
  EXPECT_EQ(snapshot.section("Schedule").at("20040503di"), " 卯（東） ");
}

// The head holds a value that code page 932 cannot encode, and the tail is a comment after the
// section.
TEST_F(ScheduleFileTest, UnicodeFileStaysUnicodeAndKeepsItsLines) {
  const std::u16string head = u"[Schedule]\r\n20040101DE=\U0001F600\r\n";
  const std::u16string tail = u"; last\r\n";
  put_file(ini, utf16le(head + tail, true));
  apply_outing(file, reckoning::ymd(2004, 5, 3), {"京都〜", "卯（東）"});
  // 〜 is stored as the character code page 932 reads its bytes as, as in a code page 932 file.
  const std::u16string entry = u"20040503DE=京都\uFF5E\r\n20040503DI=卯（東）\r\n";
  // The BOM and UTF-16LE are kept. The two new lines go after the section's last entry and before
  // the comment, and the earlier value comes through untouched.
  EXPECT_EQ(file_bytes(ini), utf16le(head + entry + tail, true));
  EXPECT_EQ(ScheduleSnapshot(file).read("Schedule", "20040101DE", ""), "\U0001F600");

  // Here an outing with both fields empty removes the date's two lines, so the bytes return
  // exactly to what they were.
  apply_outing(file, reckoning::ymd(2004, 5, 3), {"", ""});
  EXPECT_EQ(file_bytes(ini), utf16le(head + tail, true));
}

TEST_F(ScheduleFileTest, UnicodeFileRefusesWhatCodePage932CannotHold) {
  const std::string before = utf16le(u"[Schedule]\r\n", true);
  put_file(ini, before);
  // A UTF-16 file is still held to what code page 932 can store: an emoji and a line break are
  // each refused, and the file is unchanged afterwards.
  EXPECT_THROW(apply_outing(file, reckoning::ymd(2004, 5, 3), {"\U0001F600", "北"}),
               UnstorableText);
  EXPECT_THROW(apply_outing(file, reckoning::ymd(2004, 5, 3), {"a\nb", "北"}), UnstorableText);
  EXPECT_EQ(file_bytes(ini), before);
}

TEST_F(ScheduleFileTest, InvalidUnicodeReadsAsReplacementCharactersAndIsKept) {
  using namespace std::literals;
  // A lone surrogate on a line of its own and in a value, and an odd last byte.
  const std::string lone = utf16le(u"[Schedule]\r\n") + "\x00\xd8"s + utf16le(u"\r\nk=a") +
                           "\x00\xdc"s + utf16le(u"\r\n");
  put_file(ini, "\xff\xfe" + lone + "\x41");
  EXPECT_EQ(ScheduleSnapshot(file).read("Schedule", "k", ""), "a\uFFFD");
  file.write("Schedule", "n", "v");
  // Writing a key keeps the bad units and the odd byte as they were. The new line is placed before
  // that last byte, and everything else is byte for byte the same.
  EXPECT_EQ(file_bytes(ini), "\xff\xfe" + lone + utf16le(u"n=v\r\n") + "\x41");
}

TEST_F(ScheduleFileTest, OtherByteOrderMarksAreNoUnicodeFile) {
  // Windows' profile functions read only FF FE as Unicode; the UTF-8 mark is passed over.
  put_file(ini, "\xfe\xff" + utf16le(u"[Schedule]\r\nk=v\r\n"));
  // The file opens with FE FF, which is not taken as Unicode. The bytes are read as narrow text,
  // so k is not found.
  EXPECT_EQ(ScheduleSnapshot(file).read("Schedule", "k", "-"), "-");
  put_file(ini, "\xef\xbb\xbf[Schedule]\r\nk=v\r\n");
  // The UTF-8 mark is skipped, so the header directly after it still counts and k=v is found.
  EXPECT_EQ(ScheduleSnapshot(file).read("Schedule", "k", "-"), "v");
}

// Only the last extension of the file name is replaced, and a name with none gets .ini added. Dots
// in folder names do not count: sorahemi.tar.gz becomes sorahemi.tar.ini.
TEST(SchedulePath, ExtensionOfTheFileNameIsReplaced) {
  const struct {
    const char* program;
    const char* schedule;
  } rows[] = {
      {"/opt/sorahemi/sorahemi", "/opt/sorahemi/sorahemi.ini"},
      {"/home/u/my.apps/sorahemi", "/home/u/my.apps/sorahemi.ini"},
      {"/tools/sorahemi.exe", "/tools/sorahemi.ini"},
      {"/tools/sorahemi.tar.gz", "/tools/sorahemi.tar.ini"},
  };
  for (const auto& row : rows) EXPECT_EQ(schedule_path_for(row.program), row.schedule);
}

// A ScheduleFile made from a bare path does not create folders: the write fails and the missing
// folder stays absent.
TEST(ScheduleFolder, PortableFolderIsNeverMade) {
  TempFolder folder;
  ScheduleFile file(folder / "missing/sorahemi.ini");
  EXPECT_THROW(file.write("Schedule", "20040503DE", "京都"), IniFileError);
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

}  // namespace
}  // namespace sorahemi::schedule
