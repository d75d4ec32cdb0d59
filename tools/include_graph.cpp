// include_graph: checks the include graph of the source tree.
//
//   include_graph ROOT DIR...
//       reads every .h and .cpp file below ROOT/DIR (for each DIR) and
//       prints every include that reaches a layer above its own or beside
//       it, every file that belongs to no layer, and every circle of units
//       that include one another, a unit being a header and its source file
//       (x.h and x.cpp). Exits 1 when it finds any, 0 when the graph is
//       clean.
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
#include <algorithm>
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
            for (int line = 1; std::getline(in, text); ++line) {
                if (!QuotedInclude(text, written)) continue;
                // The compiler looks beside the including file first.
                const std::string beside =
                    (fs::path(file).parent_path() / written).lexically_normal().generic_string();
                includes.push_back({file, line, fs::exists(root / beside) ? beside : written});
            }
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
    std::printf("%zu files, %zu units: %s\n", files.size(), graph.size(), faults ? "not clean" : "clean");
    return faults ? 1 : 0;
}
