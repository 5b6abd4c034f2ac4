#include "ui/about/linkaccessible.h"

#include "ui/about/linklabel.h"

LinkAccessible::LinkAccessible(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

QAccessibleInterface* LinkAccessible::create(const QString& className, QObject* object) {
    if (className == QLatin1StringView(LinkLabel::staticMetaObject.className()) &&
        object->isWidgetType())
        return new LinkAccessible(static_cast<LinkLabel*>(object));
    return nullptr;
}

QString LinkAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value)
        return link()->address().toString();
    return QAccessibleWidget::text(type);
}

QStringList LinkAccessible::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void LinkAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction())
        link()->activate();
    else
        QAccessibleWidget::doAction(actionName);
}

LinkLabel* LinkAccessible::link() const {
    return static_cast<LinkLabel*>(widget());
}
