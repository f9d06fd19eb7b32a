#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>
#include <algorithm>

namespace sorahemi::ui {

// A window of fixed size whose title bar has the system menu, minimise and close, and no
// maximise.
inline constexpr Qt::WindowFlags fixed_window_flags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// Where a window of this size stands centred on the screen: half the difference of the sizes
// from the screen's corner, never less than 0.
inline QPoint centred_on(const QRect& screen, QSize size) {
  return screen.topLeft() + QPoint(std::max(0, (screen.width() - size.width()) / 2),
                                   std::max(0, (screen.height() - size.height()) / 2));
}

}  // namespace sorahemi::ui
