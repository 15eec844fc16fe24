/*
 * Lists the tables that clearing the data empties, and empties them through the engine. The engine
 * gets a callback that refuses other sessions on the same connection.
 */
#include "app/ClearData.h"

#include "app/SoleSession.h"
#include "platform/engine/Engine.h"

namespace app {

const QStringList& clearedTables()
{
    // A function-local static, built on the first call and shared by every caller afterwards.
    // Tables not listed here, such as users, keep their rows.
    static const QStringList tables{
        "AcceptFile", "Appeal",    "Award",     "BoanAffair", "BoanPaiG", "BoanPost", "BoanUse",   "BojePaiG",
        "BojePost",   "BojeUse",   "BojeWork",  "Build",      "campaign", "CarMessage", "CarPosit", "cultureType",
        "Egis",       "Employee",  "Fee",       "FeeSet",     "feeSum",   "feeType",  "FeeType1",  "fileType",
        "FirCheck",   "FirRes",    "fixing",    "fixSys",     "fixtype",  "folkType", "HuodType",  "inputs",
        "jobType",    "meeting",   "meetType",  "Member",     "Mend",     "NZBB",     "nexusType", "outputs",
        "Owner",      "Pact",      "paramType", "patrol",     "PeixType", "PeiXun",   "plans",     "prjType",
        "project",    "Region",    "repertory", "reperType",  "Rooms",    "roomType", "SendFile",  "SFSet",
        "SFSJ",       "ShPType",   "spare",     "Tools",      "Units",    "UseType",  "ZhJType",   "ZhZType",
    };
    return tables;
}

void clearAllData(data::Connection& c, const DataProgress& progress)
{
    // refuseOtherSessions is handed over as a callback rather than called here, so
    // engine::emptyTables decides when it runs. The lambda holds c by reference.
    engine::emptyTables(c, clearedTables(), [&c] { refuseOtherSessions(c); }, progress);
}

}  // namespace app
