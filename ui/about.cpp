#include "ui/about.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "sorahemi_settings.h"
#include "ui/error_box.h"
#include "ui/window_frame.h"
#include "ui_about.h"

namespace sorahemi::ui {

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(Surroundings surroundings, QWidget* parent)
    : QDialog(parent), surroundings_(std::move(surroundings)) {
  // A title bar without buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setAttribute(Qt::WA_QuitOnClose, false);
}

TAboutBox::~TAboutBox() = default;

// The box's contents are made when it is first shown, not at start-up, and kept from then on.
void TAboutBox::setVisible(bool visible) {
  if (visible && !ui_) build_contents();
  QDialog::setVisible(visible);
}

void TAboutBox::build_contents() {
  ui_ = build_from_layout<::Ui::TAboutBox>(this);
  // Placed once: a box that was moved is never centred again.
  move(centred_on(QGuiApplication::primaryScreen()->geometry(), size()));

  ui_->Version->setText(QStringLiteral("Version " SORAHEMI_VERSION));
  ui_->Copyright->setText(QStringLiteral(SORAHEMI_COPYRIGHT));
  ui_->URL->setText(QStringLiteral(SORAHEMI_HOME_PAGE));
  ui_->Mail->setText(QStringLiteral(SORAHEMI_MAIL));
  // Every label takes the size of its text.
  for (QLabel* label : {ui_->ProductName, ui_->Version, ui_->Copyright,
                        static_cast<QLabel*>(ui_->URL), static_cast<QLabel*>(ui_->Mail)}) {
    label->adjustSize();
  }

  connect(ui_->OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->URL, &LinkLabel::clicked, this, guarded(this, &TAboutBox::URLClick));
  connect(ui_->Mail, &LinkLabel::clicked, this, guarded(this, &TAboutBox::MailClick));
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

void TAboutBox::URLClick() { surroundings_.open_url(QUrl(QStringLiteral(SORAHEMI_HOME_PAGE))); }

void TAboutBox::MailClick() {
  surroundings_.open_url(QUrl(QStringLiteral("mailto:" SORAHEMI_MAIL)));
}

}  // namespace sorahemi::ui
