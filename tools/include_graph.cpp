// include_graph: checks the include graph of the source tree.
//
//   include_graph ROOT DIR...
//       reads every .h and .cpp file below ROOT/DIR (for each DIR) and
//       prints every include that reaches a layer above its own or beside
//       it, every file that belongs to no layer, and every circle of units
//       that include one another, a unit being a header and its source file
//       (x.h and x.cpp), and every name that a file's "Calls:" comment
//       lists and its code does not use. Exits 1 when it finds any, 0 when
//       the graph and the comments are clean.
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
// colon, in names and words (the output-file helpers), and a name that the
// code no longer uses is a fault. The entry runs from the colon to the end
// of its sentence (a full stop before a blank or the line's end, or a
// semicolon), over the comment lines that follow it up to a blank comment
// line or one that opens with "Reads:", "Writes:" or "Called by:". What
// stands in brackets there is a note (a file, a reason) and is passed over.
// A name is a word with a capital letter after a small one (ShowMessage,
// CCalvingMonth), one qualified with "::" (platform::ProgDir), or one
// written with "()"; the other words are prose. The name, or for a qualified name its
// last part, must stand in the code of the file's unit, its comments and
// literals aside: a header and its source file speak for each other.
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

// The text of a comment line after its "//"; false for another line.
bool CommentText(const std::string& line, std::string& text) {
    const std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, 2, "//") != 0) return false;
    text = line.substr(at + 2);
    return true;
}

// Whether a word (its last part when qualified) reads as a name: a capital
// letter after a small one.
bool HasHump(const std::string& word) {
    for (std::size_t k = 1; k < word.size(); ++k)
        if (std::isupper(static_cast<unsigned char>(word[k])) &&
            std::islower(static_cast<unsigned char>(word[k - 1])))
            return true;
    return false;
}

// The names of the file's "Calls:" entries, each with its line.
std::vector<CallsName> CallsNames(const std::vector<std::string>& lines) {
    std::vector<CallsName> names;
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
            for (std::size_t i = 0; i < text.size();) {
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
                if (HasHump(lastPart) || last != i || text.compare(end, 2, "()") == 0)
                    names.push_back({static_cast<int>(l + 1), text.substr(i, end - i), lastPart});
                i = end;
            }
        }
    }
    return names;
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
    std::map<std::string, std::vector<CallsName>> callsNames;  // by file
    std::map<std::string, std::set<std::string>> usedNames;    // by file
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
            callsNames[file] = CallsNames(lines);
            usedNames[file] = NamesIn(CodeOf(whole));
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
                            fromLayer.c_str(), inc.target.c_str(), toLayer.empty() ? "none" : toLayer.c_str());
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
    for (const auto& [file, names] : callsNames) {
        const std::string header = UnitOf(file) + ".h", source = UnitOf(file) + ".cpp";
        auto used = [&](const std::string& f, const std::string& name) {
            return usedNames.count(f) && usedNames.at(f).count(name);
        };
        for (const CallsName& entry : names) {
            if (used(header, entry.lastPart) || used(source, entry.lastPart)) continue;
            std::printf("Calls entry not called: %s:%d names %s\n", file.c_str(), entry.line,
                        entry.name.c_str());
            ++faults;
        }
    }
    std::printf("%zu files, %zu units: %s\n", files.size(), graph.size(), faults ? "not clean" : "clean");
    return faults ? 1 : 0;
}
