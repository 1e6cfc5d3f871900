#include "engine/ui/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/FontFace.h"

extern char** environ;

namespace engine::ui {
namespace {

struct Library {
    FT_Library ft = nullptr;
    // Answers by family and index (nullptr: looked for and missing); the faces are owned by byPath.
    std::map<std::pair<std::string, int>, FontFace*> resolved;
    std::map<std::string, std::unique_ptr<FontFace>> byPath;
    std::optional<FontFace*> any;
    ~Library() {
        byPath.clear();
        if (ft) FT_Done_FreeType(ft);
    }
};

Library& lib() {
    static Library l;
    return l;
}

// Warnings are once per family per run of the tests' static resets, so each case sees its own.
std::set<std::string> g_warned;
ENGINE_STATIC_RESET([] { g_warned.clear(); });

void warnOnce(const std::string& key, const std::string& message) {
    if (g_warned.insert(key).second) Log::warning(message);
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// fc-match always answers with something; only a face of the asked family counts.
std::optional<std::pair<std::string, int>> fcMatch(const std::string& family) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 1, 0);
    std::string pattern = family;
    std::string format = "%{family}\n%{file}\n%{index}\n";
    char* argv[] = {const_cast<char*>("fc-match"), const_cast<char*>("-f"), format.data(), pattern.data(),
                    nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "fc-match", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    if (rc == 0) {
        char buf[512];
        ssize_t n;
        while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(out[0]);
    if (rc != 0) return std::nullopt;
    const size_t a = text.find('\n');
    const size_t b = a == std::string::npos ? a : text.find('\n', a + 1);
    if (b == std::string::npos) return std::nullopt;
    const std::string families = text.substr(0, a);
    const std::string file = text.substr(a + 1, b - a - 1);
    const int index = std::atoi(text.c_str() + b + 1);
    if (lower(families).find(lower(family)) == std::string::npos || file.empty()) return std::nullopt;
    return std::make_pair(file, index);
}

FontFace* openPath(const std::string& path, int index, const std::string& family) {
    auto& l = lib();
    const std::string key = path + "#" + std::to_string(index);
    auto it = l.byPath.find(key);
    if (it != l.byPath.end()) return it->second.get();
    auto face = FontFace::open(path, index, family);
    FontFace* raw = face.get();
    l.byPath.emplace(key, std::move(face));
    return raw;
}

FontFace* locate(const FontSource& source) {
    std::error_code ec;
    for (const std::string& file : source.files)
        if (std::filesystem::exists(file, ec))
            if (FontFace* f = openPath(file, source.index, source.family)) return f;
    if (source.family.empty()) return nullptr;
    if (auto found = fcMatch(source.family)) return openPath(found->first, found->second, source.family);
    return nullptr;
}

std::vector<std::string> installedFontFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    for (const char* dir : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const std::string ext = lower(it->path().extension().string());
            if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") files.push_back(it->path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

FT_LibraryRec_* FontLibrary::freetype() {
    auto& l = lib();
    if (!l.ft && FT_Init_FreeType(&l.ft) != 0) {
        l.ft = nullptr;
        warnOnce("freetype", "[ UI ] FreeType did not start; text is not drawn.");
    }
    return l.ft;
}

FontFace* FontLibrary::open(const FontSource& source) {
    auto& l = lib();
    const std::string name =
        source.family.empty() && !source.files.empty() ? source.files.front() : source.family;
    const auto key = std::make_pair(name, source.index);
    auto it = l.resolved.find(key);
    FontFace* face = it != l.resolved.end() ? it->second : (l.resolved[key] = locate(source));
    if (!face) {
        const std::string package = source.package.empty() ? "" : " (Debian package " + source.package + ")";
        warnOnce("family:" + name, "[ UI ] Font '" + name + "' is not installed" + package +
                                       "; its characters fall back to the next font.");
    }
    return face;
}

FontFace* FontLibrary::anyFont() {
    auto& l = lib();
    if (!l.any) {
        l.any = nullptr;
        std::vector<std::string> files = installedFontFiles();
        // A plain sans face reads best when nothing better was asked for.
        std::stable_partition(files.begin(), files.end(), [](const std::string& f) {
            return f.find("DejaVuSans.ttf") != std::string::npos;
        });
        for (const std::string& f : files)
            if ((*l.any = openPath(f, 0, std::filesystem::path(f).stem().string()))) break;
    }
    if (*l.any)
        warnOnce("any", "[ UI ] No font of the chain is installed; using " + (*l.any)->path() + ".");
    else
        warnOnce("none", "[ UI ] No font is installed; text is measured as empty and not drawn.");
    return *l.any;
}

}  // namespace engine::ui
