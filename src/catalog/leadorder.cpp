#include "catalog/leadorder.h"

namespace {

const QString Letters = QStringLiteral("EBC");

bool isKindByte(QChar c) {
    return c == u' ' || (c >= u'0' && c <= u'7');
}

} // namespace

std::optional<QString> LeadOrder::fromText(QStringView text) {
    const QString order = text.trimmed().toString().toUpper();
    if (order.size() != 3)
        return std::nullopt;
    for (QChar letter : Letters) {
        if (order.count(letter) != 1)
            return std::nullopt;
    }
    return order;
}

std::optional<QString> LeadOrder::fromSpare(QStringView spare) {
    if (spare.size() != 3 || !isKindByte(spare[0]) || spare[1] == spare[2] ||
        !Letters.contains(spare[1]) || !Letters.contains(spare[2]))
        return std::nullopt;
    QString order = spare.mid(1).toString();
    for (QChar letter : Letters) {
        if (!order.contains(letter))
            order += letter;
    }
    return order;
}

QString LeadOrder::withLeadOrder(QStringView spare, QStringView order) {
    const QChar kind = spare.isEmpty() ? QChar(u' ') : spare[0];
    return kind + (order.isEmpty() ? QStringLiteral("  ") : order.left(2).toString());
}
