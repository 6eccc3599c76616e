// Keeps the include graph of src/ layered: every .h/.cpp file may include files of its own layer
// or of a lower one, and a few includes are banned outright whatever the order says. Within one
// layer the includes form no loop, neither among units (x.h with its x.cpp and x_p.h) of one
// folder nor among the folders. And the module's services are looked up only where the module is
// composed: the few global look-up calls appear in their allowed files and nowhere else.
//
//   tindaro_layer_check [--expect N] <src-dir>
//
// Prints one entry per violation and a summary. Exits 0 when there is none, or with --expect when
// there are exactly N (that is how the checker is tested against a tree broken on purpose).

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowest first. core is the frame and knows nothing of the module; config holds low-level
// settings; entities are plain values; the host bridge speaks in entities; utils are helpers,
// one of which asks the host; use cases talk to repositories' interfaces and to the host bridge;
// data implements the domain's interfaces. Presentation sits on top: state holders first, then
// the injector, which composes everything up to the state holders; the navigation above it,
// shared widgets above the navigation they open routes on, screens above widgets, and the app
// shell with the route table (the one place that builds screens from the registry) above the
// screens. startup runs the whole, and embedding (the public APIs a host calls) starts it.
// A file belongs to the entry with the longest matching prefix, so "domain" takes everything in
// domain/ except the entities.
constexpr std::string_view kLayers[] = {
    "core",
    "config",
    "domain/entities",
    "platform_channel",
    "utils",
    "domain",
    "data",
    "presentation/blocs",
    "injector",
    "presentation/navigation",
    "presentation/widget",
    "presentation/view",
    "presentation/app",
    "startup",
    "embedding",
};
constexpr std::size_t kNoLayer = std::size(kLayers);

// The domain must build without a window or a network stack, whatever layer order is written
// above; these are the system headers that would pull one in.
struct HeaderFamily {
    std::string_view prefix;
    std::string_view name;
};
constexpr HeaderFamily kWindowAndNetworkHeaders[] = {
    {"QQuick", "Qt Quick"},
    {"QtQuick", "Qt Quick"},
    {"QQml", "Qt QML"},
    {"QtQml", "Qt QML"},
    {"QNetwork", "Qt Network"},
    {"QtNetwork", "Qt Network"},
    {"QCoro/QCoroNetwork", "QCoro Network"},
    {"QCoroNetwork", "QCoro Network"},
};

