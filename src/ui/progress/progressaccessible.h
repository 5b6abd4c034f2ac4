#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class Pasek_Stanu;

// What a screen reader learns of the progress bar: a progress bar, with its current value
// between its minimum and maximum, and the caption as its text value.
class ProgressAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ProgressAccessible(Pasek_Stanu* bar);

    // For QAccessible::installFactory.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override; // read-only: ignored
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    const Pasek_Stanu* bar() const;
};
