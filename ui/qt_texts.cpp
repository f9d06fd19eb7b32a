/*
 * Installs Qt's Japanese translation for the whole application.
 */
#include "ui/qt_texts.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace sorahemi::ui {

bool install_japanese_qt_texts(QCoreApplication& application) {
  // The application owns the translator; one that fails to load is deleted at once.
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_ja"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace sorahemi::ui
