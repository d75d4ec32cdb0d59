// include_graph: checks the include graph of the source tree.
//
//   include_graph ROOT DIR...
//       reads every .h and .cpp file below ROOT/DIR (for each DIR) and
//       prints every include that reaches a layer above its own or beside
//       it, every file that belongs to no layer, and every circle of units
//       that include one another, a unit being a header and its source file
//       (x.h and x.cpp); and, against a unit's "Calls:" comments, every name
//       that they list and its code does not use, and every routine of
//       another unit that its code calls and they do not list. Exits 1 when
//       it finds any, 0 when the graph and the comments are clean.
//
// The layers, lowest first. A file may include files of its own layer and of
// the layers below it, never of a layer above it or beside it (of the same
// height, shown with "|"):
//
//   records            the model records and their tables
//   farmdata           farm, weather and message files, the platform seam
//   reports | tools    the report writers | the tools that write the bundled
//                      inputs (they link only the file layer)
//   model              the model's shared state (the headers in model/ itself)
//   model/media        the layered media: pasture soil, lots, packs, stacks
//   model/herd | model/manure | model/farm
//                      the herds, their feeding and ration | barns, storage,
//                      field, pasture and silos | the farm's balances and
//                      footprints (they meet only in the shared state)
//   model/run          the simulation driver and the run sequence
//   ui helpers         what the parts of the desktop program share: every file
//                      at the top of ui/ but the application's, and ui/printing
//   ui/charts | ui/dialogs | ui/sheets   (and any later sub-folder of ui/)
//   ui application     the program, main frame, run dialog and report views
//
// An include names a file from the root ("model/manure/x.h") or, where the
// compiler would find it there, from the including file's folder. An include
// of a file outside the tree (a system header, a Qt header) is no edge; one
// of a file in a folder of the tree outside every layer (tests/) is a fault.
//
// A file's opening comment says what it calls, after the word "Calls" and a
// colon, in names and words (the output-file helpers). The entry runs from
// the colon to the end of its sentence (a full stop before a blank or the
// line's end, or a semicolon), over the comment lines that follow it up to a
// blank comment line or one that opens with "Reads:", "Writes:" or "Called
// by:". What stands in brackets there is a note (a file, a reason). A header
// and its source file speak for each other: the entries of both are the
// unit's.
//
// A name is a word that opens with a capital and holds a small letter
// (ShowMessage, Digester, CDiet), one with a capital after a small letter
// (kRowCount), one qualified with "::" (platform::ProgDir), or one written
// with "()"; a word in capitals only (POSIX, CO2) and the other words are
// prose, and so is what stands in the notes. The name, or for a qualified
// name its last part, must stand in the code of the unit, its comments and
// literals aside.
//
// A routine is a function that a header of the tree declares at namespace
// scope, outside an unnamed namespace and outside the headers of state: the
// records, the model's shared state and the run state (run_state.h). What those
// declare (axes, tables, a month of a day, a node of a layer, the live farm
// record) is the state's own accessors, which a unit reads and writes. A unit
// calls it where its code writes the routine's name, qualified with none or the
// routine's namespace, before "(" and not after "." or "->", unless the unit
// declares a function or member of that name itself; members, constructors and
// the standard library are not routines. Each routine of another unit that the
// unit calls must be covered by its entries: by its name, or by the name of the
// unit or file that declares it ("report_format", "farm_file_lines.h") or of a
// folder that holds it ("ui/printing"), in a note too ("the output-file helpers
// (output_file.h)"). A unit that calls one needs a "Calls:" entry.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The name in a line `#include "name"` (blanks may stand before and after
// the "#"); false for any other line.
bool QuotedInclude(const std::string& line, std::string& name) {
    static const char* const kBlanks = " \t\r\v\f";
    std::size_t at = line.find_first_not_of(kBlanks);
    if (at == std::string::npos || line[at] != '#') return false;
    at = line.find_first_not_of(kBlanks, at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return false;
    at = line.find_first_not_of(kBlanks, at + 7);
    if (at == std::string::npos || line[at] != '"') return false;
    const std::size_t end = line.find('"', at + 1);
    if (end == std::string::npos || end == at + 1) return false;
    name = line.substr(at + 1, end - at - 1);
    return true;
}

namespace fs = std::filesystem;

bool NameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The text with its comments and its string and character literals blanked
// (a new line kept as it is), so that what is left is code.
std::string CodeOf(const std::string& text) {
    std::string code = text;
    const std::size_t n = text.size();
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < n; ++k)
            if (code[k] != '\n') code[k] = ' ';
    };
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        const bool afterName = i > 0 && NameChar(text[i - 1]);
        // R"delimiter( ... )delimiter", alone or after u8, u, U or L.
        const bool rawString = c == 'R' && i + 1 < n && text[i + 1] == '"' &&
                               (i == 0 || !NameChar(text[i - 1]) || text.compare(i - 2, 2, "u8") == 0 ||
                                ((text[i - 1] == 'u' || text[i - 1] == 'U' || text[i - 1] == 'L') &&
                                 (i < 2 || !NameChar(text[i - 2]))));
        if (text.compare(i, 2, "//") == 0) {
            const std::size_t end = std::min(text.find('\n', i), n);
            blank(i, end);
            i = end;
        } else if (text.compare(i, 2, "/*") == 0) {
            const std::size_t close = text.find("*/", i + 2);
            const std::size_t end = close == std::string::npos ? n : close + 2;
            blank(i, end);
            i = end;
        } else if (rawString) {
            const std::size_t open = text.find('(', i + 2);
            std::size_t at = open;
            if (open != std::string::npos) {
                // The raw string ends at ")" + its delimiter + '"'.
                std::string closing(1, ')');
                closing.append(text, i + 2, open - i - 2);
                closing.push_back('"');
                at = text.find(closing, open);
            }
            const std::size_t end = at == std::string::npos ? n : at + (open - i - 2) + 2;
            blank(i, end);
            i = end;
        } else if (c == '"' || (c == '\'' && !afterName)) {
            // A quote right after a digit or a letter is a digit separator.
            std::size_t k = i + 1;
            while (k < n && text[k] != c && text[k] != '\n') k += text[k] == '\\' ? 2 : 1;
            const std::size_t end = std::min(k + 1, n);
            blank(i, end);
            i = end;
        } else {
            ++i;
        }
    }
    return code;
}

