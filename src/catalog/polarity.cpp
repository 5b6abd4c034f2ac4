#include "catalog/polarity.h"

std::optional<Polarity> recordPolarity(QStringView pol) {
    const QStringView letters = pol.left(3);
    if (letters == u"NPN")
        return Polarity::NPN;
    if (letters == u"PNP")
        return Polarity::PNP;
    return std::nullopt;
}
