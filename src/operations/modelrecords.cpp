#include "operations/modelrecords.h"

#include "catalog/quantity.h"
#include "formats/failuretext.h"
#include "formats/spicenumber.h"

#include <cmath>
#include <limits>

namespace {

// The model parameters that are ratings, and the quantities they give. Libraries write the
// current rating as Icrating; Icrated is read too.
struct Rating {
    const char16_t* parameter;
    Quantity::Id quantity;
};
constexpr Rating Ratings[] = {
    {u"Vceo", Quantity::Vce}, {u"Icrating", Quantity::Ic}, {u"Icrated", Quantity::Ic}};

QString designationOf(const QString& modelName) {
    const bool partNumberAfterQ = modelName.size() > 1 &&
                                  modelName.startsWith(u'Q', Qt::CaseInsensitive) &&
                                  modelName[1].isDigit();
    return comparableDesignation(partNumberAfterQ ? QStringView(modelName).sliced(1)
                                                  : QStringView(modelName));
}

bool isBipolar(const QString& type) {
    return type.compare(u"NPN", Qt::CaseInsensitive) == 0 ||
           type.compare(u"PNP", Qt::CaseInsensitive) == 0;
}

QString ratingsText(const TransistorRecord& record) {
    return QStringLiteral("Vce %1 V, Ic %2 A")
        .arg(QString::number(record.Vce, 'g', 7), QString::number(record.Ic, 'g', 7));
}

} // namespace

QString ModelRecords::Finding::text() const {
    return QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message);
}

QStringList ModelRecords::parameters() {
    QStringList names;
    for (const Rating& rating : Ratings)
        names.append(QString::fromUtf16(rating.parameter));
    return names;
}

void ModelRecords::add(const QString& file, const ModelLibrary::Model& model) {
    if (model.name.isEmpty() || (model.type.isEmpty() && model.akoOf.isEmpty())) {
        faults_.append({file, model.line, QStringLiteral(".model needs a name and a type")});
        return;
    }
    const QString key = model.name.toUpper();
    if (!model.type.isEmpty() && !types_.contains(key))
        types_.insert(key, model.type);
    if (model.type.isEmpty() && !kinds_.contains(key))
        kinds_.insert(key, model.akoOf.toUpper());
    if (!model.type.isEmpty() && !isBipolar(model.type)) {
        ++otherModels_;
        return;
    }
    models_.append({file, model});
}

void ModelRecords::addInclude(const QString& file, const ModelLibrary::Include& include) {
    notes_.append({file, include.line,
                   QStringLiteral(".include %1 not followed").arg(quotedValue(include.file))});
}

QString ModelRecords::typeOf(const ModelLibrary::Model& model) const {
    QString type = model.type;
    QString kind = model.akoOf.toUpper();
    // An "ako:" model may name another one; a loop of them has no type.
    for (int step = 0; type.isEmpty() && !kind.isEmpty() && step < 100; ++step) {
        type = types_.value(kind);
        kind = kinds_.value(kind);
    }
    return type;
}

