#pragma once

#include <QAccessibleWidget>

class LinkLabel;

// What a screen reader learns of a link label: a link, named by what it leads to, with its
// address as its value, and a press action that follows it as a click does.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkLabel* link);

    // For QAccessible::installFactory.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QString text(QAccessible::Text type) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    LinkLabel* link() const;
};
