#include "formats/csvtable.h"

namespace Csv {

namespace {

// Whether the text begins with a formula character, after any apostrophes.
bool looksLikeFormula(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u'\'')
        ++i;
    return i < text.size() && QStringView(u"=+-@\t\r").contains(text[i]);
}

} // namespace

QString field(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString line(const QStringList& fields) {
    QString joined;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            joined += u',';
        joined += field(fields[i]);
    }
    return joined + u'\n';
}

QString guarded(const QString& text) {
    return looksLikeFormula(text) ? u'\'' + text : text;
}

QStringView unguarded(QStringView text) {
    return text.startsWith(u'\'') && looksLikeFormula(text) ? text.sliced(1) : text;
}

} // namespace Csv