bool under(std::string_view path, std::string_view folder) {
    return path == folder ||
           (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

std::size_t layerOf(std::string_view path) {
    std::size_t best = kNoLayer;
    for (std::size_t i = 0; i < std::size(kLayers); ++i) {
        if (under(path, kLayers[i]) &&
            (best == kNoLayer || kLayers[i].size() > kLayers[best].size())) {
            best = i;
        }
    }
    return best;
}

std::string_view layerName(std::size_t layer) {
    return layer == kNoLayer ? std::string_view("not in the layer table") : kLayers[layer];
}

// A folder that is neither inside a layer nor on the way to one (src/presentation holds only
// layers) has no place in the order, so nothing in it could be checked.
bool folderIsPlaced(std::string_view folder) {
    if (layerOf(folder) != kNoLayer) {
        return true;
    }
    return std::any_of(std::begin(kLayers), std::end(kLayers),
                       [&](std::string_view layer) { return under(layer, folder); });
}

std::optional<HeaderFamily> windowOrNetworkHeader(std::string_view name) {
    for (const HeaderFamily& family : kWindowAndNetworkHeaders) {
        if (name.starts_with(family.prefix)) {
            return family;
        }
    }
    return std::nullopt;
}

struct Include {
    int line = 0;
    char open = '"';     // '"' or '<', as written
    std::string name;    // between the delimiters
    std::string target;  // path under src/ it resolves to; empty for system and generated headers
    std::string written() const { return open == '<' ? '<' + name + '>' : '"' + name + '"'; }
};

// Bans hold on every file, in addition to the order; a reordering of the table must not quietly
// let the domain reach the data layer or the frame reach the module.
struct Ban {
    std::string_view reason;
    bool (*appliesTo)(std::string_view file);
    bool (*forbids)(const Include& include);
};
const Ban kBans[] = {
    {"domain/ includes nothing of data/, presentation/ or injector/",
     [](std::string_view file) { return under(file, "domain"); },
     [](const Include& include) {
         return under(include.target, "data") || under(include.target, "presentation") ||
                under(include.target, "injector");
     }},
    {"domain/ includes no Qt Quick, QML or network header",
     [](std::string_view file) { return under(file, "domain"); },
     [](const Include& include) {
         return include.target.empty() && windowOrNetworkHeader(include.name).has_value();
     }},
    {"core/ includes nothing of the module outside core/",
     [](std::string_view file) { return under(file, "core"); },
     [](const Include& include) {
         return !include.target.empty() && !under(include.target, "core");
     }},
    {"only presentation/, startup/ and embedding/ include presentation/",
     [](std::string_view file) {
         return !under(file, "presentation") && !under(file, "startup") &&
                !under(file, "injector") && !under(file, "embedding");
     },
     [](const Include& include) { return under(include.target, "presentation"); }},
    {"the injector composes state holders and nothing else of presentation/",
     [](std::string_view file) { return under(file, "injector"); },
     [](const Include& include) {
         return under(include.target, "presentation") &&
                !under(include.target, "presentation/blocs");
     }},
};

bool isIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string_view trailingToken(std::string_view code, bool withDots) {
    std::size_t start = code.size();
    while (start > 0 &&
           (isIdentifierChar(code[start - 1]) || (withDots && code[start - 1] == '.'))) {
        --start;
    }
    return code.substr(start);
}

// Whether the inside of an ordinary string or character literal is kept: an include names its
// file in one, while a call written inside a text is no call.
enum class Literals { Keep, Blank };

// The text of each line as the preprocessor would look for directives in it: comments become one
// space and the inside of a raw string becomes 'x', so an include inside a comment, or inside a
// raw string holding some source text, is not taken for one. With `Literals::Blank` the inside of
// every other literal becomes 'x' too.
std::vector<std::string> codeLines(const std::string& text, Literals literals = Literals::Keep) {
    enum class State { Code, LineComment, BlockComment, String, Char, RawString };
    State state = State::Code;
    std::string rawEnd;
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '\n') {
            lines.emplace_back();
            // A quote left open is a mistake the compiler reports; it must not hide the next line.
            if (state == State::LineComment || state == State::String || state == State::Char) {
                state = State::Code;
            }
            continue;
        }
        std::string& line = lines.back();
        switch (state) {
            case State::Code:
                if (c == '/' && next == '/') {
                    state = State::LineComment;
                    line += ' ';
                    ++i;
                } else if (c == '/' && next == '*') {
                    state = State::BlockComment;
                    line += ' ';
                    ++i;
                } else if (c == '"') {
                    const std::string_view prefix = trailingToken(line, false);
                    const std::size_t paren = text.find('(', i + 1);
                    if ((prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" ||
                         prefix == "LR") &&
                        paren != std::string::npos && paren - i <= 17) {
                        rawEnd = ')' + text.substr(i + 1, paren - i - 1) + '"';
                        line += text.substr(i, paren - i + 1);
                        i = paren;
                        state = State::RawString;
                    } else {
                        line += c;
                        state = State::String;
                    }
                } else if (c == '\'') {
                    line += c;
                    // 1'000'000: a digit separator, not a character literal.
                    const std::string_view token =
                        trailingToken(std::string_view(line).substr(0, line.size() - 1), true);
                    if (token.empty() || !(token[0] >= '0' && token[0] <= '9')) {
                        state = State::Char;
                    }
                } else {
                    line += c;
                }
                break;
            case State::LineComment:
                break;
            case State::BlockComment:
                if (c == '*' && next == '/') {
                    state = State::Code;
                    ++i;
                }
                break;
            case State::String:
            case State::Char: {
                const bool blank = literals == Literals::Blank;
                if (c == '\\' && next != '\n' && next != '\0') {
                    line += blank ? "xx" : std::string{c, next};
                    ++i;
                } else if (c == (state == State::String ? '"' : '\'')) {
                    line += c;
                    state = State::Code;
                } else {
                    line += blank ? 'x' : c;
                }
                break;
            }
            case State::RawString:
                if (text.compare(i, rawEnd.size(), rawEnd) == 0) {
                    line += rawEnd;
                    i += rawEnd.size() - 1;
                    state = State::Code;
                } else {
                    line += 'x';
                }
                break;
        }
    }
    return lines;
}

void skipSpaces(std::string_view& s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
}

