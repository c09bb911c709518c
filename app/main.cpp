// tidepush: read the command line, then play, simulate or print.
#include <cstdio>
#include <string>
#include <vector>

#include "app/BrowserRun.h"
#include "app/Options.h"
#include "app/Run.h"

// ParseOptions reports failure through a non-empty string, which goes to stderr so that stdout
// carries only requested output, and the process ends with status 2.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    tp::Options options;
    if (std::string err = tp::ParseOptions(args, options); !err.empty()) {
        std::fprintf(stderr, "tidepush: %s\n", err.c_str());
        return 2;
    }
    switch (options.mode) {
        case tp::Options::Mode::Help: std::fputs(tp::UsageText().c_str(), stdout); return 0;
        case tp::Options::Mode::Version: std::printf("tidepush %s\n", TP_VERSION); return 0;
        case tp::Options::Mode::Sim: return tp::RunSim(options, tp::MakeGameHooks());
        // Play leaves the switch instead of returning, because the way a match starts depends on
        // the platform the preprocessor picks below.
        case tp::Options::Mode::Play: break;
    }
#ifdef __EMSCRIPTEN__
    return tp::StartInBrowser(options, tp::MakeGameHooks());
#else
    return tp::RunPlay(options, tp::MakeGameHooks());
#endif
}
