#include "ui/error_box.h"

#include <QMessageBox>
#include <exception>

#include "ui/fixed_size.h"
#include "ui/modal_boxes.h"
#include "ui/window_frame.h"

namespace sorahemi::ui {
namespace {

void show_error_box(QWidget* window, const QString& message) {
  // Transient for the window it comes over, so that a Wayland compositor keeps it with that window.
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(application_title), message + ".",
                  QMessageBox::Ok, window);
  exec_message_box(box);
}

}  // namespace

void exec_message_box(QMessageBox& box) {
  box.setTextFormat(Qt::PlainText);
  box.setWindowFlags(message_box_flags);
  keep_fixed_size(&box);
  exec_modal(box);
}

void run_guarded(QWidget* window, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    show_error_box(window, QString::fromUtf8(error.what()));
  } catch (...) {
    show_error_box(window, QStringLiteral("予期しないエラーが発生しました"));
  }
}

}  // namespace sorahemi::ui