// "#include "x"" or "#include <x>", spaces allowed around the '#'; #include_next and includes
// through a macro are not ours to follow.
std::optional<Include> parseInclude(std::string_view s, int line) {
    skipSpaces(s);
    if (!s.starts_with('#')) {
        return std::nullopt;
    }
    s.remove_prefix(1);
    skipSpaces(s);
    if (!s.starts_with("include")) {
        return std::nullopt;
    }
    s.remove_prefix(std::string_view("include").size());
    skipSpaces(s);
    if (s.empty() || (s.front() != '"' && s.front() != '<')) {
        return std::nullopt;
    }
    const char open = s.front();
    const std::size_t close = s.find(open == '"' ? '"' : '>', 1);
    if (close == std::string_view::npos || close == 1) {
        return std::nullopt;
    }
    return Include{line, open, std::string(s.substr(1, close - 1)), {}};
}

// Quoted includes are looked up next to the including file first, the way the compiler does, so
// that "../../data/x.h" is caught too; then, like angle includes, from src/ itself. Whatever is
// not a file under src/ (system headers, generated ones) resolves to nothing.
std::string resolve(const fs::path& root, const std::string& file, const Include& include) {
    std::vector<fs::path> candidates;
    if (include.open == '"') {
        candidates.push_back(fs::path(file).parent_path() / include.name);
    }
    candidates.push_back(fs::path(include.name));
    for (const fs::path& candidate : candidates) {
        const fs::path normal = candidate.lexically_normal();
        if (normal.empty() || normal.is_absolute() || *normal.begin() == "..") {
            continue;
        }
        std::error_code error;
        if (fs::is_regular_file(root / normal, error)) {
            return normal.generic_string();
        }
    }
    return {};
}

// --- Look-ups ------------------------------------------------------------------------------------

// The module is composed in one place: the injector fills the registry, and start-up (with the
// embedding entry of the public APIs, which runs it) hands it what the embedder gave. Only there
// may the process-wide objects be looked up; everything else is handed what it uses through its
// constructor. The registry itself is looked up by the injector and by the route composition, which
// builds each screen from it. A call is banned even when its function no longer exists, so that it
// cannot come back.
bool inCompositionRoot(std::string_view file) {
    return under(file, "injector") || under(file, "startup") || under(file, "embedding");
}

bool inRouteComposition(std::string_view file) {
    return file.starts_with("presentation/app/app_routes");
}

