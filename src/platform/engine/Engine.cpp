#include "platform/engine/Engine.h"

#include "platform/engine/FastRead.h"

namespace engine {

void install()
{
    data::installFastRead(&readRowsFast);
}

}  // namespace engine
