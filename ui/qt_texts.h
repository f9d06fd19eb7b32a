#pragma once

#include <QCoreApplication>

namespace sorahemi::ui {

// Qt's own texts (the fields' context menus, the pickers' step commands) in Japanese, like the
// program's own, whatever the locale: Qt's Japanese translation from the system's Qt
// translations folder. False when that translation is not installed.
bool install_japanese_qt_texts(QCoreApplication& application);

}  // namespace sorahemi::ui
