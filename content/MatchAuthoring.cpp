/*
 * Loads the match world's authored values from one JSON file into a MatchAuthoring, section by
 * section, through a single JsonFields that keeps the first problem found. Later sections are
 * mostly skipped once a problem is recorded, and the final check of that reader decides the
 * result. Order matters in one place: the side materials are read before the variant colours,
 * whose names are looked up among them. Values are written straight into the caller's object, so
 * after a failure it is partly filled and should be discarded.
 */
#include "content/MatchAuthoring.h"

#include "battlefield/Player.h"
#include "content/JsonFields.h"
#include "core/BySize.h"

namespace tp {

// These names serve both as the keys Read requires under GameManager.materials and as the keys of
// the resulting map. A name added here therefore becomes a required colour in the file. The list
// is a local static, so the returned reference stays valid between calls.
const std::vector<std::string>& MatchAuthoring::MaterialNames() {
    static const std::vector<std::string> names = {
        "localPlayerPavementMat", "BOTPavementMat",   "BodyS_PlayerMat", "OthersS_PlayerMat", "BodyM_PlayerMat",
        "OthersM_PlayerMat",      "BodyL_PlayerMat",  "OthersL_PlayerMat", "BodyS_BOTMat",    "OthersS_BOTMat",
        "BodyM_BOTMat",           "OthersM_BOTMat",   "BodyL_BOTMat",    "OthersL_BOTMat"};
    return names;
}

namespace {

// Authored places in the world lie within this of the field's middle.
constexpr double kWorldMax = 1000;

// Appends one side's size codes to `out` without clearing it, so the vector must arrive empty. A
// bad code ends the reading, and the codes before it remain in `out`.
bool ReadSequence(JsonFields& j, const nlohmann::json& o, const std::string& side, std::vector<uint8_t>& out) {
    const nlohmann::json* s = j.Member(o, "", side);
    if (!s || !j.Object(*s, side)) return false;
    const std::string path = side + ".troopSequenceShort";
    const nlohmann::json* codes = j.Array(*s, side, "troopSequenceShort");
    if (!codes) return false;
    // The length is checked before any code is stored, so an empty or overlong list leaves `out`
    // untouched.
    if (codes->empty() || codes->size() > size_t(Player::kMaxSequence))
        return j.Fail(path, "needs 1 to " + std::to_string(Player::kMaxSequence) + " size codes");
    for (size_t i = 0; i < codes->size(); ++i) {
        const auto& c = (*codes)[i];
        // The type test must come first: get<long long>() throws on a text and would silently
        // truncate a fraction such as 1.5.
        if (!c.is_number_integer() || c.get<long long>() < 0 || c.get<long long>() >= kTunedSizes) {
            std::string codes;
            // Builds the list of allowed codes from kTunedSizes, so the message follows the
            // constant; three sizes would give "0, 1 or 2".
            for (int k = 0; k < kTunedSizes; ++k)
                codes += (k == 0 ? "" : k + 1 == kTunedSizes ? " or " : ", ") + std::to_string(k);
            return j.Fail(path + "[" + std::to_string(i) + "]", "expected a size code " + codes);
        }
        out.push_back(uint8_t(c.get<int>()));
    }
    return true;
}

}  // namespace

// `error` may be null, and it is written only on failure. Sections are required, except
// ForcedTestingParameters.
bool MatchAuthoring::Read(const std::filesystem::path& file, MatchAuthoring& m, std::string* error) {
    JsonFields j(file);
    const nlohmann::json& o = j.root();
    if (j.ok()) j.Object(o, "");
    // No check of ok() is needed to protect the message here: Fail keeps the first problem, so a
    // file that could not be read is still what gets reported.
    if (const nlohmann::json* gm = j.Member(o, "", "GameManager")) {
        const std::string p = "GameManager";
        j.Object(*gm, p);
        j.Bool(*gm, p, "PushAndDropActive", m.PushAndDropActive);
        j.Bool(*gm, p, "MergeActive", m.MergeActive);
        j.Bool(*gm, p, "SpecifyOrder", m.SpecifyOrder);
        j.Vector3(*gm, p, "cameraStartPosition", m.cameraStartPosition, kWorldMax);
        j.Colour(*gm, p, "playerWater", m.playerWater);
        j.Colour(*gm, p, "BOTWater", m.BOTWater);
        j.Vector3(*gm, p, "tqui_BotPos_M", m.tqui_BotPos_M, kWorldMax);
        j.Vector3(*gm, p, "tqui_BotPos_L", m.tqui_BotPos_L, kWorldMax);
        j.Vector3(*gm, p, "tqui_PlayerPos_L", m.tqui_PlayerPos_L, kWorldMax);
        j.Vector3(*gm, p, "UpgradeEffectOffset", m.UpgradeEffectOffset, kWorldMax);
        if (const nlohmann::json* mats = j.Member(*gm, p, "materials")) {
            j.Object(*mats, p + ".materials");
            // Walks the required names rather than the file's keys, so a missing material is a
            // problem while an extra one is simply not read. A colour enters the map only when it
            // was read successfully.
            for (const std::string& name : MaterialNames()) {
                Color c;
                if (j.Colour(*mats, p + ".materials", name, c)) m.materials[name] = c;
            }
        }
    }
    if (const nlohmann::json* cam = j.ok() ? j.Member(o, "", "camera") : nullptr) {
        const std::string p = "camera";
        CameraMoves& c = m.camera;
        j.Object(*cam, p);
        j.Vector3(*cam, p, "matchAngles", c.matchAngles);
        j.Float(*cam, p, "fieldOfView", c.fieldOfView);
        j.Float(*cam, p, "wideFieldOfView", c.wideFieldOfView);
        j.Vector3(*cam, p, "menuPosition", c.menuPosition);
        j.Vector3(*cam, p, "menuAngles", c.menuAngles);
        j.Vector3(*cam, p, "exitPosition", c.exitPosition);
        j.Vector3(*cam, p, "exitAngles", c.exitAngles);
        j.Float(*cam, p, "moveTime", c.moveTime);
        j.Float(*cam, p, "exitTime", c.exitTime);
        // Both ends are exclusive, which Float's own range cannot express: its `above` flag makes
        // only the lower bound strict. So 179 is refused and 178.5 passes. The pairs copy the
        // values, which is why this loop has to follow the reads above.
        for (auto [key, v] : {std::pair{"fieldOfView", c.fieldOfView}, {"wideFieldOfView", c.wideFieldOfView}})
            if (j.ok() && !(v > 1 && v < 179)) j.Fail(p + "." + key, "must lie between 1 and 179 degrees");
        // The same late check for the durations, refusing 0 as well as negative times.
        for (auto [key, v] : {std::pair{"moveTime", c.moveTime}, {"exitTime", c.exitTime}})
            if (j.ok() && !(v > 0)) j.Fail(p + "." + key, "must be more than 0 seconds");
    }
    if (const nlohmann::json* bv = j.ok() ? j.Member(o, "", "bvreplacements") : nullptr) {
        const std::string p = "bvreplacements";
        j.Object(*bv, p);
        j.Colour(*bv, p, "CylinderFill", m.CylinderFill);
        j.Colour(*bv, p, "skyColor", m.skyColor);
        j.Colour(*bv, p, "equatorColor", m.equatorColor);
        j.Colour(*bv, p, "groundColor", m.groundColor);
        j.Float(*bv, p, "intensityMultiplier", m.intensityMultiplier, 0, 10);
        if (const nlohmann::json* pairs = j.ok() ? j.Array(*bv, p, "materialReplacers") : nullptr) {
            for (size_t i = 0; j.ok() && i < pairs->size(); ++i) {
                const std::string ip = p + ".materialReplacers[" + std::to_string(i) + "]";
                VariantPair pair;
                // A failed read has already recorded its problem, so leaving the loop is enough;
                // the final ok() turns it into a false result.
                if (!j.Object((*pairs)[i], ip) || !j.String((*pairs)[i], ip, "NormalCase", pair.NormalCase) ||
                    !j.Colour((*pairs)[i], ip, "BetterVisualCase", pair.BetterVisualCase))
                    break;
                // Looks in the map filled from GameManager.materials, so that section must stay
                // ahead of this one. The loop condition ends the iteration after a failure here.
                if (!m.materials.count(pair.NormalCase))
                    j.Fail(ip + ".NormalCase", "\"" + pair.NormalCase + "\" is not a side material");
                m.materialReplacers.push_back(pair);
            }
        }
    }
    if (const nlohmann::json* tb = j.ok() ? j.Member(o, "", "TerrainBackground") : nullptr) {
        const std::string p = "TerrainBackground";
        j.Object(*tb, p);
        // The pairs hold pointers into `m`, so both obstacles are filled in place by the same
        // code, each under its own path for messages.
        for (auto [key, out] : {std::pair{"Obstacle_M", &m.Obstacle_M}, std::pair{"Obstacle_L", &m.Obstacle_L}}) {
            const std::string op = p + "." + key;
            const nlohmann::json* ob = j.Member(*tb, p, key);
            if (!ob || !j.Object(*ob, op)) break;
            j.Int(*ob, op, "myType", out->myType);
            j.Float(*ob, op, "PanelStrength", out->PanelStrength);
            // A block that starts out broken would not be an obstacle.
            if (j.ok() && !(out->PanelStrength > 0)) j.Fail(op + ".PanelStrength", "must be greater than 0");
        }
    }
    // Both fields are required, so m_level must be present and in range even when m_forceLevel is
    // false.
    if (const nlohmann::json* lm = j.Member(o, "", "LevelManager_Game")) {
        j.Object(*lm, "LevelManager_Game");
        j.Bool(*lm, "LevelManager_Game", "m_forceLevel", m.m_forceLevel);
        // As --level: the level number the player sees, 1 the first.
        j.Int(*lm, "LevelManager_Game", "m_level", m.m_level, 1, 100000);
    }
    // Tested with contains() because Member would report a missing section as a problem, and this
    // one may be absent. Once present it must be an object with a valid switch.
    if (j.ok() && o.is_object() && o.contains("ForcedTestingParameters")) {
        const std::string p = "ForcedTestingParameters";
        const nlohmann::json& ftp = o.at(p);
        // The flag becomes true only if the section and its switch were both read; without the
        // section it keeps its default of false.
        m.hasForcedTestingParameters = j.Object(ftp, p) && j.Bool(ftp, p, "Ultimate_L_MergeAllowed", m.Ultimate_L_MergeAllowed);
    }
    if (j.ok()) ReadSequence(j, o, "PlayerTemplate", m.playerSequence);
    if (j.ok()) ReadSequence(j, o, "BOTTemplate", m.botSequence);
    if (!j.ok() && error) *error = j.error();
    return j.ok();
}

}  // namespace tp
