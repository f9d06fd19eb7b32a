#include "profile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cp932.h"
#include "mark_scan.h"

namespace sorahemi::schedule::profile {
namespace {

constexpr std::string_view crlf = "\r\n";

// Bytes of the character at `pos`. No byte of a UTF-8 sequence is ASCII, and the Unicode layer
// hands over valid UTF-8 only.
std::size_t character_length(std::string_view text, std::size_t pos, Encoding encoding) {
  if (encoding == Encoding::cp932) return cp932::character_length(text, pos);
  const auto lead = static_cast<unsigned char>(text[pos]);
  const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return std::min(length, text.size() - pos);
}

// A line's content is [begin, end); its line break, if any, is [end, next).
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;

  bool has_break() const { return next > end; }
};

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

Line line_at(std::string_view text, std::size_t begin) {
  // A byte-order mark left by an editor is no part of the first line.
  if (begin == 0 && text.substr(0, utf8_bom.size()) == utf8_bom) begin = utf8_bom.size();
  // CR and LF are never trail bytes, so a byte search finds the line breaks: first LF, then a
  // CR before it (CR-only files).
  const char* const first = text.data() + begin;
  const char* const last = text.data() + text.size();
  const char* line_feed =
      static_cast<const char*>(std::memchr(first, '\n', static_cast<std::size_t>(last - first)));
  if (line_feed == nullptr) line_feed = last;
  const char* carriage_return = static_cast<const char*>(
      std::memchr(first, '\r', static_cast<std::size_t>(line_feed - first)));
  const std::size_t end =
      static_cast<std::size_t>((carriage_return ? carriage_return : line_feed) - text.data());
  std::size_t next = end;
  if (next < text.size() && text[next] == '\r') ++next;
  if (next < text.size() && text[next] == '\n') ++next;
  return {begin, end, next};
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\v'; }

// Blanks, '=', ';' and quotes lie below 0x40 and so are never trail bytes either.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view unquoted(std::string_view s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
    return s.substr(1, s.size() - 2);
  }
  return s;
}

struct Parsed {
  enum class Kind { header, entry, other } kind = Kind::other;
  std::string_view name;
  std::string_view value;
};

Parsed parse(std::string_view content, Encoding encoding) {
  const std::string_view line = trimmed(content);
  if (line.empty() || line.front() == ';') return {};
  if (line.front() == '[') {
    std::size_t pos = 1;
    while (pos < line.size() && line[pos] != ']') pos += character_length(line, pos, encoding);
    return {Parsed::Kind::header, trimmed(line.substr(1, pos - 1)), {}};
  }
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  return {Parsed::Kind::entry, trimmed(line.substr(0, equals)),
          unquoted(trimmed(line.substr(equals + 1)))};
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ascii_folded(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), ascii_lower);
  return s;
}

// Compares character by character so that a trail byte that looks like a letter never folds.
bool same_characters_folded(std::string_view a, std::string_view b, Encoding encoding) {
  if (a.size() != b.size()) return false;
  for (std::size_t pos = 0; pos < a.size();) {
    const std::size_t length = character_length(a, pos, encoding);
    if (length != character_length(b, pos, encoding)) return false;
    if (length == 1 ? ascii_lower(a[pos]) != ascii_lower(b[pos])
                    : a.compare(pos, 2, b, pos, 2) != 0) {
      return false;
    }
    pos += length;
  }
  return true;
}

// Code page 932 names are compared as decoded text, so that duplicate codes of one character
// match too. No byte above 0x7F decodes to ASCII, so an ASCII name only ever matches its own
// bytes, folded.
bool names_match(std::string_view name, std::string_view wanted, Encoding encoding) {
  if (same_characters_folded(name, wanted, encoding)) return true;
  if (encoding == Encoding::utf8 || cp932::is_ascii(wanted) || cp932::is_ascii(name)) {
    return false;
  }
  return fold_name(name) == fold_name(wanted);
}

// What the character takes in code page 932: one byte for ASCII and half-width katakana, two for
// the rest.
std::size_t code_page_width(std::string_view character, Encoding encoding) {
  if (encoding == Encoding::cp932 || character.size() == 1) return character.size();
  const bool half_width_katakana = character >= "\uFF61" && character <= "\uFF9F";
  return half_width_katakana ? 1 : 2;
}

// What a read returns of a value: up to its first NUL, as Windows reads, and whole characters
// of at most `limit` bytes in code page 932.
std::string_view returned_value(std::string_view value, std::size_t limit, Encoding encoding) {
  value = value.substr(0, value.find('\0'));
  std::size_t pos = 0;
  for (std::size_t width = 0; pos < value.size();) {
    const std::size_t length = character_length(value, pos, encoding);
    width += code_page_width(value.substr(pos, length), encoding);
    if (width > limit) break;
    pos += length;
  }
  return value.substr(0, pos);
}

