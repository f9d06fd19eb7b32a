#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

// A Windows profile (INI) file, read the way Windows reads one and changed so that every line
// not written keeps its bytes.
namespace sorahemi::schedule::profile {

// How the text is read: code page 932 bytes, or UTF-8 (a Unicode file, converted). Names and
// values are in the text's encoding.
enum class Encoding { cp932, utf8 };

// Windows returns at most this much of a value, in code page 932 bytes.
inline constexpr std::size_t max_value_bytes = 2047;

// The value of the key in the first section of that name, as Windows returns it: up to its first
// NUL, and cut to max_value_bytes at a character boundary; nothing when the section or the key
// is missing.
std::optional<std::string> value(std::string_view text, std::string_view section,
                                 std::string_view key, Encoding encoding = Encoding::cp932);

bool has_key(std::string_view text, std::string_view section, std::string_view key,
             Encoding encoding = Encoding::cp932);

// Every key of the first section of that name, by folded name (fold_name), first one winning,
// with its value as `value` returns it.
std::unordered_map<std::string, std::string> section_values(std::string_view text,
                                                            std::string_view section,
                                                            Encoding encoding = Encoding::cp932);

// The name as the lookups compare it: as UTF-8, ASCII letters in lower case.
std::string fold_name(std::string_view name, Encoding encoding = Encoding::cp932);

// One change to a text: the bytes [begin, end) give way to the replacement. A write sends the
// unchanged head and tail straight from the old bytes, with no copy of the whole file.
struct Edit {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string replacement;
};

std::string applied(std::string_view text, const Edit& edit);

// One key's change: the value it is set to, or nothing to remove it.
struct KeyChange {
  std::string_view key;
  std::optional<std::string_view> value;
};

// The changes of different keys, as one edit: it replaces everything from the first line they
// touch to the last. Each key is looked for in the text as given, so no copy is made; new
// keys go together after the last key of the section, in the order of the changes. Nothing when
// none of them changes the text.
std::optional<Edit> changes_edit(std::string_view text, std::string_view section,
                                 std::span<const KeyChange> changes,
                                 Encoding encoding = Encoding::cp932);

// The edit that sets the key: an existing line is rewritten, a new key goes after the last key
// of its section, a new section at the end. Written lines end in CR LF. A value with blanks at
// an end, or inside a pair of quotes, is quoted so that it reads back as it was given.
Edit value_edit(std::string_view text, std::string_view section, std::string_view key,
                std::string_view value, Encoding encoding = Encoding::cp932);

// The text with value_edit applied.
std::string with_value(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value, Encoding encoding = Encoding::cp932);

// The text without the key's line; nothing when the key is not there.
std::optional<std::string> without_key(std::string_view text, std::string_view section,
                                       std::string_view key, Encoding encoding = Encoding::cp932);

}  // namespace sorahemi::schedule::profile
