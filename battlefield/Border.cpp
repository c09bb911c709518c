#include "battlefield/Border.h"

namespace tp {

// Stay comes every fixed step for each collider still inside, so an exit of one
// collider frees the zone only until the next step finds another one there.
void Border::OnTriggerEnter2D(Collider2D*) { canDeploy = false; }
void Border::OnTriggerStay2D(Collider2D*) { canDeploy = false; }
void Border::OnTriggerExit2D(Collider2D*) { canDeploy = true; }

}  // namespace tp
