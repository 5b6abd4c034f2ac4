#include "ui/search/typinglimitedit.h"

#include <QValidator>

#include <algorithm>

// The line edit undoes an edit its validator calls invalid, cursor and selection included, and
// takes the text the validator hands back in place of the edit.
class TypingLimitEdit::Validator : public QValidator {
public:
    explicit Validator(TypingLimitEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& input, int& position) const override {
        return m_edit->fitEdit(input, position) ? Acceptable : Invalid;
    }

private:
    const TypingLimitEdit* m_edit;
};

TypingLimitEdit::TypingLimitEdit(int limit, QWidget* parent) : QLineEdit(parent), m_limit(limit) {
    setValidator(new Validator(this));
}

// What the user typed, pasted or dropped is cut to what fits, as a length-limited box does; a
// text already past the limit (written by the program) may be shortened, never lengthened.
// False when nothing of the edit fits.
bool TypingLimitEdit::fitEdit(QString& edited, int& cursor) const {
    const qsizetype allowed = std::max<qsizetype>(m_limit, m_textBefore.size());
    if (!m_userInput || edited.size() <= allowed)
        return true;
    // The edit put its text just before the cursor, in place of what lay between the part
    // the texts share at their start and the part after the cursor.
    const QString& before = m_textBefore;
    const qsizetype tail = std::clamp<qsizetype>(edited.size() - cursor, 0, before.size());
    const qsizetype headLimit = std::min(before.size() - tail, qsizetype(cursor));
    qsizetype head = 0;
    while (head < headLimit && before[head] == edited[head])
        ++head;
    const qsizetype inserted = edited.size() - head - tail;
    qsizetype kept = inserted - (edited.size() - allowed);
    if (kept > 0 && edited[head + kept - 1].isHighSurrogate())
        --kept; // never half a character
    if (kept <= 0)
        return false;
    edited.remove(head + kept, inserted - kept);
    cursor = int(head + kept);
    return true;
}

bool TypingLimitEdit::event(QEvent* event) {
    // Saved and restored: a context menu's paste runs inside a nested event loop.
    const bool outerUserInput = m_userInput;
    const QString outerTextBefore = m_textBefore;
    m_userInput = true;
    m_textBefore = text();
    const bool handled = QLineEdit::event(event);
    m_userInput = outerUserInput;
    m_textBefore = outerTextBefore;
    return handled;
}
