#include "catalogmerge.h"

#include "polarity.h"
#include "recordcolumns.h"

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

QString valueText(const RecordBytes& record, const Column& column) {
    const QString number = RecordColumns::text(record, column);
    const QString unit = QString::fromUtf8(column.quantity->unit);
    return unit.isEmpty() ? number : number + u' ' + unit;
}

// Known values too far apart to be the same rating read from two sheets.
bool disagree(double base, double extra) {
    if (!std::isfinite(base) || !std::isfinite(extra))
        return false;
    if ((base < 0) != (extra < 0))
        return true;
    const double larger = std::max(std::abs(base), std::abs(extra));
    const double smaller = std::min(std::abs(base), std::abs(extra));
    // Values are stored as floats: 0.15 and 0.1 read back a few parts in 1e8 more than 1.5
    // times apart, and must not count as more.
    return larger > CatalogMerge::ConflictRatio * smaller * (1 + 1e-6);
}

} // namespace

CatalogMerge::CatalogMerge(QString baseName, QString extraName)
    : baseName_(std::move(baseName)), extraName_(std::move(extraName)),
      columns_(RecordColumns::columns(true, false)),
      designation_(*std::find_if(columns_.cbegin(), columns_.cend(), isDesignation)) {}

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
    int filled = 0;
    for (const Column& column : columns_) {
        if (isDesignation(column))
            continue;
        const int offset = column.offset();
        const qsizetype width = column.width();
        bool knownHere = false;
        bool knownThere = false;
        if (column.isText()) {
            const QString here = RecordColumns::text(base, column);
            const QString there = RecordColumns::text(extra, column);
            // Other Spare bytes are the base's own: a kind or lead order does not overwrite them.
            knownHere = !here.isEmpty() || (column.role != Column::Role::Field &&
                                            RecordColumns::holdsOtherSpare(base));
            knownThere = !there.isEmpty();
            const auto herePolarity = recordPolarity(here);
            const auto therePolarity = recordPolarity(there);
            if (herePolarity && therePolarity && *herePolarity != *therePolarity)
                conflicts_.append(QStringLiteral("%1: %2 differs: %3 in %4, %5 in %6; kept %3")
                                      .arg(part, QLatin1StringView(column.name()), here, baseName_,
                                           there, extraName_));
        } else {
            const Quantity& q = *column.quantity;
            knownHere = q.storedValue(base) != 0;
            knownThere = q.storedValue(extra) != 0;
            if (knownHere && knownThere && disagree(q.storedValue(base), q.storedValue(extra)))
                conflicts_.append(QStringLiteral("%1: %2 differs by more than %3x: %4 in %5, %6 "
                                                 "in %7; kept %4")
                                      .arg(part, QLatin1StringView(column.name()))
                                      .arg(ConflictRatio)
                                      .arg(valueText(base, column), baseName_,
                                           valueText(extra, column), extraName_));
        }
        if (!knownHere && knownThere) {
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
