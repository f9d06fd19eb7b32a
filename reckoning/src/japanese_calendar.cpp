#include "japanese_calendar.h"

#include <strings.h>
#include <unicode/ures.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "digits.h"

// The eras and names come from ICU's resource data through its C API. The calendar classes would
// give the same eras, but would also load a time zone, week rules and every era since 大化, and
// their code: several times the start-up time and memory of what the page needs.
namespace sorahemi::reckoning {
namespace {

// A date that lies in 明治 in every version of the era data.
constexpr Date in_meiji = ymd(1900, 1, 1);

// The message the error box shows; ICU's own name of the failure follows for whoever reports it.
void check(UErrorCode status, const char* what) {
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("和暦のデータ（ICU）を使えません：") + what + "（" +
                             u_errorName(status) + "）");
  }
}

struct CloseResource {
  void operator()(UResourceBundle* resource) const { ures_close(resource); }
};
using Resource = std::unique_ptr<UResourceBundle, CloseResource>;

// The resource at the end of a path of keys.
Resource child(const UResourceBundle& parent, std::initializer_list<const char*> keys,
               const char* what) {
  UErrorCode status = U_ZERO_ERROR;
  Resource resource;
  const UResourceBundle* from = &parent;
  for (const char* key : keys) {
    resource = Resource(ures_getByKey(from, key, nullptr, &status));
    from = resource.get();
  }
  check(status, what);
  return resource;
}

Resource bundle(const char* name, UResourceBundle* (*open)(const char*, const char*, UErrorCode*)) {
  UErrorCode status = U_ZERO_ERROR;
  Resource resource(open(nullptr, name, &status));
  check(status, "データの読み込み");
  return resource;
}

std::string string_at(const UResourceBundle& list, int32_t index, const char* what) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  const UChar* text = ures_getStringByIndex(&list, index, &length, &status);
  check(status, what);
  std::string utf8(static_cast<std::size_t>(length) * 3, '\0');
  int32_t utf8_length = 0;
  u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &utf8_length, text, length, &status);
  check(status, what);
  utf8.resize(static_cast<std::size_t>(utf8_length));
  return utf8;
}

// The supplemental data lists the eras in order, keyed "0", "1", … from 大化, each with the
// Gregorian date of its first day.
class EraList {
 public:
  EraList()
      : data_(bundle("supplementalData", ures_openDirect)),
        eras_(child(*data_, {"calendarData", "japanese", "eras"}, "元号の一覧")) {}

  int32_t count() const { return ures_getSize(eras_.get()); }

  Resource era(int32_t index) const {
    UErrorCode status = U_ZERO_ERROR;
    Resource era(ures_getByKey(eras_.get(), std::to_string(index).c_str(), nullptr, &status));
    check(status, "元号");
    return era;
  }

  Date first_day(int32_t index) const { return first_day_of(*era(index)); }

  static Date first_day_of(const UResourceBundle& era) {
    UErrorCode status = U_ZERO_ERROR;
    Resource start(ures_getByKey(&era, "start", nullptr, &status));
    int32_t length = 0;
    const int32_t* fields = ures_getIntVector(start.get(), &length, &status);
    if (U_SUCCESS(status) && length != 3) status = U_INVALID_FORMAT_ERROR;
    check(status, "元号の始まり");
    return ymd(fields[0], static_cast<unsigned>(fields[1]), static_cast<unsigned>(fields[2]));
  }

  // An era announced before its name is marked unnamed; ICU counts it only when asked to.
  static bool counted(const UResourceBundle& era) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    const UChar* named = ures_getStringByKey(&era, "named", &length, &status);
    if (U_FAILURE(status) || std::u16string_view(named, length) != u"false") return true;
    const char* tentative = std::getenv("ICU_ENABLE_TENTATIVE_ERA");
    return tentative != nullptr && strcasecmp(tentative, "true") == 0;
  }

  // 明治, found by bisection: a few of the entries are read, not all of them.
  int32_t meiji() const {
    int32_t low = 0;
    int32_t high = count() - 1;
    while (low < high) {
      const int32_t middle = (low + high + 1) / 2;
      if (first_day(middle) <= in_meiji) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
    return low;
  }

 private:
  Resource data_;
  Resource eras_;
};

}  // namespace

const JapaneseCalendarData& JapaneseCalendarData::of_this_thread() {
  thread_local const JapaneseCalendarData data;
  return data;
}

JapaneseCalendarData::JapaneseCalendarData() {
  const EraList list;
  const Resource japanese = bundle("ja", ures_open);
  const Resource calendar = child(*japanese, {"calendar"}, "暦の名前");
  const Resource names = child(*calendar, {"japanese", "eras", "abbreviated"}, "元号の名前");
  for (int32_t index = list.meiji(); index < list.count(); ++index) {
    const Resource era = list.era(index);
    if (!EraList::counted(*era)) break;
    eras_.push_back({EraList::first_day_of(*era), string_at(*names, index, "元号の名前")});
  }

  const Resource weekdays =
      child(*calendar, {"gregorian", "dayNames", "format", "abbreviated"}, "曜日の名前");
  for (std::size_t weekday = 0; weekday < 7; ++weekday) {
    const std::string name = string_at(*weekdays, static_cast<int32_t>(weekday), "曜日の名前");
    for (unsigned day = 1; day <= 31; ++day) {
      std::string& part = day_parts_[day - 1][weekday];
      append_zero_padded(part, day, 1);
      part.append("日(").append(name).append(")");
    }
  }
}

Era JapaneseCalendarData::era(Date date) const {
  const auto after =
      std::upper_bound(eras_.begin(), eras_.end(), date,
                       [](Date day, const EraStart& era) { return day < era.first_day; });
  if (after == eras_.begin()) return {};
  const EraStart& era = *std::prev(after);
  return {era.name, static_cast<int>(date.year()) - static_cast<int>(era.first_day.year()) + 1};
}

bool JapaneseCalendarData::era_changes_within(std::chrono::year year) const {
  using namespace std::chrono;
  return std::any_of(eras_.begin(), eras_.end(), [year](const EraStart& era) {
    return era.first_day.year() == year && era.first_day != Date{year, January, day{1}};
  });
}

}  // namespace sorahemi::reckoning
