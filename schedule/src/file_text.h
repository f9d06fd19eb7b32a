#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "profile.h"

namespace sorahemi::schedule {

// The schedule file's bytes as the INI layer reads them. Windows reads a file that starts with
// the UTF-16LE byte-order mark FF FE as Unicode text, and keeps it Unicode when it writes; every
// other file is code page 932. A Unicode file is read as UTF-8, and an edit of that is turned
// back into an edit of the file's bytes, so every line it does not change keeps its bytes.
class FileText {
 public:
  explicit FileText(std::string_view bytes);

  profile::Encoding encoding() const { return encoding_; }
  // What the INI layer reads: the bytes themselves, or a Unicode file as UTF-8.
  std::string_view text() const { return encoding_ == profile::Encoding::utf8 ? utf8_ : bytes_; }

  // A name in the text's encoding; nothing for one that code page 932 cannot hold, which no code
  // page 932 file can hold either.
  std::optional<std::string> name(std::string_view utf8) const;
  // Code page 932 bytes of a text the file can hold, in the text's encoding: a Unicode file
  // stores the characters that those bytes read as through the code page.
  std::string stored(std::string bytes) const;
  // A value that the INI layer read, as UTF-8.
  std::string utf8(std::string_view value) const;

  // An edit of text(), whose ends lie where lines start or at the end, as an edit of the bytes.
  profile::Edit file_edit(const profile::Edit& edit) const;

 private:
  std::size_t byte_offset(std::size_t text_offset) const;

  std::string_view bytes_;
  profile::Encoding encoding_ = profile::Encoding::cp932;
  std::string utf8_;  // a Unicode file's text
  // A Unicode file's line starts and its end: (offset in utf8_, offset in the bytes).
  std::vector<std::pair<std::size_t, std::size_t>> line_starts_;
};

}  // namespace sorahemi::schedule
