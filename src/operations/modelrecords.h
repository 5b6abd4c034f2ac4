#pragma once

#include "catalog/transistorrecord.h"
#include "formats/modellibrary.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Catalog records made from the bipolar transistor models of SPICE libraries: the model's
// name as designation (upper-cased, a "Q" before a leading digit dropped: Q2N3904 is
// 2N3904), NPN or PNP as polarity (an "ako:" model takes the type of the model it names when
// it gives none), the rated Vceo as Vce and Icrating (or Icrated) as Ic. Other models, and
// bipolar ones that carry neither rating, are only counted. Everything else of a record is
// unknown.
//
// Left out as a fault: a rating that is no number, a name that does not fit the record, an
// "ako:" model whose type is nowhere. Left out with a note: models local to a subcircuit,
// variants (a trailing "_..." or a leading "Q" before a part of the same run), and a part
// that came before with the same ratings. A part that came before with other ratings is a
// disagreement that names both; the first is kept.
class ModelRecords {
public:
    struct Finding {
        QString file;
        int line = 0;
        QString message;

        QString text() const; // file:line: message
    };

    // The model parameters the records are made of.
    static QStringList parameters();

    void add(const QString& file, const ModelLibrary::Model& model);
    void addInclude(const QString& file, const ModelLibrary::Include& include);
    // Settles types, variants and repeats once every library is read; then records() holds
    // the rows in the order of the libraries and their models.
    void finish();

    const QList<RecordBytes>& records() const { return records_; }
    const QList<Finding>& faults() const { return faults_; }
    const QList<Finding>& disagreements() const { return disagreements_; }
    const QList<Finding>& notes() const { return notes_; }
    int unrated() const { return unrated_; }
    int otherModels() const { return otherModels_; }

private:
    struct Read {
        QString file;
        ModelLibrary::Model model;
    };
    struct Candidate {
        QString file;
        int line = 0;
        QString name; // the model's
        TransistorRecord record;
        RecordBytes bytes;
    };

    QString typeOf(const ModelLibrary::Model& model) const;
    void rate(const Read& read, QList<Candidate>& candidates);
    void take(const Candidate& candidate, const QSet<QString>& parts,
              QHash<QString, Candidate>& taken);

    QList<Read> models_;            // the bipolar and "ako:" models, until finish()
    QHash<QString, QString> types_; // a model's type by its upper-cased name
    QHash<QString, QString> kinds_; // the model an untyped "ako:" model names, likewise
    QList<RecordBytes> records_;
    QList<Finding> faults_;
    QList<Finding> disagreements_;
    QList<Finding> notes_;
    int unrated_ = 0;
    int otherModels_ = 0;
};
