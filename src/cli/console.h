#pragma once

#include <QIODevice>

// Where a run of katalog writes: the program's standard output and error, or a test's
// buffers. Made for the length of one run; printOut and printError write to the newest.
class Console {
public:
    Console(QIODevice& out, QIODevice& err);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    static QIODevice& out();
    static QIODevice& err();

private:
    QIODevice& out_;
    QIODevice& err_;
    Console* previous_;
};
