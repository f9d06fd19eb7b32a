#include "ui/Unit2.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

#include "reckoning/tenichi.h"
#include "schedule/outing.h"
#include "ui/Unit1.h"
#include "ui/error_box.h"
#include "ui/one_line.h"
#include "ui/text.h"
#include "ui/window_frame.h"
#include "ui_Unit2.h"

namespace sorahemi::ui {

TForm2* Form2 = nullptr;

namespace {

// The outer frame's place on the screen; the layout file gives the size (uic places no window).
constexpr QPoint frame_position{236, 137};

// A message box centred on the screen (Qt would centre a box that has a parent over it).
class ScreenCentredBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // the box takes its size here
    move(centred_on(screen()->geometry(), size()));
  }
};

void show_reminder(QWidget* over) {
  // Without an icon; its one OK is pressed by Enter and Esc alike. Transient for the window it
  // comes over, so that a Wayland compositor keeps it with that window.
  ScreenCentredBox reminder(QMessageBox::NoIcon, QString::fromUtf8(application_title),
                            QStringLiteral("複数日を一度に入力するときは\n"
                                           "日付を動かす前に、必ず適用ボタンを押してください。"),
                            QMessageBox::Ok, over);
  exec_message_box(reminder);
}

}  // namespace

TForm2::TForm2(Surroundings surroundings) : surroundings_(std::move(surroundings)) {
  setWindowFlags(fixed_window_flags);
  move(frame_position);
  // Closing the main window ends the program even while this one is open.
  setAttribute(Qt::WA_QuitOnClose, false);
}

TForm2::~TForm2() = default;

// The controls are made when the dialog is first needed, not at start-up, and kept from then on
// with their contents.
::Ui::TForm2& TForm2::contents() {
  if (!ui_) build_contents();
  return *ui_;
}

void TForm2::build_contents() {
  ui_ = build_from_layout<::Ui::TForm2>(this);
  QStringList directions;
  for (const std::string_view direction : reckoning::direction_texts) {
    directions.append(to_qstring(direction));
  }
  ui_->CBDir->addItems(directions);
  keep_one_line(ui_->EdDest);
  keep_one_line(ui_->CBDir->lineEdit());

  connect(ui_->DTP2, &QDateEdit::dateChanged, this, guarded(this, &TForm2::DTP2Change));
  connect(ui_->BtnOK, &QPushButton::clicked, this, guarded(this, &TForm2::BtnOKClick));
  connect(ui_->BtnCancel, &QPushButton::clicked, this, guarded(this, &TForm2::BtnCancelClick));
  connect(ui_->BtnApply, &QPushButton::clicked, this, guarded(this, &TForm2::BtnApplyClick));
  ui_->EdDest->setFocus();
}

DatePicker* TForm2::date_picker() { return contents().DTP2; }

void TForm2::setVisible(bool visible) {
  if (visible) contents();
  QDialog::setVisible(visible);
}

void TForm2::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) run_guarded(this, [this] { FormShow(); });
  QDialog::showEvent(event);
}

void TForm2::closeEvent(QCloseEvent* event) {
  run_guarded(this, [this] { FormClose(); });
  event->accept();  // hidden, never destroyed
}

void TForm2::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier) {
    QDialog::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Escape:
      contents().BtnCancel->click();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void TForm2::FormShow() {
  show_reminder(Form1);
  DTP2Change();
}

void TForm2::DTP2Change() {
  ::Ui::TForm2& ui = contents();
  const schedule::Outing outing =
      schedule::load_outing(schedule::ScheduleFile(surroundings_.schedule), ui.DTP2->date_value());
  ui.EdDest->setText(QString::fromStdString(outing.destination));
  ui.CBDir->setCurrentText(QString::fromStdString(outing.direction));
}

void TForm2::BtnOKClick() {
  ApplySchedule();
  BackToMain();
}

void TForm2::BtnCancelClick() { BackToMain(); }

void TForm2::BtnApplyClick() { ApplySchedule(); }

void TForm2::FormClose() { Form1->show(); }

void TForm2::ApplySchedule() {
  const ::Ui::TForm2& ui = contents();
  schedule::ScheduleFile file(surroundings_.schedule);
  schedule::apply_outing(file, ui.DTP2->date_value(),
                         {ui.EdDest->text().toStdString(), ui.CBDir->currentText().toStdString()});
}

void TForm2::BackToMain() {
  Form1->show();
  close();
}

}  // namespace sorahemi::ui
