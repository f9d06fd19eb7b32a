#include "ui/fixed_size.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace sorahemi::ui {
namespace {

class FixedSize : public QObject {
 public:
  explicit FixedSize(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        // The platform window exists from the first showing on.
        if (!following_) {
          following_ = true;
          connect(window_->windowHandle(), &QWindow::windowStateChanged, this,
                  &FixedSize::follow_state);
        }
        break;
      case QEvent::Resize:
        if (!size_.isEmpty()) follow_size();
        break;
      case QEvent::Paint:
        // Asked for before the compositor's size is on screen, the normal state would be taken
        // for the state the window is in already, and the window would stay maximised.
        if (ask_normal_after_paint_) {
          ask_normal_after_paint_ = false;
          QTimer::singleShot(
              0, this, [this] { window_->windowHandle()->setWindowStates(Qt::WindowNoState); });
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void follow_state(Qt::WindowState state) {
    if ((state == Qt::WindowMaximized || state == Qt::WindowFullScreen) && size_.isEmpty()) {
      size_ = window_->size();
      window_->setMinimumSize(0, 0);
      window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
  }

  // The size stays free until the compositor has given the normal size back: a size set while it
  // still holds the window maximised would break the protocol just the same.
  void follow_size() {
    if (window_->size() == size_) {
      window_->setFixedSize(size_);
      size_ = QSize();
    } else {
      ask_normal_after_paint_ = true;
    }
  }

  QWidget* window_;
  QSize size_;  // the fixed size while it is let go
  bool following_ = false;
  bool ask_normal_after_paint_ = false;
};

// The height the window's layout gives its menu bar: on Windows' style the bar's height for a
// width is a pixel more than its size hint.
int menu_bar_height(const QMenuBar* bar, int width) {
  const int height = bar->heightForWidth(std::max(width, bar->minimumWidth()));
  return height == -1 ? bar->sizeHint().height() : height;
}

}  // namespace

void keep_fixed_size(QWidget* window) { new FixedSize(window); }

void fix_at_layout_size(QWidget* window) {
  QSize size = window->size();
  if (auto* main_window = qobject_cast<QMainWindow*>(window)) {
    size.rheight() += menu_bar_height(main_window->menuBar(), size.width());
  }
  window->setFixedSize(size);
  keep_fixed_size(window);
}

}  // namespace sorahemi::ui
