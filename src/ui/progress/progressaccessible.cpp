#include "ui/progress/progressaccessible.h"

#include "ui/progress/pasek_stanu.h"

ProgressAccessible::ProgressAccessible(Pasek_Stanu* bar)
    : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

QAccessibleInterface* ProgressAccessible::create(const QString& className, QObject* object) {
    if (className == QLatin1StringView(Pasek_Stanu::staticMetaObject.className()) &&
        object->isWidgetType())
        return new ProgressAccessible(static_cast<Pasek_Stanu*>(object));
    return nullptr;
}

void* ProgressAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ProgressAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value)
        return bar()->caption().trimmed();
    return QAccessibleWidget::text(type);
}

QVariant ProgressAccessible::currentValue() const {
    return bar()->value();
}

void ProgressAccessible::setCurrentValue(const QVariant&) {}

QVariant ProgressAccessible::maximumValue() const {
    return bar()->maximum();
}

QVariant ProgressAccessible::minimumValue() const {
    return bar()->minimum();
}

QVariant ProgressAccessible::minimumStepSize() const {
    return 1;
}

const Pasek_Stanu* ProgressAccessible::bar() const {
    return static_cast<const Pasek_Stanu*>(widget());
}
