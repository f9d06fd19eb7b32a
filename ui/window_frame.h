#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>
#include <algorithm>
#include <memory>

#include "ui/fixed_size.h"
#include "ui/fonts.h"

namespace sorahemi::ui {

// A window of fixed size whose title bar has the system menu, minimise and close, and no
// maximise.
inline constexpr Qt::WindowFlags fixed_window_flags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// A message box's title bar, as Windows draws one: the title and close, nothing to minimise or
// maximise it by, where the window system honours that.
inline constexpr Qt::WindowFlags message_box_flags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// A window's contents from its layout file, with their faces at their pixel heights, and the
// window fixed at the layout's size. uic does not place a top-level window: its place is the
// caller's.
template <class Layout, class Window>
std::unique_ptr<Layout> build_from_layout(Window* window) {
  auto layout = std::make_unique<Layout>();
  layout->setupUi(window);
  apply_font_pixel_heights(window);
  fix_at_layout_size(window);
  return layout;
}

// Where a window of this size stands centred on the screen: half the difference of the sizes
// from the screen's corner, never less than 0.
inline QPoint centred_on(const QRect& screen, QSize size) {
  return screen.topLeft() + QPoint(std::max(0, (screen.width() - size.width()) / 2),
                                   std::max(0, (screen.height() - size.height()) / 2));
}

}  // namespace sorahemi::ui