void ModelRecords::rate(const Read& read, QList<Candidate>& candidates) {
    const QString& file = read.file;
    const ModelLibrary::Model& model = read.model;
    const QString type = typeOf(model).toUpper();
    if (!type.isEmpty() && !isBipolar(type)) {
        ++otherModels_;
        return;
    }
    TransistorRecord record;
    record.Typ = designationOf(model.name);
    record.Pol = type;
    // SPICE takes the last of a parameter given twice; so does this loop.
    for (const ModelLibrary::Parameter& parameter : model.parameters) {
        for (const Rating& rating : Ratings) {
            if (parameter.name.compare(QStringView(rating.parameter), Qt::CaseInsensitive) != 0)
                continue;
            const std::optional<double> value = spiceNumber(parameter.value);
            QString fault;
            if (!value)
                fault = QStringLiteral("is not a number");
            else if (*value < 0)
                fault = QStringLiteral("is negative");
            else if (*value > std::numeric_limits<float>::max())
                fault = QStringLiteral("is beyond the range of the catalog's numbers");
            if (!fault.isEmpty()) {
                faults_.append({file, parameter.line,
                                QStringLiteral("model %1: %2 %3 %4; model left out")
                                    .arg(quotedValue(model.name), parameter.name,
                                         quotedValue(parameter.value), fault)});
                return;
            }
            record.*quantity(rating.quantity).member() = float(*value);
        }
    }
    if (record.Vce <= 0 && record.Ic <= 0) {
        ++unrated_;
        return;
    }
    if (type.isEmpty()) {
        faults_.append({file, model.line,
                        QStringLiteral("model %1: its type is unknown: ako:%2 names no model "
                                       "of these libraries; model left out")
                            .arg(quotedValue(model.name), quotedValue(model.akoOf))});
        return;
    }
    if (!model.subcircuit.isEmpty()) {
        notes_.append({file, model.line,
                       QStringLiteral("model %1 belongs to subcircuit %2, not a part of its own; "
                                      "left out")
                           .arg(quotedValue(model.name), quotedValue(model.subcircuit))});
        return;
    }
    Candidate candidate{file, model.line, model.name, record, {}};
    if (!record.encode(candidate.bytes)) {
        faults_.append({file, model.line,
                        QStringLiteral("model %1: the designation %2 does not fit Typ (%3 bytes "
                                       "in Windows-1250); model left out")
                            .arg(quotedValue(model.name), quotedValue(record.Typ))
                            .arg(field(Field::Typ).width)});
        return;
    }
    candidates.append(candidate);
}

void ModelRecords::finish() {
    QList<Candidate> candidates;
    for (const Read& read : std::as_const(models_))
        rate(read, candidates);
    models_.clear();
    QSet<QString> parts; // designations that are no variant by their own form
    for (const Candidate& candidate : std::as_const(candidates)) {
        if (!candidate.record.Typ.contains(u'_'))
            parts.insert(candidate.record.Typ);
    }
    QHash<QString, Candidate> taken;
    for (const Candidate& candidate : std::as_const(candidates))
        take(candidate, parts, taken);
}

void ModelRecords::take(const Candidate& candidate, const QSet<QString>& parts,
                        QHash<QString, Candidate>& taken) {
    const QString& part = candidate.record.Typ;
    // BD139_ and MJE350_C are models of BD139 and MJE350 for one use or maker, not parts;
    // so is QMJE340 where MJE340 is read too.
    QString variantOf;
    if (const qsizetype underscore = part.indexOf(u'_'); underscore > 0)
        variantOf = part.first(underscore);
    else if (part.size() > 1 && part.startsWith(u'Q') && parts.contains(part.sliced(1)))
        variantOf = part.sliced(1);
    if (!variantOf.isEmpty()) {
        notes_.append({candidate.file, candidate.line,
                       QStringLiteral("model %1: a variant of %2, not a part of its own; left out")
                           .arg(quotedValue(candidate.name), quotedValue(variantOf))});
        return;
    }
    const auto first = taken.constFind(part);
    if (first == taken.constEnd()) {
        taken.insert(part, candidate);
        records_.append(candidate.bytes);
        return;
    }
    if (first->record.Vce == candidate.record.Vce && first->record.Ic == candidate.record.Ic) {
        notes_.append({candidate.file, candidate.line,
                       QStringLiteral("model %1: %2 was taken from %3:%4 already; left out")
                           .arg(quotedValue(candidate.name), part, first->file)
                           .arg(first->line)});
        return;
    }
    disagreements_.append(
        {candidate.file, candidate.line,
         QStringLiteral("model %1: %2 is rated %3 here and %4 in %5:%6, which was kept")
             .arg(quotedValue(candidate.name), part, ratingsText(candidate.record),
                  ratingsText(first->record), first->file)
             .arg(first->line)});
}
