#include "inputcatalog.h"

#include "failuretext.h"

qint32 toolRecordCount(qint64 length) {
    return length <= RecordSize / 2 ? 0 : recordCountForLength(length);
}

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
    recordCount_ = toolRecordCount(length_);
    return true;
}
