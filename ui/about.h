#pragma once

#include <QDialog>
#include <memory>

#include "ui/surroundings.h"

namespace Ui {
class TAboutBox;
}

namespace sorahemi::ui {

// The About box: title, version, copyright, and the home page and mail address as links. Its
// parent is the window it comes over, for which it is transient.
class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(Surroundings surroundings, QWidget* parent = nullptr);
  ~TAboutBox() override;

  void URLClick();
  void MailClick();

  void setVisible(bool visible) override;

 protected:
  // Only OK closes the box: Escape does not.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build_contents();

  std::unique_ptr<::Ui::TAboutBox> ui_;
  Surroundings surroundings_;
};

extern TAboutBox* AboutBox;

}  // namespace sorahemi::ui
