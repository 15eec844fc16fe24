/*
 * Keeps the process's one fast read in an atomic pointer that installFastRead sets and fastRead
 * returns, stopping the program while it is unset.
 */
#include "platform/data/FastRead.h"

#include <QtGlobal>
#include <atomic>

namespace data {

namespace {
std::atomic<FastRead> g_read{nullptr};
}  // namespace

void installFastRead(FastRead read)
{
    g_read = read;
}

FastRead fastRead()
{
    const FastRead read = g_read;
    if (!read)
        qFatal("wygl: the database engine's fast read is not installed: call engine::install() when the program starts");
    return read;
}

}  // namespace data
