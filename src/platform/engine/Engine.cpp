/*
 * Puts the engine's fast table read and lock watch in place through the data layer's installers.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/FastRead.h"
#include "platform/engine/LockWatch.h"

namespace engine {

void install()
{
    data::installFastRead(&readRowsFast);
    data::installLockWatch(&watchLocks);
}

}  // namespace engine
