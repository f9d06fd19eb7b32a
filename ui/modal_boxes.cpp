#include "ui/modal_boxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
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

bool on_wayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

void bring_forward(QWidget* box) {
  if (on_wayland()) {
    // A Wayland client can neither restore nor raise its window, and a compositor may refuse its
    // request for the keyboard (mutter grants it for a button's press, Qt asks with the release;
    // weston has no such request): the box is shown anew, which every compositor puts in front.
    box->hide();
    box->show();
    return;
  }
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
    // On Wayland the box is shown anew only when the compositor has given a blocked window the
    // keyboard, once for each time it does so; a close request alone leaves the box as it is.
    if (!on_wayland()) bring_forward(box);
    return true;
  }
};

}  // namespace

void install_modal_box_guard() { qApp->installEventFilter(new ModalBoxGuard(qApp)); }

void exec_modal(QDialog& box) {
  box.setWindowModality(Qt::ApplicationModal);
  box.setResult(0);
  QEventLoop answered;
  QObject::connect(&box, &QDialog::finished, &answered, &QEventLoop::quit);
  box.show();
  answered.exec(QEventLoop::DialogExec);
}

}  // namespace sorahemi::ui
