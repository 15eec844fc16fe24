// Compiled by tools/check-layers.sh, which expects exactly the second include
// to be missing (keep the order): a layer sees the layers below it and
// nothing above. Built twice: with the include root of the templates layer,
// and (WYGL_PROBE_DATA) with that of the dataset library, below the engine.
#ifdef WYGL_PROBE_DATA
#include "platform/data/Connection.h"
#include "platform/engine/Engine.h"
#else
#include "session/Session.h"
#include "app/Main.h"
#endif
