#pragma once
// The accessory reward list of a level table, in shop and unlocking order.
#include <string>
#include <vector>

#include "core/AccessoriesType.h"

namespace tp {

struct RewardData {
    struct Reward {
        AccessoriesType ID = AccessoriesType::None;
        std::string RewardImage;  ///< name of the tile picture
        std::string Object_3D;    ///< name of the preview model (not read by the rules)
    };
    std::vector<Reward> allRewards;
};

}  // namespace tp
