#include "catalog/filename.h"

namespace {

constexpr char16_t EscapedBytes = 0xdc00;

// The length of the UTF-8 character at the start of bytes, 0 when none begins there.
qsizetype characterLength(QByteArrayView bytes) {
    const auto lead = uchar(bytes[0]);
    const qsizetype length = lead < 0x80   ? 1
                             : lead < 0xc2 ? 0
                             : lead < 0xe0 ? 2
                             : lead < 0xf0 ? 3
                             : lead < 0xf5 ? 4
                                           : 0;
    if (length == 0 || length > bytes.size())
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if ((uchar(bytes[i]) & 0xc0) != 0x80)
            return 0;
    }
    // Overlong forms, surrogates and code points past U+10FFFF are no characters.
    const auto second = uchar(bytes.size() > 1 ? bytes[1] : 0);
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second >= 0xa0) ||
        (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second >= 0x90))
        return 0;
    return length;
}

} // namespace

QString FileName::fromBytes(QByteArrayView name) {
    QString text;
    text.reserve(name.size());
    while (!name.isEmpty()) {
        const qsizetype length = characterLength(name);
        if (length == 0) {
            text += QChar(char16_t(EscapedBytes + uchar(name[0])));
            name = name.sliced(1);
        } else {
            text += QString::fromUtf8(name.first(length));
            name = name.sliced(length);
        }
    }
    return text;
}

QByteArray FileName::toBytes(QStringView name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        const bool escaped = i < name.size() && name[i].unicode() >= EscapedBytes + 0x80 &&
                             name[i].unicode() <= EscapedBytes + 0xff &&
                             (i == 0 || !name[i - 1].isHighSurrogate());
        if (!escaped && i < name.size())
            continue;
        bytes += name.sliced(start, i - start).toUtf8();
        if (escaped)
            bytes += char(name[i].unicode() - EscapedBytes);
        start = i + 1;
    }
    return bytes;
}
