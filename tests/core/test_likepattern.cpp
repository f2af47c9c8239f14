#include "core/likepattern.h"
#include "core/sql.h"
#include "support/korvanetest.h"

#include <QSqlQuery>

class LikePatterns : public KorvaneTest {};

// Typed "%" or "_" finds only the names that hold that character; it never lists every medicine.
TEST_F(LikePatterns, TypedWildcardsAreCharacters)
{
    for (const char *name : {"CROCIN 500", "DOLO_650", "BETADINE 5%", "A\\B"})
        exec("INSERT INTO item (item_nm) VALUES (?)", {QString::fromLatin1(name)});

    struct Case {
        const char *typed;
        bool contains; // contains-search, else starts-with
        QStringList found;
    };
    const Case cases[] = {
        {"%", true, {"BETADINE 5%"}},
        {"_", true, {"DOLO_650"}},
        {"\\", true, {"A\\B"}},
        {"dolo_", false, {"DOLO_650"}},
        {"%", false, {}},
        {"", false, {"A\\B", "BETADINE 5%", "CROCIN 500", "DOLO_650"}},
    };
    for (const Case &c : cases) {
        const QString pattern =
            c.contains ? LikePattern::contains(c.typed) : LikePattern::startsWith(c.typed);
        QStringList found;
        QSqlQuery q = Sql::exec("SELECT item_nm FROM item WHERE item_nm LIKE :p ESCAPE '\\' ORDER BY item_nm",
                                {{":p", pattern}});
        while (q.next()) found << q.value(0).toString();
        EXPECT_EQ(found, c.found) << c.typed << (c.contains ? " (contains)" : " (starts)");
    }
}
