#include "cli/console.h"

#include <cassert>

namespace {

Console* current = nullptr;

} // namespace

Console::Console(QIODevice& out, QIODevice& err) : out_(out), err_(err), previous_(current) {
    current = this;
}

Console::~Console() {
    current = previous_;
}

QIODevice& Console::out() {
    assert(current);
    return current->out_;
}

QIODevice& Console::err() {
    assert(current);
    return current->err_;
}
