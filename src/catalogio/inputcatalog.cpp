#include "inputcatalog.h"

#include "catalogfailure.h"
#include "failuretext.h"
#include "standardinput.h"

bool InputCatalog::open(const QString& path) {
    QString opened = path;
    if (StandardInput::isNamedBy(path)) {
        int reason = 0;
        opened = StandardInput::path(reason);
        if (opened.isEmpty()) {
            error_ = catalogFailureMessage({CatalogFailure::Kind::Read, path, reason});
            return false;
        }
    }
    if (!file_.open(opened, false)) {
        CatalogFailure failure = file_.failure();
        failure.path = path;
        error_ = catalogFailureMessage(failure);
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
