#pragma once

#include <QLineEdit>

// A text box whose length limit holds for what the user types, pastes or drops only: a text
// the program writes stays whole, however long. QLineEdit::setMaxLength would cut it.
class TypingLimitEdit : public QLineEdit {
public:
    TypingLimitEdit(int limit, QWidget* parent);

protected:
    bool event(QEvent* event) override;

private:
    class Validator;
    bool fitEdit(QString& edited, int& cursor) const;

    int m_limit;
    // Every user edit reaches the box through one of its events; setText() does not.
    bool m_userInput = false;
    QString m_textBefore;
};
