#pragma once

#include "catalog/catalogfile.h"
#include "catalog/transistorrecord.h"

#include <QList>
#include <QString>
#include <QStringList>

// Substitutes for a part, as a repair technician fits them. Hard limits are never crossed:
// the original's polarity and material; its kind where both are known (a single transistor
// for a single one, a Darlington for a Darlington, built-in base resistors for such resistors,
// a damper diode where the original has one); Ic, Vce and Vcb at least the original's; Ptot
// at least 90 % of it; no far larger class of part (Ic up to 30 times, Ptot up to 100 times
// the original's); hFE at least half, Ft at least a third, Cob at most three times the
// original's. Ic, Vce and Ptot must be known unless asked otherwise.
//
// Within those limits a part may still differ in ways a technician accepts knowingly: these
// compromises are named on each offer (lower Tj, lower Veb, Ptot from 90 % of the original's,
// hFE or Ft below the tolerance band, Cob above it, Ft above ten times the original's, a damper
// diode the original lacks, another case, another lead order).
//
// One score ranks the offers: the closeness, the sum of |ln(candidate / original)| over the
// values both know, plus a fixed penalty for each compromise and each unknown value. A value is
// known when it is finite and above 0; a candidate's unknown value the original knows is named.
struct SimilarOptions {
    double tolerancePercent = 20;
    bool sameCase = false;
    bool includeUnknown = false; // also offer parts whose Ic, Vce or Ptot is unknown
    bool reverse = false;        // the parts the given one can replace, instead
};

// One rule applied to a candidate.
struct RuleVerdict {
    enum Outcome { Passed, Compromise, Unknown, Refused };
    QString rule; // "polarity", "kind", "case", or a quantity's label
    Outcome outcome = Passed;
    QString detail; // what was compared, or why it refuses: "Vce 30 V is below 45 V"
};

struct Substitute {
    inline static constexpr double CompromisePenalty = 0.5;
    inline static constexpr double UnknownPenalty = 0.75;

    qint32 record = 0;
    TransistorRecord transistor; // the part offered (with reverse, the part it can replace)
    double closeness = 0;
    double distance = 0;     // the score: closeness plus the penalties
    QStringList compromises; // e.g. "lower Tj"
    QStringList unknown;     // the values of the replacing part that are unknown
    bool keyUnknown = false; // one of them is a key rating
    QString refusal;         // why it is not offered; empty when it is
    QString refusingRule;    // the rule that refuses it
    QList<RuleVerdict> verdicts;
};

// What the search found: the offers, ranked, and for when there are none, the rules that
// refused the closest candidates.
struct SimilarResult {
    inline static constexpr qsizetype ClosestRefused = 10;

    QList<Substitute> offers;
    QList<Substitute> closestRefused; // by closeness, at most ClosestRefused
};

class Substitutes {
public:
    // Every rule for replacement standing in for original, with the score.
    static Substitute assess(const TransistorRecord& original, const TransistorRecord& replacement,
                             const SimilarOptions& options);

    // Every offer for part, ranked by score, then file order; records with part's
    // designation are left out. With options.reverse, the parts that part can replace.
    // False on a read error.
    static bool find(CatalogFile& file, qint32 recordCount, const TransistorRecord& part,
                     const SimilarOptions& options, SimilarResult& result);

    // The limits as text, e.g. "NPN Si; BJT; Ic 0.1 to 3 A; ...".
    static QString conditions(const TransistorRecord& original, const SimilarOptions& options);
};
