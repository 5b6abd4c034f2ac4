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

} // namespace

RecordBoxTexts RecordBoxTexts::of(const TransistorRecord& r, QChar separator) {
    RecordBoxTexts boxes;
    boxes.cmbTyp = trimmedDesignation(r);
    boxes.txtPol = trimmedOrDash(r.Pol);
    boxes.txtTO = CodePage::trimmedBlanks(r.TO).toString();
    boxes.txtIc = valueText(r.Ic, "A", separator);
    boxes.txtVCB = valueText(r.Vcb, "V", separator);
    boxes.txtVCE = valueText(r.Vce, "V", separator);
    boxes.txtVEB = valueText(r.Veb, "V", separator);
    boxes.txtTemp = valueText(r.Tj, "°C", separator);
    boxes.txtFt = valueText(r.Ft, "MHz", separator);
    boxes.txtCob = valueText(r.Cob, "pF", separator);
    boxes.txtZam = trimmedOrDash(r.Zam);
    boxes.txtPower = valueText(r.Ptot, "W", separator);
    boxes.txtHFE = r.hFE == 0 ? QStringLiteral("-") : LocaleNumberText(r.hFE);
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
    return b.cmbTyp + QStringLiteral(" - obudowa: ") + b.txtTO + QStringLiteral("; polaryzacja: ") +
           b.txtPol + QStringLiteral("; Ic=") + b.txtIc + QStringLiteral("; Vcb=") + b.txtVCB +
           QStringLiteral("; Vce=") + b.txtVCE + QStringLiteral("; Veb=") + b.txtVEB +
           QStringLiteral("; Tj=") + b.txtTemp + QStringLiteral("; Cob=") + b.txtCob +
           QStringLiteral("; Ptot=") + b.txtPower + QStringLiteral("; hFE=") + b.txtHFE;
}

QString handOverText(const QString& boxText) {
    return SignedNumberText(ParseDecimal(boxText));
}

QString notFoundMessage(const QString& wanted) {
    return QStringLiteral("Tranzystor ") + wanted + QStringLiteral(" nie został odnaleziony!");
}
