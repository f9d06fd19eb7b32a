/*
 * Uses Qt's windowsvista style where it exists; otherwise the application keeps its current style.
 */
#include "windows_style.h"

#include <QApplication>
#include <QStyleFactory>

namespace sorahemi::ui {

void use_windows_vista_style() {
  if (QStyle* style = QStyleFactory::create(QStringLiteral("windowsvista"))) {
    QApplication::setStyle(style);
  }
}

}  // namespace sorahemi::ui