// The start of the line whose content begins at pos after the line's blanks; nothing when
// other bytes come before pos on its line.
std::optional<std::size_t> line_start_of(std::string_view text, std::size_t pos) {
  std::size_t start = pos;
  while (start > 0 && is_blank(text[start - 1])) --start;
  if (start == 0 || text[start - 1] == '\n' || text[start - 1] == '\r') return start;
  if (start == utf8_bom.size() && text.starts_with(utf8_bom)) return 0;
  return std::nullopt;
}

// Calls visit(line, parsed) for every line from `from` on that begins with '[' or could hold the
// ASCII key ("" for headers only), until it returns true.
template <class Visit>
void for_each_marked_line(std::string_view text, std::size_t from, std::string_view ascii_key,
                          Encoding encoding, Visit visit) {
  for (std::size_t pos = next_mark(text, from, ascii_key); pos != std::string_view::npos;) {
    const auto start = line_start_of(text, pos);
    if (!start) {
      pos = next_mark(text, pos + 1, ascii_key);
      continue;
    }
    const Line line = line_at(text, *start);
    if (visit(line, parse(text.substr(line.begin, line.end - line.begin), encoding))) return;
    pos = next_mark(text, line.next, ascii_key);
  }
}

// The header line of the first section of that name; its entries run to the next header.
std::optional<Line> find_section(std::string_view text, std::string_view section,
                                 Encoding encoding) {
  std::optional<Line> found;
  for_each_marked_line(text, 0, "", encoding, [&](const Line& line, const Parsed& parsed) {
    if (parsed.kind == Parsed::Kind::header && names_match(parsed.name, section, encoding)) {
      found = line;
    }
    return found.has_value();
  });
  return found;
}

// Calls visit(line, parsed) for every entry of the section until it returns true, and returns
// where the section ends (where the walk stopped, when visit stopped it).
template <class Visit>
std::size_t for_each_entry(std::string_view text, const Line& header, Encoding encoding,
                           Visit visit) {
  std::size_t pos = header.next;
  while (pos < text.size()) {
    const Line line = line_at(text, pos);
    const std::string_view content = text.substr(line.begin, line.end - line.begin);
    std::string_view start = content;
    while (!start.empty() && is_blank(start.front())) start.remove_prefix(1);
    if (!start.empty() && start.front() == '[') return pos;  // the next section
    pos = line.next;
    const Parsed parsed = parse(content, encoding);
    if (parsed.kind == Parsed::Kind::entry && visit(line, parsed)) break;
  }
  return pos;
}

struct Entry {
  Line line;
  Parsed parsed;
};

// The key's entry in the section, or else where the section ends.
struct KeySearch {
  std::optional<Entry> entry;
  std::size_t section_end = 0;
};

KeySearch find_entry(std::string_view text, const Line& section, std::string_view key,
                     Encoding encoding) {
  KeySearch search{std::nullopt, text.size()};
  const auto matches = [&](const Line& line, const Parsed& parsed) {
    if (!names_match(parsed.name, key, encoding)) return false;
    search.entry = Entry{line, parsed};
    return true;
  };
  if (!cp932::is_ascii(key)) {
    search.section_end = for_each_entry(text, section, encoding, matches);
    return search;
  }
  // An entry's name starts its line after the blanks, so only the lines the scan marks can hold
  // an ASCII key or end the section.
  for_each_marked_line(text, section.next, key, encoding,
                       [&](const Line& line, const Parsed& parsed) {
                         if (parsed.kind == Parsed::Kind::header) {
                           search.section_end = line.begin;
                           return true;
                         }
                         return parsed.kind == Parsed::Kind::entry && matches(line, parsed);
                       });
  return search;
}

// The key's entry in the first section of that name.
std::optional<Entry> find_key(std::string_view text, std::string_view section, std::string_view key,
                              Encoding encoding) {
  const auto found_section = find_section(text, section, encoding);
  if (!found_section) return std::nullopt;
  return find_entry(text, *found_section, key, encoding).entry;
}

// The last entry line of the section, walking back from its end; the header when it has none.
Line last_entry(std::string_view text, const Line& header, std::size_t section_end,
                Encoding encoding) {
  for (std::size_t next = section_end; next > header.next;) {
    std::size_t end = next;
    if (text[end - 1] == '\n') --end;
    if (end > header.next && text[end - 1] == '\r') --end;
    std::size_t begin = end;
    while (begin > header.next && text[begin - 1] != '\n' && text[begin - 1] != '\r') --begin;
    const Line line{begin, end, next};
    if (parse(text.substr(begin, end - begin), encoding).kind == Parsed::Kind::entry) return line;
    next = begin;
  }
  return header;
}

// Reading drops blanks around a value and one pair of quotes; a value they would change is
// written inside a pair of double quotes, which reading takes off again.
bool reading_changes(std::string_view value) {
  return !value.empty() && (is_blank(value.front()) || is_blank(value.back()) ||
                            unquoted(value).size() != value.size());
}

