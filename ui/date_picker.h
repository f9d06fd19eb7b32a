#pragma once

#include <QDateEdit>

#include "reckoning/date.h"

class QCalendarWidget;

namespace sorahemi::ui {

// The date picker both windows use: a date only, a drop-down calendar, the locale's short date
// order with a four-digit year, field-by-field editing, and the widest range Qt's editor offers.
// dateChanged follows the user's changes only: the program sets the date with set_date.
//
// It behaves as the Windows date picker does: digits are typed with the input method on (a date
// field is no place for composition), F4 and Alt+Down open the calendar, Alt+Up and Escape close
// it, and a Japanese calendar's header reads year then month (2026年12月).
class DatePicker : public QDateEdit {
  Q_OBJECT

 public:
  explicit DatePicker(QWidget* parent = nullptr);

  reckoning::Date date_value() const;
  // Sets the date without raising dateChanged.
  void set_date(reckoning::Date date);

  // Opens the drop-down calendar, as its button does.
  void open_calendar();

 protected:
  // Tab leaves the picker, as in any other control; the arrow keys move between its fields.
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // The input method stays out of the picker; what one commits anyway (full-width digits) is
  // typed as the digits it holds.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void type_committed_digits(QInputMethodEvent* event);
  void prepare_calendar();
  void anchor_calendar_to_field();
  void fit_display_format();

  bool calendar_prepared_ = false;
};

QDate to_qdate(reckoning::Date date);
reckoning::Date to_date(QDate date);

}  // namespace sorahemi::ui
