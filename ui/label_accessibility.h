#pragma once

namespace sorahemi::ui {

// A label in a group box reads as its own text to assistive technology, also when that text is
// empty: Qt would name an empty one after the group box's title, so a screen reader would read
// an empty direction as 外出予定.
void install_label_accessibility();

}  // namespace sorahemi::ui
