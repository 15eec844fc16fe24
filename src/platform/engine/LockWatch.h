#pragma once
// The engine's watch of a wait for another workstation's lock
// (platform/data/LockWait.h), which engine::install() puts in place.

#include "platform/data/LockWait.h"

namespace engine {

// On an embedded database: a busy handler of the engine's own in place of
// the timeout's, which waits as long (the connection's lock wait) and tells
// the window that it waits. Nothing to do on a server.
void watchLocks(data::Connection& c);

}  // namespace engine
