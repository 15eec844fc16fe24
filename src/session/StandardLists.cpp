#include "session/StandardLists.h"

#include "platform/data/Connection.h"

#include <QStringList>

namespace session {

namespace {

struct StandardList {
    const char* table;
    const char* codeColumn;
    const char* nameColumn;
    const char16_t* names;  // separated by blanks, in the standard's order
};

// Ethnic groups: the 56 of GB/T 3304. Education: the levels of GB/T 4658.
// Political status: the short names of GB/T 4762 (a staff record keeps ten
// characters). Identity documents and relations: those an office meets.
const StandardList kLists[] = {
    {"folkType", "folkId", "folkName",
     u"汉族 蒙古族 回族 藏族 维吾尔族 苗族 彝族 壮族 布依族 朝鲜族 满族 侗族 瑶族 白族 土家族 哈尼族 哈萨克族 傣族 "
     u"黎族 傈僳族 佤族 畲族 高山族 拉祜族 水族 东乡族 纳西族 景颇族 柯尔克孜族 土族 达斡尔族 仫佬族 羌族 布朗族 "
     u"撒拉族 毛南族 仡佬族 锡伯族 阿昌族 普米族 塔吉克族 怒族 乌孜别克族 俄罗斯族 鄂温克族 德昂族 保安族 裕固族 "
     u"京族 塔塔尔族 独龙族 鄂伦春族 赫哲族 门巴族 珞巴族 基诺族"},
    {"cultureType", "cultureId", "cultureName",
     u"研究生 大学本科 大学专科 中等专科 职业高中 技工学校 普通高中 初中 小学 其他"},
    {"ZhZType", "ZhZId", "ZhZName",
     u"中共党员 中共预备党员 共青团员 民革会员 民盟盟员 民建会员 民进会员 农工党党员 致公党党员 九三学社社员 "
     u"台盟盟员 无党派民主人士 群众"},
    {"ZhJType", "ZhJType", "ZhJName",
     u"居民身份证 户口簿 护照 军官证 士兵证 港澳居民来往内地通行证 台湾居民来往大陆通行证 外国人永久居留身份证 其他"},
    {"nexusType", "nexusID", "nexusName",
     u"配偶 子 女 父亲 母亲 孙子 孙女 外孙子 外孙女 兄弟姐妹 祖父母 外祖父母 儿媳 女婿 其他"},
};

}  // namespace

void fillStandardLists(data::Connection& c)
{
    data::Transaction tx(c);
    for (const StandardList& l : kLists) {
        const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                .arg(QLatin1String(l.table), QLatin1String(l.codeColumn), QLatin1String(l.nameColumn));
        int code = 0;
        for (const QString& name : QString::fromUtf16(l.names).split(u' ', Qt::SkipEmptyParts))
            c.exec(sql, {++code, name});
    }
    tx.commit();
}

}  // namespace session
