/*
 * Tests the reading and editing of INI text held in memory, matched to how Windows reads such
 * files. value, has_key and section_values read one key or a whole section, with names compared
 * after fold_name. with_value, without_key, and changes_edit together with applied produce new
 * text that keeps every byte the change does not touch. Bytes are read as code page 932 by
 * default, so a trail byte that equals '[', ']' or '\\' stays inside its character. Encoding::utf8
 * reads UTF-8, while long values are still cut by their code page 932 length.
 */
#include "profile.h"

#include <gtest/gtest.h>

namespace sorahemi::schedule::profile {
namespace {

using namespace std::literals;

// A nullopt value means the key is absent, which differs from "", a key present with an empty
// value.
struct ReadRow {
  const char* why;
  std::string_view file;
  std::string_view section;
  std::string_view key;
  std::optional<std::string_view> value;
};

// How files written or edited by hand on Windows read.
const ReadRow read_rows[] = {
    {"plain entry", "[Schedule]\r\n20040503DE=京都\r\n", "Schedule", "20040503DE", "京都"},
    {"names match without ASCII case", "[schedule]\r\n20040503de=x\r\n", "SCHEDULE", "20040503DE",
     "x"},
    {"present but empty is not missing", "[S]\r\nk=\r\n", "S", "k", ""},
    {"missing key", "[S]\r\nk=1\r\n", "S", "other", std::nullopt},
    {"missing section", "[T]\r\nk=1\r\n", "S", "k", std::nullopt},
    {"blanks around names, '=' and values", "[ S ]\r\n \t k \v= \t v w \r\n", "S", "k", "v w"},
    {"one matching pair of double quotes", "[S]\r\nk=\" v \"\r\n", "S", "k", " v "},
    {"one matching pair of single quotes", "[S]\r\nk='v'\r\n", "S", "k", "v"},
    {"quotes that do not match stay", "[S]\r\nk=\"v'\r\n", "S", "k", "\"v'"},
    {"only the outer pair goes", "[S]\r\nk=\"\"v\"\"\r\n", "S", "k", "\"v\""},
    {"semicolon starts a comment", "[S]\r\n;k=1\r\n k=2\r\n", "S", "k", "2"},
    {"hash is no comment", "[S]\r\n#k=1\r\n", "S", "#k", "1"},
    {"text after ']' is ignored", "[S] trailing\r\nk=1\r\n", "S", "k", "1"},
    {"missing ']' is accepted", "[S\r\nk=1\r\n", "S", "k", "1"},
    {"lines before the first header belong to no section", "k=0\r\n[S]\r\nk=1\r\n", "S", "k", "1"},
    {"first of duplicated keys wins", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1"},
    {"only the first of duplicated sections is searched", "[S]\r\na=1\r\n[s]\r\nk=2\r\n", "S", "k",
     std::nullopt},
    {"LF-only file", "[S]\nk=1\nj=2\n", "S", "j", "2"},
    {"CR-only file", "[S]\rk=1\rj=2\r", "S", "j", "2"},
    {"last line without a line break", "[S]\r\nk=1", "S", "k", "1"},
    {"section ends at the next header", "[S]\r\n[T]\r\nk=1\r\n", "S", "k", std::nullopt},
    {"trail byte ']' in a section name", "[\x83\x5d]\r\nk=1\r\n"sv, "\x83\x5d"sv, "k", "1"},
    {"trail byte '[' in a key", "[S]\r\n\x81\x5bk=1\r\n"sv, "S", "\x81\x5bk"sv, "1"},
    {"trail byte '\\' in a value", "[S]\r\nk=\x90\x5c\r\n"sv, "S", "k", "\x90\x5c"sv},
    {"trail letter never folds: ア is not ヂ", "[S]\r\n\x83\x41=1\r\n"sv, "S", "\x83\x61"sv,
     std::nullopt},
    {"duplicate codes of one character match (≒ 81E0 and 8790)", "[S]\r\n\x87\x90=1\r\n"sv, "S",
     "\x81\xe0"sv, "1"},
    {"a value ends at its first NUL", "[S]\r\nk=a\0b\r\n"sv, "S", "k", "a"},
};

// has_key must be true exactly when value has a result, including a present but empty value.
TEST(ProfileRead, ReadsAsWindowsDoes) {
  for (const ReadRow& row : read_rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(value(row.file, row.section, row.key), row.value);
    EXPECT_EQ(has_key(row.file, row.section, row.key), row.value.has_value());
  }
}

// The map is keyed by folded names, so the lookup folds row.key the same way. The row with k=1
// then K=2 demands that the map keep the first value, as value does.
TEST(ProfileRead, SectionValuesAgreeWithSingleReads) {
  for (const ReadRow& row : read_rows) {
    SCOPED_TRACE(row.why);
    const auto values = section_values(row.file, row.section);
    const auto found = values.find(fold_name(row.key));
    EXPECT_EQ(found == values.end() ? std::nullopt : std::optional<std::string_view>(found->second),
              row.value);
  }
}

// 3000 ASCII bytes are cut to exactly max_value_bytes. 1500 two-byte 京 end one byte short, because
// the cut may not split a lead byte from its trail.
TEST(ProfileRead, LongValueIsCutAtACharacterBoundary) {
  const std::string ascii = "[S]\r\nk=" + std::string(3000, 'x') + "\r\n";
  EXPECT_EQ(value(ascii, "S", "k")->size(), max_value_bytes);
  std::string kanji = "[S]\r\nk=";
  for (int i = 0; i < 1500; ++i) kanji += "\x8b\x9e";  // 京
  EXPECT_EQ(value(kanji, "S", "k")->size(), max_value_bytes - 1);
}

TEST(ProfileRead, Utf8TextIsReadByItsOwnCharacters) {
  // あ is E3 81 82: read as code page 932, 82 would take the ']' after it as its trail byte.
  EXPECT_EQ(value("[あ]\r\nk=1\r\n", "あ", "k", Encoding::utf8), "1");
  EXPECT_EQ(value("[S]\r\nK=\" 京都 \"\r\n", "S", "k", Encoding::utf8), " 京都 ");
  // あ and ア are different characters, so no match crosses between the two kana.
  EXPECT_EQ(value("[S]\r\nあ=1\r\n", "S", "ア", Encoding::utf8), std::nullopt);
  // The section name s matches S, and both keys come back with their values.
  EXPECT_EQ(section_values("[S]\r\nÄ=1\r\nk=2\r\n", "s", Encoding::utf8),
            (std::unordered_map<std::string, std::string>{{"Ä", "1"}, {"k", "2"}}));
  // The cut counts code page 932 bytes: two for 京, one for the half-width ｱ.
  std::string kanji = "[S]\r\nk=";
  for (int i = 0; i < 1500; ++i) kanji += "京";
  // 1023 京 count 2046 code page 932 bytes and 2047 ｱ count 2047, which fits a cut one byte short
  // for 京 and exactly at max_value_bytes for ｱ.
  EXPECT_EQ(value(kanji, "S", "k", Encoding::utf8)->size(), 1023 * "京"sv.size());
  std::string katakana = "[S]\r\nk=";
  for (int i = 0; i < 3000; ++i) katakana += "ｱ";
  EXPECT_EQ(value(katakana, "S", "k", Encoding::utf8)->size(), 2047 * "ｱ"sv.size());
}

// The search passes over whole blocks of bytes at a time, so the key's line, a look-alike and
// the next header are put at every offset within those blocks and in the bytes after the last.
TEST(ProfileRead, FindsKeysAndHeadersAtEveryOffset) {
  // Each step of pad shifts every later line by one byte, so across 300 steps each pattern starts
  // at every offset within a block.
  for (std::size_t pad = 0; pad < 300; ++pad) {
    SCOPED_TRACE(pad);
    const std::string head = "[S]\r\nx=" + std::string(pad, 'y') + "\r\n";
    // A leading blank and a lower-case key still match.
    EXPECT_EQ(value(head + " 20261211de=v\r\n", "S", "20261211DE"), "v");
    // The key is on the last line, without a line break, and differs from the sought key only in
    // ASCII case.
    EXPECT_EQ(value(head + "20261211dI=w", "S", "20261211DI"), "w");
    EXPECT_EQ(value(head + "abxb\r\nabab=v\r\n", "S", "abab"), "v");  // a near miss just before
    // Each look-alike differs from the key in one digit, one letter, a prefix or its length, and
    // none may match.
    for (const char* look_alike :
         {"20261210DE=v", "30261211DE=v", "20261211DF=v", "x20261211DE=v", "20261211D=v"}) {
      EXPECT_EQ(value(head + look_alike + "\r\n", "S", "20261211DE"), std::nullopt) << look_alike;
    }
    // A header ends the section even when it sits past the padding.
    EXPECT_EQ(value(head + "[T]\r\n20261211DE=v\r\n", "S", "20261211DE"), std::nullopt);
    // A '[' that does not start a line is part of a value and starts no section.
    EXPECT_EQ(value(head + "y=[T]\r\n20261211DE=v\r\n", "S", "20261211DE"), "v");
    // The new key goes right after the last key line, before the blank line and the next header.
    EXPECT_EQ(with_value(head + "\r\n[T]\r\n", "S", "k", "v"), head + "k=v\r\n\r\n[T]\r\n");
  }
}

struct WriteRow {
  const char* why;
  std::string_view before;
  std::string_view after;
};

// The rows show that with_value puts a CRLF before appending to a last line that has no break. A
// new key goes right after the section's last key line. An existing line is rewritten with the
// file's spelling of the key, a normalised '=' and a CRLF, while other lines keep their own line
// ends.
TEST(ProfileWrite, KeepsEveryLineItDoesNotWrite) {
  const WriteRow rows[] = {
      {"new file", "", "[S]\r\nk=v\r\n"},
      {"new section at the end", "[T]\r\na=1\r\n", "[T]\r\na=1\r\n[S]\r\nk=v\r\n"},
      {"a line break before appending to an open last line", "[T]\r\na=1",
       "[T]\r\na=1\r\n[S]\r\nk=v\r\n"},
      {"new key after the last key, before blank lines and comments",
       "[S]\r\na=1\r\n\r\n; note\r\n[T]\r\n", "[S]\r\na=1\r\nk=v\r\n\r\n; note\r\n[T]\r\n"},
      {"new key right after a header without keys", "[S]\r\n[T]\r\n", "[S]\r\nk=v\r\n[T]\r\n"},
      {"new key after an open last line", "[S]\r\na=1", "[S]\r\na=1\r\nk=v\r\n"},
      {"existing key keeps the file's spelling", "[s]\n  K = old \nz=1\n", "[s]\nK=v\r\nz=1\n"},
      {"invalid bytes and other sections stay byte for byte",
       "\xff\x82\n[T]\rt=\x85\x40\r[S]\r\nk=old\r\n"sv,
       "\xff\x82\n[T]\rt=\x85\x40\r[S]\r\nk=v\r\n"sv},
      {"the first of duplicated sections gets the key", "[S]\r\n[S]\r\nk=1\r\n",
       "[S]\r\nk=v\r\n[S]\r\nk=1\r\n"},
  };
  for (const WriteRow& row : rows) {
    EXPECT_EQ(with_value(row.before, "S", "k", "v"), row.after) << row.why;
  }
}

TEST(ProfileWrite, EveryValueReadsBackAsWritten) {
  // Reading strips blanks and one matching pair of quotes, so with_value must write each of these
  // in a form that reads back the same; the last check shows a plain value goes in unchanged.
  for (const std::string_view written : {"", " ", " a ", "\"q\"", "'q'", "\"", "\"a'", "a\"b\""}) {
    EXPECT_EQ(value(with_value("", "S", "k", written), "S", "k"), written) << written;
  }
  EXPECT_EQ(with_value("", "S", "k", "plain"), "[S]\r\nk=plain\r\n");
}

TEST(ProfileWrite, DeletesOnlyTheKeysLine) {
  // The key matches without ASCII case, and the comment after it stays.
  EXPECT_EQ(without_key("[S]\r\na=1\r\nK=2\r\n;c\r\n", "S", "k"), "[S]\r\na=1\r\n;c\r\n");
  // Deleting a last line without a break leaves the header's own CRLF.
  EXPECT_EQ(without_key("[S]\r\nk=2", "S", "k"), "[S]\r\n");
  // nullopt when there is nothing to delete, whether the key or the whole section is missing.
  EXPECT_EQ(without_key("[S]\r\na=1\r\n", "S", "k"), std::nullopt);
  EXPECT_EQ(without_key("[T]\r\nk=1\r\n", "S", "k"), std::nullopt);
}

// Several keys change in one edit, which leaves the file as the changes made one by one would.
TEST(ProfileWrite, ChangesOfSeveralKeysAreOneEdit) {
  const KeyChange set_both[] = {{"de", "a"}, {"di", "b"}};
  const KeyChange remove_both[] = {{"de", std::nullopt}, {"di", std::nullopt}};
  const struct {
    const char* why;
    std::string_view before;
    std::span<const KeyChange> changes;
    std::optional<std::string_view> after;
  } rows[] = {
      {"new file", "", set_both, "[S]\r\nde=a\r\ndi=b\r\n"},
      {"new section after a last line without a line break", "[T]\r\nx=1", set_both,
       "[T]\r\nx=1\r\n[S]\r\nde=a\r\ndi=b\r\n"},
      {"new entry after the last key", "[S]\r\nx=1\r\n\r\n[T]\r\n", set_both,
       "[S]\r\nx=1\r\nde=a\r\ndi=b\r\n\r\n[T]\r\n"},
      {"both replaced, the lines between kept", "[S]\r\nDE=1\r\nx=1\r\ny=2\r\nDI=2\r\n", set_both,
       "[S]\r\nDE=a\r\nx=1\r\ny=2\r\nDI=b\r\n"},
      {"one replaced, the other added after the last key", "[S]\r\nde=1\r\nx=1\r\n;c\r\n", set_both,
       "[S]\r\nde=a\r\nx=1\r\ndi=b\r\n;c\r\n"},
      {"replaced last key without a line break", "[S]\r\nde=1", set_both,
       "[S]\r\nde=a\r\ndi=b\r\n"},
      {"both removed", "[S]\r\nde=1\r\nx=1\r\ndi=2\r\nz=3\r\n", remove_both,
       "[S]\r\nx=1\r\nz=3\r\n"},
      {"one of two removed", "[S]\r\nx=1\r\ndi=2\r\n", remove_both, "[S]\r\nx=1\r\n"},
      {"nothing to remove", "[S]\r\nx=1\r\n", remove_both, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    // changes_edit gives nullopt only when no key changes; removing just one of two keys still
    // gives an edit.
    const auto edit = changes_edit(row.before, "S", row.changes);
    ASSERT_EQ(edit.has_value(), row.after.has_value());
    if (edit) {
      // applied turns the original text and the edit into the new text, which must equal the
      // changes made one by one.
      EXPECT_EQ(applied(row.before, *edit), *row.after);
    }
  }
}

}  // namespace
}  // namespace sorahemi::schedule::profile
