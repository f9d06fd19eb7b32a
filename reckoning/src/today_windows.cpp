// Today's date from the system clock, in the local time zone, on Windows.
#include <windows.h>

#include "reckoning/date.h"

namespace sorahemi::reckoning {

Date today() {
  SYSTEMTIME local{};
  ::GetLocalTime(&local);
  return ymd(local.wYear, local.wMonth, local.wDay);
}

}  // namespace sorahemi::reckoning
