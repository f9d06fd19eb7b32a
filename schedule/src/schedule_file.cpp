/*
 * Reads and changes the schedule file through the profile functions, taking names and values in
 * UTF-8 and storing them as code page 932 bytes after storable_bytes has checked them.
 * ScheduleSnapshot holds one read of the file, or bytes it is given, and answers reads from it,
 * turning found values back into UTF-8 through FileText. ScheduleFile::update passes update_file a
 * callback that builds a snapshot over the bytes it receives, asks the caller for its key changes
 * and returns one edit of those bytes, or nothing when nothing changes. write and remove are
 * single-key updates built on it.
 */
#include "schedule/schedule_file.h"

#include <optional>

#include "cp932.h"
#include "durable_file.h"
#include "file_text.h"
#include "profile.h"
#include "schedule/errors.h"

namespace sorahemi::schedule {
namespace {

// The one edit of the file's bytes that makes the changes; nothing when none changes anything.
std::optional<profile::Edit> file_edit(const FileText& text, const std::string& section_bytes,
                                       const std::vector<KeyChange>& changes) {
  // The section name in the file's own encoding, so that it compares with the text changes_edit
  // searches.
  const std::string section = text.stored(section_bytes);
  // Every name and value in the file's encoding, kept here while the edit is made of views.
  std::vector<std::string> keys;
  // Nothing stands for a removal, so values[i] always belongs to keys[i].
  std::vector<std::optional<std::string>> values;
  for (const KeyChange& change : changes) {
    keys.push_back(text.stored(storable_bytes(change.key)));
    values.push_back(change.value ? std::optional(text.stored(storable_bytes(*change.value)))
                                  : std::nullopt);
  }
  // These views point into keys and values, which must not grow after this loop, or a reallocation
  // would leave the views dangling.
  std::vector<profile::KeyChange> edits;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    edits.push_back(
        {keys[i], values[i] ? std::optional<std::string_view>(*values[i]) : std::nullopt});
  }
  const auto edit = profile::changes_edit(text.text(), section, edits, text.encoding());
  if (!edit) return std::nullopt;
  // The edit was made against text(), which in a Unicode file is not the file's bytes; file_edit
  // turns it into an edit of the bytes themselves.
  return text.file_edit(*edit);
}

}  // namespace

std::string storable_bytes(std::string_view text) {
  // The explicit length keeps the NUL in the set; a bare literal would end at it.
  if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    throw UnstorableText("改行や NUL 文字は予定ファイルに保存できません");
  }
  std::string bytes = cp932::encode(text);
  // A longer value would read back cut short.
  if (bytes.size() > profile::max_value_bytes) {
    // With max_value_bytes at 2047, the message names 2047 bytes and 1023 full-width characters,
    // since 2047 / 2 rounds down.
    const std::string limit = std::to_string(profile::max_value_bytes);
    const std::string wide_limit = std::to_string(profile::max_value_bytes / 2);
    throw UnstorableText("行き先や方角は " + limit + " バイト（全角で " + wide_limit +
                         " 文字）までしか保存できません（" + std::to_string(bytes.size()) +
                         " バイトあります）");
  }
  return bytes;
}

// Made absolute here, so a later change of the working folder does not move the file.
ScheduleFile::ScheduleFile(const ScheduleLocation& location, FileSystem& system)
    : location_(std::filesystem::absolute(location.file), location.missing_folder),
      system_(&system) {}

void ScheduleFile::update(std::string_view section, const KeyChanges& changes) {
  // Checked before update_file is called, so an unstorable section is refused before the file is
  // touched.
  const std::string section_bytes = storable_bytes(section);
  update_file(
      location_,
      [&](std::string_view bytes) {
        // A snapshot of the bytes passed in rather than a fresh read, so the changes are decided
        // on the same content the edit is made against.
        const ScheduleSnapshot current(bytes);
        // Never null here: a snapshot made from bytes always holds a Read.
        const FileText& text = *current.file_text();
        return file_edit(text, section_bytes, changes(current));
      },
      *system_);
}

void ScheduleFile::write(std::string_view section, std::string_view key, std::string_view value) {
  // Refused before the file is touched.
  storable_bytes(key);
  storable_bytes(value);
  update(section, [&](const ScheduleSnapshot&) {
    return std::vector<KeyChange>{{std::string(key), std::string(value)}};
  });
}

void ScheduleFile::remove(std::string_view section, std::string_view key) {
  // A key that is not there needs neither the lock nor a writable folder.
  if (!ScheduleSnapshot(*this).has_key(section, key)) return;
  update(section, [&](const ScheduleSnapshot&) {
    return std::vector<KeyChange>{{std::string(key), std::nullopt}};
  });
}

struct ScheduleSnapshot::Read {
  explicit Read(FileBytes read_bytes) : bytes(std::move(read_bytes)), text(bytes->view()) {}
  explicit Read(std::string_view given) : text(given) {}

  // Holds the file's bytes when they were read from disk; empty when the snapshot only views bytes
  // it was given. Declared before text, so it exists before text views it.
  std::optional<FileBytes> bytes;
  FileText text;
};

ScheduleSnapshot::ScheduleSnapshot(const ScheduleFile& file) {
  // When the file cannot be read, read_ stays empty, and the snapshot acts as an empty file: read
  // returns the fallback, has_key is false and section is empty.
  if (auto bytes = read_file(file.path(), file.system())) {
    read_ = std::make_unique<const Read>(std::move(*bytes));
  }
}

ScheduleSnapshot::ScheduleSnapshot(std::string_view bytes)
    : read_(std::make_unique<const Read>(bytes)) {}

ScheduleSnapshot::~ScheduleSnapshot() = default;

const FileText* ScheduleSnapshot::file_text() const { return read_ ? &read_->text : nullptr; }

std::string ScheduleSnapshot::read(std::string_view section, std::string_view key,
                                   std::string_view fallback) const {
  const FileText* text = file_text();
  if (!text) return std::string(fallback);
  const auto section_name = text->name(section);
  const auto key_name = text->name(key);
  // A name with no form in the file cannot be found, so the fallback is returned.
  if (!section_name || !key_name) return std::string(fallback);
  const auto value = profile::value(text->text(), *section_name, *key_name, text->encoding());
  return value ? text->utf8(*value) : std::string(fallback);
}

bool ScheduleSnapshot::has_key(std::string_view section, std::string_view key) const {
  const FileText* text = file_text();
  if (!text) return false;
  const auto section_name = text->name(section);
  const auto key_name = text->name(key);
  return section_name && key_name &&
         profile::has_key(text->text(), *section_name, *key_name, text->encoding());
}

std::unordered_map<std::string, std::string> ScheduleSnapshot::section(
    std::string_view section) const {
  const FileText* text = file_text();
  const auto section_name = text ? text->name(section) : std::nullopt;
  if (!section_name) return {};
  auto values = profile::section_values(text->text(), *section_name, text->encoding());
  // Only the values are converted; the keys are already folded names, which are UTF-8 with ASCII
  // letters in lower case.
  for (auto& [name, value] : values) value = text->utf8(value);
  return values;
}

}  // namespace sorahemi::schedule
