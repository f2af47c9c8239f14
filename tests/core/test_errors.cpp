#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "support/korvanetest.h"

class Errors : public KorvaneTest {};

TEST_F(Errors, ProcedureErrorShowsTheDetailedBox)
{
    EXPECT_FALSE(Trap::procedure("Text1_LostFocus", [] { throw AppError(-2147217900, "Syntax error", "SQLite"); }));
    ASSERT_EQ(msg->boxes.size(), 1u);
    const auto &b = msg->boxes[0];
    EXPECT_EQ(b.text, "An error has occured.\r\n\tProcedure: Text1_LostFocus\r\n\tError Number: -2147217900\r\n"
                      "\tError Description: Syntax error");
    EXPECT_EQ(b.title, "korvane");
    EXPECT_EQ(b.icon, Msg::Icon::Critical);
}

TEST_F(Errors, LastErrorTextIsBuiltFromTheErrorBeingHandled)
{
    Trap::lastError(LastErrorTitle, [] { Sql::exec("SELECT * FROM nowhere"); });
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_TRUE(MdlKorvane::ErrorText.startsWith("ERR.NUMBER _  "));
    EXPECT_TRUE(MdlKorvane::ErrorText.contains("no such table: nowhere"));
    EXPECT_TRUE(MdlKorvane::ErrorText.endsWith(" _ SQLite"));
    EXPECT_EQ(msg->boxes[0].title, "Quarn Korvane 1.1");

    Trap::lastError(EntryErrorTitle, [] { throw AppError(5, "second", "Korvane"); });
    EXPECT_EQ(MdlKorvane::ErrorText, "ERR.NUMBER _  second _ Korvane");
    EXPECT_EQ(msg->boxes[1].title, "Quarn Korvane");
}

TEST_F(Errors, LogErrorCutsAndCleansItsValues)
{
    const QString caption = QString(120, 'C') + "'s screen";
    const QString description = QString(300, '\'') + QString(300, 'd');
    LogError("Doctor's Master", "it's broken", "3021", "13/12/2026", "10:11:12");
    LogError(caption, description, QString(150, '9'), "13/12/2026", "10:11:12");
    LogError("x", QString(10, '\''), "1", "13/12/2026", "10:11:12");
    ASSERT_EQ(count("ErrorDesc"), 3);
    EXPECT_EQ(scalar("SELECT ErrorDescription FROM ErrorDesc WHERE FormName = :f", {"Doctor's Master"}).toString(),
              "its broken");
    EXPECT_EQ(scalar("SELECT ErrorDate FROM ErrorDesc LIMIT 1").toString(), "2026-12-13");
    EXPECT_EQ(scalar("SELECT length(FormName) FROM ErrorDesc WHERE ErrorNo LIKE '999%'").toInt(), 100);
    EXPECT_EQ(scalar("SELECT ErrorDescription FROM ErrorDesc WHERE ErrorNo LIKE '999%'").toString(), QString(250, 'd'));
    EXPECT_EQ(scalar("SELECT length(ErrorNo) FROM ErrorDesc WHERE ErrorNo LIKE '999%'").toInt(), 100);
    EXPECT_EQ(scalar("SELECT ErrorDescription FROM ErrorDesc WHERE FormName = 'x'").toString(), "");
    EXPECT_TRUE(msg->boxes.empty());

    MdlKorvane::CloseConnection();
    LogError("a", "b", "1", "13/12/2026", "10:11:12"); // no connection: nothing, no failure
}

TEST_F(Errors, LogTrapWritesARowInsteadOfABox)
{
    EXPECT_FALSE(Trap::log("Purchase Entry", [] { throw AppError(94, "Invalid use of Null"); }));
    EXPECT_TRUE(msg->boxes.empty());
    EXPECT_EQ(count("ErrorDesc", "FormName = 'Purchase Entry' AND ErrorNo = '94'"), 1);
    EXPECT_TRUE(Trap::silent([] {}));
}
