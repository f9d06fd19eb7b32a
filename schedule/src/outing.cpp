#include "schedule/outing.h"

#include "reckoning/tenichi.h"

namespace sorahemi::schedule {

OutingKeys outing_keys(reckoning::Date date) {
  const std::string digits = reckoning::eight_digit_date(date);
  return {digits + "DE", digits + "DI"};
}

Outing load_outing(const ScheduleFile& file, reckoning::Date date) {
  const OutingKeys keys = outing_keys(date);
  const ScheduleSnapshot text(file);
  Outing outing;
  outing.destination = text.read(schedule_section, keys.destination, "");
  outing.direction = text.read(schedule_section, keys.direction, reckoning::direction_texts[0]);
  return outing;
}

void apply_outing(ScheduleFile& file, reckoning::Date date, const Outing& outing) {
  // Refused before the file is touched.
  storable_bytes(outing.destination);
  storable_bytes(outing.direction);
  const OutingKeys keys = outing_keys(date);
  file.update(schedule_section, [&](const ScheduleSnapshot& current) -> std::vector<KeyChange> {
    // Only DE decides whether an entry exists; it is tested under the same lock as the change.
    if (outing.destination.empty() && current.has_key(schedule_section, keys.destination)) {
      return {{keys.destination, std::nullopt}, {keys.direction, std::nullopt}};
    }
    return {{keys.destination, outing.destination}, {keys.direction, outing.direction}};
  });
}

}  // namespace sorahemi::schedule
