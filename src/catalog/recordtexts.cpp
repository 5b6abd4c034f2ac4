#include "recordtexts.h"

#include "codepage.h"

#include <algorithm>
#include <cmath>

namespace {

QString valueText(float value, const char* unit, QChar separator) {
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("-");
    return LocaleNumberText(value, separator) + QString::fromUtf8(unit);
}

QString trimmedOrDash(const QString& text) {
    const QStringView trimmed = CodePage::trimmedBlanks(text);
    return trimmed.isEmpty() ? QStringLiteral("-") : trimmed.toString();
}

template <typename Texts> auto& boxText(Texts& texts, QStringView box) {
    for (const Quantity& q : Quantities) {
        if (box == QLatin1StringView(q.box))
            return texts.values[q.id];
    }
    if (box == u"txtPol")
        return texts.txtPol;
    if (box == u"txtTO")
        return texts.txtTO;
    if (box == u"txtZam")
        return texts.txtZam;
    Q_ASSERT(box == u"cmbTyp");
    return texts.cmbTyp;
}

} // namespace

QString& RecordBoxTexts::text(QStringView box) {
    return boxText(*this, box);
}

const QString& RecordBoxTexts::text(QStringView box) const {
    return boxText(*this, box);
}

RecordBoxTexts RecordBoxTexts::of(const TransistorRecord& r, QChar separator) {
    RecordBoxTexts boxes;
    boxes.cmbTyp = trimmedDesignation(r);
    boxes.txtPol = trimmedOrDash(r.Pol);
    boxes.txtTO = CodePage::trimmedBlanks(r.TO).toString();
    boxes.txtZam = trimmedOrDash(r.Zam);
    for (const Quantity& q : Quantities) {
        if (q.isInteger())
            boxes.values[q.id] = r.hFE == 0 ? QStringLiteral("-") : LocaleNumberText(r.hFE);
        else
            boxes.values[q.id] = valueText(r.*q.member, q.unit, separator);
    }
    return boxes;
}

NeighbourRange NeighbourRange::around(qint32 current, qint32 recordCount) {
    const qint32 first = std::max(current - 10, 1);
    const qint32 last = qint32(std::min<qint64>(qint64(current) + 10, recordCount));
    return {first, last, int(current - first)};
}

QString trimmedDesignation(const TransistorRecord& record) {
    return CodePage::trimmedBlanks(record.Typ).toString();
}

QString clipboardSummary(const RecordBoxTexts& b) {
    QString summary = b.cmbTyp + QStringLiteral(" - obudowa: ") + b.txtTO +
                      QStringLiteral("; polaryzacja: ") + b.txtPol;
    for (const Quantity& q : Quantities) {
        if (q.id != Quantity::Ft) // the summary has never carried the frequency
            summary += QStringLiteral("; ") + QLatin1StringView(q.label) + u'=' + b.values[q.id];
    }
    return summary;
}

QString handOverText(const QString& boxText) {
    return SignedNumberText(ParseDecimal(boxText));
}

SearchInputs handOver(const RecordBoxTexts& shown, SearchInputs inputs) {
    if (const std::optional<Polarity> polarity = recordPolarity(shown.txtPol))
        inputs.polarity = *polarity;
    for (Quantity::Id id : SearchedQuantities) {
        inputs.minimum[id] = handOverText(shown.values[id]);
        inputs.maximum[id] = handOverText(shown.values[id]);
    }
    inputs.inFrTyp.clear();
    return inputs;
}

QString notFoundMessage(const QString& wanted) {
    return QStringLiteral("Tranzystor ") + wanted + QStringLiteral(" nie został odnaleziony!");
}
