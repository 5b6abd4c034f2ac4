#include "substitutes.h"

#include "codepage.h"
#include "numbertext.h"
#include "recordcolumns.h"

#include <algorithm>
#include <cmath>

namespace {

enum class Rule { AtLeast, AtMost, Band };

struct Parameter {
    const char* name;
    const char* unit;
    Rule rule;
    double (*value)(const TransistorRecord&);
};

const Parameter Parameters[] = {
    {"Ic", " A", Rule::AtLeast, [](const TransistorRecord& r) { return double(r.Ic); }},
    {"Vcb", " V", Rule::AtLeast, [](const TransistorRecord& r) { return double(r.Vcb); }},
    {"Vce", " V", Rule::AtLeast, [](const TransistorRecord& r) { return double(r.Vce); }},
    {"Veb", " V", Rule::AtLeast, [](const TransistorRecord& r) { return double(r.Veb); }},
    {"Ptot", " W", Rule::AtLeast, [](const TransistorRecord& r) { return double(r.Ptot); }},
    {"Tj", " °C", Rule::AtLeast, [](const TransistorRecord& r) { return double(r.Tj); }},
    {"Cob", " pF", Rule::AtMost, [](const TransistorRecord& r) { return double(r.Cob); }},
    {"hFE", "", Rule::Band, [](const TransistorRecord& r) { return double(r.hFE); }},
    {"Ft", " MHz", Rule::Band, [](const TransistorRecord& r) { return double(r.Ft); }},
};

bool known(double value) {
    return std::isfinite(value) && value > 0;
}

QString comparable(QStringView text) {
    return CodePage::upperCased(CodePage::trimmedBlanks(text));
}

// Polarity is the first three characters of Pol, the material the rest.
QString material(const TransistorRecord& r) {
    return comparable(QStringView(r.Pol).mid(3));
}

double lowestInBand(double original, const SimilarOptions& options) {
    return original * (1 - options.tolerancePercent / 100);
}

} // namespace

bool Substitutes::qualifies(const TransistorRecord& original, const TransistorRecord& candidate,
                            const SimilarOptions& options, Substitute& into) {
    into.distance = 0;
    into.unknown.clear();
    if (comparable(QStringView(original.Pol).left(3)) !=
        comparable(QStringView(candidate.Pol).left(3)))
        return false;
    const auto sameText = [&](const QString& wanted, const QString& offered, const char* name) {
        if (wanted.isEmpty())
            return true;
        if (offered.isEmpty())
            into.unknown.append(QString::fromLatin1(name));
        return offered.isEmpty() || offered == wanted;
    };
    if (!sameText(material(original), material(candidate), "material"))
        return false;
    if (options.sameCase && !sameText(comparable(original.TO), comparable(candidate.TO), "TO"))
        return false;

    for (const Parameter& p : Parameters) {
        const double wanted = p.value(original);
        const double offered = p.value(candidate);
        if (!known(wanted))
            continue;
        if (!known(offered)) {
            into.unknown.append(QString::fromLatin1(p.name));
            continue;
        }
        const bool passes = p.rule == Rule::AtLeast  ? offered >= wanted
                            : p.rule == Rule::AtMost ? offered <= wanted
                                                     : offered >= lowestInBand(wanted, options);
        if (!passes)
            return false;
        into.distance += std::abs(std::log(offered / wanted));
    }
    into.transistor = candidate;
    return true;
}

bool Substitutes::find(CatalogFile& file, qint32 recordCount, const TransistorRecord& original,
                       const SimilarOptions& options, QList<Substitute>& found) {
    found.clear();
    const QString designation = comparable(original.Typ);
    DesignationBuffer buffer;
    Substitute candidate;
    const bool read =
        file.forEachRecord(1, recordCount, [&](qint32 number, const RecordBytes& bytes) {
            if (comparableDesignation(bytes, buffer) == designation)
                return true;
            if (qualifies(original, TransistorRecord::decode(bytes), options, candidate)) {
                candidate.record = number;
                found.append(candidate);
            }
            return true;
        });
    std::stable_sort(found.begin(), found.end(), [](const Substitute& a, const Substitute& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return a.unknown.size() < b.unknown.size();
    });
    return read;
}

QString Substitutes::conditions(const TransistorRecord& original, const SimilarOptions& options) {
    QStringList parts{CodePage::trimmedBlanks(original.Pol).toString()};
    if (options.sameCase)
        parts.append(QStringLiteral("case ") + CodePage::trimmedBlanks(original.TO).toString());
    for (const Parameter& p : Parameters) {
        const double wanted = p.value(original);
        if (!known(wanted))
            continue;
        const double bound = p.rule == Rule::Band ? lowestInBand(wanted, options) : wanted;
        parts.append(QStringLiteral("%1 %2 %3%4")
                         .arg(QString::fromLatin1(p.name),
                              p.rule == Rule::AtMost ? QStringLiteral("<=") : QStringLiteral(">="),
                              shortestFloatText(float(bound)), QString::fromUtf8(p.unit)));
    }
    return parts.join(QStringLiteral("; "));
}
