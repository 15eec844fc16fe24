#include "app/RestoreData.h"

#include "app/SoleSession.h"
#include "platform/engine/Engine.h"

namespace app {

void restoreDatabase(data::Connection& c, const QString& file, const DataProgress& progress)
{
    // Checked again inside the transaction: someone may have connected since
    // the user was asked.
    engine::restore(c, file, [&c] { refuseOtherSessions(c); }, progress);
}

}  // namespace app
