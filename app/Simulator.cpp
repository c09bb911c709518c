#include "app/Simulator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <thread>
#include <type_traits>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <sys/wait.h>
#if defined(__linux__)
#include <sched.h>
#include <sys/prctl.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <ctime>
#endif

#include <nlohmann/json.hpp>

#include "app/TextFormat.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace tp {

uint64_t DerivedSeed(uint64_t base, int i) {
    // splitmix64 of (base, i): neighbouring items get unrelated streams.
    uint64_t z = base + 0x9E3779B97F4A7C15ull * uint64_t(i + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {

constexpr double kFrame = 1.0 / 60;
// One second after the end: the end sequence has settled the match (streak, level,
// coins) half a second in; over 600 matches at each of levels 1, 3, 12, 24 and 40 the
// wins, coins, deployments, merges and match times came out as with three seconds.
constexpr int kSettleFrames = 60;

// A simulated player's settings live in memory: the store is the same as a
// player's, but nothing goes to disk (durable writes would cost more than the
// match itself). The store must hold the level before the scene is built.
GameSession::Config SeededConfig(SimGame& game, const SimOptions& sim, uint64_t matchSeed) {
    GameSession::Config cfg;
    cfg.seed = matchSeed;
    cfg.headless = true;
    cfg.cohort = sim.cohort;
    GameSession::SeedBeforeLoad(cfg, [&](GameSession& pre) { game.Seed(pre, sim.level - 1); });
    return cfg;
}

void Collect(SimGame& game, GameSession& s, MatchResult& r) {
    r.deployments = game.Deployments(s);
    r.merges = game.Merges(s);
    r.coins = game.Coins(s);
    r.coinsSpent = game.CoinsSpent(s);
    r.upgradeLevel = game.MeanUpgradeLevel(s);
    r.level = game.Level(s);
    r.balance = game.Balance(s);
    r.stateHash = game.StateHash(s);
}

// Plays frames until the match has a winner (then one more second for the end
// sequences) or the time runs out. Returns the game seconds played.
double PlayOut(SimGame& game, GameSession& s, double maxSeconds, MatchResult& r) {
    const double start = Time::timeAsDouble();
    const double startReal = Time::realtimeAsDouble();
    bool running = false;
    while (Time::realtimeAsDouble() - startReal < maxSeconds) {
        s.Frame(kFrame, false);
        if (!running && (running = game.Running(s))) r.leadInSeconds = Time::timeAsDouble() - start;
        int w = game.Winner(s);
        if (w >= 0) {
            r.winner = w;
            break;
        }
    }
    r.seconds = Time::timeAsDouble() - start;
    if (r.winner < 0) {
        r.seconds = maxSeconds;
        return r.seconds;
    }
    // The end of the match runs on a little (the end sequence pays the coins), but not
    // into the next scene load.
    const int loads = s.scene().loadCount();
    for (int i = 0; i < kSettleFrames && s.scene().loadCount() == loads; ++i) s.Frame(kFrame, false);
    return r.seconds;
}

// One match of a run, played out; its scene stays up until the match is dropped.
struct PlayedMatch {
    std::unique_ptr<SimGame> game;
    std::unique_ptr<GameSession> session;  // torn down before the game that builds it
    MatchResult result;
};

// Plays match `index` into `m`, after tearing down the match `m` held.
void PlaySingle(const SimOptions& sim, uint64_t seed, int index, const SimGameFactory& factory, PlayedMatch& m) {
    m.session.reset();
    m.game.reset();
    const auto wallStart = std::chrono::steady_clock::now();
    MatchResult& r = m.result = MatchResult{};
    m.game = factory();
    GameSession::Config cfg = SeededConfig(*m.game, sim, DerivedSeed(seed, index));
    m.session = std::make_unique<GameSession>(cfg, m.game->Builder());
    GameSession& s = *m.session;
    m.game->Prepare(s, sim.level - 1);
    PlayOut(*m.game, s, sim.maxSeconds, r);
    Collect(*m.game, s, r);
    r.simulatedSeconds = Time::realtimeAsDouble();  // the session's clock started at 0
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
}

MatchResult PlaySingle(const SimOptions& sim, uint64_t seed, int index, const SimGameFactory& factory) {
    PlayedMatch m;
    PlaySingle(sim, seed, index, factory, m);
    return m.result;
}

}  // namespace

std::vector<MatchResult> PlayMatchesInARow(const SimOptions& sim, uint64_t seed, const SimGameFactory& factory,
                                           const std::function<void(int, int)>& progress) {
    std::vector<MatchResult> out;
    auto game = factory();
    GameSession::Config cfg = SeededConfig(*game, sim, DerivedSeed(seed, 0));
    GameSession s(cfg, game->Builder());
    int loads = s.scene().loadCount();
    game->Prepare(s, sim.level - 1);
    double mark = Time::realtimeAsDouble();
    auto account = [&] {
        out.back().simulatedSeconds += Time::realtimeAsDouble() - mark;
        mark = Time::realtimeAsDouble();
    };
    for (int m = 0; m < sim.matches; ++m) {
        MatchResult r;
        PlayOut(*game, s, sim.maxSeconds, r);
        Collect(*game, s, r);
        out.push_back(r);
        account();
        if (progress) progress(m + 1, sim.matches);
        if (r.winner < 0) break;  // stuck: the rest of the campaign cannot be played
        // Let the end of the match run its course into the next scene load.
        const double deadline = Time::realtimeAsDouble() + sim.maxSeconds;
        while (Time::realtimeAsDouble() < deadline && !game->ReadyForNextMatch(s)) s.Frame(kFrame, false);
        account();
        // The reward bar of the match's end has run by now.
        out.back().rewardsUnlocked = game->RewardsUnlocked(s);
        if (!game->ReadyForNextMatch(s)) break;
        if (s.scene().loadCount() != loads) {
            loads = s.scene().loadCount();
            game->Prepare(s, -1);
        }
    }
    return out;
}


double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double rank = std::ceil(q * double(v.size()));
    return v[size_t(std::clamp(rank, 1.0, double(v.size()))) - 1];
}

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
// Matches in forked worker processes: each takes the next match index from a shared
// counter and writes its result into a shared table, in match order. Threads of one
// process would share the physics library's global statistics counters, written at
// every distance query: one cache line bounced between every core.
//
// A fork costs about a millisecond here, in proportion to the mappings the process
// has (every shared library's), and a worker only plays once it has started the
// workers it owes. Each process owns a range of workers, itself first: it hands the
// upper half of the range to a new process, then the upper half of what is left, and
// so on, then plays. The parent owns one more place than there are workers (its own,
// where it plays nothing), so it starts halves of 8, 4, 2 and 1 of 15 workers and
// the last worker plays after four forks, with the mean start as low as any tree
// gives. The parent, a subreaper, collects every worker, also those whose own parent
// worker ended first.
//
// Matches are short (tens of milliseconds), so the end matters too: a worker that
// finds no match left ends without tearing its last scene down, and the parent hears
// the end of the run when the last worker closes its end of a pipe (not at its next
// poll). Every worker writes a byte to that pipe per match, progress or not: with
// the parent asleep for the whole run, 15 workers on 15 cores here played their
// matches 7% slower than with the parent woken at every match (measured, by the
// matches' own wall times; fork and end times were the same).
//
// With fewer workers than cores to run on, worker j keeps to the j-th core: left to
// the scheduler, workers started together at times shared a core while another
// stayed idle, and moved between cores, leaving their caches behind (8 workers on
// 15 cores: 119 ms for the run against 116 ms kept to a core, 124 against 119 ms
// with two cores' worth of other programs running). The other programs keep the
// cores left over. With a worker on every core, a worker whose core also runs
// another program could not move away: 15 workers on 15 cores gained 80 against
// 75 ms on a quiet machine but lost 97 against 128 ms beside two cores' worth of
// other work, so they are left to the scheduler. A worker keeps to its core only
// once it has started its own workers, which start from the whole set.
#if defined(__linux__)
static void KeepToOwnCore(int worker, int jobs) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || jobs >= CPU_COUNT(&allowed)) return;
    for (int cpu = 0, k = worker; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed) && k-- == 0) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            sched_setaffinity(0, sizeof one, &one);
            return;
        }
}
#endif

