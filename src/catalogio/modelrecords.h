#pragma once

#include "modellibrary.h"
#include "transistorrecord.h"

#include <QHash>
#include <QList>
#include <QString>

// Catalog records made from the bipolar transistor models of SPICE libraries: the model's
// name as designation (upper-cased, a "Q" before a leading digit dropped: Q2N3904 is
// 2N3904), NPN or PNP as polarity, the rated Vceo as Vce and Icrated as Ic. Other models,
// and bipolar ones that carry neither rating, are only counted. A model whose rating is no
// number, or whose name does not fit the record, is left out as a fault; one whose
// designation came before is left out with a note. Everything else of a record is unknown.
class ModelRecords {
public:
    struct Finding {
        QString file;
        int line = 0;
        QString message;

        QString text() const; // file:line: message
    };

    void add(const QString& file, const ModelLibrary::Model& model);

    const QList<RecordBytes>& records() const { return records_; }
    const QList<Finding>& faults() const { return faults_; }
    const QList<Finding>& notes() const { return notes_; }
    int unrated() const { return unrated_; }
    int otherModels() const { return otherModels_; }

private:
    QList<RecordBytes> records_;
    QList<Finding> faults_;
    QList<Finding> notes_;
    int unrated_ = 0;
    int otherModels_ = 0;
    QHash<QString, Finding> firstModel_; // by comparable designation: where it was taken from
};
