#include "ui/modal_boxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <QWindow>

namespace sorahemi::ui {
namespace {

bool is_within(const QWidget* widget, const QWidget* window) {
  for (; widget; widget = widget->parentWidget()) {
    if (widget == window) return true;
  }
  return false;
}

// Whether the modal box keeps the user from this window: a box modal to the application blocks
// every window outside it, one modal to its window only the windows it comes over.
bool blocks(const QWidget* box, const QWidget* window) {
  if (is_within(window, box)) return false;
  if (box->windowModality() == Qt::WindowModal) return is_within(box->parentWidget(), window);
  return true;
}

// The modal box that blocks this window, if any.
QWidget* box_blocking(const QWidget* window) {
  QWidget* box = QApplication::activeModalWidget();
  return box && window && blocks(box, window) ? box : nullptr;
}

QWidget* widget_of(const QWindow* window) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowHandle() == window) return widget;
  }
  return nullptr;
}

void bring_forward(QWidget* box) {
  if (box->isMinimized()) box->showNormal();
  box->raise();
  box->activateWindow();
}

class ModalBoxGuard : public QObject {
 public:
  explicit ModalBoxGuard(QObject* parent) : QObject(parent) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [](QWindow* focused) {
      if (QWidget* box = focused ? box_blocking(widget_of(focused)) : nullptr) bring_forward(box);
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Close || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    QWidget* box = window->isWindow() ? box_blocking(window) : nullptr;
    if (!box) return false;
    event->ignore();
    bring_forward(box);
    return true;
  }
};

}  // namespace

void install_modal_box_guard() { qApp->installEventFilter(new ModalBoxGuard(qApp)); }

}  // namespace sorahemi::ui
