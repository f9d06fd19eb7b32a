/*
 * Prepares a schedule file's bytes for the INI layer. Code page 932 files pass through untouched.
 * A file starting with FF FE is decoded from UTF-16LE into UTF-8 once, and each line start is
 * recorded as a pair of offsets, one in the UTF-8 text and one in the bytes. file_edit then maps
 * an edit's UTF-8 offsets back through those pairs and re-encodes its replacement as UTF-16LE.
 */
#include "file_text.h"

#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "cp932.h"

namespace sorahemi::schedule {
namespace {

constexpr std::string_view utf16le_bom = "\xFF\xFE";

// Little-endian code unit; the caller guarantees pos + 1 lies inside the bytes.
UChar unit_at(std::string_view bytes, std::size_t pos) {
  return static_cast<UChar>(static_cast<unsigned char>(bytes[pos]) |
                            static_cast<unsigned char>(bytes[pos + 1]) << 8);
}

void append_utf8(std::string& text, UChar32 code_point) {
  char buffer[U8_MAX_LENGTH];
  int32_t length = 0;
  U8_APPEND_UNSAFE(buffer, length, code_point);
  text.append(buffer, static_cast<std::size_t>(length));
}

std::string utf16le(std::string_view utf8) {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.length()) * 2);
  for (int32_t i = 0; i < text.length(); ++i) {
    const UChar unit = text.charAt(i);
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

}  // namespace

FileText::FileText(std::string_view bytes) : bytes_(bytes) {
  if (!bytes.starts_with(utf16le_bom)) return;
  encoding_ = profile::Encoding::utf8;
  std::size_t pos = utf16le_bom.size();
  // The first line maps text offset 0 to byte 2, so an edit at the start never overwrites the
  // mark.
  line_starts_.emplace_back(0, pos);
  // A lone surrogate, and an odd last byte, read as U+FFFD, as invalid code page 932 bytes do.
  while (pos + 1 < bytes.size()) {
    const UChar unit = unit_at(bytes, pos);
    UChar32 code_point = unit;
    pos += 2;
    if (U16_IS_LEAD(unit) && pos + 1 < bytes.size() && U16_IS_TRAIL(unit_at(bytes, pos))) {
      code_point = U16_GET_SUPPLEMENTARY(unit, unit_at(bytes, pos));
      pos += 2;
    } else if (U16_IS_SURROGATE(unit)) {
      code_point = 0xFFFD;
    }
    append_utf8(utf8_, code_point);
    // A start follows each CR and each LF, so CRLF records two. For FF FE 'a' 00 CR 00 LF 00 the
    // starts are (0,2), (2,6) and (3,8), and the end (3,8) follows.
    if (unit == '\r' || unit == '\n') line_starts_.emplace_back(utf8_.size(), pos);
  }
  const std::size_t whole_units_end = pos;
  // An odd trailing byte reads as U+FFFD, yet the end entry points before it.
  if (pos < bytes.size()) append_utf8(utf8_, 0xFFFD);
  // Text added at the end goes before an odd last byte, so that it stays in whole code units.
  line_starts_.emplace_back(utf8_.size(), whole_units_end);
}

std::optional<std::string> FileText::name(std::string_view utf8) const {
  auto bytes = cp932::try_encode(utf8);
  if (!bytes) return std::nullopt;
  return stored(std::move(*bytes));
}

std::string FileText::stored(std::string bytes) const {
  // A Unicode file's text is UTF-8, so the code page bytes are decoded into the characters they
  // stand for.
  return encoding_ == profile::Encoding::utf8 ? cp932::decode(bytes) : bytes;
}

std::string FileText::utf8(std::string_view value) const {
  return encoding_ == profile::Encoding::utf8 ? std::string(value) : cp932::decode(value);
}

profile::Edit FileText::file_edit(const profile::Edit& edit) const {
  if (encoding_ == profile::Encoding::cp932) return edit;
  // Both ends must be recorded line starts or the end; an offset inside a line would map to that
  // line's start.
  return {byte_offset(edit.begin), byte_offset(edit.end), utf16le(edit.replacement)};
}

std::size_t FileText::byte_offset(std::size_t text_offset) const {
  // The last line start at or before the offset; the INI layer edits whole lines only.
  const auto after =
      std::upper_bound(line_starts_.begin(), line_starts_.end(), text_offset,
                       [](std::size_t offset, const auto& start) { return offset < start.first; });
  return std::prev(after)->second;
}

}  // namespace sorahemi::schedule