struct LookUp {
    // The class whose static function is called; empty for a free function.
    std::string_view owner;
    std::string_view function;
    // Besides the places named by `allowedIn`: the file that defines the function.
    std::string_view definedIn;
    std::string_view allowed;
    bool (*allowedIn)(std::string_view file);
};
const LookUp kLookUps[] = {
    {"", "injector", "injector/service_registry.cpp",
     "only the injector and the route composition (presentation/app/app_routes*) use the registry",
     [](std::string_view file) { return under(file, "injector") || inRouteComposition(file); }},
    {"DeploymentSettings", "current", "config/env/deployment_settings.cpp",
     "settings are handed over by the composition root (injector/, startup/, embedding/)",
     inCompositionRoot},
    {"AppDatabase", "store", "data/datasources/local/app_database.cpp",
     "the store is handed over by the composition root (injector/, startup/, embedding/)",
     inCompositionRoot},
    {"ContactBook", "current", "platform_channel/contact_book.cpp",
     "the address book is handed over by the composition root (injector/, startup/, embedding/)",
     inCompositionRoot},
    {"PlatformBinding", "instance", "platform_channel/platform_binding.cpp",
     "the embedder's binding is read by the composition root (injector/, startup/, embedding/)",
     inCompositionRoot},
    {"PlatformBinding", "shared", "platform_channel/platform_binding.cpp",
     "the embedder's binding is read by the composition root (injector/, startup/, embedding/)",
     inCompositionRoot},
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The identifier ending right before `end` (spaces skipped), and where it starts.
std::string_view identifierBefore(std::string_view code, std::size_t& end) {
    while (end > 0 && isSpace(code[end - 1])) {
        --end;
    }
    std::size_t start = end;
    while (start > 0 && isIdentifierChar(code[start - 1])) {
        --start;
    }
    const std::string_view name = code.substr(start, end - start);
    end = start;
    return name;
}

// Whether `code` calls `lookUp` at `at`, where its function's name starts: the name is followed by
// "(" and preceded by its owner and "::" (a free function: by nothing that makes it a member, a
// qualified name of another class, or a longer identifier).
bool callsAt(std::string_view code, std::size_t at, const LookUp& lookUp) {
    const std::size_t after = at + lookUp.function.size();
    if ((at > 0 && isIdentifierChar(code[at - 1])) ||
        (after < code.size() && isIdentifierChar(code[after]))) {
        return false;
    }
    std::size_t next = after;
    while (next < code.size() && isSpace(code[next])) {
        ++next;
    }
    if (next == code.size() || code[next] != '(') {
        return false;
    }
    std::size_t before = at;
    while (before > 0 && isSpace(code[before - 1])) {
        --before;
    }
    const bool qualified = before >= 2 && code.substr(before - 2, 2) == "::";
    if (lookUp.owner.empty()) {
        if (!qualified) {
            return before == 0 || (code[before - 1] != '.' && code[before - 1] != '>');
        }
        before -= 2;
        const std::string_view scope = identifierBefore(code, before);
        return scope.empty() || scope == "tindaro";
    }
    if (!qualified) {
        return false;
    }
    before -= 2;
    return identifierBefore(code, before) == lookUp.owner;
}

// One entry per banned call in `file`, whose text has its comments and literals blanked.
void findLookUps(const std::string& file, const std::string& code, const fs::path& root,
                 std::vector<std::string>& problems) {
    for (const LookUp& lookUp : kLookUps) {
        if (file == lookUp.definedIn || lookUp.allowedIn(file)) {
            continue;
        }
        for (std::size_t at = code.find(lookUp.function); at != std::string::npos;
             at = code.find(lookUp.function, at + 1)) {
            if (!callsAt(code, at, lookUp)) {
                continue;
            }
            const auto line = 1 + std::count(code.begin(), code.begin() + at, '\n');
            std::ostringstream message;
            message << (root / file).generic_string() << ':' << line << ": calls " << lookUp.owner
                    << (lookUp.owner.empty() ? "" : "::") << lookUp.function
                    << "(): " << lookUp.allowed;
            problems.push_back(message.str());
        }
    }
}

// --- Loops inside a layer ----------------------------------------------------------------------

// One include from a file of a layer to another file of the same layer.
struct Edge {
    std::string from;
    int line = 0;
    std::string to;
};

// A unit is a header with its source and private header: folder/x for x.h, x.cpp and x_p.h.
std::string unitOf(const std::string& file) {
    const fs::path path(file);
    std::string stem = path.stem().string();
    if (path.extension() == ".h" && stem.ends_with("_p")) {
        stem.resize(stem.size() - 2);
    }
    return (path.parent_path() / stem).generic_string();
}

std::string folderOf(const std::string& file) {
    return fs::path(file).parent_path().generic_string();
}

// The include graph between the nodes `nodeOf` makes of files, one include named per arc.
class LoopFinder {
public:
    void add(const std::string& from, const std::string& to, const Edge& include) {
        if (from == to) {
            return;
        }
        const std::size_t a = node(from);
        const std::size_t b = node(to);
        if (!arcs_[a].contains(b)) {
            arcs_[a].emplace(b, include);
        }
    }

    // Each set of nodes that reach one another (Tarjan's strongly connected components), as the
    // shortest loop through its first node by name, each arc with the include that makes it,
    // and the other nodes of the set when the loop does not pass them all.
    std::vector<std::string> loops(const std::string& kind) {
        for (std::size_t n = 0; n < names_.size(); ++n) {
            if (index_[n] < 0) {
                connect(n);
            }
        }
        std::vector<std::string> found;
        for (const std::vector<std::size_t>& component : components_) {
            if (component.size() < 2) {
                continue;
            }
            found.push_back(describe(kind, component));
        }
        return found;
    }

private:
    std::size_t node(const std::string& name) {
        const auto [it, added] = ids_.emplace(name, names_.size());
        if (added) {
            names_.push_back(name);
            arcs_.emplace_back();
            index_.push_back(-1);
            low_.push_back(0);
            onStack_.push_back(false);
        }
        return it->second;
    }

    void connect(std::size_t n) {
        index_[n] = low_[n] = next_++;
        stack_.push_back(n);
        onStack_[n] = true;
        for (const auto& [m, include] : arcs_[n]) {
            if (index_[m] < 0) {
                connect(m);
                low_[n] = std::min(low_[n], low_[m]);
            } else if (onStack_[m]) {
                low_[n] = std::min(low_[n], index_[m]);
            }
        }
        if (low_[n] != index_[n]) {
            return;
        }
        std::vector<std::size_t> component;
        std::size_t m = 0;
        do {
            m = stack_.back();
            stack_.pop_back();
            onStack_[m] = false;
            component.push_back(m);
        } while (m != n);
        components_.push_back(std::move(component));
    }

    std::string describe(const std::string& kind, std::vector<std::size_t> component) const {
        std::sort(component.begin(), component.end(),
                  [&](std::size_t a, std::size_t b) { return names_[a] < names_[b]; });
        const std::size_t start = component.front();
        const auto inComponent = [&](std::size_t n) {
            return std::find(component.begin(), component.end(), n) != component.end();
        };
        // Breadth first from the start, arcs in name order, until an arc leads back to it.
        std::map<std::size_t, std::size_t> cameFrom;
        std::vector<std::size_t> frontier{start};
        std::optional<std::size_t> last;
        for (std::size_t i = 0; i < frontier.size() && !last; ++i) {
            for (const std::size_t m : sortedArcs(frontier[i])) {
                if (m == start) {
                    last = frontier[i];
                    break;
                }
                if (inComponent(m) && !cameFrom.contains(m)) {
                    cameFrom[m] = frontier[i];
                    frontier.push_back(m);
                }
            }
        }
        std::vector<std::size_t> loop{start};
        for (std::size_t n = *last; n != start; n = cameFrom.at(n)) {
            loop.insert(loop.begin() + 1, n);
        }
        std::ostringstream text;
        text << "include loop among " << kind << ": ";
        for (const std::size_t n : loop) {
            text << names_[n] << " -> ";
        }
        text << names_[start];
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const Edge& include = arcs_[loop[i]].at(loop[(i + 1) % loop.size()]);
            text << "\n    " << include.from << ':' << include.line << " includes " << include.to;
        }
        std::vector<std::string> others;
        for (const std::size_t n : component) {
            if (std::find(loop.begin(), loop.end(), n) == loop.end()) {
                others.push_back(names_[n]);
            }
        }
        if (!others.empty()) {
            text << "\n    tangled in the same loop:";
            for (const std::string& other : others) {
                text << ' ' << other;
            }
        }
        return text.str();
    }

    std::vector<std::size_t> sortedArcs(std::size_t n) const {
        std::vector<std::size_t> targets;
        for (const auto& [m, include] : arcs_[n]) {
            targets.push_back(m);
        }
        std::sort(targets.begin(), targets.end(),
                  [&](std::size_t a, std::size_t b) { return names_[a] < names_[b]; });
        return targets;
    }

    std::map<std::string, std::size_t> ids_;
    std::vector<std::string> names_;
    // The first include (in file and line order) that makes each arc.
    std::vector<std::map<std::size_t, Edge>> arcs_;
    std::vector<int> index_;
    std::vector<int> low_;
    std::vector<bool> onStack_;
    std::vector<std::size_t> stack_;
    std::vector<std::vector<std::size_t>> components_;
    int next_ = 0;
};

