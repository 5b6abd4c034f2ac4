#pragma once

#include "recordfixture.h"

#include <QList>

// A small catalog for search and substitute tests; record numbers in the comments. The
// records share case, temperature and capacitance and have no equivalent, so that only the
// searched values tell them apart.
inline QList<TransistorRecord> searchFixture() {
    QList<TransistorRecord> records{
        soundPart("BC107", "NPN Si", {0.1f, 50, 45, 6, 0.3f, 110, 300}),  // 1
        soundPart("BC177", "PNP Si", {0.1f, 50, 45, 5, 0.3f, 125, 150}),  // 2
        soundPart("2N3055", "NPN Si", {15, 100, 60, 7, 115, 45, 2.5f}),   // 3
        soundPart("BF199", "NPN Si", {0.025f, 40, 25, 4, 0.5f, 38, 550}), // 4
        soundPart("AC128", "PNP Ge", {1, 32, 16, 10, 1, 60, 1.5f}),       // 5
        soundPart("BFR91", "NPN Si", {0.05f, 15, 12, 2, 0.3f, 50, 5000}), // 6
        soundPart("ODD1", "npn Si", {0.1f, 50, 45, 6, 0.3f, 110, 300}),   // 7
        soundPart("NEG1", "NPN Si", {-1, 50, 45, 6, 0.3f, 110, 300}),     // 8
        soundPart("BD139", "NPN Si", {1.5f, 80, 80, 5, 12.5f, 51, 190}),  // 9
    };
    for (TransistorRecord& record : records) {
        record.TO = "TO18";
        record.Tj = 175;
        record.Cob = 5;
        record.Zam.clear();
    }
    return records;
}