// Every name that the code uses.
std::set<std::string> NamesIn(const std::string& code) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < code.size();) {
        if (!NameChar(code[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < code.size() && NameChar(code[end])) ++end;
        if (!std::isdigit(static_cast<unsigned char>(code[i]))) names.insert(code.substr(i, end - i));
        i = end;
    }
    return names;
}

struct CallsName {
    int line;
    std::string name;      // as written: "numio::Format"
    std::string lastPart;  // the name the code must use: "Format"
};

// What a file's "Calls:" entries say: the names they list, and every word of
// them, the notes' too, for the units, files and folders they name.
struct CallsComment {
    std::vector<CallsName> names;
    std::set<std::string> words;
};

// The text of a comment line after its "//"; false for another line.
bool CommentText(const std::string& line, std::string& text) {
    const std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, 2, "//") != 0) return false;
    text = line.substr(at + 2);
    return true;
}

// Whether a word (its last part when qualified) reads as a name: it opens
// with a capital and holds a small letter, or it has a capital after a small
// letter.
bool ReadsAsName(const std::string& word) {
    const auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
    const auto lower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    if (!word.empty() && upper(word[0]) && std::any_of(word.begin(), word.end(), lower)) return true;
    for (std::size_t k = 1; k < word.size(); ++k)
        if (upper(word[k]) && lower(word[k - 1])) return true;
    return false;
}