std::string entry_line(std::string_view key, std::string_view value) {
  std::string line;
  line.append(key).append("=");
  if (reading_changes(value)) {
    line.append("\"").append(value).append("\"");
  } else {
    line.append(value);
  }
  return line.append(crlf);
}

// An insertion at `pos`, first ending the line before it when that one had no line break.
Edit insertion(std::size_t pos, bool needs_break, std::string_view addition) {
  std::string replacement(needs_break ? crlf : std::string_view());
  replacement.append(addition);
  return {pos, pos, std::move(replacement)};
}

// Edits of one text that do not overlap, as one edit from the first to the last; the text between
// them is kept.
std::optional<Edit> joined(std::string_view text, std::vector<Edit> edits) {
  if (edits.empty()) return std::nullopt;
  std::stable_sort(edits.begin(), edits.end(),
                   [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
  Edit total{edits.front().begin, edits.front().begin, {}};
  for (const Edit& edit : edits) {
    total.replacement.append(text.substr(total.end, edit.begin - total.end))
        .append(edit.replacement);
    total.end = edit.end;
  }
  return total;
}

}  // namespace

std::string fold_name(std::string_view name, Encoding encoding) {
  return ascii_folded(encoding == Encoding::cp932 ? cp932::decode(name) : std::string(name));
}

std::optional<std::string> value(std::string_view text, std::string_view section,
                                 std::string_view key, Encoding encoding) {
  const auto entry = find_key(text, section, key, encoding);
  if (!entry) return std::nullopt;
  return std::string(returned_value(entry->parsed.value, max_value_bytes, encoding));
}

bool has_key(std::string_view text, std::string_view section, std::string_view key,
             Encoding encoding) {
  return find_key(text, section, key, encoding).has_value();
}

std::unordered_map<std::string, std::string> section_values(std::string_view text,
                                                            std::string_view section,
                                                            Encoding encoding) {
  std::unordered_map<std::string, std::string> values;
  if (const auto found_section = find_section(text, section, encoding)) {
    for_each_entry(text, *found_section, encoding, [&](const Line&, const Parsed& parsed) {
      values.try_emplace(fold_name(parsed.name, encoding),
                         returned_value(parsed.value, max_value_bytes, encoding));
      return false;
    });
  }
  return values;
}

std::string applied(std::string_view text, const Edit& edit) {
  std::string result;
  result.reserve(text.size() - (edit.end - edit.begin) + edit.replacement.size());
  result.append(text.substr(0, edit.begin)).append(edit.replacement).append(text.substr(edit.end));
  return result;
}

std::optional<Edit> changes_edit(std::string_view text, std::string_view section,
                                 std::span<const KeyChange> changes, Encoding encoding) {
  const auto header = find_section(text, section, encoding);
  std::vector<Edit> edits;
  std::string added;  // the lines of the keys that are not there, in the order of the changes
  std::size_t section_end = text.size();
  for (const KeyChange& change : changes) {
    if (header) {
      const KeySearch search = find_entry(text, *header, change.key, encoding);
      if (const auto& entry = search.entry) {
        // The file's spelling of the key is kept.
        edits.push_back({entry->line.begin, entry->line.next,
                         change.value ? entry_line(entry->parsed.name, *change.value) : ""});
        continue;
      }
      section_end = search.section_end;
    }
    if (change.value) added.append(entry_line(change.key, *change.value));
  }
  if (!added.empty() && !header) {
    const bool ends_open = !text.empty() && text.back() != '\r' && text.back() != '\n';
    std::string header_and_lines;
    header_and_lines.append("[").append(section).append("]").append(crlf).append(added);
    edits.push_back(insertion(text.size(), ends_open, header_and_lines));
  } else if (!added.empty()) {
    const Line last = last_entry(text, *header, section_end, encoding);
    // A last line that is rewritten or removed needs no line break of its own.
    const bool last_changed = std::any_of(edits.begin(), edits.end(),
                                          [&](const Edit& edit) { return edit.end == last.next; });
    edits.push_back(insertion(last.next, !last.has_break() && !last_changed, added));
  }
  return joined(text, std::move(edits));
}

Edit value_edit(std::string_view text, std::string_view section, std::string_view key,
                std::string_view value, Encoding encoding) {
  const KeyChange change{key, value};
  return *changes_edit(text, section, {&change, 1}, encoding);
}

std::string with_value(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value, Encoding encoding) {
  return applied(text, value_edit(text, section, key, value, encoding));
}

std::optional<std::string> without_key(std::string_view text, std::string_view section,
                                       std::string_view key, Encoding encoding) {
  const KeyChange change{key, std::nullopt};
  const auto edit = changes_edit(text, section, {&change, 1}, encoding);
  if (!edit) return std::nullopt;
  return applied(text, *edit);
}

}  // namespace sorahemi::schedule::profile
