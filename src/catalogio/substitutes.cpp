#include "substitutes.h"

#include "codepage.h"
#include "numbertext.h"
#include "polarity.h"
#include "quantity.h"

#include <algorithm>
#include <cmath>

namespace {

// Without these a part may be far too weak: they must be known to offer it.
bool isKeyRating(Quantity::Id id) {
    return id == Quantity::Ic || id == Quantity::Vce || id == Quantity::Ptot;
}

// Gain and transition frequency spread from sample to sample: a tolerance applies to them.
bool isBanded(Quantity::Id id) {
    return id == Quantity::hFE || id == Quantity::Ft;
}

bool known(double value) {
    return std::isfinite(value) && value > 0;
}

// The least (or, for a smaller-is-better value, the most) a replacement may have.
double bound(const Quantity& q, double original, const SimilarOptions& options) {
    const double tolerance = options.tolerancePercent / 100;
    if (!q.largerIsBetter)
        return original * (1 + tolerance);
    return isBanded(q.id) ? original * (1 - tolerance) : original;
}

bool withinBound(const Quantity& q, double value, double limit) {
    return q.largerIsBetter ? value >= limit : value <= limit;
}

QString valueText(const Quantity& q, double value) {
    const QString number = q.isInteger() ? QString::number(value) : shortestFloatText(float(value));
    return *q.unit ? number + u' ' + QString::fromUtf8(q.unit) : number;
}

// The material is what Pol holds after the polarity: "Si", "Ge", or nothing.
QString material(const TransistorRecord& r) {
    return comparableDesignation(QStringView(r.Pol).mid(3));
}

} // namespace

QString Substitutes::refusal(const TransistorRecord& original, const TransistorRecord& replacement,
                             const SimilarOptions& options, Substitute& into) {
    into.distance = 0;
    into.unknown.clear();
    into.keyUnknown = false;
    const std::optional<Polarity> polarity = recordPolarity(original.Pol);
    if (!polarity)
        return QStringLiteral("the original's polarity is unknown");
    if (recordPolarity(replacement.Pol) != polarity)
        return QStringLiteral("other polarity");
    const QString wantedMaterial = material(original);
    const QString offeredMaterial = material(replacement);
    if (!wantedMaterial.isEmpty() && offeredMaterial != wantedMaterial) {
        if (!offeredMaterial.isEmpty())
            return QStringLiteral("other material");
        into.unknown.append(QStringLiteral("material"));
        into.keyUnknown = true;
    }
    if (options.sameCase &&
        comparableDesignation(original.TO) != comparableDesignation(replacement.TO)) {
        if (!CodePage::trimmedBlanks(replacement.TO).isEmpty())
            return QStringLiteral("other case");
        into.unknown.append(QStringLiteral("TO"));
    }

    QString refused;
    for (const Quantity& q : Quantities) {
        const double wanted = q.valueOf(original);
        const double offered = q.valueOf(replacement);
        if (!known(offered)) {
            // A key rating must be known even where the original's is not.
            if (known(wanted) || isKeyRating(q.id)) {
                into.unknown.append(QString::fromLatin1(q.label()));
                into.keyUnknown = into.keyUnknown || isKeyRating(q.id);
            }
            continue;
        }
        if (!known(wanted))
            continue;
        const double limit = bound(q, wanted, options);
        if (!withinBound(q, offered, limit) && refused.isEmpty())
            refused = QStringLiteral("%1 %2 is %3 %4")
                          .arg(QLatin1StringView(q.label()), valueText(q, offered),
                               q.largerIsBetter ? QStringLiteral("below") : QStringLiteral("above"),
                               valueText(q, limit));
        into.distance += std::abs(std::log(offered / wanted));
    }
    if (!refused.isEmpty())
        return refused;
    if (into.keyUnknown && !options.includeUnknown)
        return QStringLiteral("unknown: ") + into.unknown.join(QStringLiteral(", "));
    return {};
}

bool Substitutes::find(CatalogFile& file, qint32 recordCount, const TransistorRecord& part,
                       const SimilarOptions& options, QList<Substitute>& found) {
    found.clear();
    const QString designation = comparableDesignation(part.Typ);
    DesignationBuffer buffer;
    Substitute offer;
    const bool read =
        file.forEachRecord(1, recordCount, [&](qint32 number, const RecordBytes& bytes) {
            if (comparableDesignation(bytes, buffer) == designation)
                return true;
            const TransistorRecord other = TransistorRecord::decode(bytes);
            const QString refused = options.reverse ? refusal(other, part, options, offer)
                                                    : refusal(part, other, options, offer);
            if (refused.isEmpty()) {
                offer.record = number;
                offer.transistor = other;
                found.append(offer);
            }
            return true;
        });
    std::stable_sort(found.begin(), found.end(), [](const Substitute& a, const Substitute& b) {
        if (a.keyUnknown != b.keyUnknown)
            return b.keyUnknown;
        if (a.unknown.size() != b.unknown.size())
            return a.unknown.size() < b.unknown.size();
        return a.distance < b.distance;
    });
    return read;
}

QString Substitutes::conditions(const TransistorRecord& original, const SimilarOptions& options) {
    QStringList parts{CodePage::trimmedBlanks(original.Pol).toString()};
    if (options.sameCase)
        parts.append(QStringLiteral("case ") + CodePage::trimmedBlanks(original.TO).toString());
    for (const Quantity& q : Quantities) {
        const double wanted = q.valueOf(original);
        if (known(wanted))
            parts.append(QStringLiteral("%1 %2 %3")
                             .arg(QLatin1StringView(q.label()),
                                  q.largerIsBetter ? QStringLiteral(">=") : QStringLiteral("<="),
                                  valueText(q, bound(q, wanted, options))));
        else if (isKeyRating(q.id))
            parts.append(QStringLiteral("%1 known").arg(QLatin1StringView(q.label())));
    }
    return parts.join(QStringLiteral("; "));
}
