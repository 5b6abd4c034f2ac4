#include "searchcriteria.h"

#include "codepage.h"
#include "numbertext.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Where each float range's value lies in a record, in the order of SearchCriteria::ranges_.
constexpr int rangeFields[6] = {RecordField::Ic,  RecordField::Vcb,  RecordField::Vce,
                                RecordField::Veb, RecordField::Ptot, RecordField::Ft};

float upperLimit(float maximum) {
    return maximum == 0 ? std::numeric_limits<float>::infinity() : maximum;
}

// A bound on a 16-bit gain as an integer that compares the same: inside the range it is
// rounded towards the side it admits; outside it stops one step past the range.
qint32 gainBound(double bound, bool lower) {
    constexpr double min = std::numeric_limits<qint16>::min();
    constexpr double max = std::numeric_limits<qint16>::max();
    const double whole = lower ? std::ceil(bound) : std::floor(bound);
    return qint32(std::clamp(whole, min - 1, max + 1));
}

bool designationContains(const RecordBytes& record, const QString& fragment) {
    DesignationBuffer buffer;
    return comparableDesignation(record, buffer).contains(fragment);
}

} // namespace

SearchCriteria SearchCriteria::read(const SearchInputs& in) {
    SearchCriteria c;
    c.PolFilter = in.polarity;
    c.IcMin = ParseDecimal(in.inIC);
    c.VcbMin = ParseDecimal(in.inVcb);
    c.VceMin = ParseDecimal(in.inVce);
    c.VebMin = ParseDecimal(in.inVeb);
    c.PtotMin = ParseDecimal(in.inP);
    c.hFEMin = ValText(in.inHFE);
    c.FtMin = ParseDecimal(in.inFT);
    c.IcMax = ParseDecimal(in.inICM);
    c.VcbMax = ParseDecimal(in.inVCBM);
    c.VceMax = ParseDecimal(in.inVCEM);
    c.VebMax = ParseDecimal(in.inVEBM);
    c.PtotMax = ParseDecimal(in.inPM);
    c.hFEMax = std::nearbyint(ValText(in.inHFEM)); // default rounding: half to even
    c.FtMax = ParseDecimal(in.inFTM);
    c.TypFragment = CodePage::upperCased(CodePage::trimmedBlanks(in.inFrTyp));

    const float minima[6] = {c.IcMin, c.VcbMin, c.VceMin, c.VebMin, c.PtotMin, c.FtMin};
    const float maxima[6] = {c.IcMax, c.VcbMax, c.VceMax, c.VebMax, c.PtotMax, c.FtMax};
    for (int i = 0; i < 6; ++i)
        c.ranges_[i] = {minima[i], upperLimit(maxima[i])};
    for (int i = 0; i < 4; ++i) {
        c.quadLow_[i] = c.ranges_[i].low;
        c.quadHigh_[i] = c.ranges_[i].high;
    }
    c.hFELow_ = gainBound(c.hFEMin, true);
    // A maximum the 16-bit gain cannot hold, on either side, is no limit, like a maximum of 0.
    const bool gainLimited = c.hFEMax != 0 && c.hFEMax >= std::numeric_limits<qint16>::min() &&
                             c.hFEMax <= std::numeric_limits<qint16>::max();
    c.hFEHigh_ = gainLimited ? gainBound(c.hFEMax, false) : std::numeric_limits<qint16>::max();
    if (c.PolFilter != SearchInputs::Polarity::Any)
        std::memcpy(c.polarity_, c.PolFilter == SearchInputs::Polarity::NPN ? "NPN" : "PNP", 3);
    return c;
}

bool SearchCriteria::matches(const RecordBytes& r) const {
    // Every row is evaluated and combined without branching: on real catalogs the outcome
    // of each comparison is unpredictable, and mispredicted branches would dominate a scan.
    // Windows-1250 agrees with ASCII on the letters N and P, so the stored polarity bytes
    // compare directly, case-sensitively, with the wanted ones.
    const char* pol = r.data() + RecordField::Pol.offset;
    bool pass = PolFilter == SearchInputs::Polarity::Any ||
                ((pol[0] == polarity_[0]) & (pol[1] == polarity_[1]) & (pol[2] == polarity_[2]));
    const auto inRange = [&](int i) {
        const float value = recordFloat(r, rangeFields[i]);
        return (value >= ranges_[i].low) & (value <= ranges_[i].high);
    };
    if constexpr (std::endian::native == std::endian::little) {
        Floats quad;
        std::memcpy(&quad, r.data() + RecordField::Ic, sizeof quad);
        const auto inside = (quad >= quadLow_) & (quad <= quadHigh_);
        pass &= (inside[0] & inside[1] & inside[2] & inside[3]) != 0;
    } else {
        pass &= inRange(0) & inRange(1) & inRange(2) & inRange(3);
    }
    pass &= inRange(4) & inRange(5);
    const qint32 hFE = recordHfe(r);
    pass &= (hFE >= hFELow_) & (hFE <= hFEHigh_);
    return pass && (TypFragment.isEmpty() || designationContains(r, TypFragment));
}

bool fragmentTooShort(const QString& fragment) {
    return fragment.size() == 1 || fragment.size() == 2;
}
