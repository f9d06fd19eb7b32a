/*
 * Builds the running program's Surroundings: the default schedule location, the reckoning clock
 * and the desktop's URL opener.
 */
#include "ui/surroundings.h"

#include <QDesktopServices>

#include "schedule/location.h"

namespace sorahemi::ui {

Surroundings program_surroundings() {
  return {schedule::default_schedule_location(schedule::running_program()), reckoning::today,
          [](const QUrl& url) { QDesktopServices::openUrl(url); }};
}

}  // namespace sorahemi::ui
