#include "operations/catalogsearch.h"

#include <vector>

bool criterionEffects(CatalogFile& file, qint32 recordCount, const SearchQuery& query,
                      QList<CriterionEffect>& effects) {
    const SearchCriteria empty = SearchCriteria::read(SearchInputs());
    std::vector<SearchCriteria> alone, without;
    effects.clear();
    for (SearchQuery::Option option : query.given()) {
        effects.append(CriterionEffect{option});
        alone.push_back(SearchCriteria::read(query.only(option)));
        without.push_back(SearchCriteria::read(query.without(option)));
    }
    return file.forEachRecord(1, recordCount, [&](qint32, const RecordBytes& record) {
        const bool passesEmpty = empty.matches(record);
        for (qsizetype i = 0; i < effects.size(); ++i) {
            effects[i].removedAlone += passesEmpty && !alone[size_t(i)].matches(record);
            effects[i].matchesWithout += without[size_t(i)].matches(record);
        }
        return true;
    });
}

CriterionEffect strongestCriterion(const QList<CriterionEffect>& effects) {
    CriterionEffect best = effects.first();
    for (const CriterionEffect& effect : effects) {
        if (effect.removedAlone > best.removedAlone ||
            (effect.removedAlone == best.removedAlone &&
             effect.matchesWithout > best.matchesWithout))
            best = effect;
    }
    return best;
}
