/*
 * Drives the outing entry dialog Form2, opened by the main window's BtnSche button, with Qt Test.
 * It covers the reminder box shown before the dialog, loading the main window's date, and what
 * Apply, OK, Cancel and Escape store. Directions are stored as typed, write and text errors appear
 * in message boxes, and it also checks pasting, layout and tab order. Each test gets a new
 * temporary folder and new Form1 and Form2 from start, and BoxAnswerer presses OK on each message
 * box while recording it. Entries are prepared with apply_outing and checked with
 * ScheduleSnapshot, where date+DE holds the destination and date+DI the direction.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "schedule/outing.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/box_answerer.h"
#include "tests/ui/whole_texts.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/date_picker.h"
#include "ui/fonts.h"

using sorahemi::reckoning::Date;
using sorahemi::reckoning::ymd;
using sorahemi::schedule::ScheduleFile;
using sorahemi::schedule::ScheduleSnapshot;
using sorahemi::schedule::testing::file_bytes;
using sorahemi::schedule::testing::TempFolder;
using sorahemi::ui::DatePicker;
using sorahemi::ui::Form1;
using sorahemi::ui::Form2;
using sorahemi::ui::testing::BoxAnswerer;

namespace {

// The fixed date that the surroundings' clock gives as today.
constexpr Date today = ymd(2004, 5, 3);

// Japanese text arrives from the input method as committed strings.
void type(QWidget* field, const QString& text) {
  // A commit-only event delivers the text whole, without key events or a preedit stage.
  QInputMethodEvent input;
  input.setCommitString(text);
  QApplication::sendEvent(field, &input);
}

}  // namespace

class DialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { sorahemi::ui::install_font_substitutes(); }

  // A new folder for each test, so each one starts without a schedule file.
  void init() { start(folder_.emplace().path() / "sorahemi.ini"); }

  // The globals are set to null and the folder reset, so the framework's own cleanup after
  // failedWriteShowsTheErrorAndKeepsTheDialogOpen has nothing more to do. Deleting a null pointer
  // does nothing.
  void cleanup() {
    delete Form2;
    delete Form1;
    Form2 = nullptr;
    Form1 = nullptr;
    folder_.reset();
  }

  void reminderComesOverTheVisibleMainWindowBeforeTheDialog() {
    store(today, "京都", "卯（東）");
    // On screen means the platform window is shown, which the dialog's is not yet.
    BoxAnswerer user([] {
      return Form1->windowHandle()->isVisible() &&
             (!Form2->windowHandle() || !Form2->windowHandle()->isVisible());
    });
    open_dialog();
    QCOMPARE(user.seen().size(), 1u);
    QCOMPARE(user.seen()[0].title, QStringLiteral("ソラヘミ"));
    QCOMPARE(
        user.seen()[0].text,
        QStringLiteral(
            "複数日を一度に入力するときは\n日付を動かす前に、必ず適用ボタンを押してください。"));
    QCOMPARE(user.seen()[0].icon, QMessageBox::NoIcon);
    QVERIFY2(user.seen()[0].extra, "the main window alone is on screen while the reminder is up");
    QCOMPARE(user.seen()[0].transient_parent, Form1->windowHandle());
    QVERIFY(Form2->isVisible());
    // While the dialog is open, the main window is hidden.
    QVERIFY(!Form1->isVisible());
    // The fields come from the stored entry, and the focus starts in the destination field.
    QCOMPARE(destination()->text(), QStringLiteral("京都"));
    QCOMPARE(direction()->currentText(), QStringLiteral("卯（東）"));
    QCOMPARE(QApplication::focusWidget(), destination());
  }

  void openingLoadsTheEntryOfTheMainWindowsDate_data() {
    QTest::addColumn<QString>("stored_destination");
    QTest::addColumn<QString>("stored_direction");
    QTest::addColumn<QString>("shown_destination");
    QTest::addColumn<QString>("shown_direction");
    // A null stored destination means store nothing. That row expects an empty destination and the
    // first direction in the list. An entry with an empty destination still shows its stored
    // direction.
    QTest::newRow("date without an entry") << QString() << QString() << ""
                                           << "子（北）";
    QTest::newRow("entry with an empty destination") << ""
                                                     << "午（南）"
                                                     << ""
                                                     << "午（南）";
    QTest::newRow("entry") << "実家"
                           << "乾（北西）"
                           << "実家"
                           << "乾（北西）";
  }

  void openingLoadsTheEntryOfTheMainWindowsDate() {
    QFETCH(QString, stored_destination);
    QFETCH(QString, stored_direction);
    const Date date = ymd(2004, 5, 10);
    if (!stored_destination.isNull()) {
      store(date, stored_destination.toStdString(), stored_direction.toStdString());
    }
    // Fields left over from an earlier opening are replaced.
    open_dialog(ymd(2004, 5, 9));
    destination()->setText(QStringLiteral("前回"));
    button("BtnCancel")->click();
    open_dialog(date);
    // The dialog's picker takes the main window's date.
    QCOMPARE(picker()->date(), QDate(2004, 5, 10));
    QTEST(destination()->text(), "shown_destination");
    QTEST(direction()->currentText(), "shown_direction");
  }

  void applyWithAnEmptyDestinationStoresAnEmptyEntryThenDeletesIt() {
    open_dialog(ymd(2004, 5, 10));
    // The first Apply with an empty destination stores an empty DE and the shown direction. The
    // second Apply with the same fields deletes both, leaving only the header, and the dialog
    // stays open.
    button("BtnApply")->click();
    QCOMPARE(file_bytes(schedule_),
             "[Schedule]\r\n20040510DE=\r\n20040510DI=\x8e\x71\x81\x69\x96\x6b\x81\x6a\r\n");
    button("BtnApply")->click();
    QCOMPARE(file_bytes(schedule_), "[Schedule]\r\n");
    QVERIFY(Form2->isVisible());
  }

  void movingTheDateWithoutApplyStoresNothingAndLoadsTheNewDate() {
    store(ymd(2004, 5, 4), "大阪", "坤（南西）");
    open_dialog();
    type(destination(), QStringLiteral("京都"));
    picker()->setCurrentSection(QDateTimeEdit::DaySection);
    // Up in the day section moves the date to 5/4 without Apply. The fields reload from that
    // date's entry, and the text typed for 5/3 is never written.
    QTest::keyClick(picker(), Qt::Key_Up);
    QCOMPARE(destination()->text(), QStringLiteral("大阪"));
    QCOMPARE(direction()->currentText(), QStringLiteral("坤（南西）"));
    QCOMPARE(ScheduleSnapshot(ScheduleFile(schedule_)).read("Schedule", "20040503DE", "none"),
             "none");
  }

  void typedDirectionIsStoredAsTypedAndItemsCompleteInline() {
    open_dialog();
    direction()->setFocus();
    direction()->lineEdit()->clear();
    // A key that types 卯, as a keyboard layout or an input method's direct mode sends it.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("卯"));
    QApplication::sendEvent(direction()->lineEdit(), &key);
    QCOMPARE(direction()->currentText(), QStringLiteral("卯（東）"));
    QCOMPARE(direction()->lineEdit()->selectedText(), QStringLiteral("（東）"));
    direction()->lineEdit()->clear();
    type(direction()->lineEdit(), QStringLiteral("北北東"));
    type(destination(), QStringLiteral("山"));
    button("BtnApply")->click();
    // Text that matches no item is stored exactly as typed.
    QCOMPARE(ScheduleSnapshot(ScheduleFile(schedule_)).read("Schedule", "20040503DI", ""),
             "北北東");
    // The typed text is not added to the list, which keeps its eight items.
    QCOMPARE(direction()->count(), 8);
  }

  void okAfterAnEntryForAnotherDateReturnsToTodaysPage() {
    open_dialog();
    picker()->setCurrentSection(QDateTimeEdit::MonthSection);
    // Up in the month section moves to 6/3. OK stores the entry there and closes the dialog, and
    // the main window returns to today's page, which has no entry.
    QTest::keyClick(picker(), Qt::Key_Up);
    type(destination(), QStringLiteral("京都"));
    button("BtnOK")->click();
    QVERIFY(!Form2->isVisible());
    QVERIFY(Form1->isVisible());
    QCOMPARE(main_label("LbDest")->text(), QStringLiteral("なし"));
    QVERIFY(main_label("LbDate")->text().startsWith(QStringLiteral("2004(平成16)年5月3日")));
    QCOMPARE(ScheduleSnapshot(ScheduleFile(schedule_)).read("Schedule", "20040603DE", ""), "京都");
  }

  void escapeAndClosingAreCancelAndDropTheEdits() {
    // Escape and the title bar's close button both act as Cancel, so no file is created.
    for (const bool by_escape : {true, false}) {
      open_dialog();
      type(destination(), QStringLiteral("京都"));
      if (by_escape) {
        QTest::keyClick(destination(), Qt::Key_Escape);
      } else {
        Form2->close();  // the title bar's close button
      }
      QVERIFY(!Form2->isVisible());
      QVERIFY(Form1->isVisible());
      QVERIFY(!std::filesystem::exists(schedule_));
    }
  }

  void enterPressesOnlyAButtonThatHasTheFocus() {
    open_dialog();
    type(destination(), QStringLiteral("京都"));
    // Return in the text field presses no default button. Return on Apply while Apply has the
    // focus does.
    QTest::keyClick(destination(), Qt::Key_Return);
    QVERIFY(Form2->isVisible());
    QVERIFY(!std::filesystem::exists(schedule_));
    button("BtnApply")->setFocus();
    QTest::keyClick(button("BtnApply"), Qt::Key_Return);
    QCOMPARE(ScheduleSnapshot(ScheduleFile(schedule_)).read("Schedule", "20040503DE", ""), "京都");
  }

  void failedWriteShowsTheErrorAndKeepsTheDialogOpen() {
    cleanup();
    // The path is in a folder the test never makes, so the write fails. Form1 and Form2 are
    // replaced with new ones pointing there.
    start(std::filesystem::temp_directory_path() / "sorahemi-missing-folder" / "sorahemi.ini");
    open_dialog();
    type(destination(), QStringLiteral("京都"));
    const BoxAnswerer user;
    button("BtnOK")->click();
    QCOMPARE(user.seen().size(), 1u);
    QCOMPARE(user.seen()[0].text,
             QString::fromStdString(schedule_.string()) + " に書き込めません.");
    QCOMPARE(user.seen()[0].icon, QMessageBox::Critical);
    QVERIFY(Form2->isVisible());
    QVERIFY(!Form1->isVisible());
  }

  void textTheFileCannotHoldIsRefusedAndNothingIsWritten() {
    open_dialog();
    type(destination(), QStringLiteral("京都"));
    // This Hangul character is not in code page 932. The box names it with its code point, and no
    // file is made.
    direction()->setEditText(QStringLiteral("북"));
    const BoxAnswerer user;
    button("BtnApply")->click();
    QCOMPARE(user.seen().size(), 1u);
    QCOMPARE(user.seen()[0].text,
             QStringLiteral("「북」(U+BD81) は予定ファイルに保存できない文字です."));
    QVERIFY(!std::filesystem::exists(schedule_));
  }

  void pastedLineBreakBecomesASpace() {
    open_dialog();
    for (QLineEdit* field : {destination(), direction()->lineEdit()}) {
      field->clear();
      // CRLF and LF each become one space when pasted, in both the destination and the direction
      // fields.
      QGuiApplication::clipboard()->setText(QStringLiteral("京都\r\n大阪\n奈良"));
      QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(field->text(), QStringLiteral("京都 大阪 奈良"));
    }
  }

  void everyTextIsWholeAtTheScreensScaling() {
    open_dialog();
    const QString problem = sorahemi::ui::testing::whole_texts_problem(*Form2);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }

  void layoutFollowsTheDesign() {
    open_dialog();
    QCOMPARE(Form2->windowTitle(), QStringLiteral("外出予定入力"));
    QCOMPARE(Form2->size(), QSize(245, 133));
    // The same minimum and maximum make the size fixed. There is a minimize button but no maximize
    // button.
    QCOMPARE(Form2->minimumSize(), Form2->maximumSize());
    QVERIFY(Form2->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(Form2->windowFlags() & Qt::WindowMaximizeButtonHint));
    const struct {
      const char* name;
      QRect geometry;
      const char* face;
    } controls[] = {
        {"DTP2", {16, 8, 89, 20}, "Mincho"},         {"Label1", {16, 40, 36, 12}, "Mincho"},
        {"EdDest", {56, 40, 161, 20}, "Mincho"},     {"Label2", {16, 72, 24, 12}, "Mincho"},
        {"CBDir", {56, 72, 89, 20}, "Mincho"},       {"BtnOK", {64, 104, 49, 17}, "Mincho"},
        {"BtnCancel", {120, 104, 57, 17}, "Mincho"}, {"BtnApply", {184, 104, 49, 17}, "PGothic"},
    };
    for (const auto& control : controls) {
      auto* widget = Form2->findChild<QWidget*>(control.name);
      QVERIFY2(widget, control.name);
      QCOMPARE(widget->geometry(), control.geometry);
      QCOMPARE(widget->font().pixelSize(), 12);
      QVERIFY2(QFontInfo(widget->font()).family().contains(QLatin1String(control.face)),
               qPrintable(QFontInfo(widget->font()).family()));
    }
    QStringList items;
    for (int i = 0; i < direction()->count(); ++i) items << direction()->itemText(i);
    QCOMPARE(items, QStringList({"子（北）", "艮（北東）", "卯（東）", "巽（南東）", "午（南）",
                                 "坤（南西）", "酉（西）", "乾（北西）"}));
    QCOMPARE(direction()->maxVisibleItems(), 8);
    // Starting from the destination field, which has the first focus, each Tab from whatever holds
    // the focus moves it to the next widget in this list. The cycle ends back at the destination.
    for (QWidget* next :
         {static_cast<QWidget*>(direction()), static_cast<QWidget*>(picker()),
          static_cast<QWidget*>(button("BtnOK")), static_cast<QWidget*>(button("BtnCancel")),
          static_cast<QWidget*>(button("BtnApply")), static_cast<QWidget*>(destination())}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }

 private:
  // Form2 is made without a parent; both windows share the same surroundings and the fixed today.
  void start(const std::filesystem::path& schedule) {
    schedule_ = schedule;
    const sorahemi::ui::Surroundings surroundings{schedule, [] { return today; },
                                                  [](const QUrl&) {}};
    Form1 = new sorahemi::ui::TForm1(surroundings);
    Form2 = new sorahemi::ui::TForm2(surroundings);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
  }

  void open_dialog(std::optional<Date> date = std::nullopt) {
    // The date is set on the main window's picker first, since the dialog takes its date from
    // there. The answerer dismisses the reminder so that the click can return.
    if (date) Form1->findChild<DatePicker*>("DTP1")->set_date(*date);
    const BoxAnswerer user;
    Form1->findChild<QPushButton*>("BtnSche")->click();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
  }

  // Writes through a separate ScheduleFile rather than the dialog, so that tests start from known
  // entries.
  void store(Date date, const std::string& destination, const std::string& direction) {
    ScheduleFile file(schedule_);
    sorahemi::schedule::apply_outing(file, date, {destination, direction});
  }

  QLineEdit* destination() const { return Form2->findChild<QLineEdit*>("EdDest"); }
  QComboBox* direction() const { return Form2->findChild<QComboBox*>("CBDir"); }
  DatePicker* picker() const { return Form2->findChild<DatePicker*>("DTP2"); }
  QPushButton* button(const char* name) const { return Form2->findChild<QPushButton*>(name); }
  QLabel* main_label(const char* name) const { return Form1->findChild<QLabel*>(name); }

  // Kept in an optional so that cleanup can remove the folder and init can make a new one.
  std::optional<TempFolder> folder_;
  std::filesystem::path schedule_;
};

QTEST_MAIN(DialogTest)
#include "dialog_test.moc"
