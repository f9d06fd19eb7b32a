/*
 * Converts text between the program's UTF-8 and the schedule file's code page 932 through ICU's
 * windows-31j converter, one per thread. Encoding maps the JIS forms of seven characters to
 * Microsoft's code points, exchanges three control codes into ICU's order and converts with a
 * callback that stops on an unmappable character; throw_unstorable then names the first character
 * that fails alone. Decoding replaces each invalid byte sequence with U+FFFD and exchanges the
 * controls back. Pure ASCII skips the converter both ways.
 */
#include "cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <utility>

#include "schedule/errors.h"

namespace sorahemi::schedule::cp932 {
namespace {

constexpr UChar replacement_character = 0xFFFD;

// ICU writes U+001A for a lone invalid byte; we want U+FFFD for every byte that is no character.
void substitute_replacement_character(const void*, UConverterToUnicodeArgs* args, const char*,
                                      int32_t, UConverterCallbackReason reason,
                                      UErrorCode* status) {
  // Only unassigned, illegal and irregular input is replaced; the reset, close and clone calls
  // that follow in ICU's order are left alone.
  if (reason > UCNV_IRREGULAR) return;
  *status = U_ZERO_ERROR;
  // The status is cleared first so that conversion goes on after the replacement, one U+FFFD per
  // bad sequence.
  ucnv_cbToUWriteUChars(args, &replacement_character, 1, 0, status);
}

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter open_converter() {
  UErrorCode status = U_ZERO_ERROR;
  // Each later ICU call returns at once when the status already holds a failure, so the single
  // check below covers opening and both callbacks.
  Converter converter(ucnv_open("windows-31j", &status));
  ucnv_setToUCallBack(converter.get(), substitute_replacement_character, nullptr, nullptr, nullptr,
                      &status);
  // Stopping makes an unmappable character fail the whole conversion, which converted() reports as
  // false.
  ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("シフト JIS（ICU の windows-31j）の変換表を使えません（") +
                             u_errorName(status) + "）");
  }
  return converter;
}

UConverter* converter() {
  // A UConverter carries conversion state, so each thread opens its own on first use; that first
  // call may throw.
  thread_local Converter instance = open_converter();
  return instance.get();
}

// What users type on Linux (JIS X 0208 as Unicode maps it) for characters that code page 932
// holds under Microsoft's code points.
constexpr std::array<std::pair<UChar, UChar>, 7> jis_to_microsoft{{
    {0x2014, 0x2015},  // ― 815C
    {0x301C, 0xFF5E},  // 〜 8160
    {0x2016, 0x2225},  // ‖ 8161
    {0x2212, 0xFF0D},  // − 817C
    {0x00A2, 0xFFE0},  // ¢ 8191
    {0x00A3, 0xFFE1},  // £ 8192
    {0x00AC, 0xFFE2},  // ¬ 81CA
}};

// ICU's windows-31j is IBM-943, which exchanges three control codes (byte 1A is U+001C, 1C is
// U+007F, 7F is U+001A); Windows maps every byte below 80 to its own code point. ICU's code point
// for each byte, and back.
constexpr std::array<std::pair<UChar, UChar>, 3> ibm_controls{{
    {0x001A, 0x001C},
    {0x001C, 0x007F},
    {0x007F, 0x001A},
}};

// In one pass, so that the exchanged codes do not undo each other.
void exchange_controls(icu::UnicodeString& text, bool to_icu) {
  // Each unit is looked at once, so to ICU "\x1A\x1C" becomes "\x1C\x7F" rather than having the
  // new 001C turned on into 007F.
  for (int32_t i = 0; i < text.length(); ++i) {
    const UChar unit = text.charAt(i);
    for (const auto& [windows, icu] : ibm_controls) {
      if (unit == (to_icu ? windows : icu)) {
        text.setCharAt(i, to_icu ? icu : windows);
        break;
      }
    }
  }
}

icu::UnicodeString microsoft_forms(std::string_view utf8) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  for (const auto& [jis, microsoft] : jis_to_microsoft) text.findAndReplace(jis, microsoft);
  exchange_controls(text, true);
  return text;
}

bool converted(const icu::UnicodeString& text, std::string& bytes) {
  UConverter* cnv = converter();
  ucnv_resetFromUnicode(cnv);
  // Two bytes per UTF-16 unit is the most a code page 932 character takes, so three units get
  // eight bytes of room.
  bytes.resize(static_cast<std::size_t>(text.length()) * 2 + 2);
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucnv_fromUChars(cnv, bytes.data(), static_cast<int32_t>(bytes.size()),
                                         text.getBuffer(), text.length(), &status);
  // A failed conversion leaves no partial bytes behind.
  bytes.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
  return U_SUCCESS(status);
}

[[noreturn]] void throw_unstorable(const icu::UnicodeString& text) {
  std::string scratch;
  // Steps by code point so that a surrogate pair is tested whole; the first code point that cannot
  // convert alone is named in the message.
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    const UChar32 code_point = text.char32At(i);
    if (converted(icu::UnicodeString(code_point), scratch)) continue;
    std::string character;
    icu::UnicodeString(code_point).toUTF8String(character);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(code_point));
    throw UnstorableText("「" + character + "」(" + code +
                         ") は予定ファイルに保存できない文字です");
  }
  // Reached when every code point converts alone although the whole text did not.
  throw UnstorableText("予定ファイルに保存できない文字が含まれています");
}

constexpr bool is_lead_byte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
constexpr bool is_trail_byte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

}  // namespace

bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string decode(std::string_view bytes) {
  // No other byte of the code page decodes to ASCII, so an all-ASCII text is already UTF-8.
  if (is_ascii(bytes)) return std::string(bytes);
  UConverter* cnv = converter();
  // Clears state an earlier, failed conversion on this thread may have left.
  ucnv_resetToUnicode(cnv);
  icu::UnicodeString text;
  // A byte or byte pair of this code page yields at most one UTF-16 unit, so the byte count plus
  // one is always room enough.
  const int32_t capacity = static_cast<int32_t>(bytes.size()) + 1;
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucnv_toUChars(cnv, text.getBuffer(capacity), capacity, bytes.data(),
                                       static_cast<int32_t>(bytes.size()), &status);
  text.releaseBuffer(U_SUCCESS(status) ? length : 0);
  exchange_controls(text, false);
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

std::string encode(std::string_view utf8) {
  if (is_ascii(utf8)) return std::string(utf8);
  const icu::UnicodeString text = microsoft_forms(utf8);
  std::string bytes;
  if (!converted(text, bytes)) throw_unstorable(text);
  return bytes;
}

std::optional<std::string> try_encode(std::string_view utf8) {
  if (is_ascii(utf8)) return std::string(utf8);
  std::string bytes;
  if (!converted(microsoft_forms(utf8), bytes)) return std::nullopt;
  return bytes;
}

std::size_t character_length(std::string_view bytes, std::size_t pos) {
  // A lead byte at the very end counts as one byte; 0x83 0x5C counts as two, the 0x5C being a
  // trail byte, not a backslash.
  const bool pair = pos + 1 < bytes.size() &&
                    is_lead_byte(static_cast<unsigned char>(bytes[pos])) &&
                    is_trail_byte(static_cast<unsigned char>(bytes[pos + 1]));
  return pair ? 2 : 1;
}

}  // namespace sorahemi::schedule::cp932
