#pragma once

#include <QString>

struct CatalogFailure;

// The system's reason for an error number, always in English like the tool's own texts.
QString systemErrorText(int errorNumber);

// The tool's wording of why a catalog could not be opened or read; names the file.
QString catalogFailureMessage(const CatalogFailure& failure);
