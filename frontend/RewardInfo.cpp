/*
 * Turns the reward list into JSON text and back, finds entries by ID, and brings a list within its
 * rules. Reading and repairing are separate steps: FromJson refuses text of the wrong shape or
 * with numbers that do not fit, but accepts unknown IDs, duplicates and progress outside 0 to 1.
 * Repair, run on the list after a successful read, drops or clamps those.
 */
#include "frontend/RewardInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

namespace tp {
namespace {

}  // namespace

// Finds the shortest decimal that reads back as the same float: 0.1f matches at one digit and is
// written as 0.1, not 0.10000000149011612. Nine digits are enough for any finite float, so the
// loop always leaves an exact text in buf. Infinity and NaN, which JSON cannot express, become 0.
double RewardInfo::Decimal(float f) {
    if (!std::isfinite(f)) return 0;
    char buf[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return std::strtod(buf, nullptr);
}

// The pointer leads into allRewards, so it dangles once Repair or a successful FromJson replaces
// the list.
RewardInfo::Reward* RewardInfo::Find(AccessoriesType id) {
    for (Reward& r : allRewards)
        if (r.ID == id) return &r;
    return nullptr;
}

const RewardInfo::Reward* RewardInfo::Find(AccessoriesType id) const {
    return const_cast<RewardInfo*>(this)->Find(id);
}

std::string RewardInfo::ToJson() const {
    // The ordered type keeps keys as inserted; the plain one would sort them by name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Reward& r : allRewards) {
        nlohmann::ordered_json e;
        e["ID"] = int(r.ID);
        e["Progress"] = Decimal(r.Progress);
        e["Unlocked"] = r.Unlocked;
        e["Selected"] = r.Selected;
        list.push_back(std::move(e));
    }
    nlohmann::ordered_json j;
    j["allRewards"] = std::move(list);
    return j.dump();
}

// Returns the changes joined by "; ", or an empty string when the list was already in order.
// Indexes in the messages are positions before the repair.
std::string RewardInfo::Repair() {
    std::vector<std::string> changes;
    std::vector<Reward> kept;
    for (size_t k = 0; k < allRewards.size(); ++k) {
        Reward r = allRewards[k];
        const std::string at = "allRewards[" + std::to_string(k) + "]";
        const int id = int(r.ID);
        if (id <= int(AccessoriesType::None) || id > int(AccessoriesType::India)) {
            changes.push_back(at + " dropped (" + (id == 0 ? std::string("no set") : "no set " + std::to_string(id)) + ")");
            continue;
        }
        // The first entry of an ID wins, even if a later one has more progress.
        if (std::any_of(kept.begin(), kept.end(), [&](const Reward& e) { return e.ID == r.ID; })) {
            changes.push_back(at + " dropped (a second " + AccessoriesName(r.ID) + ")");
            continue;
        }
        // The negated test also catches NaN, which fails both comparisons and ends as 0; 1.5
        // becomes 1 and -0.2 becomes 0.
        if (!(r.Progress >= 0 && r.Progress <= 1)) {
            const float fixed = r.Progress > 1 ? 1.0f : 0.0f;
            char was[32];
            std::snprintf(was, sizeof was, "%g", double(r.Progress));
            changes.push_back(at + ".Progress " + was + " made " + (fixed > 0 ? "1" : "0"));
            r.Progress = fixed;
        }
        kept.push_back(r);
    }
    allRewards = std::move(kept);
    std::string out;
    for (const std::string& c : changes) out += (out.empty() ? "" : "; ") + c;
    return out;
}

// On Empty or Invalid the current list stays untouched, and `why` may be null. Absent fields keep
// the defaults of Reward, and an object without "allRewards" gives Done with an empty list.
RewardInfo::Read RewardInfo::FromJson(std::string_view text, std::string* why) {
    if (text.empty()) return Read::Empty;
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return Read::Invalid;
    };
    // With exceptions turned off, bad text yields a discarded value instead of a throw.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("not valid JSON");
    if (!j.is_object()) return fail("not a JSON object");
    std::vector<Reward> read;
    if (auto list = j.find("allRewards"); list != j.end()) {
        if (!list->is_array()) return fail("allRewards is not a list");
        for (size_t k = 0; k < list->size(); ++k) {
            const nlohmann::json& e = (*list)[k];
            const std::string at = "allRewards[" + std::to_string(k) + "]";
            if (!e.is_object()) return fail(at + " is not an object");
            Reward r;
            if (auto id = e.find("ID"); id != e.end()) {
                // 18446744073709551615 is an unsigned number, not -1.
                if (!id->is_number_integer() ||
                    (id->is_number_unsigned() && id->get<unsigned long long>() > unsigned(std::numeric_limits<int>::max())) ||
                    id->get<long long>() < std::numeric_limits<int>::min() ||
                    id->get<long long>() > std::numeric_limits<int>::max())
                    return fail(at + ".ID is not a set number");
                r.ID = AccessoriesType(id->get<int>());
            }
            if (auto p = e.find("Progress"); p != e.end()) {
                if (!p->is_number()) return fail(at + ".Progress is not a number");
                const double d = p->get<double>();
                // Checked before narrowing, since a double such as 1e39 has no float value.
                if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
                    return fail(at + ".Progress is out of range");
                r.Progress = float(d);
            }
            if (auto u = e.find("Unlocked"); u != e.end()) {
                if (!u->is_boolean()) return fail(at + ".Unlocked is not true or false");
                r.Unlocked = u->get<bool>();
            }
            if (auto s = e.find("Selected"); s != e.end()) {
                if (!s->is_boolean()) return fail(at + ".Selected is not true or false");
                r.Selected = s->get<bool>();
            }
            read.push_back(r);
        }
    }
    allRewards = std::move(read);
    return Read::Done;
}

}  // namespace tp
