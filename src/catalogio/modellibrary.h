#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The .model statements of a SPICE model library, as circuit simulators read them: the
// keyword in any case; a line that begins with "+" continues the statement before it, even
// across comment and empty lines; a line that begins with "*" is a comment, and so is the
// rest of a line after ";". Parameters are name=value pairs separated by blanks or commas,
// inside parentheses or without them, with or without blanks around "=". Every other
// statement (subcircuits, parameters, includes) is passed over: nothing is followed.
class ModelLibrary {
public:
    struct Parameter {
        QString name;
        QString value; // as written, unit letters included
        int line = 0;  // where the value is written
    };

    struct Model {
        int line = 0; // where the statement begins
        QString name; // empty when the statement names none
        QString type; // as written: NPN, pnp, D, NMOS ...; empty when missing
        QList<Parameter> parameters;
    };

    // The library's text is UTF-8 (plain ASCII in practice); lines end in LF or CR LF.
    static QList<Model> read(const QByteArray& library);
};
