#include "modellibrary.h"

#include <QStringView>

namespace {

// A word of a statement and where it lies in the statement's text.
struct Token {
    QStringView text;
    qsizetype offset;
};

// Blanks, commas and parentheses only separate words; "=" is a word of its own.
QList<Token> tokens(QStringView statement) {
    QList<Token> words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= statement.size(); ++i) {
        const QChar c = i < statement.size() ? statement[i] : QChar(u' ');
        const bool separator = c.isSpace() || c == u',' || c == u'(' || c == u')' || c == u'=';
        if (separator && start >= 0) {
            words.append({statement.sliced(start, i - start), start});
            start = -1;
        }
        if (c == u'=')
            words.append({statement.sliced(i, 1), i});
        else if (!separator && start < 0)
            start = i;
    }
    return words;
}

// A statement joined from its lines, and where in it each line begins: a parameter is
// reported on the line it was written on.
class Statement {
public:
    void begin(const QString& text, int line) {
        text_ = text;
        lines_ = {{0, line}};
    }
    void continueWith(QStringView text, int line) {
        if (lines_.isEmpty())
            return; // a continuation of nothing
        text_ += u' ';
        lines_.append({text_.size(), line});
        text_ += text;
    }

    // The model the statement declares, if it is a .model statement.
    void appendModel(QList<ModelLibrary::Model>& models) const {
        const QList<Token> words = tokens(text_);
        if (words.isEmpty() || words[0].text.compare(u".model", Qt::CaseInsensitive) != 0)
            return;
        ModelLibrary::Model model;
        model.line = lines_.first().second;
        if (words.size() > 1)
            model.name = words[1].text.toString();
        qsizetype i = 2;
        // A word followed by "=" is the first parameter, not the type.
        if (words.size() > 2 && words[2].text != u"=" &&
            (words.size() == 3 || words[3].text != u"="))
            model.type = words[i++].text.toString();
        for (; i + 1 < words.size(); ++i) {
            if (words[i].text == u"=" || words[i + 1].text != u"=")
                continue; // a stray word or "="
            // A name and "=" at the very end have an empty value, which is no number.
            const Token& value = i + 2 < words.size() ? words[i + 2] : words[i + 1];
            model.parameters.append({words[i].text.toString(),
                                     i + 2 < words.size() ? value.text.toString() : QString(),
                                     lineAt(value.offset)});
            i += 2;
        }
        models.append(model);
    }

private:
    int lineAt(qsizetype offset) const {
        int line = lines_.first().second;
        for (const auto& [start, number] : lines_) {
            if (start <= offset)
                line = number;
        }
        return line;
    }

    QString text_;
    QList<std::pair<qsizetype, int>> lines_;
};

} // namespace

QList<ModelLibrary::Model> ModelLibrary::read(const QByteArray& library) {
    QList<Model> models;
    Statement statement;
    const QString text = QString::fromUtf8(library);
    int number = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++number;
        const qsizetype comment = line.indexOf(u';');
        if (comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'*'))
            continue;
        if (line.startsWith(u'+')) {
            statement.continueWith(line.sliced(1), number);
            continue;
        }
        statement.appendModel(models);
        statement.begin(line.toString(), number);
    }
    statement.appendModel(models);
    return models;
}
