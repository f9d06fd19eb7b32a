/*
 * Drives the about box through the main window with Qt Test. It checks that the box opens modally
 * from the About1 action, shows the product, version and links, and closes on OK or Enter but not
 * on Escape. It is centred the first time and keeps a moved place afterwards. Link clicks and the
 * help item are handed to the request callback of the Surroundings, which requests_ records. init
 * builds a fresh Form1 and AboutBox, with a fixed date and a schedule path in folder_, for each
 * test, and cleanup deletes them. while_open queues the steps on a zero timer because they run
 * while the box is up, and they must close it.
 */
#include "ui/about.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "tests/support/temp_folder.h"
#include "tests/ui/whole_texts.h"
#include "ui/Unit1.h"
#include "ui/fonts.h"
#include "ui/link_label.h"

using sorahemi::schedule::testing::TempFolder;
using sorahemi::ui::AboutBox;
using sorahemi::ui::Form1;

class AboutTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { sorahemi::ui::install_font_substitutes(); }

  void init() {
    requests_.clear();
    // The surroundings fix the schedule path, a clock that always gives 2004-05-03, and a URL
    // opener that only records each request.
    const sorahemi::ui::Surroundings surroundings{
        folder_.path() / "sorahemi.ini",
        [] {
          return sorahemi::reckoning::Date{std::chrono::year{2004}, std::chrono::May,
                                           std::chrono::day{3}};
        },
        [this](const QUrl& url) { requests_.push_back(url); }};
    Form1 = new sorahemi::ui::TForm1(surroundings);
    // Form1 is the box's parent, so its window becomes the box's transient parent.
    AboutBox = new sorahemi::ui::TAboutBox(surroundings, Form1);
    Form1->show();
    // Waits until the main window is active, so its menu actions and the box's placement act on a
    // shown window.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
  }

  void cleanup() {
    // The box is deleted before its parent; the other order would leave AboutBox pointing at a
    // child that Form1 has already destroyed.
    delete AboutBox;
    delete Form1;
    AboutBox = nullptr;
    Form1 = nullptr;
  }

  void opensModalWithTheVersionAndTheLinks() {
    bool modal = false;
    while_open([&] {
      // Modality is taken while the box is up, because after OK there is no active modal widget.
      modal = QApplication::activeModalWidget() == AboutBox;
      QCOMPARE(AboutBox->windowTitle(), QStringLiteral("バージョン情報"));
      QCOMPARE(label("ProductName")->text(), QStringLiteral("ソラヘミ"));
      QCOMPARE(label("Version")->text(), QStringLiteral("Version 2.01"));
      QVERIFY(!label("URL")->text().isEmpty());
      QVERIFY(label("Mail")->text().contains('@'));
      QCOMPARE(label("URL")->cursor().shape(), Qt::PointingHandCursor);
      QCOMPARE(AboutBox->size(), QSize(234, 177));
      // Without a close button or system menu, OK or Enter is the only way out, as
      // closesOnEnterButNotOnEscape checks.
      QVERIFY(!(AboutBox->windowFlags() & Qt::WindowCloseButtonHint));
      QVERIFY(!(AboutBox->windowFlags() & Qt::WindowSystemMenuHint));
      QCOMPARE(AboutBox->windowHandle()->transientParent(), Form1->windowHandle());
      ok_button()->click();
    });
    QVERIFY(modal);
    QVERIFY(!AboutBox->isVisible());
  }

  void everyTextIsWholeAtTheScreensScaling() {
    QString problem;
    while_open([&] {
      problem = sorahemi::ui::testing::whole_texts_problem(*AboutBox);
      ok_button()->click();
    });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }

  void closesOnEnterButNotOnEscape() {
    bool open_after_escape = false;
    while_open([&] {
      // Escape must leave the box open, while Return presses OK and closes it.
      QTest::keyClick(AboutBox, Qt::Key_Escape);
      open_after_escape = AboutBox->isVisible();
      QTest::keyClick(AboutBox, Qt::Key_Return);
    });
    QVERIFY(open_after_escape);
    QVERIFY(!AboutBox->isVisible());
  }

  void firstShowingIsCentredAndLaterOnesKeepTheirPlace() {
    QPoint first;
    while_open([&] {
      first = AboutBox->pos();                 // the frame's place
      AboutBox->move(first + QPoint(40, 30));  // the user moves it
      ok_button()->click();
    });
    const QRect screen = AboutBox->screen()->geometry();
    // The expected place is centred and clamped at 0. For example, a 1920 by 1080 screen and the
    // 234 by 177 box give (843, 451), because integer division drops the half.
    QCOMPARE(first, QPoint(std::max(0, (screen.width() - AboutBox->width()) / 2),
                           std::max(0, (screen.height() - AboutBox->height()) / 2)));
    QPoint second;
    while_open([&] {
      second = AboutBox->pos();
      ok_button()->click();
    });
    // The second opening starts where the user left the box, not centred again.
    QCOMPARE(second, first + QPoint(40, 30));
  }

  void eachLinkClickMakesOneRequestAndLeavesTheBoxOpen() {
    bool still_open = false;
    while_open([&] {
      QTest::mouseClick(label("URL"), Qt::LeftButton);
      QTest::mouseClick(label("URL"), Qt::LeftButton);
      QTest::mouseClick(label("Mail"), Qt::LeftButton);
      still_open = AboutBox->isVisible();
      ok_button()->click();
    });
    QVERIFY(still_open);
    // Three clicks give three requests in order, and the mail link gets the mailto: prefix.
    QCOMPARE(requests_.size(), 3u);
    QCOMPARE(requests_[0], QUrl(label("URL")->text()));
    QCOMPARE(requests_[1], QUrl(label("URL")->text()));
    QCOMPARE(requests_[2], QUrl("mailto:" + label("Mail")->text()));
  }

  // The help path is resolved against the current folder at each trigger, so two folders give two
  // different file URLs. The current folder is put back before the checks so later tests are not
  // affected. The main window stays enabled.
  void helpItemRequestsTheDocumentFromTheCurrentFolderEachTime() {
    QAction* help = Form1->findChild<QAction*>("Contents1");
    QCOMPARE(help->text(), QStringLiteral("ヘルプ(&H)"));
    const QString saved = QDir::currentPath();
    for (const QString& folder :
         {QString::fromStdString(folder_.path().string()), QDir::rootPath()}) {
      QDir::setCurrent(folder);
      help->trigger();
    }
    QDir::setCurrent(saved);
    QCOMPARE(requests_.size(), 2u);
    QCOMPARE(
        requests_[0],
        QUrl::fromLocalFile(QString::fromStdString((folder_.path() / "help/help.pdf").string())));
    QCOMPARE(requests_[1], QUrl::fromLocalFile(QDir::rootPath() + "help/help.pdf"));
    QVERIFY(Form1->isEnabled());
  }

 private:
  // Opens the box from the menu and runs the steps while it is up; they must close it.
  void while_open(const std::function<void()>& steps) {
    // Captures by reference are valid because trigger below returns only after the box has closed.
    // A failing QVERIFY here returns from this lambda, not from the test.
    QTimer::singleShot(0, [&] {
      QVERIFY(AboutBox->isVisible());
      steps();
    });
    Form1->findChild<QAction*>("About1")->trigger();
  }

  QLabel* label(const char* name) const { return AboutBox->findChild<QLabel*>(name); }
  QPushButton* ok_button() const { return AboutBox->findChild<QPushButton*>("OKButton"); }

  // One folder serves the whole test object; requests_ is cleared at each init.
  TempFolder folder_;
  std::vector<QUrl> requests_;
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
