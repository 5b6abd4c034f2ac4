# Reads the help texts of katalog's subcommands, each after a line "@command NAME", and
# prints the completion template (the variable template names it) with its @...@ lines
# filled in. What a help text says is taken as it stands:
#   - every word that begins with - or -- is an option of the subcommand;
#   - an option followed by one space and a value name (FILE, OUT.csv, PCT, a|b|c, ..)
#     takes a value; "--ic, --vcb RANGE" gives the value to both; a|b|c are the values;
#   - the usage line's words outside brackets, other than options and their values, are
#     the positional arguments; FILE, LIB, BASE, EXTRA and OUT, or a name with an
#     extension, are files; NAME... repeats.

function fail(message) {
    print "katalog-completion: " message > "/dev/stderr"
    failed = 1
    exit 1
}

function add_option(option) {
    if (!((command, option) in known)) {
        known[command, option] = 1
        options[command] = options[command] " " option
    }
}

# A value name: upper-case words (FILE, OUT.csv, MIN:MAX, LIB...), alternatives (a|b|c) or
# "..".
function is_value_name(word) {
    return word == ".." || word ~ /^[A-Z][A-Z0-9_]*([.:][A-Za-z0-9_:.]*)?$/ || word ~ /\|/
}

# file, file.EXT (one or more extensions joined by |) or text, for a value name.
function kind_of(word, alternatives, count, i, extensions, base, extension) {
    sub(/\.\.\.$/, "", word)
    count = split(word, alternatives, "|")
    extensions = ""
    for (i = 1; i <= count; i++) {
        base = alternatives[i]
        extension = ""
        if (match(base, /\.[A-Za-z0-9]+$/)) {
            extension = substr(base, RSTART + 1)
            base = substr(base, 1, RSTART - 1)
        }
        if (base !~ /^(FILE|LIB|BASE|EXTRA|OUT)$/ && extension == "")
            return "text"
        if (extension == "")
            return "file"
        extensions = extensions (extensions == "" ? "" : "|") extension
    }
    return "file." extensions
}

# The values a value name lists (a|b|c), or "".
function values_of(word, alternatives, count, i, result) {
    if (word !~ /\|/ || kind_of(word) != "text")
        return ""
    count = split(word, alternatives, "|")
    result = ""
    for (i = 1; i <= count; i++)
        result = result " " alternatives[i]
    return result
}

function add_value(option, word, kind, list, count, i, item) {
    kind = kind_of(word)
    if (!((command, option) in value_kind) || value_kind[command, option] == "text")
        value_kind[command, option] = kind
    count = split(values_of(word), list, " ")
    for (i = 1; i <= count; i++) {
        item = list[i]
        if (!((command, option, item) in has_value)) {
            has_value[command, option, item] = 1
            values[command, option] = values[command, option] " " item
        }
    }
}

# Records the options of one line and the values they take.
function scan_options(line, group, option, rest, word, count, members, i) {
    group = ""
    rest = " " line
    while (match(rest, /[ [(]--?[A-Za-z][A-Za-z0-9-]*/)) {
        option = substr(rest, RSTART + 1, RLENGTH - 1)
        rest = substr(rest, RSTART + RLENGTH)
        if (rest ~ /^[^ ,=\]|)]/)
            continue # part of a longer word
        add_option(option)
        group = group " " option
        if (rest ~ /^, --?[A-Za-z]/)
            continue
        if (match(rest, /^[ =][^ ,\]]+/)) {
            word = substr(rest, 2, RLENGTH - 1)
            if (is_value_name(word)) {
                count = split(group, members, " ")
                for (i = 1; i <= count; i++)
                    add_value(members[i], word)
            }
        }
        group = ""
    }
}

# Records the positional arguments of a usage line, without "Usage: katalog COMMAND".
function scan_usage(text, words, count, i, word, depth, kind) {
    gsub(/\[/, " [ ", text)
    gsub(/\]/, " ] ", text)
    count = split(text, words, " ")
    depth = 0
    for (i = 1; i <= count; i++) {
        word = words[i]
        if (word == "[") {
            depth++
        } else if (word == "]") {
            depth--
        } else if (depth > 0 || word == "..") {
        } else if (word ~ /^-/) {
            if ((command, word) in value_kind)
                i++
        } else {
            kind = kind_of(word)
            if (word ~ /\.\.\.$/)
                kind = kind "+"
            positionals[command] = positionals[command] " " kind
        }
    }
}

function trim(text) {
    sub(/^ +/, "", text)
    return text
}

FNR == NR {
    template[++template_lines] = $0
    next
}

/^@command / {
    command = $2
    command_list[++commands] = command
    state = "usage"
    usage[command] = ""
    next
}

{
    if (command == "")
        fail("help text before the first command")
    scan_options($0)
    if (state == "usage" && $0 ~ /^Usage: /) {
        usage[command] = $0
        sub(/^Usage: +[^ ]+ +[^ ]+/, "", usage[command])
        state = "usage lines"
    } else if (state == "usage lines" && $0 ~ /^ /) {
        usage[command] = usage[command] " " $0
    } else if (state != "usage") {
        state = "text"
    }
}

END {
    if (failed)
        exit 1
    if (commands == 0)
        fail("no help texts")
    for (n = 1; n <= commands; n++) {
        command = command_list[n]
        if (!((command, "--help") in known))
            add_option("--help")
        scan_usage(usage[command])
    }
    for (t = 1; t <= template_lines; t++) {
        line = template[t]
        if (line == "@COMMAND_CASES@") {
            for (n = 1; n <= commands; n++) {
                command = command_list[n]
                arguments = ""
                count = split(options[command], list, " ")
                for (i = 1; i <= count; i++)
                    if ((command, list[i]) in value_kind)
                        arguments = arguments " " list[i]
                print "        " command ")"
                print "            options='" trim(options[command]) "'"
                print "            arguments='" trim(arguments) "'"
                print "            positionals='" trim(positionals[command]) "'"
                print "            ;;"
            }
        } else if (line == "@VALUE_CASES@") {
            for (n = 1; n <= commands; n++) {
                command = command_list[n]
                count = split(options[command], list, " ")
                for (i = 1; i <= count; i++) {
                    option = list[i]
                    if (!((command, option) in value_kind))
                        continue
                    kind = value_kind[command, option]
                    if ((command, option) in values)
                        action = "COMPREPLY=($(compgen -W '" trim(values[command, option]) \
                                 "' -- \"$cur\"))"
                    else if (kind ~ /^file/)
                        action = "_katalog_file '" kind "'"
                    else
                        action = ":"
                    print "        " command ":" option ") " action " ;;"
                }
            }
        } else {
            if (index(line, "@COMMANDS@")) {
                names = ""
                for (n = 1; n <= commands; n++)
                    names = names (n > 1 ? " " : "") command_list[n]
                sub(/@COMMANDS@/, names, line)
            }
            print line
        }
    }
}
