// The floor of the start-up and memory figures: a bare Qt Widgets program that shows the main
// window itself (its layout file, with its fonts, menu bar and controls) with the page of one
// fixed date as constants, and nothing else: no era lookup, no schedule file, no other window.
// What this window costs in this toolkit is the least the program can reach.
#include <QApplication>
#include <QMainWindow>

#include "ui/date_picker.h"
#include "ui/first_paint.h"
#include "ui/fonts.h"
#include "ui_Unit1.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  sorahemi::ui::install_font_substitutes();
  QMainWindow window;
  Ui::TForm1 ui;
  ui.setupUi(&window);
  sorahemi::ui::apply_font_pixel_heights(&window);
  window.setFixedSize(365, 288 + window.menuBar()->sizeHint().height());
  ui.DTP1->set_date(sorahemi::reckoning::ymd(2004, 5, 3));
  ui.LbDate->setText(QStringLiteral("2004(平成16)年5月3日(月)\n壬午(みずのえうま)"));
  ui.LbTenichi->setText(QStringLiteral("乾（北西）"));
  ui.LbDest->setText(QStringLiteral("京都"));
  ui.LbDir->setText(QStringLiteral("乾（北西）"));
  for (QLabel* label : {ui.LbDate, ui.LbTenichi, ui.LbDest, ui.LbDir}) label->adjustSize();
  sorahemi::ui::report_first_paint_if_asked(&window);
  window.show();
  return QApplication::exec();
}
