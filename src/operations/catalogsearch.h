#pragma once

#include "catalog/catalogfile.h"
#include "catalog/searchcriteria.h"
#include "operations/searchquery.h"

#include <QList>

// The search subcommand's scan: every record in file order, read in blocks, through the
// window's match rule; onMatch(number, bytes) gets each match. False on a read error.
template <typename OnMatch>
bool searchCatalog(CatalogFile& file, qint32 recordCount, const SearchCriteria& criteria,
                   OnMatch&& onMatch) {
    return file.forEachRecord(1, recordCount, [&](qint32 number, const RecordBytes& record) {
        if (criteria.matches(record))
            onMatch(number, record);
        return true;
    });
}

// Why a search found nothing: for each option given, how many records it removes on its own
// (of those that pass with every box empty) and how many would match without it.
struct CriterionEffect {
    SearchQuery::Option option;
    qint64 removedAlone = 0;
    qint64 matchesWithout = 0;
};

bool criterionEffects(CatalogFile& file, qint32 recordCount, const SearchQuery& query,
                      QList<CriterionEffect>& effects);

// The option that removed the most records; ties go to the one whose removal lets more
// through, then to the one given first. effects must not be empty.
CriterionEffect strongestCriterion(const QList<CriterionEffect>& effects);
