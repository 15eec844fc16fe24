#pragma once
// Called between batches of rows of a long whole-database operation (backup,
// restore, clearing), with the table at hand, so the caller can keep the
// window painted. It may throw to stop the operation: nothing is kept then.

#include "platform/engine/Engine.h"

namespace app {

using DataProgress = engine::Progress;

}  // namespace app
