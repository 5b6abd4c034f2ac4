#pragma once

#include "searchcriteria.h"

#include <QList>
#include <QString>

// The search subcommand's options, kept as the texts the search form's boxes would hold, so
// SearchCriteria::read turns them into criteria exactly as it does for the window.
//
//   --pol NPN|PNP|any      polarity
//   --typ FRAGMENT         designation fragment, 3 characters or more (blanks count)
//   --ic MIN:MAX           and --vcb, --vce, --veb, --ptot, --hfe, --ft: a range; MIN: or a
//                          bare MIN sets only a minimum, :MAX only a maximum. Values as
//                          SiValue reads them; a maximum of 0 is no upper limit.
class SearchQuery {
public:
    enum Option { Pol, Typ, Ic, Vcb, Vce, Veb, Ptot, Hfe, Ft };
    static constexpr int OptionCount = Ft + 1;

    static QString optionName(Option option); // without dashes: "ic"

    // Reads one option's command-line value; false with error when it cannot be read.
    bool set(Option option, const QString& value, QString& error);

    const SearchInputs& inputs() const { return inputs_; }
    const QList<Option>& given() const { return given_; }
    // As typed: "--ic 0.1:0.5".
    QString givenText(Option option) const;

    // The inputs with one option's boxes left empty, and with only that option's filled.
    SearchInputs without(Option option) const;
    SearchInputs only(Option option) const;

    // What the search understood, e.g. "polarity NPN; Ic 0.1 to 0.5 A; Ft at least 100 MHz";
    // "no criteria ..." when no option was given.
    QString understood() const;
    QString understood(Option option) const;

private:
    static void copyOption(Option option, const SearchInputs& from, SearchInputs& to);

    SearchInputs inputs_;
    QList<Option> given_;
    QString typed_[OptionCount];
};
