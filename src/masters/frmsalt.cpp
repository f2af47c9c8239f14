/*
 * Builds the settings that the shared small-master form works from; this screen adds nothing of
 * its own beyond its texts, column widths and SQL statements.
 */
#include "frmsalt.h"

FrmSalt::FrmSalt(QWidget *parent) : SmallMaster(config(), parent) {}

SmallMasterConfig FrmSalt::config()
{
    SmallMasterConfig c;
    c.objectName = "FrmSalt";
    c.caption = "Salt Master";
    c.entryName = "TxtSalt";
    c.entryLabel = "Salt Name";
    c.entryLength = 100; // SaltName holds 100 characters
    c.editKey = true;
    c.legend = " F3 for Clear , F6 for Edit Entry";
    c.headings = {"Auto No", "Salt Name"};
    c.widths = {0, 10000};
    c.rule = SmallMasterConfig::SaveRule::Unique;
    c.listSql = R"(SELECT AutoNo, SaltName FROM SaltMaster ORDER BY SaltName DESC)";
    c.rowSql = R"(SELECT SaltName FROM SaltMaster WHERE AutoNo = :no)";
    c.deleteSql = R"(DELETE FROM SaltMaster WHERE AutoNo = :no)";
    c.countSql = R"(SELECT count(*) FROM SaltMaster WHERE SaltName = :name)";
    c.insertSql = R"(INSERT INTO SaltMaster (SaltName) VALUES (:name))";
    c.updateSql = R"(UPDATE SaltMaster SET SaltName = :name WHERE AutoNo = :no)";
    // Medicines refer to a salt by its name, not by AutoNo, so use is counted by text: three
    // medicines naming it give 3, none gives 0.
    c.inUseSql = R"(SELECT count(*) FROM item WHERE SaltName = :name)";
    c.inUseMessage = "You can not delete this salt.";
    return c;
}
