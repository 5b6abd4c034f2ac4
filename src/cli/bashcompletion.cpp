#include "cli/bashcompletion.h"

#include "cli/command.h"

#include <QStringList>

namespace {

// What the completion offers for a value: "file.csv|dat", "file", "text".
QString kindWord(const ValueKind& value) {
    if (value.kind != ValueKind::File)
        return QStringLiteral("text");
    return value.extensions.isEmpty() ? QStringLiteral("file")
                                      : QStringLiteral("file.") + value.extensions.join(u'|');
}

// A word list as a single-quoted shell word; the declared names hold no quote.
QString quoted(const QStringList& words) {
    return u'\'' + words.join(u' ') + u'\'';
}

QString commandCase(const Command& command) {
    QStringList options;
    QStringList arguments;
    for (const CommandOption& option : command.options + QList{helpOption()}) {
        options += option.dashedNames();
        if (option.takesValue())
            arguments += option.dashedNames();
    }
    QStringList positionals;
    for (const CommandArgument& argument : command.arguments)
        positionals.append(kindWord(argument.value) +
                           (argument.repeats ? QStringLiteral("+") : QString()));
    return QStringLiteral("        %1)\n"
                          "            options=%2\n"
                          "            arguments=%3\n"
                          "            positionals=%4\n"
                          "            ;;\n")
        .arg(command.name, quoted(options), quoted(arguments), quoted(positionals));
}

QString valueCases(const Command& command) {
    QString out;
    for (const CommandOption& option : command.options) {
        if (!option.takesValue())
            continue;
        QString action = QStringLiteral(":");
        if (option.value.kind == ValueKind::File)
            action = QStringLiteral("_katalog_file ") + quoted({kindWord(option.value)});
        else if (option.value.kind == ValueKind::Choice)
            action = QStringLiteral("COMPREPLY=($(compgen -W %1 -- \"$cur\"))")
                         .arg(quoted(option.value.choices));
        for (const QString& name : option.dashedNames())
            out += QStringLiteral("        %1:%2) %3 ;;\n").arg(command.name, name, action);
    }
    return out;
}

} // namespace

QString bashCompletion(const Program& program, const QString& shellTemplate) {
    QStringList names;
    QString commandCases;
    QString values;
    for (const Command& command : program.commands) {
        names.append(command.name);
        commandCases += commandCase(command);
        values += valueCases(command);
    }
    QString script = shellTemplate;
    script.replace(QStringLiteral("@COMMANDS@"), names.join(u' '));
    script.replace(QStringLiteral("@COMMAND_CASES@\n"), commandCases);
    script.replace(QStringLiteral("@VALUE_CASES@\n"), values);
    return script;
}
