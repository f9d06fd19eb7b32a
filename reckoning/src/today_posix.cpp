// Today's date from the system clock, in the local time zone, on POSIX systems.
#include <ctime>

#include "reckoning/date.h"

namespace sorahemi::reckoning {

Date today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return ymd(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
             static_cast<unsigned>(local.tm_mday));
}

}  // namespace sorahemi::reckoning
