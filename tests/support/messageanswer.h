#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

// Answers the next modal message box with OK and keeps what it showed. Armed before the call
// that may open one: the box runs an event loop of its own, where the answer fires. An answer
// not used by disarm() lapses, so that it cannot close a box opened later by another step.
class MessageAnswer : public QObject {
public:
    bool shown = false;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;

    MessageAnswer() {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &MessageAnswer::answer);
    }

    void arm() {
        shown = false;
        title.clear();
        text.clear();
        format = Qt::AutoText;
        icon = QMessageBox::NoIcon;
        buttons.clear();
        timer_.start(0);
    }
    void disarm() { timer_.stop(); }

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = true;
        title = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            buttons << box->standardButton(button);
        box->button(QMessageBox::Ok)->click();
    }

    QTimer timer_;
};
