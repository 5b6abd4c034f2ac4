#pragma once

#include "transistorrecord.h"

#include <QString>

// The search form's inputs, as the user left them.
struct SearchInputs {
    enum class Polarity { NPN, PNP, Any };
    Polarity polarity = Polarity::Any;
    QString inIC, inVcb, inVce, inVeb, inP, inHFE, inFT;
    QString inICM, inVCBM, inVCEM, inVEBM, inPM, inHFEM, inFTM;
    QString inFrTyp;
};

// The sixteen search criteria read from the form, and the match rule. Every bound is
// inclusive; a maximum of 0 means no upper limit.
struct SearchCriteria {
    SearchInputs::Polarity PolFilter = SearchInputs::Polarity::Any;
    float IcMin = 0, VcbMin = 0, VceMin = 0, VebMin = 0, PtotMin = 0;
    double hFEMin = 0;
    float FtMin = 0;
    float IcMax = 0, VcbMax = 0, VceMax = 0, VebMax = 0, PtotMax = 0;
    // Rounded half to even but kept as a double: a maximum beyond the 16-bit range is then
    // seen as such (it sets no limit) instead of wrapping.
    double hFEMax = 0;
    float FtMax = 0;
    QString TypFragment; // trimmed and upper-cased

    static SearchCriteria read(const SearchInputs& inputs);

    // Tests the record as stored; only the designation is decoded, and only when a
    // fragment is asked for, so a scan of the whole catalog stays cheap.
    bool matches(const RecordBytes& record) const;

private:
    // The ranges as the scan compares them, made by read(): a maximum of 0 becomes +infinity,
    // so each test is one comparison per bound (NaN still fails the lower one).
    struct Range {
        float low = 0;
        float high = 0;
    };
    Range ranges_[6];
    // Ic, Vcb, Vce and Veb lie side by side in a record: compared four at a time.
    using Floats = float __attribute__((vector_size(16)));
    Floats quadLow_{}, quadHigh_{};
    // The hFE bounds as whole numbers just outside the 16-bit range where they exclude
    // nothing (or everything), so the stored gain compares as an integer.
    qint32 hFELow_ = 0;
    qint32 hFEHigh_ = 0;
    // The polarity's three letters; empty for any polarity.
    char polarity_[3] = {};
};

// A fragment of one or two characters (blanks counted) is refused before searching.
bool fragmentTooShort(const QString& fragment);
