#pragma once

#include "searchcriteria.h"

#include <initializer_list>

// The search form as the user left it: "inVcb=100" writes that box.
inline SearchInputs searchForm(std::initializer_list<const char*> boxes,
                               Polarity polarity = Polarity::Any) {
    SearchInputs inputs;
    inputs.polarity = polarity;
    for (const char* box : boxes) {
        const QString text = QString::fromUtf8(box);
        inputs.box(text.section(u'=', 0, 0)) = text.section(u'=', 1);
    }
    return inputs;
}
