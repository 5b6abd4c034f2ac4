#pragma once

#include "recordcolumns.h"
#include "transistorrecord.h"

#include <QHash>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

// Two catalogs made one: the base's records, each with its unknown values (0 numbers, blank
// texts) filled from the extra's record of the same designation (compared trimmed and
// upper-cased), and the extra's parts the base lacks. A known value is never overwritten.
// Known values that disagree are reported: numbers more than 1.5 times apart, either way,
// and polarities that name NPN and PNP. When the base is in order of designation, added parts
// are put in their places and the result stays in order; otherwise they come at the end.
class CatalogMerge {
public:
    static constexpr double ConflictRatio = 1.5;

    // The names the reports give the two catalogs.
    CatalogMerge(QString baseName, QString extraName);

    // All of the base first, in its order; then the extra.
    void addBase(const RecordBytes& record);
    void addExtra(const RecordBytes& record);

    // Writes the merged catalog; a device that fails keeps the reason.
    void write(QIODevice& out);

    bool baseSorted() const { return baseSorted_; }
    qsizetype records() const { return entries_.size(); }
    int added() const { return added_; }
    int filledParts() const { return filledParts_; }
    int filledValues() const { return filledValues_; }
    // One line for each disagreement: the part, the quantity, both values, which was kept.
    const QStringList& conflicts() const { return conflicts_; }
    // Parts the extra holds more than once: only the first was taken.
    const QStringList& repeated() const { return repeated_; }

private:
    struct Entry {
        QString key; // the comparable designation
        RecordBytes bytes;
    };

    void fill(RecordBytes& base, const RecordBytes& extra);

    QString baseName_;
    QString extraName_;
    QList<RecordColumns::Column> columns_; // the fields merged: all but Spare
    RecordColumns::Column designation_;
    QList<Entry> entries_; // the base's records, then the added ones
    qsizetype baseCount_ = 0;
    QHash<QString, qsizetype> index_; // the first entry of each designation
    bool baseSorted_ = true;
    int added_ = 0;
    int filledParts_ = 0;
    int filledValues_ = 0;
    QStringList conflicts_;
    QStringList repeated_;
};