// Loops among the units of one folder, and among the folders of one layer. A loop between units
// of two folders is one between those folders, and is told there only.
std::vector<std::string> findLoops(const std::vector<Edge>& edges, const fs::path& root) {
    std::map<std::string, LoopFinder> unitsByFolder;
    std::map<std::size_t, LoopFinder> foldersByLayer;
    for (const Edge& edge : edges) {
        const std::string folder = folderOf(edge.from);
        if (folder == folderOf(edge.to)) {
            unitsByFolder[folder].add(unitOf(edge.from), unitOf(edge.to), edge);
        } else {
            foldersByLayer[layerOf(edge.from)].add(folder, folderOf(edge.to), edge);
        }
    }
    std::vector<std::string> problems;
    for (auto& [folder, units] : unitsByFolder) {
        for (const std::string& loop : units.loops("the units of a folder")) {
            problems.push_back((root / folder).generic_string() + ": " + loop);
        }
    }
    for (auto& [layer, folders] : foldersByLayer) {
        for (const std::string& loop : folders.loops("the folders of a layer")) {
            problems.push_back((root / std::string(kLayers[layer])).generic_string() + ": " + loop);
        }
    }
    return problems;
}

bool isSource(const fs::path& path) {
    const fs::path extension = path.extension();
    return extension == ".h" || extension == ".cpp";
}

