#include "ui/about/linklabel.h"

#include "ui/about/linkaccessible.h"

#include <QAccessible>
#include <QMouseEvent>

LinkLabel::LinkLabel(const QString& text, const QUrl& address, QWidget* parent)
    : QLabel(text, parent), address_(address) {
    static const bool accessible = (QAccessible::installFactory(&LinkAccessible::create), true);
    Q_UNUSED(accessible);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    // The role, not a fixed colour, so the text follows the system's highlight colour.
    setForegroundRole(QPalette::Highlight);
    QFont linkFont(QStringLiteral("Arial"));
    linkFont.setPointSizeF(9.75);
    linkFont.setUnderline(true);
    setFont(linkFont);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}
