#include "catalog/searchtexts.h"

#include "catalog/numbertext.h"
#include "catalog/quantity.h"

namespace SearchTexts {

QString resultLine(const TransistorRecord& r) {
    QString line = r.Typ + QStringLiteral(" (") + r.Pol.left(3);
    for (Quantity::Id id : SearchedQuantities) {
        const Quantity& q = quantity(id);
        // The blank has always stood before the comma that follows the current's unit.
        line += id == Quantity::Vcb ? QStringLiteral(" ,") : QStringLiteral(", ");
        line += QLatin1StringView(q.label()) + u'=' +
                (q.isInteger() ? SignedNumberText(r.hFE) : SignedNumberText(r.*q.member())) +
                QString::fromUtf8(q.unit);
    }
    return line + u')';
}

} // namespace SearchTexts
