#pragma once

namespace sorahemi::ui {

// On Windows 10 and 11 alike, the controls of the Windows Vista style, which the fixed layouts
// are measured for: Windows 11's own style pads its controls more widely and would cut their
// texts. Where Qt has no such style (Linux), the desktop's style stays.
void use_windows_vista_style();

}  // namespace sorahemi::ui
