/*
 * Checks the code page 932 conversion in both directions: encode turns UTF-8 text into the bytes
 * the schedule file holds, and decode turns such bytes back into text. Most rows are run through
 * both functions, so each such row proves a round trip. The cases are trail bytes that equal ASCII
 * punctuation or letters, single bytes below 0x80 beside double-byte characters, JIS forms that
 * must encode to the code page's own characters, characters the code page cannot hold, byte runs
 * that form no character, and how character_length pairs a lead byte with its trail.
 */
#include "cp932.h"

#include <gtest/gtest.h>

#include "schedule/errors.h"

namespace sorahemi::schedule {
namespace {

// Each of these trail bytes equals an ASCII character, so the pair must be taken as one character
// and not as a lead byte followed by '\\', '[', 'A' or 'a'.
TEST(Cp932, TextRoundTripsThroughItsBytes) {
  const struct {
    const char* why;
    const char* text;
    std::string_view bytes;
  } rows[] = {
      {"ASCII with a backslash", "a\\b~", "a\\b~"},
      {"申 has the trail byte 0x5C", "申", "\x90\x5c"},
      {"ー has the trail byte '['", "ー", "\x81\x5b"},
      {"ア has the trail byte 'A'", "ア", "\x83\x41"},
      {"ヂ has the trail byte 'a'", "ヂ", "\x83\x61"},
      {"full-width parentheses", "子（北）", "\x8e\x71\x81\x69\x96\x6b\x81\x6a"},
      {"half-width katakana", "ｿﾗ", "\xbf\xd7"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(cp932::encode(row.text), row.bytes);
    EXPECT_EQ(cp932::decode(row.bytes), row.text);
  }
}

// Windows maps every byte below 80 to the code point of the same number, also beside double-byte
// characters (ICU's IBM table exchanges 1A, 1C and 7F there).
TEST(Cp932, EverySingleByteIsItsOwnCodePointInEveryText) {
  // All 128 single bytes are tried alone, after a double-byte character and before one, so a
  // mapping that changes a byte only beside a double-byte neighbour is caught in both positions.
  for (int byte = 0; byte < 0x80; ++byte) {
    const std::string same(1, static_cast<char>(byte));
    const struct {
      std::string bytes;
      std::string text;
    } rows[] = {
        {same, same},
        {"\x82\xa0" + same, "あ" + same},
        {same + "\x8b\x9e", same + "京"},
    };
    for (const auto& row : rows) {
      EXPECT_EQ(cp932::decode(row.bytes), row.text) << "byte " << byte;
      EXPECT_EQ(cp932::encode(row.text), row.bytes) << "byte " << byte;
    }
  }
}

TEST(Cp932, JisFormsTypedOnLinuxStoreAsTheCodePagesCharacters) {
  const struct {
    const char* jis;
    std::string_view bytes;
  } rows[] = {
      {"\u2014", "\x81\x5c"}, {"\u301c", "\x81\x60"}, {"\u2016", "\x81\x61"},
      {"\u2212", "\x81\x7c"}, {"\u00a2", "\x81\x91"}, {"\u00a3", "\x81\x92"},
      {"\u00ac", "\x81\xca"},
  };
  // Only encode is checked here; each JIS form must land on the listed bytes, and streaming
  // row.jis names the failing row.
  for (const auto& row : rows) EXPECT_EQ(cp932::encode(row.jis), row.bytes) << row.jis;
}

// The named character is the unstorable one, not the first of the text: in 京都😀 the message names 😀
// with its code point in U+ form inside 「」. ADD_FAILURE catches an encode that returns instead of
// throwing.
TEST(Cp932, CharacterOutsideTheCodePageIsRefusedByName) {
  const struct {
    const char* text;
    const char* named;
  } rows[] = {
      {"京都😀", "「😀」(U+1F600)"},
      {"서울", "「서」(U+C11C)"},
      {"Köln", "「ö」(U+00F6)"},
      {"¥", "「¥」(U+00A5)"},  // ICU would quietly make it a backslash
  };
  for (const auto& row : rows) {
    try {
      cp932::encode(row.text);
      ADD_FAILURE() << row.text << " was encoded";
    } catch (const UnstorableText& error) {
      // Both sides are made std::string so the message text is compared, not pointers.
      EXPECT_EQ(std::string(error.what()),
                std::string(row.named) + " は予定ファイルに保存できない文字です");
    }
  }
}

// Decode does not throw on bad bytes; each unreadable unit becomes one U+FFFD. A lead byte whose
// next byte is no valid trail gives one replacement and the next byte is read afresh, so " b"
// survives; an unassigned but well-formed pair gives one replacement, not two.
TEST(Cp932, BytesThatAreNoCharacterDecodeAsReplacementCharacters) {
  using namespace std::literals;
  const struct {
    const char* why;
    std::string_view bytes;
    std::string_view text;
  } rows[] = {
      {"lone lead byte at the end", "a\x82"sv, "a\uFFFD"sv},
      {"lead byte before an invalid trail keeps the next character", "\x81 b"sv, "\uFFFD b"sv},
      {"unassigned pair is one character", "\x85\x40z"sv, "\uFFFDz"sv},
      {"bytes that are never characters", "\x80\xa0\xfd\xff"sv, "\uFFFD\uFFFD\uFFFD\uFFFD"sv},
      {"NUL is kept", "a\0b"sv, "a\0b"sv},
  };
  for (const auto& row : rows) EXPECT_EQ(cp932::decode(row.bytes), row.text) << row.why;
}

// Traced: at offset 0 of 83 41 the lead takes its trail, giving 2; at offset 1 the lone 41 gives
// 1. A lead followed by a space, or by nothing at all, gives 1, so the space is not swallowed.
TEST(Cp932, CharacterLengthTakesLeadAndTrailTogether) {
  EXPECT_EQ(cp932::character_length("\x83\x41", 0), 2u);
  EXPECT_EQ(cp932::character_length("\x83\x41", 1), 1u);
  EXPECT_EQ(cp932::character_length("\x81 ", 0), 1u);
  EXPECT_EQ(cp932::character_length("\x82", 0), 1u);
  EXPECT_EQ(cp932::character_length("\xe0\x40", 0), 2u);
}

}  // namespace
}  // namespace sorahemi::schedule
