/*
 * Qt Test suite that drives the main window through its widgets and checks the labels, the date
 * picker, the error box and the window layout. Before each test function, init makes a fresh
 * temporary folder and a fresh window; the window's clock is a lambda that reads today_ at each
 * call, or throws while clock_fails_ is set. Tests look up controls by object name and compare
 * label texts or geometry. Showing the window runs the page load, so a test writes the schedule
 * file with store, or changes today_, before it calls show_window. The error-box tests queue
 * zero-delay timers, which run inside the modal box's own event loop while a button click is still
 * blocked in it.
 */
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <optional>
#include <stdexcept>

#include "schedule/outing.h"
#include "schedule/schedule_file.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/box_answerer.h"
#include "tests/ui/whole_texts.h"
#include "ui/Unit1.h"
#include "ui/date_picker.h"
#include "ui/fonts.h"
#include "ui/label_accessibility.h"
#include "ui/modal_boxes.h"
#include "ui/qt_texts.h"

using sorahemi::reckoning::Date;
using sorahemi::reckoning::ymd;
using sorahemi::schedule::ScheduleFile;
using sorahemi::ui::DatePicker;
using sorahemi::ui::TForm1;

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before all test functions, so these installs hold for every window the tests make.
  void initTestCase() {
    sorahemi::ui::install_font_substitutes();
    sorahemi::ui::install_label_accessibility();
    sorahemi::ui::install_modal_box_guard();
  }

  // Runs before each test function and before each data row, so no test sees another's file, date
  // or window.
  void init() {
    folder_.emplace();
    today_ = ymd(2004, 5, 3);
    // The schedule path lies inside the fresh folder; the URL opener does nothing, so a help
    // request opens nothing during a test.
    sorahemi::ui::Surroundings surroundings{folder_->path() / "sorahemi.ini",
                                            [this] {
                                              // The thrown text is what the error-box test
                                              // expects, shown with a full stop added.
                                              if (clock_fails_)
                                                throw std::runtime_error("時計が読めません");
                                              return today_;
                                            },
                                            [](const QUrl&) {}};
    // The clock lambda captures this, so a test may change today_ or clock_fails_ after
    // construction and before the window asks for the date.
    window_ = std::make_unique<TForm1>(surroundings);
  }

  void cleanup() {
    // The window goes first because its schedule path points into the folder; clock_fails_ is
    // cleared so a failing clock cannot carry into the next test.
    window_.reset();
    folder_.reset();
    clock_fails_ = false;
  }

  void freshStartShowsTodaysPageWithFocusInThePicker() {
    // Written before the window is shown, so the first page load reads it.
    store(ymd(2004, 5, 3), "京都", "乾（北西）");
    show_window();
    QCOMPARE(text("LbDate"), QStringLiteral("2004(平成16)年5月3日(月)\n壬午(みずのえうま)"));
    QCOMPARE(text("LbTenichi"), QStringLiteral("乾（北西）"));
    QCOMPARE(text("LbDest"), QStringLiteral("京都"));
    QCOMPARE(text("LbDir"), QStringLiteral("乾（北西）"));
    QCOMPARE(picker()->date(), QDate(2004, 5, 3));
    // The constructor gives the picker focus, and showing the window keeps it there.
    QCOMPARE(QApplication::focusWidget(), picker());
  }

  void userChangeInThePickerShowsThatDatesPageAndProgramChangeRunsNothing() {
    show_window();
    picker()->setCurrentSection(QDateTimeEdit::DaySection);
    // Up in the day section adds one day: 3 May becomes 4 May, and the page follows.
    QTest::keyClick(picker(), Qt::Key_Up);
    QCOMPARE(picker()->date(), QDate(2004, 5, 4));
    QCOMPARE(text("LbDate"), QStringLiteral("2004(平成16)年5月4日(火)\n癸未(みずのとひつじ)"));
    emit picker()->calendarWidget()->clicked(QDate(2010, 10, 10));  // a day picked in the calendar
    QCOMPARE(text("LbDate"), QStringLiteral("2010(平成22)年10月10日(日)\n癸巳(みずのとみ)"));
    // A date set by the program must not reach the change handler: the label keeps the 10 October
    // page.
    picker()->set_date(ymd(2004, 1, 1));
    QCOMPARE(text("LbDate"), QStringLiteral("2010(平成22)年10月10日(日)\n癸巳(みずのとみ)"));
  }

  void resetReturnsToTodayAndReadsTheFileAgain() {
    show_window();
    QCOMPARE(text("LbDest"), QStringLiteral("なし"));
    // Written after the first load, so only a fresh read of the file by the reset can show it.
    store(ymd(2004, 5, 3), "実家", "子（北）");  // another program writes meanwhile
    picker()->set_date(ymd(2004, 1, 1));
    button("BtnReset")->click();
    QCOMPARE(picker()->date(), QDate(2004, 5, 3));
    QCOMPARE(text("LbDest"), QStringLiteral("実家"));
    QCOMPARE(text("LbDir"), QStringLiteral("子（北）"));
  }

  void minimiseAndRestoreKeepTheDateButShowingAgainReturnsToToday() {
    show_window();
    picker()->setCurrentSection(QDateTimeEdit::YearSection);
    // Down in the year section takes 2004 to 2003.
    QTest::keyClick(picker(), Qt::Key_Down);
    QCOMPARE(picker()->date(), QDate(2003, 5, 3));
    // The test expects minimise and restore to keep the picked date, while hide and show reload
    // today's date.
    window_->showMinimized();
    window_->showNormal();
    QCOMPARE(picker()->date(), QDate(2003, 5, 3));
    QVERIFY(text("LbDate").startsWith(QStringLiteral("2003(平成15)")));
    window_->hide();
    window_->show();
    QCOMPARE(picker()->date(), QDate(2004, 5, 3));
  }

  void errorInAHandlerComesOutAsTheErrorBoxAndTheLoopGoesOn() {
    show_window();
    clock_fails_ = true;
    // Records each message box shown while it lives and answers it, so the click below does not
    // stay blocked.
    const sorahemi::ui::testing::BoxAnswerer user;
    button("BtnReset")->click();
    QCOMPARE(user.seen().size(), 1u);
    QCOMPARE(user.seen()[0].title, QStringLiteral("ソラヘミ"));
    QCOMPARE(user.seen()[0].text, QStringLiteral("時計が読めません."));
    QCOMPARE(user.seen()[0].icon, QMessageBox::Critical);
    QCOMPARE(user.seen()[0].transient_parent, window_->windowHandle());
    // The reset threw before it reached the page, so the label still shows the earlier page.
    QVERIFY(text("LbDate").startsWith(QStringLiteral("2004(平成16)年5月3日")));
    clock_fails_ = false;
    button("BtnReset")->click();
    QCOMPARE(picker()->date(), QDate(2004, 5, 3));
  }

  // As on Windows: the user cannot close a window a box blocks, nor lose the box behind it.
  void blockedWindowRefusesACloseRequest() {
    bool box_stayed = false, window_stayed = false;
    while_the_error_box_is_up([&](QMessageBox* box) {
      // Closing the window's handle sends the close request straight to the native window, as the
      // compositor would.
      window_->windowHandle()->close();  // as a compositor's close request arrives
      window_stayed = window_->isVisible();
      box_stayed = box->isVisible();
    });
    QVERIFY(window_stayed);
    QVERIFY(box_stayed);
    QVERIFY(window_->isVisible());
  }

  void activatingABlockedWindowBringsTheMinimisedBoxBack() {
#ifdef Q_OS_WIN
    QSKIP("Windows brings an owned box forward itself, and activates no window its box disables");
#endif
    bool restored = false, focused = false;
    while_the_error_box_is_up([&](QMessageBox* box) {
      box->showMinimized();
      window_->activateWindow();  // the user clicks the blocked window
      // qWaitFor keeps processing events until the condition holds or its timeout ends, so the
      // guard has time to restore the box.
      restored = QTest::qWaitFor([box] { return !box->isMinimized(); });
      focused =
          QTest::qWaitFor([box] { return QGuiApplication::focusWindow() == box->windowHandle(); });
    });
    QVERIFY(restored);
    QVERIFY(focused);
  }

  // On Wayland the guard brings a box back by showing it anew: that is no answer to it.
  void aBoxHiddenAndShownAgainStillAwaitsItsAnswer() {
    show_window();
    clock_fails_ = true;
    const QObject scope;  // no turn of this test's outlives it
    bool awaited = false;
    // The click below runs synchronously and blocks in the error box, so this zero-delay timer
    // fires inside the box's loop with the box as the active modal widget.
    QTimer::singleShot(0, &scope, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      box->hide();
      box->show();
      // A second turn of the loop lets the hide and show take effect before the check; clicking Ok
      // then ends the box, so the reset click returns.
      QTimer::singleShot(0, &scope, [&, box] {
        awaited = QApplication::activeModalWidget() == box && box->isVisible();
        box->button(QMessageBox::Ok)->click();
      });
    });
    button("BtnReset")->click();
    QVERIFY(awaited);
  }

  void fileTextIsShownAsPlainTextWithAmpersands() {
    // Markup and ampersands in the file must come through as literal characters.
    store(ymd(2004, 5, 3), "<b>京都</b> & <img src=x>", "A&&B");
    show_window();
    QCOMPARE(text("LbDest"), QStringLiteral("<b>京都</b> & <img src=x>"));
    QCOMPARE(text("LbDir"), QStringLiteral("A&&B"));
    for (const char* name : {"LbDate", "LbTenichi", "LbDest", "LbDir"}) {
      QCOMPARE(label(name)->textFormat(), Qt::PlainText);
    }
  }

  void longDestinationIsCutBeforeTheDirection() {
    const QString destination =
        QStringLiteral("東京都千代田区丸の内一丁目から横浜市中区山下町まで");
    // Long enough that the elided text must stop before LbDir, whose left edge is at x 232.
    store(ymd(2004, 5, 3), destination.toStdString(), "卯（東）");
    show_window();
    QVERIFY(text("LbDest").endsWith(QChar(0x2026)));
    QVERIFY(label("LbDest")->geometry().right() < label("LbDir")->x());
    // The tooltip holds the whole destination only when the text was cut.
    QCOMPARE(label("LbDest")->toolTip(), destination);
    QCOMPARE(label("LbDir")->pos(), QPoint(232, 32));
  }

  void layoutIsFixedAtItsSizeWithMinchoFaces() {
    show_window();
    QCOMPARE(window_->windowTitle(), QStringLiteral("ソラヘミ"));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(window_->centralWidget()->size(), QSize(365, 288));
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
    const struct {
      const char* name;
      QRect geometry;
      int pixels;
    } controls[] = {
        {"Label1", {104, 240, 60, 12}, 12},   {"DTP1", {104, 256, 97, 20}, 12},
        {"BtnReset", {208, 256, 49, 17}, 12}, {"GBKinki", {16, 80, 329, 65}, 21},
        {"Label2", {16, 32, 60, 19}, 19},     {"GBSchedule", {16, 160, 329, 65}, 21},
        {"BtnSche", {264, 256, 89, 17}, 12},
    };
    for (const auto& control : controls) {
      auto* widget = window_->findChild<QWidget*>(control.name);
      QVERIFY2(widget, control.name);
      QCOMPARE(widget->geometry(), control.geometry);
      QCOMPARE(widget->font().pixelSize(), control.pixels);
    }
    QCOMPARE(label("LbDate")->font().pixelSize(), 21);
    QCOMPARE(label("LbDest")->font().pixelSize(), 16);
    QVERIFY2(QFontInfo(label("LbDate")->font()).family().contains(QStringLiteral("Mincho")) ||
                 QFontInfo(label("LbDate")->font()).family().contains(QStringLiteral("明朝")),
             qPrintable(QFontInfo(label("LbDate")->font()).family()));
    for (QWidget* next :
         {static_cast<QWidget*>(button("BtnReset")), static_cast<QWidget*>(button("BtnSche")),
          static_cast<QWidget*>(picker())}) {
      // Focus starts on the picker, so Tab must go to the reset button, then the schedule button,
      // then back to the picker.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }

  void everyTextIsWholeAtTheScreensScaling() {
    // Two-digit month and day give the widest date line.
    today_ = ymd(1988, 12, 28);  // the widest date line: a two-digit month and day
    store(today_, "京都", "巽（南東）");
    show_window();
    // Empty when the window runs at the scaling the runner asked for and no text is cut.
    const QString problem = sorahemi::ui::testing::whole_texts_problem(*window_);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }

  void pickerKeysOpenAndCloseTheCalendarAndOnlyAPickedDayChangesThePage() {
    show_window();
    const QString page = text("LbDate");
    QWidget* calendar = picker()->calendarWidget();
    const struct {
      QKeyCombination open;
      QKeyCombination close;
    } keys[] = {
        {Qt::Key_F4, Qt::Key_Escape},
        {Qt::AltModifier | Qt::Key_Down, Qt::AltModifier | Qt::Key_Up},
    };
    for (const auto& key : keys) {
      // F4 and Alt+Down open the calendar; Esc and Alt+Up close it. Closing without picking a day
      // must leave the date and the page unchanged.
      QTest::keyClick(picker(), key.open.key(), key.open.keyboardModifiers());
      QVERIFY(calendar->isVisible());
      QTest::keyClick(calendar, key.close.key(), key.close.keyboardModifiers());
      QVERIFY(!calendar->isVisible());
      QCOMPARE(picker()->date(), QDate(2004, 5, 3));
      QCOMPARE(text("LbDate"), page);
    }
  }

  void japaneseCalendarHeaderReadsYearThenMonth() {
    // The picker takes its locale from the default when it is built, so the default goes back to C
    // at once and later tests do not inherit Japanese.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    DatePicker japanese;
    QLocale::setDefault(QLocale::c());
    japanese.set_date(ymd(2026, 12, 12));
    japanese.open_calendar();
    auto* year = japanese.calendarWidget()->findChild<QToolButton*>("qt_calendar_yearbutton");
    auto* month = japanese.calendarWidget()->findChild<QToolButton*>("qt_calendar_monthbutton");
    QVERIFY(year && month);
    QCOMPARE(year->text(), QStringLiteral("2026年"));
    QCOMPARE(month->text(), QStringLiteral("12月"));
    QVERIFY(year->x() < month->x());
  }

  // The main_window_japanese test runs this with the system's locale Japanese: Qt's locale data
  // on Linux, the system's own on Windows.
  void pickerShowsTheJapaneseSystemsShortDate() {
    // Runs only when the runner sets this variable, because the system locale cannot be changed
    // inside the process.
    if (qEnvironmentVariable("SORAHEMI_LOCALE") != QStringLiteral("ja")) {
      QSKIP("run by main_window_japanese, in a Japanese locale");
    }
    QCOMPARE(QLocale::system().language(), QLocale::Japanese);
    today_ = ymd(2026, 12, 13);
    show_window();
    QCOMPARE(picker()->text(), QStringLiteral("2026/12/13"));
  }

  // Each row gives a default locale, the picker's width in pixels and the display format the
  // picker is expected to choose for that locale.
  void pickerTextIsNeverCut_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("format");
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QTest::newRow("Japanese keeps its short date") << japanese << 89 << "yyyy/MM/dd";
    QTest::newRow("C writes month names: ISO") << QLocale::c() << 89 << "yyyy-MM-dd";
    QTest::newRow("US keeps its short date")
        << QLocale(QLocale::English, QLocale::UnitedStates) << 97 << "M/d/yyyy";
    QTest::newRow("German keeps its short date")
        << QLocale(QLocale::German, QLocale::Germany) << 89 << "dd.MM.yyyy";
  }

  void pickerTextIsNeverCut() {
    QFETCH(QLocale, locale);
    QFETCH(int, width);
    QFETCH(QString, format);
    QLocale::setDefault(locale);
    // In a window, as in the program: Windows gives a top-level window a least width of its own.
    QWidget window;
    window.resize(200, 40);
    DatePicker picker(&window);
    QLocale::setDefault(QLocale::c());
    QFont font(QStringLiteral("ＭＳ 明朝"));
    font.setPixelSize(12);
    picker.setFont(font);
    picker.resize(width, 20);
    window.show();
    QCOMPARE(picker.displayFormat(), format);
    // Day 28 exists in every month, so each month's text is checked against the line edit's
    // contents width.
    for (int month = 1; month <= 12; ++month) {
      picker.set_date(ymd(2026, static_cast<unsigned>(month), 28));
      QVERIFY2(picker.fontMetrics().horizontalAdvance(picker.text()) <=
                   picker.findChild<QLineEdit*>()->contentsRect().width(),
               qPrintable(picker.text()));
    }
  }

  void clickInAPickerFieldSelectsItAndDigitsReplaceIt_data() {
    // Positions in "2004/05/03": 2 falls in the year (characters 0 to 3), 6 in the month (5 and
    // 6), 9 in the day (8 and 9).
    QTest::addColumn<int>("position");  // in 2004/05/03
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QDate>("date");
    QTest::newRow("year") << 2 << "2010" << QDate(2010, 5, 3);
    QTest::newRow("month") << 6 << "11" << QDate(2004, 11, 3);
    QTest::newRow("day") << 9 << "20" << QDate(2004, 5, 20);
  }

  void clickInAPickerFieldSelectsItAndDigitsReplaceIt() {
    QFETCH(int, position);
    QFETCH(QString, digits);
    QFETCH(QDate, date);
    show_window();
    picker()->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));  // a Japanese desktop's
    QLineEdit* field = picker()->findChild<QLineEdit*>();
    field->setCursorPosition(position);
    // The cursor rectangle at that position gives a point inside the wanted section; the cursor is
    // then moved back to 0, so only the click can select the section.
    const QPoint inside = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    field->setCursorPosition(0);
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, inside);
    // The typed digits replace the selected section, for example "11" in the month gives 3
    // November 2004.
    QTest::keyClicks(picker(), digits);
    QCOMPARE(picker()->date(), date);
    QVERIFY(text("LbDate").startsWith(QStringLiteral("%1(").arg(date.year())));
  }

  // An input method on for Japanese text composes digits into a preedit and commits full-width
  // ones; in a date field they are digits.
  void pickerTakesNoCompositionAndTypesCommittedDigits() {
    show_window();
    // The focused picker must report input methods off, so a preedit is never composed in it.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(QGuiApplication::focusObject(), &query);
    QVERIFY(!query.value(Qt::ImEnabled).toBool());
    picker()->setSelectedSection(QDateTimeEdit::YearSection);
    QInputMethodEvent committed;
    // Full-width digits committed into the year section are read as 2010.
    committed.setCommitString(QStringLiteral("２０１０"));
    QApplication::sendEvent(picker(), &committed);
    QCOMPARE(picker()->date(), QDate(2010, 5, 3));
    QCOMPARE(text("LbDate"), QStringLiteral("2010(平成22)年5月3日(月)\n癸丑(みずのとうし)"));
  }

  void enterPressesTheFocusedButton() {
    show_window();
    picker()->setCurrentSection(QDateTimeEdit::DaySection);
    // Moves the date to 4 May, so the reset is seen only if Enter presses the focused button.
    QTest::keyClick(picker(), Qt::Key_Up);
    button("BtnReset")->setFocus();
    QTest::keyClick(button("BtnReset"), Qt::Key_Return);
    QCOMPARE(picker()->date(), QDate(2004, 5, 3));
  }

  void qtsOwnTextsAreJapanese() {
    // Returns true once the Japanese texts are installed in the application.
    QVERIFY(sorahemi::ui::install_japanese_qt_texts(*qApp));
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator())
        texts.append(action->text().section('(', 0, 0).section('\t', 0, 0));
    }
    QCOMPARE(texts, (QStringList{"元に戻す", "やり直す", "切り取り", "コピー", "貼り付け", "削除",
                                 "すべてを選択"}));
  }

  void labelsReadAsTheirTextAlsoWhenEmpty() {
    show_window();
    const auto name = [this](const char* label_name) {
      // The accessible name of a label is expected to be its text.
      return QAccessible::queryAccessibleInterface(label(label_name))->text(QAccessible::Name);
    };
    QCOMPARE(name("LbDest"), QStringLiteral("なし"));
    // An empty LbDir reads as an empty name, not as a missing one.
    QCOMPARE(name("LbDir"), QString());
    QCOMPARE(name("LbTenichi"), QStringLiteral("乾（北西）"));
  }

 private:
  void store(Date date, const std::string& destination, const std::string& direction) {
    // Opens the same ini path the window reads, so the window's next load sees what is written
    // here.
    ScheduleFile file(folder_->path() / "sorahemi.ini");
    sorahemi::schedule::apply_outing(file, date, {destination, direction});
  }

  void show_window() {
    window_->show();
    // Waits until the window is active, so the focus checks that follow see the real focus.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }

  // Runs the test's part with the error box up over the main window, then answers the box.
  void while_the_error_box_is_up(const std::function<void(QMessageBox*)>& part) {
    show_window();
    clock_fails_ = true;
    bool seen = false;
    // The timer is parented to the test object, so it fires inside the error box's loop started by
    // the click below.
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // With no modal box up, part never runs and seen stays false, which fails the check after
      // the click.
      if (!box) return;
      seen = true;
      part(box);
      // Answering the box ends its loop, so the reset click below can return.
      box->button(QMessageBox::Ok)->click();
    });
    button("BtnReset")->click();
    QVERIFY(seen);
  }

  // Each lookup is by object name and returns null when no child of that type has the name.
  QLabel* label(const char* name) const { return window_->findChild<QLabel*>(name); }
  QString text(const char* name) const { return label(name)->text(); }
  QPushButton* button(const char* name) const { return window_->findChild<QPushButton*>(name); }
  DatePicker* picker() const { return window_->findChild<DatePicker*>("DTP1"); }

  // Optional, so init can make a new folder for each test and cleanup can remove it.
  std::optional<sorahemi::schedule::testing::TempFolder> folder_;
  std::unique_ptr<TForm1> window_;
  // Read by the window's clock lambda at every call, not copied when the window is built.
  Date today_;
  bool clock_fails_ = false;
};

// Creates the application object and runs every private slot as a test function, in order.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
