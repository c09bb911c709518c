// The layers as the build enforces them (cmake/Layers.cmake). A file planted in a
// library's include tree and compiled with that library's own command (from the
// build's compile_commands.json) finds no header of a higher layer, in any form; an
// object that calls up does not link into that library's link check, and the same
// object links into the check of the layer it calls.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = TP_BINARY_DIR;

struct Result {
    int code = -1;
    std::string out;
};

Result Shell(const std::string& cmd) {
    Result r;
    FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.out += buf;
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// The compiler and flags one of `library`'s sources is built with, up to its `-o`.
std::string CompilerOf(const std::string& library) {
    std::ifstream in(kBuild / "compile_commands.json");
    const auto commands = nlohmann::json::parse(in);
    const std::string tree = (kBuild / "layers" / library).string() + "/";
    for (const auto& c : commands) {
        const std::string file = c.at("file");
        if (file.rfind(tree, 0) != 0) continue;
        const std::string command = c.at("command");
        return "cd " + Quoted(c.at("directory").get<std::string>()) + " && " + command.substr(0, command.find(" -o "));
    }
    return "";
}

// A file written into a library's tree for the life of one check.
struct Planted {
    fs::path path;
    Planted(const std::string& library, const std::string& at, const std::string& text)
        : path(kBuild / "layers" / library / at) {
        std::ofstream(path) << text;
    }
    ~Planted() { fs::remove(path); }
};

std::string Unique(const std::string& stem, const std::string& ext) {
    return stem + "_" + std::to_string(::getpid()) + ext;
}

TEST(LayerCheck, AnIncludeOfAHigherLayerFindsNothingInAnyForm) {
    const struct {
        const char* library;
        const char* folder;  // where in the library's tree the including file is
        const char* include;
        bool found;
    } cases[] = {
        // Down, sideways, the file's own folder, the standard library: found.
        {"tp_core", "core", "\"core/GameState.h\"", true},
        {"tp_core", "core", "\"GameState.h\"", true},
        {"tp_core", "core", "\"platform/runtime/Ports.h\"", true},
        {"tp_core", "core", "<vector>", true},
        {"tp_match", "match", "\"GameManager.h\"", true},
        {"tp_match", "troops", "\"battlefield/Lane.h\"", true},
        {"tp_frontend", "frontend", "\"match/GameManager.h\"", true},
        {"tp_input", "platform/input", "\"platform/ui/UiSystem.h\"", true},
        // Up: pure data reaching the front end or the match core, in every spelling.
        {"tp_core", "core", "<frontend/FadeManager.h>", false},
        {"tp_core", "core", "\"frontend/FadeManager.h\"", false},
        {"tp_core", "core", "\"../frontend/FadeManager.h\"", false},
        {"tp_core", "core", "\"GameManager.h\"", false},
        {"tp_core", "core", "\"match/GameManager.h\"", false},
        {"tp_core", "core", "\"../match/GameManager.h\"", false},
        // The match reaching deployment; the platform reaching the game; one platform
        // library reaching one above it.
        {"tp_match", "troops", "\"deployment/GridManager.h\"", false},
        {"tp_match", "troops", "\"../deployment/GridManager.h\"", false},
        {"tp_runtime", "platform/runtime", "\"core/GameState.h\"", false},
        {"tp_ui", "platform/ui", "\"platform/input/PointerInput.h\"", false},
        {"tp_ui", "platform/ui", "\"../input/PointerInput.h\"", false},
        {"tp_ui", "platform/ui", "\"PointerInput.h\"", false},
    };
    for (const auto& c : cases) {
        const std::string compiler = CompilerOf(c.library);
        ASSERT_FALSE(compiler.empty()) << "no source of " << c.library << " in compile_commands.json";
        const Planted file(c.library, std::string(c.folder) + "/" + Unique("Planted", ".cpp"),
                           std::string("#include ") + c.include + "\n");
        const Result r = Shell(compiler + " -E -o /dev/null " + Quoted(file.path));
        EXPECT_EQ(r.code == 0, c.found) << c.library << " " << c.folder << ": #include " << c.include << "\n" << r.out;
        if (!c.found) {
            EXPECT_NE(r.out.find(std::string("Planted_") + std::to_string(::getpid()) + ".cpp:1"), std::string::npos) << r.out;
        }
    }
}

// The link line of a library's link check (the Makefile generator's link.txt), with
// the planted object, which has its own main, instead of the check's and the program
// written to `out` (the check's own object need not be built: CI's sanitizer build
// makes only the programs it runs).
std::string LinkLineOf(const std::string& library, const fs::path& object, const fs::path& out) {
    std::ifstream in(kBuild / "CMakeFiles" / (library + "_links.dir") / "link.txt");
    std::string line;
    std::getline(in, line);
    const std::string main = "CMakeFiles/" + library + "_links.dir/cmake/LayerLinks.cpp.o";
    if (const auto at = line.find(main); at != std::string::npos) line.erase(at, main.size());
    const std::string program = "-o layers/" + library + "_links";
    const auto at = line.find(program);
    if (at == std::string::npos) return "";
    line.replace(at, program.size(), Quoted(object) + " -o " + Quoted(out));
    return "cd " + Quoted(kBuild) + " && " + line;
}

TEST(LayerCheck, ACallUpALayerDoesNotLink) {
    if (!fs::exists(kBuild / "CMakeFiles" / "tp_core_links.dir" / "link.txt"))
        GTEST_SKIP() << "the link lines are read from the Makefile generator's link.txt";
    const fs::path scratch = fs::path(::testing::TempDir()) / Unique("tp_layers", "");
    fs::create_directories(scratch);
    // Pure data calling the front end's fade, declared by hand since the header cannot
    // be included; and, for comparison, calling sideways within its own layer.
    const struct {
        const char* name;
        const char* text;
    } calls[] = {
        {"Up", "namespace tp { class FadeManager { public: void FadeInWithIndex(int index); };\n"
               "void PlantedCall(FadeManager& f) { f.FadeInWithIndex(0); } }\n"
               "int main() { return 0; }\n"},
        {"Sideways", "#include \"core/UpgradeLevels.h\"\n"
                     "namespace tp { int PlantedCall() { return UpgradeLevels::GetCurrentLevel_S(); } }\n"
                     "int main() { return 0; }\n"},
    };
    for (const auto& call : calls) {
        const fs::path object = scratch / (std::string(call.name) + ".o");
        {
            const Planted file("tp_core", "core/" + Unique(std::string("Planted") + call.name, ".cpp"), call.text);
            const Result built = Shell(CompilerOf("tp_core") + " -c " + Quoted(file.path) + " -o " + Quoted(object));
            ASSERT_EQ(built.code, 0) << built.out;
        }
        const Result core = Shell(LinkLineOf("tp_core", object, scratch / "core_links"));
        const Result frontend = Shell(LinkLineOf("tp_frontend", object, scratch / "frontend_links"));
        if (std::string(call.name) == "Up") {
            EXPECT_NE(core.code, 0);
            EXPECT_NE(core.out.find("undefined reference to `tp::FadeManager::FadeInWithIndex(int)'"), std::string::npos)
                << core.out;
        } else {
            EXPECT_EQ(core.code, 0) << core.out;
        }
        EXPECT_EQ(frontend.code, 0) << call.name << ": " << frontend.out;
    }
    fs::remove_all(scratch);
}

}  // namespace
