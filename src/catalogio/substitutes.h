#pragma once

#include "catalogfile.h"
#include "transistorrecord.h"

#include <QList>
#include <QString>
#include <QStringList>

// Substitutes for a part, safe by default. A candidate must have the original's polarity and
// material (and case, when asked). Its key ratings Ic, Vce and Ptot must be known and at least
// the original's where the original's are known: a part whose current, voltage or power
// rating is unknown may be far weaker, so it is not offered unless asked for. Vcb, Veb and Tj
// must be at least the original's where both are known; hFE and Ft at least the original's
// less the tolerance; Cob at most the original's plus the tolerance. A value is known when it
// is finite and above 0; a candidate's unknown value the original knows is named.
//
// Offers are ranked: no unknown value first, then by the number of unknowns, then by closeness,
// the sum of |ln(candidate / original)| over the values both know (0 for identical values),
// then in file order. Offers with an unknown key rating (--include-unknown) come after all.
struct SimilarOptions {
    double tolerancePercent = 20;
    bool sameCase = false;
    bool includeUnknown = false; // also offer parts whose Ic, Vce or Ptot is unknown
    bool reverse = false;        // the parts the given one can replace, instead
};

struct Substitute {
    qint32 record = 0;
    TransistorRecord transistor; // the part offered (with reverse, the part it can replace)
    double distance = 0;
    QStringList unknown;     // the values of the replacing part that are unknown
    bool keyUnknown = false; // one of them is a key rating
};

class Substitutes {
public:
    // Why replacement cannot stand in for original ("Vce 30 V is below 45 V"), or an empty
    // text when it can; fills distance, unknown and keyUnknown of into either way.
    static QString refusal(const TransistorRecord& original, const TransistorRecord& replacement,
                           const SimilarOptions& options, Substitute& into);

    // Every offer for part, ranked; records with part's designation are left out. With
    // options.reverse, the parts that part can replace. False on a read error.
    static bool find(CatalogFile& file, qint32 recordCount, const TransistorRecord& part,
                     const SimilarOptions& options, QList<Substitute>& found);

    // The conditions as text, e.g. "NPN Si; Ic >= 0.1 A; ...; Cob <= 7.2 pF".
    static QString conditions(const TransistorRecord& original, const SimilarOptions& options);
};
