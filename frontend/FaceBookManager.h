#pragma once
// The social SDK's place in the scene. This build talks to no social service: nothing
// happens when it is created or when the application is paused.
#include "platform/runtime/Component.h"

namespace tp {

class FaceBookManager : public Component {};

}  // namespace tp
