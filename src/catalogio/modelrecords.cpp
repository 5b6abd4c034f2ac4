#include "modelrecords.h"

#include "failuretext.h"
#include "quantity.h"
#include "spicenumber.h"

#include <cmath>
#include <limits>

namespace {

// The model parameters that are ratings, and the quantities they give.
struct Rating {
    const char16_t* parameter;
    Quantity::Id quantity;
};
constexpr Rating Ratings[] = {{u"Vceo", Quantity::Vce}, {u"Icrated", Quantity::Ic}};

QString designationOf(const QString& modelName) {
    const bool partNumberAfterQ = modelName.size() > 1 &&
                                  modelName.startsWith(u'Q', Qt::CaseInsensitive) &&
                                  modelName[1].isDigit();
    return comparableDesignation(partNumberAfterQ ? QStringView(modelName).sliced(1)
                                                  : QStringView(modelName));
}

} // namespace

QString ModelRecords::Finding::text() const {
    return QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message);
}

void ModelRecords::add(const QString& file, const ModelLibrary::Model& model) {
    const QString type = model.type.toUpper();
    if (model.name.isEmpty() || model.type.isEmpty()) {
        faults_.append({file, model.line, QStringLiteral(".model needs a name and a type")});
        return;
    }
    if (type != u"NPN" && type != u"PNP") {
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
                faults_.append(
                    {file, parameter.line,
                     QStringLiteral("model %1: %2 %3 %4; model left out")
                         .arg(model.name, parameter.name, quotedValue(parameter.value), fault)});
                return;
            }
            record.*quantity(rating.quantity).member() = float(*value);
        }
    }
    bool rated = false;
    for (const Rating& rating : Ratings)
        rated = rated || record.*quantity(rating.quantity).member() > 0;
    if (!rated) {
        ++unrated_;
        return;
    }
    RecordBytes bytes;
    if (!record.encode(bytes)) {
        faults_.append({file, model.line,
                        QStringLiteral("model %1: the designation %2 does not fit Typ (%3 bytes "
                                       "in Windows-1250); model left out")
                            .arg(model.name, quotedValue(record.Typ))
                            .arg(field(Field::Typ).width)});
        return;
    }
    const auto first = firstModel_.constFind(record.Typ);
    if (first != firstModel_.constEnd()) {
        notes_.append({file, model.line,
                       QStringLiteral("model %1: %2 was taken from %3:%4 already; left out")
                           .arg(model.name, record.Typ, first->file)
                           .arg(first->line)});
        return;
    }
    firstModel_.insert(record.Typ, {file, model.line, {}});
    records_.append(bytes);
}
