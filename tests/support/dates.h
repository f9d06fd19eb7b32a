#pragma once

#include <chrono>

#include "reckoning/date.h"

namespace sorahemi::testing {

// The date `days` after `first`: one distinct date per serial number of a test's entries.
inline reckoning::Date days_after(reckoning::Date first, int days) {
  return reckoning::Date{std::chrono::sys_days{first} + std::chrono::days{days}};
}

}  // namespace sorahemi::testing
