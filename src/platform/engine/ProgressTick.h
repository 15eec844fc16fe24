#pragma once
// The progress of a whole-database operation as a call without a table, for
// the work that calls back between its steps (none when there is no progress).

#include "platform/engine/Engine.h"

namespace engine {

inline std::function<void()> tickOf(const Progress& progress)
{
    if (!progress)
        return {};
    return [progress] { progress(QString()); };
}

}  // namespace engine