// The words of a stretch of an entry that may name a unit, a file or a
// folder: "report_format", "farm_file_lines.h", "ui/printing".
void AddWords(const std::string& text, std::set<std::string>& words) {
    std::size_t i = 0;
    while (i < text.size()) {
        // "a::b" is one word: a qualified name names no unit.
        const auto wordChar = [](char c) { return NameChar(c) || c == '.' || c == '/' || c == ':'; };
        if (!wordChar(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && wordChar(text[end])) ++end;
        std::string word = text.substr(i, end - i);
        while (!word.empty() && (word.back() == '.' || word.back() == '/' || word.back() == ':'))
            word.pop_back();
        if (!word.empty()) words.insert(word);
        i = end;
    }
}

// The names and words of the file's "Calls:" entries, each name with its line.
CallsComment CallsOf(const std::vector<std::string>& lines) {
    CallsComment comment;
    for (std::size_t first = 0; first < lines.size(); ++first) {
        std::string text;
        if (!CommentText(lines[first], text)) continue;
        const std::size_t calls = text.find("Calls:");
        if (calls == std::string::npos) continue;
        text = text.substr(calls + 6);
        int depth = 0;  // of brackets
        bool ended = false;
        for (std::size_t l = first; !ended && l < lines.size(); ++l) {
            if (l > first) {
                if (!CommentText(lines[l], text)) break;
                const std::size_t start = text.find_first_not_of(" \t");
                if (start == std::string::npos || text.compare(start, 6, "Reads:") == 0 ||
                    text.compare(start, 7, "Writes:") == 0 || text.compare(start, 10, "Called by:") == 0)
                    break;
            }
            std::size_t i = 0;
            while (i < text.size()) {
                const char c = text[i];
                if (c == '(') ++depth;
                if (c == ')' && depth > 0) --depth;
                if (depth == 0 && (c == ';' || (c == '.' && (i + 1 == text.size() || text[i + 1] == ' ')))) {
                    ended = true;
                    break;
                }
                if (depth > 0 || !NameChar(c)) {
                    ++i;
                    continue;
                }
                // A word, with the words that qualify it ("a::b::c").
                std::size_t end = i;
                std::size_t last = i;
                for (;;) {
                    while (end < text.size() && NameChar(text[end])) ++end;
                    if (text.compare(end, 2, "::") != 0 || end + 2 >= text.size() || !NameChar(text[end + 2]))
                        break;
                    end += 2;
                    last = end;
                }
                const std::string lastPart = text.substr(last, end - last);
                if (ReadsAsName(lastPart) || last != i || text.compare(end, 2, "()") == 0)
                    comment.names.push_back({static_cast<int>(l + 1), text.substr(i, end - i), lastPart});
                i = end;
            }
            AddWords(text.substr(0, i), comment.words);
        }
    }
    return comment;
}

struct Token {
    std::string text;  // a name, "::", "->" or one other character
    int line;
};

bool IsName(const std::string& token) {
    return !token.empty() && (std::isalpha(static_cast<unsigned char>(token[0])) || token[0] == '_');
}

// Whether a name is a macro's: capitals, digits and "_" only.
bool IsMacroName(const std::string& name) {
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return std::islower(static_cast<unsigned char>(c)); });
}

