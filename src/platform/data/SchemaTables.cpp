// The catalogue of the system's tables and of the view v_feeset.
//
// Columns are listed in the order the tables declare them; the hidden row
// identity (kRowIdColumn) is not listed, every table carries it. The set-up
// creates the tables in this order (SchemaScript.cpp writes the SQL).

#include "platform/data/SchemaCatalog.h"

namespace data {

namespace {

// The helpers set only the first two ColumnDef members in the initializer, so every member they do
// not assign keeps the struct's own default: no width, no default, nullable, not an identity, no
// label, no source.
ColumnDef str(const char* name, int width)
{
    ColumnDef c{name, ColType::String};
    // A String's width is counted in characters, so str("RoomNum", 20) holds up to 20 characters.
    c.width = width;
    return c;
}

ColumnDef integer(const char* name)
{
    ColumnDef c{name, ColType::Integer};
    // An Integer's width is in bytes: 4 for an int here, 2 from smallint() below. No helper in
    // this catalogue produces the 8 of a bigint.
    c.width = 4;
    return c;
}

ColumnDef smallint(const char* name)
{
    ColumnDef c{name, ColType::Integer};
    // Used mostly for the codes of the code tables, where two bytes are enough.
    c.width = 2;
    return c;
}

// Every decimal gets its precision set here, so no column in this catalogue falls back on a
// default precision. The optional label is the screen's caption, used in a message about a stored
// value when no window is at hand.
ColumnDef dec(const char* name, int precision, int scale, const char* label = nullptr)
{
    ColumnDef c{name, ColType::Decimal};
    c.precision = precision;
    c.scale = scale;
    c.label = label;
    return c;
}

// The common case: money and areas, two decimals.
ColumnDef money(const char* name, const char* label = nullptr)
{
    // For example, money("YSK", ...) allows 18 digits with 2 after the point, so values up to
    // 9999999999999999.99.
    return dec(name, 18, 2, label);
}

// Counts and meter readings kept as whole decimals.
ColumnDef whole(const char* name)
{
    // Scale 0 keeps counts and readings whole, but they stay typed Decimal with 18 digits rather
    // than Integer.
    return dec(name, 18, 0);
}

ColumnDef dateTime(const char* name)
{
    // A DateTime carries no width, scale or precision; all three stay 0.
    return ColumnDef{name, ColType::DateTime};
}

// Takes the column by value and returns the changed copy, so it wraps another helper, as in
// withDefault(str("UState", 4), "'A'"). The literal is pasted as SQL text, so text defaults keep
// their quotes and numeric ones such as "0" have none.
ColumnDef withDefault(ColumnDef c, const char* sqlLiteral, bool notNull = false)
{
    c.defaultValue = sqlLiteral;
    // notNull is always assigned, so when the argument is left out the column is made nullable,
    // even if an earlier step had marked it otherwise.
    c.notNull = notNull;
    return c;
}

ColumnDef identity(ColumnDef c)
{
    // The database numbers such a column on insert (SchemaScript adds a trigger where the backend
    // needs one); RowWriter::insert() picks the number up by reading the row back.
    c.identity = true;
    return c;
}

// A column of a view, and what it selects.
ColumnDef selected(ColumnDef c, const char* source)
{
    // Only a view's columns carry a source: the expression the view selects for that column, as in
    // OwnerName selecting f.ownerName.
    c.source = source;
    return c;
}

// A code table: integer (or short text) code and a name.
TableDef codeTable(const char* table, const char* about, ColumnDef code, const char* nameColumn, int nameWidth)
{
    // The code column is passed in whole, so each caller chooses its kind: smallint for most,
    // integer for some, or short text as fixSys does. A code table gets no secondary index.
    return {.name = table, .about = about, .columns = {code, str(nameColumn, nameWidth)}};
}

// A code table with a note, the second kind of code-table window.
TableDef noteCodeTable(const char* table, const char* about, const char* codeColumn, const char* nameColumn)
{
    // Every note code table has the same three columns, an integer code, a 50-character name and a
    // 100-character note; only the table name and the first two column names differ.
    return {.name = table, .about = about, .columns = {integer(codeColumn), str(nameColumn, 50), str("note", 100)}};
}

// Builds the whole catalogue once, for systemTables(). The push order is the creation order, so a
// table has to be pushed before the view that reads it; v_feeset comes after both Fee and Rooms.
std::vector<TableDef> buildTables()
{
    std::vector<TableDef> t;

    // ---- Accounts and company -------------------------------------------------
    t.push_back({.name = "users", .about = "User accounts and their rights level.", .columns = {
        integer("userID"),
        str("userName", 20),
        str("userPass", 20),
        integer("userPopedom"),
    }});
    // Its level column has the same name and type as users.userPopedom. No table in this catalogue
    // declares a key to another table, so any link between the two is by value only.
    t.push_back({.name = "popedom", .about = "Rights per level, kept but not read.", .columns = {
        integer("userPopedom"),
        integer("pView"),
        integer("pPrint"),
        integer("pRun"),
    }});
    // Nothing in the catalogue limits this table to a single row; like every table, it has only
    // the hidden row identity.
    t.push_back({.name = "IncInfo",
                 .about = "The company's own details, printed at the head of every report.",
                 .columns = {
        str("IncName", 50),
        str("IncAddress", 50),
        str("IncPhone", 20),
        str("IncFax", 20),
    }});

    // ---- Property register -----------------------------------------------------
    t.push_back({.name = "Region", .about = "Residential districts.", .columns = {
        str("RegionId", 20),
        str("RegionName", 50),
        str("Address", 50),
        str("Phone", 50),
        str("Header", 50),
        money("ZDm", "占地面积"),
        money("JZm", "建筑面积"),
        money("ZZm", "住宅面积"),
        money("LDm", "绿地面积"),
        integer("ZDSum"),
        integer("ZTSum"),
        integer("ZHSum"),
    }});
    // Build's RegionID is text of width 20, as is Region's RegionId. The spellings differ only in
    // case, and names are matched without case.
    t.push_back({.name = "Build", .about = "Buildings of a district.", .columns = {
        str("BuildId", 20),
        str("BuildName", 50),
        str("RegionID", 20),
        str("KFShang", 100),
        money("ZDm", "占地面积"),
        integer("Csum"),
        str("note", 100),
    }});
    // Each unit stores the building's id and name and the district's id as its own text columns,
    // so they are copies of the values, with no link declared.
    t.push_back({.name = "Units",
                 .about = "Units (stairways) of a building with their floor and room ranges.",
                 .columns = {
        str("BuildId", 20),
        str("RegionId", 20),
        str("BuildName", 50),
        str("UnitName", 50),
        integer("KLNum"),
        integer("JLNum"),
        integer("KFNum"),
        integer("JFNum"),
    }});
    // The key index covers the four columns v_feeset joins Fee on, in the order RegionID, BuildId,
    // UnitName, RoomNum, so the view's join and a lookup by room can both use it. UState has a
    // default but no NOT NULL, so an explicit null can still be stored.
    t.push_back({.name = "Rooms",
                 .about = "Rooms with their areas and occupant. UState 'A' vacant, 'B' occupied.",
                 .columns = {
        str("BuildId", 20),
        str("BuildName", 50),
        str("RegionID", 20),
        str("UnitName", 20),
        str("RoomNum", 20),
        integer("LCNum"),
        integer("FXNum"),
        str("HXName", 20),
        money("JZm", "建筑面积"),
        money("SYm", "实用面积"),
        str("SS", 100),
        str("Users", 50),
        str("UserId", 20),
        withDefault(str("UState", 4), "'A'"),  // new rooms are vacant
        str("inDate", 10),
    }, .indexes = {
        // Rooms looked up by their key.
        {"rooms_room_key", {"RegionID", "BuildId", "UnitName", "RoomNum"}},
    }});
    // JoinDate is a DateTime, while Birth is text typed through a mask; a search or sort on Birth
    // therefore goes by text, not by date.
    t.push_back({.name = "Owner",
                 .about = "Owners and residents. District and building are held by name.",
                 .columns = {
        str("ownerId", 20),
        str("ownerName", 50),
        str("RegionName", 50),
        str("BuildName", 50),
        str("UnitName", 50),
        str("RoomNum", 50),
        str("Sex", 6),
        str("Folk", 20),
        str("xueli", 20),
        str("Factory", 50),
        str("Phone", 20),  // a telephone number as written
        str("Native", 50),
        str("Zhz", 20),
        str("ZhjType", 20),
        str("ZhjNum", 50),
        str("useType", 20),
        dateTime("JoinDate"),
        str("RGNum", 20),
        str("GFNum", 20),
        str("FCNum", 20),
        str("Pic", 200),
        str("Birth", 20),  // text date typed through a mask
    }});
    // Member's OwnerId is text of width 20, the same kind and width as Owner's ownerId.
    t.push_back({.name = "Member", .about = "Household members of an owner.", .columns = {
        str("memberID", 20),
        str("OwnerId", 20),
        str("mbName", 50),
        str("sex", 8),
        str("mbFactory", 50),
        str("Xueli", 20),
        str("Phone", 20),  // a telephone number as written
        str("ZhjNum", 50),
        str("nexus", 50),
    }});

    // ---- Code tables -------------------------------------------------------------
    t.push_back(codeTable("cultureType", "Code table: education levels.", smallint("cultureId"), "cultureName", 20));
    // Like cultureType above, its code is a two-byte smallint.
    t.push_back(codeTable("jobType", "Code table: job titles.", smallint("jobId"), "jobName", 20));
    t.push_back(codeTable("ZhZType", "Code table: political status.", smallint("ZhZId"), "ZhZName", 20));
    // Here the code column has the same name as its table. findTable() looks only at table names,
    // so the two never clash.
    t.push_back(codeTable("ZhJType", "Code table: identity document kinds.", smallint("ZhJType"), "ZhJName", 20));
    t.push_back(codeTable("folkType", "Code table: ethnic groups.", smallint("folkId"), "folkName", 20));
    t.push_back(codeTable("nexusType", "Code table: relations of a household member to the owner.",
                          smallint("nexusID"), "nexusName", 20));
    // Written out in full instead of with codeTable() because of its third column, roomSize.
    t.push_back({.name = "roomType", .about = "Code table: room layouts.", .columns = {
        smallint("roomId"),
        str("roomName", 10),
        integer("roomSize"),
    }});
    // feePrice keeps four decimals, not money's two, so a unit price such as 1.2345 is stored
    // exactly.
    t.push_back({.name = "feeType", .about = "Code table: fee kinds with a unit price.", .columns = {
        smallint("feeID"),
        str("feeName", 10),
        dec("feePrice", 18, 4, "单价"),
    }});
    // reperType, fixtype, ShPType and UseType use a four-byte integer code, not the smallint of
    // the other code tables.
    t.push_back(codeTable("reperType", "Code table: goods categories of the stores.", integer("reperID"),
                          "reperName", 20));
    // fixSys is the only code table in this catalogue with a text code, four characters wide.
    t.push_back(codeTable("fixSys", "Code table: equipment systems.", str("fixsysId", 4), "fixsysName", 20));
    t.push_back(codeTable("fixtype", "Code table: equipment categories.", integer("fixTypeID"), "fixName", 20));
    t.push_back(codeTable("ShPType", "Code table: goods names.", integer("ShPId"), "ShPName", 20));
    t.push_back(codeTable("fileType", "Code table: document kinds.", smallint("fileTypeId"), "fileTypeName", 20));
    t.push_back(codeTable("UseType", "Code table: use categories of an owner's property.", integer("useTypeId"),
                          "useTypeName", 20));

    // The four note code tables differ only in their names; all have the same three columns.
    t.push_back(noteCodeTable("prjType", "Code table with notes: works project kinds.", "prjTypeid", "prjTname"));
    t.push_back(noteCodeTable("PeixType", "Code table with notes: training kinds.", "PeixTID", "peixTName"));
    t.push_back(noteCodeTable("meetType", "Code table with notes: meeting kinds.", "meetTid", "meetTName"));
    // Same shape as the other three; the call is split only for its length.
    t.push_back(
        noteCodeTable("HuodType", "Code table with notes: community activity kinds.", "HuodTId", "HuodTName"));

    // ---- Fees ----------------------------------------------------------------------
    t.push_back({.name = "FeeType1",
                 .about = "Fee items with their tariffs. JLFlag 'A' metered, 'F' non-metered.",
                 .columns = {
        str("CouFee", 20),
        str("FeeId", 20),
        str("FeeName", 20),
        money("JNPrice", "计划内单价"),
        money("JWPrice", "计划外单价"),
        str("FeeD", 20),
        integer("DL"),
        withDefault(str("JLFlag", 2), "'A'"),  // an item saved without the tick is metered
    }});
    // The numbered triples are of two kinds: BNum1–3 are text and BDS1–3 are whole decimals, one
    // of each per position 1 to 3.
    t.push_back({.name = "FeeSet",
                 .about = "Fee items assigned to rooms, with meter numbers, base readings and quota.",
                 .columns = {
        str("RegionId", 20),
        str("BuildID", 20),
        str("UnitName", 20),
        str("RoomNum", 10),
        str("OwnerId", 20),
        str("OwnerName", 30),
        str("CouFee", 20),
        str("FeeId", 20),
        str("FeeName", 20),
        money("JZm", "面积"),
        str("BNum1", 10),
        str("BNum2", 10),
        str("BNum3", 10),
        whole("BDS1"),
        whole("BDS2"),
        whole("BDS3"),
        money("YSK", "应收款"),
        integer("DL"),
        str("Flag", 4),
    }});
    // ZNJ keeps six decimals, so a rate as small as 0.000001 is stored exactly, while the other
    // columns are day counts and short text flags.
    t.push_back({.name = "SFSet",
                 .about = "Charging settings: settlement day, grace days, late-fee rate, rounding.",
                 .columns = {
        integer("JSDate1"),
        integer("JSDate2"),
        integer("KXDate"),
        dec("ZNJ", 18, 6, "滞纳金收取比例"),
        str("JJQ", 2),
        str("FJQ", 2),
    }});
    // Fee's flag is the only column in this catalogue that withDefault() marks NOT NULL. Its text
    // default fills it whenever an insert leaves the field unassigned, because RowWriter::insert()
    // leaves such fields out of the statement. The monthly indexes lead with inDate, and the
    // district one leads with RegionId.
    t.push_back({.name = "Fee",
                 .about = "Monthly receivables: one row per room, fee item and billing month.",
                 .columns = {
        str("RegionId", 20),
        str("BuildID", 20),
        str("UnitName", 20),
        str("RoomNum", 20),
        str("ownerID", 20),
        str("ownerName", 30),
        str("CouFee", 4),
        str("FeeID", 4),
        str("FeeName", 20),
        money("BCNum1", "表初数[1]"),
        money("BCNum2", "表初数[2]"),
        money("BCNum3", "表初数[3]"),
        money("BMNum1", "表末数[1]"),
        money("BMNum2", "表末数[2]"),
        money("BMNum3", "表末数[3]"),
        money("Counts", "计费用量"),
        money("BYFee", "本月费用"),
        str("inDate", 20),
        money("FTFee", "分摊费用"),
        money("ZNJ", "滞纳金"),
        money("WYqk", "往月欠款"),
        money("BYHJ", "本月合计"),
        money("SSJE", "实收金额"),
        withDefault(str("flag", 8), "'未收取'", true),  // generation leaves every row unpaid
        integer("DL"),
    }, .indexes = {
        // Receivables looked up by month and room.
        {"fee_month_room", {"inDate", "RegionId", "BuildID", "UnitName", "RoomNum"}},
        // A month's rows of one fee item (charging an item to every room).
        {"fee_month_item", {"inDate", "FeeID"}},
        // A district's rows over a range of months (the fee reports).
        {"fee_region_month", {"RegionId", "inDate"}},
    }});
    // JOIN is an inner join, so a Fee row with no matching room in Rooms does not appear in the
    // view. viewRowId passes on f.rid, so a view row is addressed by the identity of its Fee row.
    // JZm and SYm come from Rooms; every other column comes from Fee.
    t.push_back({.name = "v_feeset",
                 .about = "Receivables with the floor and usable areas of their room.",
                 .isView = true,
                 .viewFrom = "Fee f\n"
                             "JOIN Rooms r ON r.RegionID = f.RegionId AND r.BuildId = f.BuildID\n"
                             "            AND r.UnitName = f.UnitName AND r.RoomNum = f.RoomNum",
                 .viewRowId = "f.rid",
                 .columns = {
        selected(money("JZm"), "r.JZm"),
        selected(money("SYm"), "r.SYm"),
        selected(str("BuildID", 20), "f.BuildID"),
        selected(str("RegionId", 20), "f.RegionId"),
        selected(str("UnitName", 20), "f.UnitName"),
        selected(str("RoomNum", 20), "f.RoomNum"),
        selected(str("OwnerName", 30), "f.ownerName"),
        selected(str("OwnerId", 20), "f.ownerID"),
        selected(str("FeeID", 4), "f.FeeID"),
        selected(str("FeeName", 20), "f.FeeName"),
        selected(money("BYFee"), "f.BYFee"),
        selected(money("WYqk"), "f.WYqk"),
        selected(money("ZNJ"), "f.ZNJ"),
        selected(money("BYHJ"), "f.BYHJ"),
        selected(str("inDate", 20), "f.inDate"),
    }});
    // SJNum is an identity column, so the receipt number is given by the database on insert and
    // then read back with the row.
    t.push_back({.name = "SFSJ",
                 .about = "Receipts. SJNum is the receipt number the database hands out.",
                 .columns = {
        str("RegionId", 20),
        str("BuildId", 20),
        str("UnitName", 20),
        str("RoomNum", 20),
        str("ownerId", 20),
        str("ownerName", 20),
        identity(integer("SJNum")),  // receipt number, assigned on insert
        dateTime("KPDate"),
        str("FeeName", 30),
        str("SFzy", 80),
        money("FSje", "实收金额"),
    }, .indexes = {
        // A room's receipts, as the collection window lists them.
        {"sfsj_room", {"RegionId", "BuildId", "UnitName", "RoomNum"}},
    }});
    // ID is an identity, numbered on insert like SFSJ's SJNum. In each numbered pair, the …1
    // column is an integer and the …2 column is a labelled two-decimal amount.
    t.push_back({.name = "NZBB", .about = "The company's annual statistical reports.", .columns = {
        identity(integer("ID")),
        str("QYmc", 50),
        str("FRdb", 50),
        str("XXdz", 50),
        str("YB", 20),
        str("Phone", 20),
        str("Fax", 20),
        str("mail", 50),
        str("WZ", 50),
        dateTime("CLDate"),
        integer("ZClx"),
        integer("XMhj1"),
        money("XMhj2", "项目合计（万平方米）"),
        integer("ZZ1"),
        money("ZZ2", "住宅（万平方米）"),
        integer("QZ1"),
        money("QZ2", "其中：5万平米以上的（万平方米）"),
        integer("BG1"),
        money("BG2", "办公楼或写字楼（万平方米）"),
        integer("SY1"),
        money("SY2", "商业用房（万平方米）"),
        integer("GY1"),
        money("GY2", "工业用房（万平方米）"),
        integer("QT1"),
        money("QT2", "其它（万平方米）"),
        integer("RYzs"),
        integer("JGry"),
        integer("JL"),
        money("ZCzb", "注册资本"),
        money("YYsr", "营业收入"),
        money("YYcb", "营业成本"),
        money("SJ", "营业税金及附加"),
        money("LR", "利润"),
        integer("YZh"),
        money("WXJze", "企业代管维修金总额"),
        money("WXJye", "企业代管维修金余额"),
        money("WXJzc", "维修金支出"),
        str("DWfz", 20),
        str("TJfz", 20),
        str("TBr", 20),
        dateTime("BCDate"),
    }});

    // ---- Supplies, posts, cars -------------------------------------------------------
    t.push_back({.name = "BoanUse", .about = "Security supplies.", .columns = {
        integer("BoanUId"),
        str("BoanUName", 50),
        str("BoanUType", 50),
        integer("BoanUS"),
        str("BoanUD", 50),
    }});
    // The same five-column shape as BoanUse, with Boje-prefixed names: an integer id, name, type,
    // an integer count and a text column.
    t.push_back({.name = "BojeUse", .about = "Cleaning supplies.", .columns = {
        integer("BojeUID"),
        str("BojeUName", 50),
        str("BojeUType", 50),
        integer("BojeUS"),
        str("BojeUD", 50),
    }});
    // Same shape as the supply tables, with an integer id and count and a unit text of width 20.
    t.push_back({.name = "FirRes", .about = "Fire-fighting equipment.", .columns = {
        integer("FResId"),
        str("FRName", 50),
        str("FRType", 50),
        integer("FRSum"),
        str("FRDwei", 20),
    }});
    // Same shape again, with a narrower name column of 20 characters.
    t.push_back({.name = "Tools", .about = "Tools.", .columns = {
        integer("ToolId"),
        str("ToolName", 20),
        str("ToolType", 50),
        integer("ToolS"),
        str("ToolD", 20),
    }});
    // Unlike the other supply tables, spare's id is text of width 20 rather than an integer.
    t.push_back({.name = "spare", .about = "Spare parts.", .columns = {
        str("spareId", 20),
        str("spareName", 50),
        str("spareType", 20),
        integer("sparesum"),
        str("spareD", 10),
    }});
    // One loop pushes two tables with the same columns. Each pair holds the table name and its
    // about line, and the order of the pairs (BoanPost first) is their creation order.
    for (const auto& [post, about] : {std::pair{"BoanPost", "Security posts."}, {"BojePost", "Cleaning areas."}}) {
        // Each table gets its own column vector. Both use the column BPostId, which BoanPaiG and
        // BojePaiG also carry as an integer.
        t.push_back({.name = post, .about = about, .columns = {
            integer("BPostId"),
            str("BPName", 50),
            str("BPPosition", 50),
            integer("BPBanshu"),
            str("BPHead", 50),
        }});
    }
    // CarPosit's place name is in a column with the same name as the table, CarPosit.
    t.push_back({.name = "CarPosit", .about = "Parking positions.", .columns = {
        integer("CarPositId"),
        str("CarPosit", 50),
        str("Note", 100),
    }});
    // No secondary index: cars are not looked up by CarNum through an index.
    t.push_back({.name = "CarMessage", .about = "Cars registered with the office.", .columns = {
        str("CarNum", 20),
        str("CarType", 50),
        str("CarColor", 20),
        str("CarMan", 30),
        str("CarDriver", 30),
        str("phone", 20),  // a telephone number as written
        str("picPath", 50),
    }});

    // ---- Stores ------------------------------------------------------------------------
    t.push_back({.name = "inputs", .about = "Goods-received vouchers.", .columns = {
        str("ioputID", 50),
        dateTime("ioDate"),
        dateTime("ioTime"),
        str("GoodsName", 50),
        str("reperName", 20),
        whole("ioNum"),
        str("dept", 50),
        str("useMan", 50),
        str("keeper", 20),
        str("note", 50),
        str("GType", 50),
        str("SccS", 50),
    }, .indexes = {
        // A voucher's number is looked up when a voucher is typed.
        {"inputs_number", {"ioputID"}},
    }});
    // The stock steps read the counts as whole numbers, so they start at 0.
    t.push_back({.name = "repertory",
                 .about = "Stock, one row per goods name: storage = startNum + inputNum - outputNum.",
                 .columns = {
        str("GoodsName", 50),
        str("reperName", 20),
        str("spec", 50),
        dec("price", 19, 4, "单价"),
        withDefault(whole("startNum"), "0"),
        withDefault(whole("inputNum"), "0"),
        withDefault(whole("outputNum"), "0"),
        withDefault(whole("storage"), "0"),
    }, .indexes = {
        // Stock rows by goods name (stored data may repeat a name).
        {"repertory_goods", {"GoodsName"}},
    }});
    // outputs mirrors inputs, but ends with ZY instead of GType and SccS.
    t.push_back({.name = "outputs", .about = "Goods-issued vouchers.", .columns = {
        str("ioputID", 50),
        dateTime("ioDate"),
        dateTime("ioTime"),
        str("GoodsName", 50),
        str("reperName", 20),
        whole("ioNum"),
        str("dept", 50),
        str("useMan", 50),
        str("keeper", 20),
        str("note", 50),
        str("ZY", 50),
    }, .indexes = {
        // A voucher's number is looked up when a voucher is typed.
        {"outputs_number", {"ioputID"}},
    }});

    // ---- Staff -------------------------------------------------------------------------
    t.push_back({.name = "Employee",
                 .about = "Staff register. EmpType selects security, cleaning and engineering staff.",
                 .columns = {
        str("EmpID", 10),
        str("EmpType", 50),
        str("ETName", 50),
        str("ETSex", 8),
        integer("ETHeight"),
        integer("ETWeight"),
        str("ETXueli", 50),
        str("ETZhz", 10),
        str("ETMarr", 8),
        str("ETAddress", 50),
        str("ETBumen", 50),
        str("ETZhjType", 50),
        str("ETZhjNum", 50),
        str("ETZhC", 50),
        str("ETPhone", 50),
        str("Detials", 200),  // sic: the column has always been spelled so
        str("Folk", 20),
        str("ETBirth", 50),
    }, .indexes = {
        // The staff register checks a typed number.
        {"employee_number", {"EmpID"}},
        // The staff lists select by work type.
        {"employee_type", {"EmpType"}},
    }});
    // AwardId is an integer, indexed but not unique, so the same number may appear more than once.
    t.push_back({.name = "Award", .about = "Rewards and penalties of staff.", .columns = {
        integer("AwardId"),
        str("EmpName", 50),
        dateTime("ADate"),
        str("ACause", 50),
        str("AGut", 50),
        str("AFlag", 4),
    }, .indexes = {
        {"award_serial", {"AwardId"}},
    }});
    // The index has the post first and then the shift, so it serves the listing of one shift of
    // one post as the comment inside says.
    t.push_back({.name = "BoanPaiG", .about = "Security staff assigned to the shifts of a post.", .columns = {
        integer("BPostId"),
        integer("BanCi"),
        str("EmpId", 50),
        str("EmpName", 50),
    }, .indexes = {
        // The dispatch lists the staff of one shift of one post.
        {"boanpaig_post_shift", {"BPostId", "BanCi"}},
    }});
    // The staff column here is spelled EmpID where BoanPaiG has EmpId. Because names are matched
    // without case, either spelling finds it.
    t.push_back({.name = "BojePaiG", .about = "Cleaning staff assigned to the shifts of an area.", .columns = {
        integer("BPostId"),
        integer("BanCi"),
        str("EmpID", 50),
        str("EmpName", 50),
    }, .indexes = {
        // The dispatch lists the staff of one shift of one area.
        {"bojepaig_post_shift", {"BPostId", "BanCi"}},
    }});

    // ---- Field records and incidents -----------------------------------------------------
    t.push_back({.name = "patrol", .about = "Security patrol records.", .columns = {
        str("patrolId", 50),
        dateTime("patrolDate"),
        dateTime("patrolTime"),
        str("patrolMan", 50),
        str("patrolluxian", 50),
        str("patrolGut", 100),
        str("patrolResult", 50),
    }, .indexes = {
        {"patrol_number", {"patrolId"}},
        {"patrol_date", {"patrolDate"}},
    }});
    // Date and time are separate DateTime columns, as in patrol and FirCheck.
    t.push_back({.name = "BojeWork", .about = "Sanitation work records.", .columns = {
        str("BjWorkId", 20),
        dateTime("BjDate"),
        dateTime("BjTime"),
        str("BjMan", 20),
        str("BjGut", 100),
        str("BjResult", 50),
    }, .indexes = {
        {"bojework_number", {"BjWorkId"}},
    }});
    // CheckMan is 30 wide; the text of the check and its result are 100 each.
    t.push_back({.name = "FirCheck", .about = "Fire check records.", .columns = {
        str("CheckId", 20),
        dateTime("CheckDate"),
        dateTime("CheckTime"),
        str("CheckMan", 30),
        str("CheckGut", 100),
        str("CheckResult", 100),
    }, .indexes = {
        {"fircheck_number", {"CheckId"}},
    }});
    // Unlike the other field records, BoanAffair has no secondary index, and it has no id column.
    t.push_back({.name = "BoanAffair", .about = "Security incidents.", .columns = {
        str("BoanAffName", 50),
        dateTime("BoanDate"),
        dateTime("BoanTime"),
        str("BoanDi", 50),
        str("BoanRen", 50),
        str("BoanJieguo", 10),
        str("BoanJianshu", 300),
        str("BoanChuli", 200),
    }});

    // ---- Documents and contracts -----------------------------------------------------------
    t.push_back({.name = "AcceptFile", .about = "Incoming official documents.", .columns = {
        str("FileId", 20),
        str("FWDept", 20),
        str("FileTitle", 50),
        str("ZiH", 20),
        str("FileType", 20),
        str("Addressee", 20),
        str("Posit", 50),
        str("Details", 8000),
        str("FWDate", 20),
        str("SWDate", 20),
    }, .indexes = {
        {"acceptfile_number", {"FileId"}},
    }});
    // Details is a String of 8000 characters, not a Memo; no column in this catalogue is declared
    // as Memo.
    t.push_back({.name = "SendFile", .about = "Outgoing official documents.", .columns = {
        str("FileID", 20),
        str("FWDept", 20),
        str("FileTitle", 50),
        str("ZiH", 20),
        str("FileType", 20),
        str("MakeMan", 20),
        str("Taster", 20),
        str("Press", 20),
        integer("Piece"),
        str("FJDept", 20),
        str("ZSDept", 20),
        str("CBDept", 20),
        str("CSDept", 20),
        str("CFDept", 20),
        str("Addressee", 20),
        str("Posit", 50),
        str("Details", 8000),
        str("FWDate", 20),
    }, .indexes = {
        {"sendfile_number", {"FileID"}},
    }});
    // JinE is a whole decimal, while every date column (QDDate, SXDate, ZZDate) is text of width
    // 20.
    t.push_back({.name = "Pact", .about = "Contracts.", .columns = {
        str("PactId", 20),
        str("PactType", 20),
        str("PactName", 20),
        str("JiaF", 50),
        str("YiF", 50),
        str("JFMan", 20),
        str("YFMan", 20),
        whole("JinE"),
        str("DiD", 50),
        str("Posit", 50),
        str("Details", 8000),
        str("QDDate", 20),
        str("SXDate", 20),
        str("ZZDate", 20),
    }, .indexes = {
        {"pact_number", {"PactId"}},
    }});

    // ---- Complaints and affairs --------------------------------------------------------------
    t.push_back({.name = "Appeal", .about = "Complaints.", .columns = {
        str("AppealId", 20),
        str("AppealMan", 20),
        dateTime("AppDate"),
        dateTime("AppTime"),
        str("AppState", 10),
        str("AppMan", 20),
        str("AppMan2", 20),
        str("AppGut", 100),
        str("AppDiaoC", 100),
        str("AppResult", 100),
        str("AppYiJ", 100),
    }, .indexes = {
        {"appeal_number", {"AppealId"}},
    }});
    // startDate and EndDate are text, so ordering by them follows the text as typed.
    t.push_back({.name = "plans", .about = "Work plans.", .columns = {
        str("planId", 50),
        str("planName", 50),
        str("planGut", 100),
        str("taster", 50),
        str("startDate", 20),
        str("EndDate", 20),
    }, .indexes = {
        {"plans_number", {"planId"}},
    }});
    // Same layout as campaign and meeting below: an id, name, kind name, topic, people, and text
    // start and end dates.
    t.push_back({.name = "PeiXun", .about = "Staff training.", .columns = {
        str("PeixId", 20),
        str("PeixName", 50),
        str("PeixTName", 50),
        str("motif", 50),
        str("lecture", 50),
        str("attendee", 100),
        str("test", 50),
        str("taster", 50),
        str("startDate", 20),
        str("endDate", 20),
    }, .indexes = {
        {"peixun_number", {"PeixId"}},
    }});
    // The activity kind is held by name (HuodTName), matching HuodType's name column, not by its
    // code.
    t.push_back({.name = "campaign", .about = "Community activities.", .columns = {
        str("HuodId", 20),
        str("HuodName", 50),
        str("HuodTName", 50),
        str("motif", 50),
        str("emcee", 50),
        str("attendee", 100),
        str("taster", 50),
        str("startDate", 20),
        str("endDate", 20),
    }, .indexes = {
        {"campaign_number", {"HuodId"}},
    }});
    // meeting carries both an emcee and a lecture column; PeiXun has only lecture and campaign
    // only emcee.
    t.push_back({.name = "meeting", .about = "Meetings.", .columns = {
        str("meetId", 20),
        str("meetName", 50),
        str("meetTName", 50),
        str("motif", 50),
        str("emcee", 50),
        str("lecture", 50),
        str("attendee", 100),
        str("taster", 50),
        str("startDate", 20),
        str("endDate", 20),
    }, .indexes = {
        {"meeting_number", {"meetId"}},
    }});
    // phone is 50 wide here, while the telephone columns elsewhere are mostly 20.
    t.push_back({.name = "project", .about = "Works projects.", .columns = {
        str("prjId", 20),
        str("prjName", 50),
        str("prjTName", 50),
        str("BUnit", 50),
        str("BHead", 50),
        str("linkman", 50),
        str("phone", 50),
        str("CAAccept", 200),
        str("startDate", 20),
        str("EndDate", 20),
    }, .indexes = {
        {"project_number", {"prjId"}},
    }});

    // ---- Equipment -------------------------------------------------------------------------------
    t.push_back({.name = "fixing", .about = "Equipment register.", .columns = {
        str("fixId", 20),
        str("fixSysName", 50),
        str("fixName", 50),
        str("fixtureName", 50),
        str("fixtureNum", 50),
        str("fixState", 10),
        dateTime("setupDate"),
        dateTime("runDate"),
        integer("longevity"),
        str("posit", 50),
        str("begetter", 50),
        str("provider", 50),
    }, .indexes = {
        {"fixing_number", {"fixId"}},
    }});
    // Order date and time are DateTime columns, while hitchDate, StartDate and EndDate are text.
    t.push_back({.name = "Mend", .about = "Equipment repair orders.", .columns = {
        str("MendId", 10),
        str("Fixname", 50),
        str("XiadMan", 20),
        dateTime("XiadDate"),
        dateTime("XiadTime"),
        str("hitchDate", 20),
        str("hitchTale", 200),
        str("mender", 50),
        str("judge", 50),
        str("result", 20),
        str("Cause", 200),
        str("MendGut", 200),
        str("judgeResult", 200),
        str("materiel", 200),
        str("StartDate", 20),
        str("EndDate", 20),
    }, .indexes = {
        {"mend_number", {"MendId"}},
    }});
    // Same pattern as Mend: DateTime order date and time, with PlanDate as text.
    t.push_back({.name = "Egis", .about = "Equipment maintenance orders.", .columns = {
        str("EgisId", 10),
        str("fixName", 50),
        str("XiadMan", 50),
        dateTime("XiadDate"),
        dateTime("XiadTime"),
        str("PlanDate", 20),
        str("EgisMan", 50),
        str("Judge", 50),
        str("Result", 20),
        str("EgisJudge", 100),
        str("Materiel", 200),
    }, .indexes = {
        {"egis_number", {"EgisId"}},
    }});

    // ---- Tables that are only ever emptied --------------------------------------------------------
    t.push_back({.name = "feeSum",
                 .about = "Kept for clearing the data only, no window reads or writes it.",
                 .columns = {integer("id")}});
    // Same single integer column as feeSum.
    t.push_back({.name = "paramType",
                 .about = "Kept for clearing the data only, no window reads or writes it.",
                 .columns = {integer("id")}});

    // The vector is returned by value and then held only by systemTables().
    return t;
}

}  // namespace

const std::vector<TableDef>& systemTables()
{
    // A function-local static is built on the first call, and C++ runs that initialization once
    // even when threads call at the same time. Afterwards the vector never changes, so pointers
    // from findTable() and the string-literal names stay valid for the rest of the program.
    static const std::vector<TableDef> tables = buildTables();
    return tables;
}

const TableDef* findTable(const QString& name)
{
    // Scans the entries in creation order, the view included, and returns the first one whose name
    // is equal without regard to case, so "fee", "FEE" and "Fee" all find Fee.
    for (const TableDef& table : systemTables()) {
        // The table names are plain ASCII literals, so reading them as Latin-1 keeps them
        // unchanged.
        if (name.compare(QLatin1String(table.name), Qt::CaseInsensitive) == 0)
            return &table;
    }
    // An empty or unknown name matches nothing and gets nullptr; callers such as
    // RowWriter::isColumn() must check for it.
    return nullptr;
}

}  // namespace data