int usage() {
    std::cerr << "usage: tindaro_layer_check [--expect N] <src-dir>\n";
    return 2;
}

int run(int argc, char** argv) {
    std::optional<long> expected;
    std::optional<fs::path> rootArgument;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--expect" && i + 1 < argc) {
            const std::string_view value = argv[++i];
            long n = -1;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (error != std::errc() || end != value.data() + value.size() || n < 0) {
                return usage();
            }
            expected = n;
        } else if (!argument.starts_with("--") && !rootArgument) {
            rootArgument = fs::path(argument);
        } else {
            return usage();
        }
    }
    if (!rootArgument) {
        return usage();
    }
    fs::path root = fs::absolute(*rootArgument).lexically_normal();
    if (!root.has_filename()) {
        root = root.parent_path();
    }
    if (!fs::is_directory(root)) {
        std::cerr << root.generic_string() << ": not a directory\n";
        return 2;
    }

    std::vector<std::string> problems;
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string relative = it->path().lexically_relative(root).generic_string();
        if (it->is_directory()) {
            if (!folderIsPlaced(relative)) {
                problems.push_back(it->path().generic_string() +
                                   ": folder is in no layer; place it in the layer table");
                it.disable_recursion_pending();
            }
        } else if (isSource(it->path())) {
            if (layerOf(relative) == kNoLayer) {
                problems.push_back(it->path().generic_string() +
                                   ": file is in no layer; move it into a layer's folder");
            } else {
                files.push_back(relative);
            }
        }
    }
    // The walk comes in no fixed order; sorted, two runs can be compared line by line.
    std::sort(problems.begin(), problems.end());
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::cerr << root.generic_string() << ": no .h or .cpp file found\n";
        return 2;
    }

    std::size_t includeCount = 0;
    std::vector<Edge> withinLayers;
    for (const std::string& file : files) {
        const fs::path path = root / file;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cerr << path.generic_string() << ": cannot be read\n";
            return 2;
        }
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        const std::size_t layer = layerOf(file);
        std::string code;
        for (const std::string& line : codeLines(text, Literals::Blank)) {
            code += line + '\n';
        }
        findLookUps(file, code, root, problems);
        const std::vector<std::string> lines = codeLines(text);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            std::optional<Include> include = parseInclude(lines[n], static_cast<int>(n + 1));
            if (!include) {
                continue;
            }
            ++includeCount;
            include->target = resolve(root, file, *include);

            const std::size_t targetLayer =
                include->target.empty() ? kNoLayer : layerOf(include->target);
            if (targetLayer == layer) {
                withinLayers.push_back(Edge{file, include->line, include->target});
            }
            const bool higher = targetLayer != kNoLayer && targetLayer > layer;
            const Ban* ban = nullptr;
            for (const Ban& candidate : kBans) {
                if (candidate.appliesTo(file) && candidate.forbids(*include)) {
                    ban = &candidate;
                    break;
                }
            }
            if (!higher && ban == nullptr) {
                continue;
            }
            std::ostringstream message;
            message << path.generic_string() << ':' << include->line << ": " << kLayers[layer]
                    << " includes ";
            if (!include->target.empty()) {
                message << include->target << " (" << layerName(targetLayer) << ')';
            } else {
                const std::optional<HeaderFamily> family = windowOrNetworkHeader(include->name);
                message << include->written() << " ("
                        << (family ? family->name : std::string_view("system header")) << ')';
            }
            // A higher layer says it all; a ban that the order alone would let through says why.
            if (!higher) {
                message << ": " << ban->reason;
            }
            problems.push_back(message.str());
        }
    }

    const std::vector<std::string> loops = findLoops(withinLayers, root);
    problems.insert(problems.end(), loops.begin(), loops.end());

    for (const std::string& problem : problems) {
        std::cout << problem << '\n';
    }
    std::cout << "layer check: " << files.size() << " files, " << includeCount << " includes, "
              << problems.size() << " violations";
    if (expected) {
        std::cout << " (" << *expected << " expected)";
    }
    std::cout << '\n';
    return problems.size() == static_cast<std::size_t>(expected.value_or(0)) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "layer check: " << error.what() << '\n';
        return 2;
    }
}
