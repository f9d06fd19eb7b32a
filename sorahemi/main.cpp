// ソラヘミ: the application, its three windows and the event loop.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

#include "schedule/running_mark.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/about.h"
#include "ui/first_paint.h"
#include "ui/fonts.h"
#include "ui/label_accessibility.h"
#include "ui/modal_boxes.h"
#include "ui/qt_texts.h"
#include "ui/windows_style.h"

int main(int argc, char** argv) {
  using namespace sorahemi::ui;
  sorahemi::schedule::mark_program_running();
  QApplication application(argc, argv);
  use_windows_vista_style();
  QGuiApplication::setDesktopFileName(QStringLiteral("sorahemi"));
  QApplication::setWindowIcon(QIcon(QPixmap(QStringLiteral(":/MAINICON"), "PNG")));
  install_font_substitutes();
  install_japanese_qt_texts(application);
  install_label_accessibility();
  install_modal_box_guard();

  const Surroundings surroundings = program_surroundings();
  // Created hidden, in this order; the first is the main window, whose closing ends the loop.
  Form1 = new TForm1(surroundings);
  AboutBox = new TAboutBox(surroundings, Form1);
  Form2 = new TForm2(surroundings);

  report_first_paint_if_asked(Form1);
  Form1->show();
  QApplication::exec();

  delete Form2;
  delete AboutBox;
  delete Form1;
  if (QGuiApplication::platformName() == QStringLiteral("wayland")) {
    // Qt's Wayland teardown can wait for ever for its event thread, which sits in a read of the
    // connection (~QWaylandDisplay); seen with Qt 6.4 and 6.8 alike. Every outing is on disk when
    // it is applied and the windows are gone, so nothing is left that the teardown would save:
    // the program ends here.
    std::fflush(nullptr);
    std::_Exit(0);
  }
  return 0;
}
