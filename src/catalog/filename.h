#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names as the system has them: bytes, most often UTF-8 but not always. A byte that is
// not part of a UTF-8 character is kept as a lone surrogate (U+DC80 to U+DCFF) and turns back
// into the same byte, so that every name the file system takes is found and written byte for
// byte.
namespace FileName {

QString fromBytes(QByteArrayView name);
QByteArray toBytes(QStringView name);

} // namespace FileName
