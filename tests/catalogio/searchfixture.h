#pragma once

#include "transistorrecord.h"

#include <QList>

// A small catalog for search and substitute tests; record numbers in the comments.
inline QList<TransistorRecord> searchFixture() {
    auto part = [](const char* typ, const char* pol, float ic, float vcb, float vce, float veb,
                   float ptot, qint16 hFE, float ft) {
        return TransistorRecord{.Typ = typ,
                                .Pol = pol,
                                .TO = "TO18",
                                .Ic = ic,
                                .Vcb = vcb,
                                .Vce = vce,
                                .Veb = veb,
                                .Tj = 175,
                                .Ft = ft,
                                .Cob = 5,
                                .Ptot = ptot,
                                .hFE = hFE};
    };
    return {
        part("BC107", "NPN Si", 0.1f, 50, 45, 6, 0.3f, 110, 300),  // 1
        part("BC177", "PNP Si", 0.1f, 50, 45, 5, 0.3f, 125, 150),  // 2
        part("2N3055", "NPN Si", 15, 100, 60, 7, 115, 45, 2.5f),   // 3
        part("BF199", "NPN Si", 0.025f, 40, 25, 4, 0.5f, 38, 550), // 4
        part("AC128", "PNP Ge", 1, 32, 16, 10, 1, 60, 1.5f),       // 5
        part("BFR91", "NPN Si", 0.05f, 15, 12, 2, 0.3f, 50, 5000), // 6
        part("ODD1", "npn Si", 0.1f, 50, 45, 6, 0.3f, 110, 300),   // 7
        part("NEG1", "NPN Si", -1, 50, 45, 6, 0.3f, 110, 300),     // 8
        part("BD139", "NPN Si", 1.5f, 80, 80, 5, 12.5f, 51, 190),  // 9
    };
}
