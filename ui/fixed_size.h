#pragma once

#include <QWidget>

namespace sorahemi::ui {

// Holds a top-level window that has a fixed size at that size. Qt's own title bar on Wayland
// offers maximise on every window, whatever its flags say, and a compositor that maximises a
// window insists on its own size: a window that kept its fixed size would break the protocol,
// and the compositor would cut the program off. So a maximise lets the size go until the
// compositor's size is on screen, then asks for the normal state, in which the window takes its
// fixed size again.
void keep_fixed_size(QWidget* window);

// Fixes a window built from its layout file at the layout's size, and keeps it there. The layout
// of a main window gives its client area, with the menu bar above it.
void fix_at_layout_size(QWidget* window);

}  // namespace sorahemi::ui
