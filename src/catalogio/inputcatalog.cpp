#include "inputcatalog.h"

#include "failuretext.h"

bool InputCatalog::open(const QString& path) {
    if (!file_.open(path, false)) {
        error_ = catalogFailureMessage(file_.failure());
        return false;
    }
    length_ = file_.length();
    if (length_ < 0) {
        error_ = path + QStringLiteral(": cannot take the file's length");
        return false;
    }
    recordCount_ = recordsInLength(length_);
    return true;
}