static bool PlayInWorkerProcesses(const WorkItem& play, size_t slotsPerItem,
                                  const std::function<void(int, int)>& progress, int jobs,
                                  std::vector<MatchResult>& out) {
    static_assert(std::is_trivially_copyable_v<MatchResult>, "results cross processes as bytes");
    struct alignas(MatchResult) Shared {  // (the results table follows it, aligned)
        std::atomic<int> next{0};
    };
    static_assert(std::atomic<int>::is_always_lock_free);
    const size_t bytes = sizeof(Shared) + out.size() * sizeof(MatchResult);
    void* mem = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) return false;
    auto* shared = new (mem) Shared;
    auto* results = reinterpret_cast<MatchResult*>(static_cast<char*>(mem) + sizeof(Shared));
    for (size_t i = 0; i < out.size(); ++i) new (&results[i]) MatchResult;
    const int n = int(out.size() / slotsPerItem);
    // Every worker holds the writing end and writes a byte per finished item.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        munmap(mem, bytes);
        return false;
    }

#if defined(__linux__)
    const bool subreaper = prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
#else
    const bool subreaper = false;
#endif
    std::fflush(stdout);
    std::fflush(stderr);
    // The parent owns [-1, jobs); a worker owns [lo, hi) and is worker lo. Without a
    // subreaper a worker's workers would not be the parent's to collect: the parent
    // starts them all.
    int lo = -1, hi = jobs, started = 0;
    while (hi - lo > 1) {
        const int mid = subreaper ? lo + (hi - lo + 1) / 2 : hi - 1;
        const pid_t pid = fork();
        if (pid < 0) break;  // the workers started share the matches
        if (pid == 0) lo = mid;
        else {
            hi = mid;
            if (lo < 0) ++started;
        }
    }
    if (lo >= 0) {
        close(pipeFds[0]);
#if defined(__linux__)
        KeepToOwnCore(lo, jobs);
#endif
        Log::SetEcho(false);
        const char byte = 1;
        for (int i; (i = shared->next.fetch_add(1)) < n;) {
            play(i, results + size_t(i) * slotsPerItem);
            (void)!write(pipeFds[1], &byte, 1);
        }
        _exit(0);
    }
    close(pipeFds[1]);
    if (started > 0) {
        char buf[64];
        int done = 0;  // a byte per finished match
        for (ssize_t got; (got = read(pipeFds[0], buf, sizeof buf)) != 0;)
            if (got > 0) {
                done += int(got);
                if (progress) progress(done, n);
            } else if (errno != EINTR) {
                break;
            }
    }
    // Every worker, and (as the subreaper) the workers of workers that ended first.
    int failed = 0;
    for (;;) {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid > 0) {
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        } else if (errno != EINTR) {
            break;  // no child left
        }
    }
    close(pipeFds[0]);  // (only now: a worker still writing would die of a closed pipe)
