# Reads the help texts of katalog's subcommands, each after a line "@command NAME", and
# prints a help2man include file with a COMMANDS section: one subsection a subcommand, its
# text turned into troff as the help text lays it out:
#   - the usage line (with its indented continuation lines) is the synopsis;
#   - a blank line ends a paragraph; a line ending in ":" alone is a heading;
#   - an indented line that begins with an option ("  --force   replace ..."), or a line
#     whose first word two or more blanks set apart ("csv   (default) ..."), is a tagged
#     item; "  - " begins a bullet; lines indented deeper than either continue it;
#   - other indented lines are shown as they are (tables, examples).

# Text made safe for troff: backslashes, control characters at the start of a line, and
# the dashes of options (minus signs, where no line may break), as in "--same-case".
function roff(text, done, word) {
    gsub(/\\/, "\\e", text)
    done = ""
    text = " " text
    while (match(text, /[ [(|'"]-[-A-Za-z0-9]*/)) {
        word = substr(text, RSTART + 1, RLENGTH - 1)
        gsub(/-/, "\\-", word)
        done = done substr(text, 1, RSTART) word
        text = substr(text, RSTART + RLENGTH)
    }
    text = substr(done text, 2)
    if (text ~ /^[.']/)
        text = "\\&" text
    return text
}

function indent_of(line) {
    match(line, /^ */)
    return RLENGTH
}

function trim(text) {
    sub(/^ +/, "", text)
    sub(/ +$/, "", text)
    return text
}

# Leaves the current block; "paragraph" starts a new paragraph where text follows.
function close_block() {
    if (block == "verbatim")
        print ".fi\n.RE"
    block = ""
}

function item(tag, text, depth) {
    close_block()
    print ".TP"
    print "\\fB" roff(tag) "\\fR"
    if (text != "")
        print roff(trim(text))
    block = "item"
    item_indent = depth
}

function flush_usage() {
    if (usage == "")
        return
    print ".SS \"katalog " command "\""
    print ".B katalog " command
    print roff(trim(usage))
    usage = ""
}

/^@command / {
    close_block()
    flush_usage()
    command = $2
    state = "usage"
    next
}

state == "usage" && /^Usage: / {
    usage = $0
    sub(/^Usage: +[^ ]+ +[^ ]+/, "", usage)
    state = "usage lines"
    next
}

state == "usage lines" && /^ / {
    usage = usage " " trim($0)
    next
}

state == "usage lines" {
    flush_usage()
    state = "text"
}

/^ *$/ {
    close_block()
    paragraph = 1
    next
}

{
    depth = indent_of($0)
    line = trim($0)
    if ((block == "item" || block == "bullet") && depth > item_indent) {
        print roff(line)
        next
    }
    # What the line begins: an item, a bullet, a shown line, a heading or prose.
    tag = ""
    if (depth > 0 && line ~ /^-[^ ]/) {
        # The tag: options and the names of their values (FILE, a|b, MIN:MAX, ..).
        count = split(line, words, " ")
        tag = ""
        for (i = 1; i <= count; i++) {
            if (words[i] !~ /^-/ && words[i] !~ /^([A-Z][A-Z0-9_.:]*|.*\|.*|\.\.),?$/)
                break
            tag = tag " " words[i]
        }
        text = ""
        for (; i <= count; i++)
            text = text " " words[i]
        kind = "item"
    } else if (depth == 0 && match(line, /^[^ ]+  +/)) {
        tag = substr(line, 1, RLENGTH)
        text = substr(line, RLENGTH + 1)
        kind = "item"
    } else if (depth > 0 && line ~ /^- /) {
        kind = "bullet"
    } else if (depth > 0) {
        kind = "verbatim"
    } else if (line ~ /^[^ ]+( [^ ]+)?:$/) {
        kind = "heading"
    } else {
        kind = "prose"
    }
    # A paragraph begins after a blank line, and where prose follows a list.
    if (paragraph || ((kind == "prose" || kind == "heading") && block != "")) {
        close_block()
        print ".PP"
        paragraph = 0
    }
    if (kind == "item") {
        item(trim(tag), text, depth)
    } else if (kind == "bullet") {
        close_block()
        print ".IP \\(bu 2"
        print roff(substr(line, 3))
        block = "bullet"
        item_indent = depth
    } else if (kind == "verbatim") {
        if (block != "verbatim") {
            close_block()
            print ".RS\n.nf"
            block = "verbatim"
        }
        print roff(line)
    } else if (kind == "heading") {
        print "\\fB" roff(line) "\\fR"
        print ".br"
    } else {
        print roff(line)
    }
}

END {
    close_block()
    flush_usage()
}
