#pragma once

#include "catalogfile.h"
#include "transistorrecord.h"

#include <QList>
#include <QString>
#include <QStringList>

// Substitutes for a part: same polarity and material (and case, when asked); maximum ratings
// Ic, Vcb, Vce, Veb, Ptot and Tj at least the original's; Cob at most the original's; hFE
// and Ft no lower than the original's less the tolerance. A value counts as known when it is
// finite and above 0: an unknown value of the original imposes nothing, an unknown value of
// a candidate passes and is named in unknown. Closeness is the sum of |ln(candidate /
// original)| over the parameters known on both sides; smaller is closer.
struct SimilarOptions {
    double tolerancePercent = 20;
    bool sameCase = false;
};

struct Substitute {
    qint32 record = 0;
    TransistorRecord transistor;
    double distance = 0;
    QStringList unknown; // the candidate's unknown values that the original has
};

class Substitutes {
public:
    // Whether candidate can replace original; fills distance and unknown of into.
    static bool qualifies(const TransistorRecord& original, const TransistorRecord& candidate,
                          const SimilarOptions& options, Substitute& into);

    // Every qualifying record other than those with the original's designation, closest
    // first; ties keep fewer unknown values first, then file order. False on a read error.
    static bool find(CatalogFile& file, qint32 recordCount, const TransistorRecord& original,
                     const SimilarOptions& options, QList<Substitute>& found);

    // The conditions as text, e.g. "NPN Si; Ic >= 0.1 A; ...; Cob <= 4.5 pF".
    static QString conditions(const TransistorRecord& original, const SimilarOptions& options);
};