// The tokens of code (CodeOf's), the preprocessor's lines left out.
std::vector<Token> TokensOf(const std::string& code) {
    std::vector<Token> tokens;
    int line = 1;
    bool lineStart = true;
    bool directive = false;
    for (std::size_t i = 0; i < code.size();) {
        const char c = code[i];
        if (c == '\n') {
            // A directive goes on past a line that ends in a backslash.
            const std::size_t last = code.find_last_not_of(" \t\r", i == 0 ? 0 : i - 1);
            if (last == std::string::npos || code[last] != '\\') directive = false;
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (lineStart && c == '#') directive = true;
        lineStart = false;
        if (directive) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        if (NameChar(c)) {
            while (end < code.size() && NameChar(code[end])) ++end;
        } else if (code.compare(i, 2, "::") == 0 || code.compare(i, 2, "->") == 0) {
            end = i + 2;
        }
        tokens.push_back({code.substr(i, end - i), line});
        i = end;
    }
    return tokens;
}

// The words before "(" that name no function: the language's own.
const std::set<std::string> kKeywords = {
    "alignas",  "alignof",   "and",      "auto",     "bool",      "case",      "catch",    "char",
    "co_await", "co_return", "co_yield", "const",    "constexpr", "consteval", "decltype", "defined",
    "delete",   "do",        "double",   "else",     "explicit",  "extern",    "float",    "for",
    "if",       "inline",    "int",      "long",     "new",       "noexcept",  "not",      "operator",
    "or",       "requires",  "return",   "short",    "signed",    "sizeof",    "static",   "static_assert",
    "switch",   "throw",     "typeid",   "typename", "unsigned",  "void",      "volatile", "while",
};

struct Declaration {
    std::string name;
    std::string space;  // the namespace: "" the global one, "numio", "-" an unnamed one
    bool member;        // declared in a class, or qualified ("CNexulFarm::Write")
    int line;
};

// The functions that code declares or defines outside function bodies: at
// namespace scope and in classes. A statement's declarator is its first name
// before "(", unless an "=" stands before it.
std::vector<Declaration> DeclarationsIn(const std::vector<Token>& tokens) {
    enum class Kind { Space, Class, Body };
    struct Scope {
        Kind kind;
        std::string space;
    };
    std::vector<Scope> scopes{{Kind::Space, ""}};
    std::vector<Declaration> found;
    std::size_t head = 0;   // the first token of the statement
    bool declared = false;  // whether the statement has named its declarator
    bool assigned = false;  // whether an "=" stands in the statement
    int parens = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i].text;
        const Scope scope = scopes.back();
        const bool newStatement = t == ";" || t == "{" || t == "}";
        if (scope.kind == Kind::Body) {
            if (t == "{") scopes.push_back(scope);
            if (t == "}") scopes.pop_back();
        } else if (t == "(") {
            const std::string& before = i > head ? tokens[i - 1].text : std::string();
            if (parens == 0 && !declared && !assigned && IsName(before) && !kKeywords.count(before) &&
                !IsMacroName(before)) {
                declared = true;
                const bool qualified = i >= 2 && tokens[i - 2].text == "::";
                found.push_back(
                    {before, scope.space, scope.kind == Kind::Class || qualified, tokens[i - 1].line});
            }
            ++parens;
        } else if (t == ")") {
            if (parens > 0) --parens;
        } else if (parens > 0) {
            continue;
        } else if (t == "=") {
            assigned = true;
        } else if (t == "{") {
            Scope opened{Kind::Body, scope.space};
            std::size_t at = head;
            if (at < i && tokens[at].text == "inline") ++at;
            if (at < i && tokens[at].text == "namespace") {
                std::string name;
                for (std::size_t k = at + 1; k < i; ++k) name += tokens[k].text;
                opened = {Kind::Space, name.empty()          ? "-"
                                       : scope.space.empty() ? name
                                                             : scope.space + "::" + name};
            } else if (at < i && tokens[at].text == "extern" && at + 1 == i) {
                opened.kind = Kind::Space;  // extern "C" { (the literal blanked)
            } else if (!declared && !assigned) {
                for (std::size_t k = head; k < i; ++k) {
                    const std::string& word = tokens[k].text;
                    if (word == "class" || word == "struct" || word == "union" || word == "enum")
                        opened.kind = Kind::Class;
                }
            }
            scopes.push_back(opened);
        } else if (t == "}" && scopes.size() > 1) {
            scopes.pop_back();
        }
        if (newStatement && parens == 0) {
            head = i + 1;
            declared = assigned = false;
        }
    }
    return found;
}

// A routine of the tree: a function that a header declares at namespace
// scope.
struct Routine {
    std::string name;
    std::string space;
    std::string unit;  // "farmdata/numio"

    std::string Qualified() const { return space.empty() ? name : space + "::" + name; }
};

// A call of routines of other units: the routines the name may call, and
// where the unit calls them first.
struct Call {
    std::string file;
    int line;
    std::vector<const Routine*> routines;
};

