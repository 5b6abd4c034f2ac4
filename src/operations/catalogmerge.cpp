#include "operations/catalogmerge.h"

#include "catalog/polarity.h"
#include "formats/failuretext.h"
#include "formats/recordcolumns.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using RecordColumns::Column;

bool isDesignation(const Column& column) {
    return column.field->id == Field::Typ;
}

QString key(const RecordBytes& record) {
    DesignationBuffer buffer;
    return comparableDesignation(record, buffer).toString();
}

// Model libraries often give the collector-base rating as Vceo: an extra's Vce that is the
// base's Vcb is likely that.
QString hintFor(const Column& column, const RecordBytes& base, const RecordBytes& extra) {
    const Quantity& vcb = quantity(Quantity::Vcb);
    if (column.isText() || column.quantity->id != Quantity::Vce ||
        vcb.storedValue(base) != column.quantity->storedValue(extra))
        return {};
    return QStringLiteral("the Vce of the extra is the Vcb of the base");
}

} // namespace

QString CatalogMerge::Difference::text(const QString& baseName, const QString& extraName) const {
    const auto shown = [this](const QString& value) {
        return isText ? quotedValue(value) : unit.isEmpty() ? value : value + u' ' + unit;
    };
    QString line = QStringLiteral("%1: %2 differs: %3 in %4, %5 in %6; kept %3")
                       .arg(part, field, shown(base), baseName, shown(extra), extraName);
    return hint.isEmpty() ? line : line + QStringLiteral(" (") + hint + u')';
}

QStringList CatalogMerge::Difference::fields() const {
    return {part, field, unit, base, extra, hint};
}

QStringList CatalogMerge::differenceColumns() {
    return {QStringLiteral("Typ"),  QStringLiteral("Field"), QStringLiteral("Unit"),
            QStringLiteral("Base"), QStringLiteral("Extra"), QStringLiteral("Note")};
}

QStringList CatalogMerge::differenceLines() const {
    QStringList lines;
    for (const Difference& difference : differences_)
        lines.append(difference.text(baseName_, extraName_));
    return lines;
}

QString CatalogMerge::refusal(const RecordBytes& record) {
    for (const Column& column : RecordColumns::columns(false, false)) {
        if (column.isText())
            continue;
        const double value = column.quantity->storedValue(record);
        if (std::isfinite(value) && value >= 0)
            continue;
        return QStringLiteral("field %1: %2 is %3")
            .arg(QLatin1StringView(column.name()), quotedValue(RecordColumns::text(record, column)),
                 std::isfinite(value) ? QStringLiteral("negative")
                                      : QStringLiteral("not a finite number"));
    }
    return {};
}

CatalogMerge::CatalogMerge(QString baseName, QString extraName)
    : baseName_(std::move(baseName)), extraName_(std::move(extraName)),
      columns_(RecordColumns::columns(true, false)),
      designation_(*std::find_if(columns_.cbegin(), columns_.cend(), isDesignation)),
      polarity_(*std::find_if(columns_.cbegin(), columns_.cend(), [](const Column& column) {
          return column.field->id == Field::Pol;
      })) {}

void CatalogMerge::addBase(const RecordBytes& record) {
    Entry entry{key(record), record};
    if (!entries_.isEmpty() && entry.key < entries_.last().key)
        baseSorted_ = false;
    if (!index_.contains(entry.key))
        index_.insert(entry.key, entries_.size());
    entries_.append(std::move(entry));
    ++baseCount_;
}

void CatalogMerge::addExtra(const RecordBytes& record) {
    Entry entry{key(record), record};
    const auto found = index_.constFind(entry.key);
    if (found == index_.constEnd()) {
        index_.insert(entry.key, entries_.size());
        entries_.append(std::move(entry));
        ++added_;
    } else if (*found < baseCount_) {
        fill(entries_[*found].bytes, record);
    } else {
        repeated_.append(RecordColumns::text(record, designation_));
    }
}

void CatalogMerge::fill(RecordBytes& base, const RecordBytes& extra) {
    const QString part = RecordColumns::text(base, designation_);
    const auto basePolarity = recordPolarity(RecordColumns::text(base, polarity_));
    const auto extraPolarity = recordPolarity(RecordColumns::text(extra, polarity_));
    // The same designation for an NPN and a PNP part: two parts, nothing to share.
    const bool samePart = !basePolarity || !extraPolarity || *basePolarity == *extraPolarity;
    int filled = 0;
    for (const Column& column : columns_) {
        if (isDesignation(column))
            continue;
        const int offset = column.offset();
        const qsizetype width = column.width();
        const QString here = RecordColumns::text(base, column);
        const QString there = RecordColumns::text(extra, column);
        bool knownHere = false;
        bool knownThere = false;
        if (column.isText()) {
            // Other Spare bytes are the base's own: a kind or lead order does not overwrite them.
            knownHere = !here.isEmpty() || (column.role != Column::Role::Field &&
                                            RecordColumns::holdsOtherSpare(base));
            knownThere = !there.isEmpty();
        } else {
            const Quantity& q = *column.quantity;
            knownHere = q.storedValue(base) != 0;
            knownThere = q.storedValue(extra) != 0;
        }
        if (knownHere && knownThere && !here.isEmpty() && here != there)
            differences_.append(
                {part, QString::fromLatin1(column.name()),
                 column.isText() ? QString() : QString::fromUtf8(column.quantity->unit), here,
                 there, hintFor(column, base, extra), column.isText()});
        if (samePart && !knownHere && knownThere) {
            std::memcpy(base.data() + offset, extra.data() + offset, size_t(width));
            ++filled;
        }
    }
    if (filled > 0)
        ++filledParts_;
    filledValues_ += filled;
}

void CatalogMerge::write(QIODevice& out) {
    const auto byKey = [](const Entry& a, const Entry& b) { return a.key < b.key; };
    if (baseSorted_) {
        const auto addedFrom = entries_.begin() + baseCount_;
        std::stable_sort(addedFrom, entries_.end(), byKey);
        std::inplace_merge(entries_.begin(), addedFrom, entries_.end(), byKey);
    }
    QByteArray catalog;
    catalog.reserve(entries_.size() * RecordSize);
    for (const Entry& entry : entries_)
        catalog.append(entry.bytes.data(), RecordSize);
    out.write(catalog);
}
