# Prints C++ source with its comments and the insides of its string and character literals
# blanked, line for line, so a search sees only code and its line numbers stay true.
function emit(s) { out = out s }
{
    line = $0
    out = ""
    n = length(line)
    i = 1
    while (i <= n) {
        c = substr(line, i, 1)
        d = substr(line, i, 2)
        if (raw != "") {
            k = index(substr(line, i), raw)
            if (k == 0) { i = n + 1; continue }
            i += k - 1 + length(raw)
            emit("\"")
            raw = ""
            continue
        }
        if (block) {
            if (d == "*/") { block = 0; emit("  "); i += 2 } else { emit(" "); i++ }
            continue
        }
        if (quote != "") {
            if (c == "\\") { emit("  "); i += 2; continue }
            if (c == quote) { quote = ""; emit(c) } else emit(" ")
            i++
            continue
        }
        if (d == "//") break
        if (d == "/*") { block = 1; emit("  "); i += 2; continue }
        prev = i > 1 ? substr(line, i - 1, 1) : ""
        if (c == "\"" && prev == "R") {
            # R"delim( ... )delim"
            k = index(substr(line, i + 1), "(")
            raw = ")" substr(line, i + 1, k - 1) "\""
            emit("\"")
            i += k + 1
            continue
        }
        if (c == "'" && prev ~ /[0-9A-Fa-f]/ && substr(line, i + 1, 1) ~ /[0-9A-Fa-f]/) {
            emit(" ") # a digit separator, 1'000
            i++
            continue
        }
        if (c == "\"" || c == "'") { quote = c; emit(c); i++; continue }
        emit(c)
        i++
    }
    # A literal is never open across lines unless the line is continued.
    if (quote != "" && substr(line, n, 1) != "\\") quote = ""
    print out
}
