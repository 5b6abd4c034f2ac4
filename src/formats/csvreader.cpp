#include "formats/csvreader.h"

#include <QStringDecoder>

namespace {

constexpr qsizetype PieceSize = 1 << 16;

bool isUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

// Line ends before the first line that holds bytes that are not UTF-8.
int linesBeforeBadUtf8(QByteArrayView bytes) {
    int lines = 0;
    qsizetype begin = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        if (!isUtf8(bytes.sliced(begin, i - begin)))
            break;
        if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n')
            ++i;
        ++lines;
        begin = i + 1;
    }
    return lines;
}

// How much of the bytes to decode now: up to the last line end, or for a line longer than a
// piece, up to the last whole character; 0 to wait for more.
qsizetype decodableLength(const QByteArray& bytes, bool inputEnded) {
    if (inputEnded)
        return bytes.size();
    qsizetype end = bytes.lastIndexOf('\n');
    if (end < 0)
        end = bytes.lastIndexOf('\r');
    if (end >= 0)
        return end + 1;
    if (bytes.size() < PieceSize)
        return 0;
    // A UTF-8 sequence is at most 4 bytes: leave out a lead byte among the last four.
    for (qsizetype i = bytes.size() - 1; i >= bytes.size() - 4; --i) {
        if ((uchar(bytes[i]) & 0xc0) == 0xc0)
            return i;
        if ((uchar(bytes[i]) & 0xc0) != 0x80)
            break;
    }
    return bytes.size();
}

} // namespace

bool CsvReader::fault(int line, const QString& message) {
    errorLine_ = line;
    error_ = message;
    text_.clear();
    position_ = 0;
    return false;
}

bool CsvReader::fill() {
    text_.clear();
    position_ = 0;
    while (text_.isEmpty() && !failed()) {
        if (inputEnded_ && raw_.isEmpty())
            return false;
        const qsizetype kept = raw_.size();
        raw_.resize(kept + PieceSize);
        const qint64 got = inputEnded_ ? 0 : in_.read(raw_.data() + kept, PieceSize);
        raw_.resize(kept + qMax<qint64>(got, 0));
        if (got < 0)
            return fault(line_, QStringLiteral("read error: ") + in_.errorString());
        inputEnded_ = got == 0;
        const qsizetype length = decodableLength(raw_, inputEnded_);
        if (length == 0)
            continue;
        const QByteArrayView piece(raw_.constData(), length);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
        text_ = decoder.decode(piece);
        if (decoder.hasError())
            return fault(line_ + linesBeforeBadUtf8(piece), QStringLiteral("not valid UTF-8"));
        raw_.remove(0, length);
        if (atStart_ && text_.startsWith(QChar(0xfeff)))
            text_.remove(0, 1);
        atStart_ = false;
    }
    return !failed();
}

bool CsvReader::next(Row& row) {
    row = {};
    if (failed())
        return false;
    enum class State { FieldStart, Unquoted, Quoted, AfterQuote } state = State::FieldStart;
    bool started = false; // the row has begun: empty lines before it are skipped
    int quoteLine = 0;
    QString field;
    const auto endField = [&] {
        if (row.fields.size() >= MaxFields)
            return fault(line_, QStringLiteral("more than %1 fields in a row").arg(MaxFields));
        row.fields.append(field);
        field.clear();
        state = State::FieldStart;
        return true;
    };
    for (;;) {
        if (position_ == text_.size() && !fill()) {
            if (failed())
                return false;
            if (state == State::Quoted)
                return fault(quoteLine, QStringLiteral("quoted field is never closed"));
            return started && endField();
        }
        const QChar c = text_[position_++];
        const bool secondHalf = c == u'\n' && afterCr_; // of a CR LF line end
        afterCr_ = c == u'\r';
        const bool lineEnd = c == u'\r' || (c == u'\n' && !secondHalf);
        if (secondHalf && state != State::Quoted)
            continue; // the row ended at the carriage return
        if (!started) {
            if (lineEnd) {
                ++line_;
                continue;
            }
            started = true;
            row.line = line_;
        }
        switch (state) {
        case State::Quoted:
            if (c == u'"') {
                state = State::AfterQuote;
                continue;
            }
            line_ += lineEnd;
            field += c;
            break;
        case State::AfterQuote:
            if (c == u'"') { // a doubled quote stands for one
                field += c;
                state = State::Quoted;
                continue;
            }
            if (c != u',' && !lineEnd)
                return fault(line_, QStringLiteral("text after a closing quote"));
            [[fallthrough]];
        case State::FieldStart:
        case State::Unquoted:
            if (c == u',') {
                if (!endField())
                    return false;
                continue;
            }
            if (lineEnd) {
                ++line_;
                return endField();
            }
            if (c == u'"') {
                if (state != State::FieldStart)
                    return fault(line_, QStringLiteral("quote inside an unquoted field"));
                state = State::Quoted;
                quoteLine = line_;
                continue;
            }
            field += c;
            state = State::Unquoted;
            break;
        }
        if (field.size() > MaxFieldLength)
            return fault(line_,
                         QStringLiteral("a field longer than %1 characters").arg(MaxFieldLength));
    }
}
