#include "frmhead.h"

FrmHead::FrmHead(QWidget *parent) : SmallMaster(config(), parent) {}

SmallMasterConfig FrmHead::config()
{
    SmallMasterConfig c;
    c.objectName = "FrmHead";
    c.caption = "Account Head Master";
    c.entryName = "TxtHead";
    c.entryLabel = "Account Head";
    c.entryLength = 20;
    c.withGroup = true;
    c.editKey = true;
    c.legend = " F3 for Clear , F6 for Edit Entry";
    c.headings = {"Auto No", "Account Head", "Account Group"};
    c.widths = {1000, 2500, 2500};
    c.rule = SmallMasterConfig::SaveRule::Unique;
    c.listSql = R"(SELECT Autono, AccountHead, AccountGroup FROM AccountHead ORDER BY AccountHead DESC)";
    c.rowSql = R"(SELECT AccountHead, AccountGroup FROM AccountHead WHERE Autono = :no)";
    c.deleteSql = R"(DELETE FROM AccountHead WHERE Autono = :no)";
    c.countSql = R"(SELECT count(*) FROM AccountHead WHERE AccountHead = :name)";
    c.insertSql = R"(INSERT INTO AccountHead (AccountHead, AccountGroup) VALUES (:name, :group))";
    c.updateSql = R"(UPDATE AccountHead SET AccountHead = :name, AccountGroup = :group WHERE Autono = :no)";
    return c;
}
