#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QStyleOptionButton>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>

namespace sorahemi::ui::testing {

// The controls of a window whose fixed geometry cuts their text at the screen's scaling: a
// label's widest line wider than the label, a button's text wider than its face, a group box's
// title wider than the box. A text the program elides on purpose (a long destination) is not
// given to it.
inline QStringList cut_texts(const QWidget& window) {
  QStringList cut;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (label->wordWrap() || label->textFormat() == Qt::RichText) continue;
    int widest = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n'))) {
      const QString shown = QString(line).remove(QLatin1Char('\r'));
      widest = std::max(widest, label->fontMetrics().horizontalAdvance(shown));
    }
    if (widest > label->contentsRect().width()) cut << label->objectName();
  }
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->text().isEmpty()) continue;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect face =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    if (button->fontMetrics().horizontalAdvance(button->text()) > face.width()) {
      cut << button->objectName();
    }
  }
  for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
    if (box->fontMetrics().horizontalAdvance(box->title()) > box->width()) cut << box->objectName();
  }
  return cut;
}

// What keeps the window from showing every text whole at the scaling the test runner set up
// (SORAHEMI_SCALE, where it names one): a scaling other than that one, or the controls whose texts
// are cut; empty when nothing does.
inline QString whole_texts_problem(const QWidget& window) {
  const QString asked = qEnvironmentVariable("SORAHEMI_SCALE");
  if (!asked.isEmpty() && !qFuzzyCompare(window.devicePixelRatioF(), asked.toDouble())) {
    return QStringLiteral("shown at scale %1, not %2").arg(window.devicePixelRatioF()).arg(asked);
  }
  const QStringList cut = cut_texts(window);
  return cut.isEmpty() ? QString() : QStringLiteral("cut: ") + cut.join(QStringLiteral(", "));
}

}  // namespace sorahemi::ui::testing
