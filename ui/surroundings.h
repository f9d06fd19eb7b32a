#pragma once

#include <QUrl>
#include <filesystem>
#include <functional>

#include "reckoning/date.h"
#include "schedule/location.h"

namespace sorahemi::ui {

// What the windows take from outside the program, so that tests can stand in for it.
struct Surroundings {
  schedule::ScheduleLocation schedule;        // the schedule file
  std::function<reckoning::Date()> today;     // the system clock's local date
  std::function<void(const QUrl&)> open_url;  // the desktop's default application
};

// The running program's own: the layout's schedule file, the clock, the desktop.
Surroundings program_surroundings();

}  // namespace sorahemi::ui