// The routines of other units than `unit` that `tokens` call, by name, each
// at its first call, given every routine by name and the names the unit
// declares itself.
std::map<std::string, Call> CallsIn(const std::string& file, const std::string& unit,
                                    const std::vector<Token>& tokens,
                                    const std::map<std::string, std::vector<Routine>>& routines,
                                    const std::set<std::string>& ownNames) {
    std::map<std::string, Call> calls;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        const std::string& name = tokens[i].text;
        if (tokens[i + 1].text != "(" || !IsName(name)) continue;
        const auto named = routines.find(name);
        if (named == routines.end()) continue;
        // The qualifier written before the name: "numio" of "numio::Format(".
        std::string qualifier;
        std::size_t at = i;
        while (at >= 2 && tokens[at - 1].text == "::" && IsName(tokens[at - 2].text)) {
            qualifier = qualifier.empty() ? tokens[at - 2].text : tokens[at - 2].text + "::" + qualifier;
            at -= 2;
        }
        if (at >= 1 && (tokens[at - 1].text == "." || tokens[at - 1].text == "->")) continue;
        if (qualifier.empty() && ownNames.count(name)) continue;
        Call call{file, tokens[i].line, {}};
        for (const Routine& routine : named->second) {
            const bool spaceFits = qualifier.empty() || routine.space == qualifier ||
                                   (routine.space.size() > qualifier.size() &&
                                    routine.space.compare(routine.space.size() - qualifier.size() - 2,
                                                          std::string::npos, "::" + qualifier) == 0);
            if (spaceFits && routine.unit != unit) call.routines.push_back(&routine);
        }
        if (!call.routines.empty() && !calls.count(name)) calls.emplace(name, call);
    }
    return calls;
}

// Whether the words of a unit's "Calls:" entries name `routine`'s unit, its
// header or source file, or a folder that holds it.
bool NamesUnitOf(const std::set<std::string>& words, const Routine& routine) {
    const std::string& unit = routine.unit;
    const std::string base = unit.substr(unit.rfind('/') + 1);
    for (const std::string& form : {base, base + ".h", base + ".cpp", unit, unit + ".h", unit + ".cpp"})
        if (words.count(form)) return true;
    // A folder below the top one: "ui/printing", never "ui" or "model".
    for (std::size_t slash = unit.find('/', unit.find('/') + 1); slash != std::string::npos;
         slash = unit.find('/', slash + 1))
        if (words.count(unit.substr(0, slash))) return true;
    return false;
}

// The files at the top of ui/ that make up the application, above the
// sub-folders; every other file there is a helper that they share.
const std::set<std::string> kUiApplication = {
    "ui/main", "ui/nexul_app", "ui/main_frame", "ui/run_sim", "ui/report_view",
};

// The sub-folders of ui/ that hold shared helpers, not windows of one kind.
const std::set<std::string> kUiHelperFolders = {"ui/printing"};

struct Layer {
    const char* name;
    int height;  // layers of one height stand beside one another
};

// Every layer, lowest first; "ui/*" stands for each sub-folder of ui/ that is
// not a helper folder, each a layer of its own.
const Layer kLayers[] = {
    {"records", 0},     {"farmdata", 1},   {"reports", 2},        {"tools", 2},      {"model", 3},
    {"model/media", 4}, {"model/herd", 5}, {"model/manure", 5},   {"model/farm", 5}, {"model/run", 6},
    {"ui helpers", 7},  {"ui/*", 8},       {"ui application", 9},
};

