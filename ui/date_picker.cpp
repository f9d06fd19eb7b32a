#include "ui/date_picker.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QWindow>

namespace sorahemi::ui {
namespace {

QString short_format_with_full_year(const QLocale& locale) {
  QString format = locale.dateFormat(QLocale::ShortFormat);
  if (!format.contains(QStringLiteral("yyyy")))
    format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
  return format;
}

// Readable in every locale, and narrow enough for the pickers.
const QString iso_format = QStringLiteral("yyyy-MM-dd");

bool is_alt(const QKeyEvent* event, Qt::Key key) {
  return event->key() == key && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

// The calendar's header reads year then month, as Japanese calendars do. Qt lays its header out
// month first; its parts are reached by the object names Qt gives them.
void put_year_before_month(QCalendarWidget* calendar) {
  auto* bar = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
  auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
  auto* year = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
  auto* year_edit = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
  QLayout* layout = bar ? bar->layout() : nullptr;
  if (!layout || !month || !year || !year_edit) return;
  const int month_at = layout->indexOf(month);
  const int year_at = layout->indexOf(year);
  if (month_at < 0 || year_at <= month_at) return;
  QLayoutItem* month_item = layout->takeAt(month_at);
  QLayoutItem* year_item = layout->takeAt(year_at - 1);
  auto* row = static_cast<QBoxLayout*>(layout);
  row->insertItem(month_at, year_item);
  row->insertItem(year_at, month_item);
  // The year button shows the year field's text.
  year_edit->setSuffix(QStringLiteral("年"));
  year->setText(year_edit->text());
}

}  // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
  setCalendarPopup(true);
  setDisplayFormat(short_format_with_full_year(locale()));
  // Qt's editor cannot go below the year 100; its default minimum would be 1752.
  setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
  lineEdit()->installEventFilter(this);
}

reckoning::Date DatePicker::date_value() const { return to_date(date()); }

void DatePicker::set_date(reckoning::Date value) {
  const QSignalBlocker quiet(this);
  setDate(to_qdate(value));
}

void DatePicker::open_calendar() {
  // The drop-down button sits at the right end.
  const QPoint button(width() - 4, height() / 2);
  QMouseEvent press(QEvent::MouseButtonPress, button, mapToGlobal(button), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  mousePressEvent(&press);
}

bool DatePicker::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void DatePicker::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) ||
      is_alt(event, Qt::Key_Down)) {
    open_calendar();
    return;
  }
  QDateEdit::keyPressEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
  prepare_calendar();
  anchor_calendar_to_field();
  QDateEdit::mousePressEvent(event);
}

QVariant DatePicker::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Digits reach the fields as keys, also while the user's input method is on.
  if (query == Qt::ImEnabled) return false;
  return QDateEdit::inputMethodQuery(query);
}

bool DatePicker::event(QEvent* event) {
  // Qt's date editor drops input method events before they reach inputMethodEvent.
  if (event->type() == QEvent::InputMethod) {
    type_committed_digits(static_cast<QInputMethodEvent*>(event));
    return true;
  }
  return QDateEdit::event(event);
}

void DatePicker::type_committed_digits(QInputMethodEvent* event) {
  for (const QChar character : event->commitString()) {
    const int digit = character.digitValue();
    if (digit < 0) continue;
    const QString ascii(QChar(u'0' + digit));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + digit, Qt::NoModifier, ascii);
    keyPressEvent(&key);
  }
  event->accept();
}

void DatePicker::resizeEvent(QResizeEvent* event) {
  QDateEdit::resizeEvent(event);
  fit_display_format();
}

void DatePicker::changeEvent(QEvent* event) {
  QDateEdit::changeEvent(event);
  // A hidden picker is fitted when it is shown, with its size.
  if (event->type() == QEvent::FontChange && isVisible()) fit_display_format();
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
  // A click in the field selects the year, month or day under it, and digits typed then replace
  // it; a drag keeps what it selected.
  if (watched == lineEdit()) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        !lineEdit()->hasSelectedText()) {
      setSelectedSection(currentSection());
    }
    return QDateEdit::eventFilter(watched, event);
  }
  // Keys in the open calendar: Alt+Up and Escape close it without choosing a day.
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (is_alt(key, Qt::Key_Up) || key->key() == Qt::Key_Escape) {
      calendarWidget()->window()->close();
      return true;
    }
  }
  return QDateEdit::eventFilter(watched, event);
}

// The calendar is made when it first opens, not with the window.
void DatePicker::prepare_calendar() {
  if (calendar_prepared_) return;
  calendar_prepared_ = true;
  QCalendarWidget* calendar = calendarWidget();
  if (locale().language() == QLocale::Japanese) put_year_before_month(calendar);
  calendar->installEventFilter(this);
  for (QWidget* part : calendar->findChildren<QWidget*>()) part->installEventFilter(this);
}

// On Wayland the compositor places the calendar, from where Qt anchors it: by default a point
// below the field, so that a compositor that flips a calendar with no room below puts it over the
// field. Anchored to the whole field, a flip puts it above. Qt reads these properties from 6.7 on.
void DatePicker::anchor_calendar_to_field() {
  if (QGuiApplication::platformName() != QStringLiteral("wayland")) return;
  QWidget* popup = calendarWidget()->window();
  popup->winId();  // its platform window, which holds the properties
  QWindow* window = popup->windowHandle();
  if (!window) return;
  constexpr unsigned slide_x = 1, slide_y = 2, flip_y = 8;  // xdg_positioner's adjustments
  window->setProperty("_q_waylandPopupAnchorRect", QRect(mapTo(this->window(), QPoint()), size()));
  window->setProperty("_q_waylandPopupAnchor",
                      QVariant::fromValue(Qt::Edges(Qt::BottomEdge | Qt::LeftEdge)));
  window->setProperty("_q_waylandPopupGravity",
                      QVariant::fromValue(Qt::Edges(Qt::BottomEdge | Qt::RightEdge)));
  window->setProperty("_q_waylandPopupConstraintAdjustment", slide_x | flip_y | slide_y);
}

// The locale's short date where the widest date of its format fits; ISO dates where it does not
// (a locale that writes month names, such as 12 Dec 2026, would be cut).
void DatePicker::fit_display_format() {
  const QString preferred = short_format_with_full_year(locale());
  const QFontMetrics metrics = lineEdit()->fontMetrics();
  const int room = lineEdit()->contentsRect().width() - 4;
  int widest = 0;
  for (int month = 1; month <= 12; ++month) {
    widest = std::max(
        widest, metrics.horizontalAdvance(locale().toString(QDate(2000, month, 28), preferred)));
  }
  const QString format = widest <= room ? preferred : iso_format;
  if (format != displayFormat()) {
    const QSignalBlocker quiet(this);
    setDisplayFormat(format);
  }
}

QDate to_qdate(reckoning::Date date) {
  return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
               static_cast<int>(static_cast<unsigned>(date.day())));
}

reckoning::Date to_date(QDate date) {
  return reckoning::Date{std::chrono::year{date.year()},
                         std::chrono::month{static_cast<unsigned>(date.month())},
                         std::chrono::day{static_cast<unsigned>(date.day())}};
}

}  // namespace sorahemi::ui
