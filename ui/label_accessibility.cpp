/*
 * Gives each QLabel whose parent is a group box an accessible interface named by the label's text
 * alone. install_label_accessibility registers the factory that picks those labels out for Qt's
 * accessibility.
 */
#include "ui/label_accessibility.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>

namespace sorahemi::ui {
namespace {

class LabelInGroupBox : public QAccessibleWidget {
 public:
  explicit LabelInGroupBox(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return static_cast<const QLabel*>(widget())->text();
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* label_in_group_box(const QString& class_name, QObject* object) {
  auto* label = qobject_cast<QLabel*>(object);
  // Any other object gets nullptr, which leaves it to Qt's own interfaces.
  if (class_name != QStringLiteral("QLabel") || !label ||
      !qobject_cast<QGroupBox*>(label->parentWidget())) {
    return nullptr;
  }
  return new LabelInGroupBox(label);
}

}  // namespace

void install_label_accessibility() { QAccessible::installFactory(label_in_group_box); }

}  // namespace sorahemi::ui
