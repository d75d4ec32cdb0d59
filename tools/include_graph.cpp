// include_graph: checks the include graph of the source tree.
//
//   include_graph ROOT DIR...
//       reads every .h and .cpp file below ROOT/DIR (for each DIR) and
//       prints every circle of units that include one another, a unit being
//       a header and its source file (x.h and x.cpp), and every include by
//       which the records or the file layer reaches a folder above it.
//       Exits 1 when it finds either, 0 when the graph is clean.
//
// Includes are read as written, from the root ("model/manure/x.h"); an
// include of a file outside the folders read (a system header, a Qt header)
// is no edge.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders at the bottom and what they may include: the records include
// only themselves; the farm, weather and message files only the records.
const std::map<std::string, std::vector<std::string>> kLowerLayers = {
    {"records", {"records"}},
    {"farmdata", {"records", "farmdata"}},
};

std::string TopFolder(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// A path without its ending: the unit it belongs to.
std::string UnitOf(const std::string& path) {
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

struct Include {
    std::string from;  // the file, from the root
    int line;
    std::string target;  // as written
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
    const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");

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
            std::smatch match;
            for (int line = 1; std::getline(in, text); ++line) {
                if (std::regex_search(text, match, includeLine)) includes.push_back({file, line, match[1]});
            }
        }
    }

    std::map<std::string, std::set<std::string>> graph;
    for (const std::string& file : files) graph[UnitOf(file)];
    int faults = 0;
    for (const Include& inc : includes) {
        const auto rule = kLowerLayers.find(TopFolder(inc.from));
        if (rule != kLowerLayers.end()) {
            const std::vector<std::string>& allowed = rule->second;
            if (std::find(allowed.begin(), allowed.end(), TopFolder(inc.target)) == allowed.end()) {
                std::printf("upward include: %s:%d includes %s\n", inc.from.c_str(), inc.line,
                            inc.target.c_str());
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
