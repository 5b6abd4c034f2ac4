#include "catalog/partkind.h"

#include "catalog/codepage.h"

#include <QStringList>

namespace {

constexpr int Darlington = 1;
constexpr int Damper = 2;
constexpr int Resistors = 4;

bool isLead(QChar c) {
    return c == u'E' || c == u'B' || c == u'C';
}

} // namespace

std::optional<PartKind> PartKind::fromSpare(QStringView spare) {
    if (spare.size() != 3 || spare[0] < u'0' || spare[0] > u'7')
        return std::nullopt;
    const bool noLeads = spare[1] == u' ' && spare[2] == u' ';
    const bool leads = isLead(spare[1]) && isLead(spare[2]) && spare[1] != spare[2];
    if (!noLeads && !leads)
        return std::nullopt;
    const int flags = spare[0].unicode() - u'0';
    return PartKind{(flags & Darlington) != 0, (flags & Damper) != 0, (flags & Resistors) != 0};
}

std::optional<PartKind> PartKind::fromText(QStringView text) {
    const QStringList words =
        CodePage::trimmedBlanks(text).toString().toLower().split(u'+', Qt::KeepEmptyParts);
    PartKind kind;
    if (words.first() == u"darlington")
        kind.darlington = true;
    else if (words.first() != u"bjt")
        return std::nullopt;
    for (qsizetype i = 1; i < words.size(); ++i) {
        bool& flag = words[i] == u"damper" ? kind.damper : kind.resistors;
        if ((words[i] != u"damper" && words[i] != u"resistors") || flag)
            return std::nullopt;
        flag = true;
    }
    return kind;
}

QString PartKind::text() const {
    QString text = darlington ? QStringLiteral("Darlington") : QStringLiteral("BJT");
    if (damper)
        text += QStringLiteral("+damper");
    if (resistors)
        text += QStringLiteral("+resistors");
    return text;
}

char PartKind::spareCode() const {
    return char('0' + (darlington ? Darlington : 0) + (damper ? Damper : 0) +
                (resistors ? Resistors : 0));
}
