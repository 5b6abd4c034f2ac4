#pragma once

#include "catalog/transistorrecord.h"
#include "formats/recordcolumns.h"

#include <QHash>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

// Two catalogs made one: the base's records, each with its unknown values (0 numbers, blank
// texts) filled from the extra's record of the same designation (compared trimmed and
// upper-cased), and the extra's parts the base lacks. A known value is never overwritten, and
// nothing is filled from a part whose polarity (NPN or PNP) differs. Every known value that
// differs is reported. When the base is in order of designation, added parts are put in their
// places and the result stays in order; otherwise they come at the end.
class CatalogMerge {
public:
    // A known value of a part that the two catalogs give otherwise.
    struct Difference {
        QString part; // as the base writes it
        QString field;
        QString unit; // empty for a text or a plain number
        QString base; // the values as a table writes them
        QString extra;
        QString hint; // why the two may differ; empty when nothing is known
        bool isText = false;

        QString text(const QString& baseName, const QString& extraName) const;
        QStringList fields() const; // a row of a table with differenceColumns()
    };
    static QStringList differenceColumns();

    // The names the reports give the two catalogs.
    CatalogMerge(QString baseName, QString extraName);

    // Why the extra's record cannot be taken (a number that is no finite value, or negative),
    // naming the field; empty when it can.
    static QString refusal(const RecordBytes& record);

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
    // Every known value that differs, in the order of the extra.
    const QList<Difference>& differences() const { return differences_; }
    QStringList differenceLines() const;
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
    RecordColumns::Column polarity_;
    QList<Entry> entries_; // the base's records, then the added ones
    qsizetype baseCount_ = 0;
    QHash<QString, qsizetype> index_; // the first entry of each designation
    bool baseSorted_ = true;
    int added_ = 0;
    int filledParts_ = 0;
    int filledValues_ = 0;
    QList<Difference> differences_;
    QStringList repeated_;
};