std::string TopFolder(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// A path without its ending: the unit it belongs to.
std::string UnitOf(const std::string& path) {
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

int HeightOf(const std::string& layer) {
    const std::string name = layer.rfind("ui/", 0) == 0 ? "ui/*" : layer;
    for (const Layer& l : kLayers) {
        if (name == l.name) return l.height;
    }
    return -1;
}

// The layer of a file named from the root, "" when it belongs to none.
std::string LayerOf(const std::string& path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) return "";
    const std::string top = path.substr(0, slash);
    const std::size_t second = path.find('/', slash + 1);
    const std::string folder = second == std::string::npos ? "" : path.substr(0, second);
    if (top == "ui") {
        if (folder.empty()) return kUiApplication.count(UnitOf(path)) ? "ui application" : "ui helpers";
        return kUiHelperFolders.count(folder) ? "ui helpers" : folder;
    }
    // model/ itself holds the shared state; its sub-folders are layers of their own.
    if (top == "model" && !folder.empty()) return HeightOf(folder) >= 0 ? folder : "";
    return HeightOf(top) >= 0 ? top : "";
}

// The order the check holds, as one line, with "ui/*" spelt out as the ui
// sub-folders read.
std::string LayerOrder(const std::set<std::string>& uiFolders) {
    std::string order;
    int height = -1;
    for (const Layer& l : kLayers) {
        if (height >= 0) order += l.height == height ? " | " : " < ";
        height = l.height;
        if (std::string(l.name) != "ui/*" || uiFolders.empty()) {
            order += l.name;
            continue;
        }
        const char* between = "";
        for (const std::string& folder : uiFolders) {
            order += between + folder;
            between = " | ";
        }
    }
    return order;
}

struct Include {
    std::string from;  // the file, from the root
    int line;
    std::string target;  // the file it names, from the root
};

// The circles of the graph: its strongly connected parts of more than one
// unit (Tarjan's algorithm).
std::vector<std::vector<std::string>> Circles(const std::map<std::string, std::set<std::string>>& graph) {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> circles;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const std::string& w : graph.at(v)) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> part;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            part.push_back(w);
        } while (w != v);
        if (part.size() > 1) {
            std::sort(part.begin(), part.end());
            circles.push_back(part);
        }
    };
    for (const auto& [unit, targets] : graph) {
        if (!index.count(unit)) visit(unit);
    }
    return circles;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: include_graph ROOT DIR...\n", stderr);
        return 2;
    }
    const fs::path root = argv[1];

    std::vector<Include> includes;
    std::set<std::string> files;
    std::map<std::string, CallsComment> callsComments;       // by file
    std::map<std::string, std::set<std::string>> usedNames;  // by file
    std::map<std::string, std::vector<Token>> tokens;        // by file
    for (int a = 2; a < argc; ++a) {
        const fs::path dir = root / argv[a];
        if (!fs::is_directory(dir)) {
            std::fprintf(stderr, "include_graph: no folder %s\n", dir.string().c_str());
            return 2;
        }
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ending = entry.path().extension().string();
            if (!entry.is_regular_file() || (ending != ".h" && ending != ".cpp")) continue;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            files.insert(file);
            std::ifstream in(entry.path());
            std::string text;
            std::string written;
            std::vector<std::string> lines;
            std::string whole;
            for (int line = 1; std::getline(in, text); ++line) {
                lines.push_back(text);
                whole += text + '\n';
                if (!QuotedInclude(text, written)) continue;
                // The compiler looks beside the including file first.
                const std::string beside =
                    (fs::path(file).parent_path() / written).lexically_normal().generic_string();
                includes.push_back({file, line, fs::exists(root / beside) ? beside : written});
            }
            callsComments[file] = CallsOf(lines);
            const std::string code = CodeOf(whole);
            usedNames[file] = NamesIn(code);
            tokens[file] = TokensOf(code);
        }
    }

    // The folders are walked in no set order; the findings are listed by file and line.
    std::sort(includes.begin(), includes.end(), [](const Include& a, const Include& b) {
        return std::tie(a.from, a.line) < std::tie(b.from, b.line);
    });
    std::set<std::string> uiFolders;
    for (const std::string& file : files) {
        const std::string layer = LayerOf(file);
        if (layer.rfind("ui/", 0) == 0) uiFolders.insert(layer);
    }
    std::printf("layers, lowest first: %s\n", LayerOrder(uiFolders).c_str());

    std::map<std::string, std::set<std::string>> graph;
    int faults = 0;
    for (const std::string& file : files) {
        graph[UnitOf(file)];
        if (LayerOf(file).empty()) {
            std::printf("in no layer: %s\n", file.c_str());
            ++faults;
        }
    }
    for (const Include& inc : includes) {
        const std::string fromLayer = LayerOf(inc.from);
        const std::string toLayer = LayerOf(inc.target);
        const bool inTree = fs::is_directory(root / TopFolder(inc.target));
        if (!fromLayer.empty() && toLayer != fromLayer && (!toLayer.empty() || inTree)) {
            const int from = HeightOf(fromLayer);
            const int to = toLayer.empty() ? -1 : HeightOf(toLayer);
            const char* fault = toLayer.empty() ? "include outside the layers"
                                : to > from     ? "upward include"
                                : to == from    ? "sideways include"
                                                : nullptr;
            if (fault) {
                std::printf("%s: %s:%d (%s) includes %s (%s)\n", fault, inc.from.c_str(), inc.line,
                            fromLayer.c_str(), inc.target.c_str(),
                            toLayer.empty() ? "none" : toLayer.c_str());
                ++faults;
            }
        }
        const std::string from = UnitOf(inc.from);
        const std::string to = UnitOf(inc.target);
        if (files.count(inc.target) && from != to) graph[from].insert(to);
    }
    for (const std::vector<std::string>& circle : Circles(graph)) {
        std::printf("include circle:");
        for (const std::string& unit : circle) std::printf(" %s", unit.c_str());
        std::printf("\n");
        ++faults;
    }
    for (const auto& [file, comment] : callsComments) {
        const std::string header = UnitOf(file) + ".h", source = UnitOf(file) + ".cpp";
        auto used = [&](const std::string& f, const std::string& name) {
            return usedNames.count(f) && usedNames.at(f).count(name);
        };
        for (const CallsName& entry : comment.names) {
            if (used(header, entry.lastPart) || used(source, entry.lastPart)) continue;
            std::printf("Calls entry not called: %s:%d names %s\n", file.c_str(), entry.line,
                        entry.name.c_str());
            ++faults;
        }
    }

    // The routines, by name, and the names that each unit declares.
    std::map<std::string, std::vector<Routine>> routines;
    std::map<std::string, std::set<std::string>> ownNames;  // by unit
    for (const auto& [file, code] : tokens) {
        const bool header = file.size() > 2 && file.compare(file.size() - 2, 2, ".h") == 0;
        for (const Declaration& declaration : DeclarationsIn(code)) {
            ownNames[UnitOf(file)].insert(declaration.name);
            const std::string layer = LayerOf(file);
            if (header && !declaration.member && declaration.space.find('-') == std::string::npos &&
                layer != "records" && layer != "model" && UnitOf(file) != "farmdata/run_state")
                routines[declaration.name].push_back({declaration.name, declaration.space, UnitOf(file)});
        }
    }
    // Every routine of another unit that a unit calls is covered by its
    // "Calls:" entries; a unit without one covers none.
    std::map<std::string, std::vector<std::string>> unitFiles;
    for (const std::string& file : files) unitFiles[UnitOf(file)].push_back(file);
    for (const auto& [unit, members] : unitFiles) {
        CallsComment said;
        for (const std::string& file : members) {
            const CallsComment& comment = callsComments.at(file);
            said.names.insert(said.names.end(), comment.names.begin(), comment.names.end());
            said.words.insert(comment.words.begin(), comment.words.end());
        }
        std::set<std::string> listed;
        for (const CallsName& entry : said.names) listed.insert(entry.lastPart);
        std::vector<std::pair<std::string, Call>> missing;
        for (const std::string& file : members) {
            for (const auto& [name, call] : CallsIn(file, unit, tokens.at(file), routines, ownNames[unit])) {
                if (listed.count(name) ||
                    std::any_of(call.routines.begin(), call.routines.end(),
                                [&](const Routine* routine) { return NamesUnitOf(said.words, *routine); }))
                    continue;
                const auto known = std::find_if(missing.begin(), missing.end(),
                                                [&](const auto& entry) { return entry.first == name; });
                if (known == missing.end()) missing.emplace_back(name, call);
            }
        }
        std::sort(missing.begin(), missing.end(), [](const auto& a, const auto& b) {
            return std::tie(a.second.file, a.second.line) < std::tie(b.second.file, b.second.line);
        });
        for (const auto& [name, call] : missing) {
            const Routine& routine = *call.routines.front();
            std::printf("call not in Calls: %s:%d calls %s (%s)\n", call.file.c_str(), call.line,
                        routine.Qualified().c_str(), routine.unit.c_str());
            ++faults;
        }
    }
    std::printf("%zu files, %zu units: %s\n", files.size(), graph.size(), faults ? "not clean" : "clean");
    return faults ? 1 : 0;
}