#if defined(__linux__)
    if (subreaper) prctl(PR_SET_CHILD_SUBREAPER, 0);
#endif
    if (started == 0) {
        munmap(mem, bytes);
        return false;  // no process could be started: threads instead
    }
    if (failed)
        Log::Problem("simulation: " + std::to_string(failed) +
                   " worker process(es) stopped early; their matches count as unfinished");
    std::copy(results, results + out.size(), out.begin());
    munmap(mem, bytes);
    return true;
}
#else
static bool PlayInWorkerProcesses(const WorkItem&, size_t, const std::function<void(int, int)>&, int,
                                  std::vector<MatchResult>&) {
    return false;
}
#endif

void PlayWorkItems(int items, size_t slotsPerItem, int jobs, bool processes, const WorkItem& play,
                   const std::function<void(int, int)>& progress, std::vector<MatchResult>& out) {
    out.assign(size_t(items) * slotsPerItem, MatchResult{});
    jobs = std::max(1, std::min(jobs, items));
    if (jobs > 1 && processes && PlayInWorkerProcesses(play, slotsPerItem, progress, jobs, out)) return;
    std::atomic<int> next{0}, done{0};
    std::mutex progressMutex;
    auto worker = [&] {
        Log::SetEcho(false);
        for (int i; (i = next.fetch_add(1)) < items;) {
            play(i, out.data() + size_t(i) * slotsPerItem);
            int d = ++done;
            if (progress) {
                std::lock_guard<std::mutex> lock(progressMutex);
                progress(d, items);
            }
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
}

uint64_t Fnv1a(const std::string& bytes, uint64_t h) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t SimGame::StateHash(GameSession& s) { return Fnv1a(s.settings().ToJson().dump()); }

static SimSummary Summarise(const SimOptions& sim, SimSummary sum);

SimSummary Simulate(const SimOptions& sim, uint64_t seed, const SimGameFactory& factory,
                    const std::function<void(int, int)>& progress) {
    SimSummary sum;
    const auto wallStart = std::chrono::steady_clock::now();
    if (sim.campaign) {
        sum.results = PlayMatchesInARow(sim, seed, factory, progress);
    } else {
        sum.results.resize(size_t(sim.matches));
        const int jobs = std::max(1, std::min(sim.jobs, sim.matches));
        PlayedMatch last;  // (each worker process has its own)
        const WorkItem play = [&](int i, MatchResult* slot) {
            PlaySingle(sim, seed, i, factory, last);  // the match before ends only now
            *slot = last.result;
        };
        if (jobs > 1 && sim.processes && PlayInWorkerProcesses(play, 1, progress, jobs, sum.results)) {
            sum.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            return Summarise(sim, std::move(sum));
        }
        // Threads share the process: each match is torn down as soon as it is played.
        PlayWorkItems(sim.matches, 1, jobs, false,
                      [&](int i, MatchResult* slot) { *slot = PlaySingle(sim, seed, i, factory); }, progress,
                      sum.results);
    }
    sum.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return Summarise(sim, std::move(sum));
}

static SimSummary Summarise(const SimOptions& sim, SimSummary sum) {
    std::vector<double> secs;
    double simSeconds = 0;
    uint64_t h = Fnv1a("tidepush-sim");
    sum.meanUpgradeLevel = sim.campaign || sum.results.empty() ? 1 : 0;
    for (const MatchResult& r : sum.results) {
        ++sum.matches;
        if (r.winner == 1) ++sum.playerWins;
        else if (r.winner == 0) ++sum.botWins;
        else ++sum.unfinished;
        secs.push_back(r.seconds);
        simSeconds += r.simulatedSeconds;
        sum.meanDeployments += r.deployments;
        sum.meanMerges += r.merges;
        sum.meanCoins += r.coins;
        sum.coinsSpent += r.coinsSpent;
        sum.meanUpgradeLevel = sim.campaign ? r.upgradeLevel : sum.meanUpgradeLevel + r.upgradeLevel;
        std::ostringstream line;
        line << r.winner << ' ' << r.seconds << ' ' << r.deployments << ' ' << r.merges << ' ' << r.coins << ' '
             << r.coinsSpent << ' ' << r.upgradeLevel << ' ' << r.stateHash << '\n';
        h = Fnv1a(line.str(), h);
    }
    if (sum.matches) {
        sum.meanDeployments /= sum.matches;
        sum.meanMerges /= sum.matches;
        sum.meanCoins /= sum.matches;
        if (!sim.campaign) sum.meanUpgradeLevel /= sum.matches;
    }
    sum.medianMatchSeconds = Median(secs);
    sum.p90MatchSeconds = Quantile(secs, 0.9);
    if (sim.campaign && !sum.results.empty()) {
        const MatchResult& last = sum.results.back();
        sum.levelReached = last.level + (last.winner == 1 ? 1 : 0);
        sum.finalCoins = last.balance;
        sum.rewardsUnlocked = last.rewardsUnlocked;
        for (int run = 0; const MatchResult& r : sum.results)
            sum.longestLosingRun = std::max(sum.longestLosingRun, run = r.winner == 1 ? 0 : run + 1);
    }
    sum.simSecondsPerWallSecond = sum.wallSeconds > 0 ? simSeconds / sum.wallSeconds : 0;
    sum.resultsHash = h;
    return sum;
}

std::string FormatSummary(const SimSummary& s, bool json) {
    const std::string hash = HexHash(s.resultsHash);
    if (json) {
        nlohmann::ordered_json j;
        j["matches"] = s.matches;
        j["playerWins"] = s.playerWins;
        j["botWins"] = s.botWins;
        j["unfinished"] = s.unfinished;
        j["medianMatchSeconds"] = s.medianMatchSeconds;
        j["meanDeployments"] = s.meanDeployments;
        j["meanMerges"] = s.meanMerges;
        j["meanCoins"] = s.meanCoins;
        j["meanUpgradeLevel"] = s.meanUpgradeLevel;
        j["coinsSpent"] = s.coinsSpent;
        j["p90MatchSeconds"] = s.p90MatchSeconds;
        if (s.levelReached > 0) {
            j["levelReached"] = s.levelReached;
            j["longestLosingRun"] = s.longestLosingRun;
            j["finalCoins"] = s.finalCoins;
            j["rewardsUnlocked"] = s.rewardsUnlocked;
        }
        j["simSecondsPerWallSecond"] = s.simSecondsPerWallSecond;
        j["wallSeconds"] = s.wallSeconds;
        j["resultsHash"] = hash;
        return j.dump() + "\n";
    }
    char buf[1024];
    std::snprintf(buf, sizeof buf,
                  "matches                     %d\n"
                  "player wins                 %d\n"
                  "bot wins                    %d\n"
                  "unfinished                  %d\n"
                  "median match seconds        %.1f\n"
                  "mean deployments per match  %.2f\n"
                  "mean merges per match       %.2f\n"
                  "mean coins per match        %.1f\n"
                  "mean upgrade level          %.2f\n"
                  "coins spent on upgrades     %lld\n"
                  "sim seconds per wall second %.1f\n"
                  "wall seconds                %.2f\n"
                  "results hash                %s\n",
                  s.matches, s.playerWins, s.botWins, s.unfinished, s.medianMatchSeconds, s.meanDeployments,
                  s.meanMerges, s.meanCoins, s.meanUpgradeLevel, s.coinsSpent, s.simSecondsPerWallSecond, s.wallSeconds, hash.c_str());
    std::string out = buf;
    if (s.levelReached > 0) {
        std::snprintf(buf, sizeof buf,
                      "level reached               %d\n"
                      "longest losing run          %d\n"
                      "final coins                 %d\n"
                      "rewards unlocked            %d\n",
                      s.levelReached, s.longestLosingRun, s.finalCoins, s.rewardsUnlocked);
        out += buf;
    }
    return out;
}

}  // namespace tp
