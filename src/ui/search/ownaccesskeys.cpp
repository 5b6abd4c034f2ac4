#include "ui/search/ownaccesskeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace {

// Alt with a key and no Ctrl or Meta: what an access key is pressed with.
bool isAccessKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return modifiers.testFlag(Qt::AltModifier) &&
           !(modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && key.key() != Qt::Key_Alt &&
           key.key() != Qt::Key_unknown;
}

} // namespace

OwnAccessKeys::OwnAccessKeys(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

QAbstractButton* OwnAccessKeys::buttonFor(const QKeyEvent& key) const {
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
    for (QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
        if (button->window() == window_ && button->isVisible() && button->isEnabled() &&
            QKeySequence::mnemonic(button->text()) == pressed)
            return button;
    }
    return nullptr;
}

bool OwnAccessKeys::eventFilter(QObject* watched, QEvent* event) {
    // Key events that no control of the window took come up to the window itself.
    if (watched != window_ ||
        (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!isAccessKey(key))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepted, the key comes as a key press instead of going to the shortcut map.
        event->accept();
        return true;
    }
    if (QAbstractButton* button = buttonFor(key))
        button->animateClick();
    return true;
}
