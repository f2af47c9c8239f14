#include "frmcompany_1.h"

FrmCompany_1::FrmCompany_1(QWidget *parent) : SmallMaster(config(), parent) {}

SmallMasterConfig FrmCompany_1::config()
{
    SmallMasterConfig c;
    c.objectName = "FrmCompany_1";
    c.caption = "Company Master";
    c.entryName = "TxtHead";
    c.entryLabel = "Company";
    c.entryLength = 20;
    c.enterSaves = true;
    c.legend = " F3 for Clear";
    c.headings = {"Auto No", "Company"};
    c.widths = {1000, 2500};
    c.rule = SmallMasterConfig::SaveRule::ReplaceByName;
    c.listSql = R"(SELECT AutoNo, Company FROM CompanyMaster ORDER BY Company DESC)";
    c.rowSql = R"(SELECT Company FROM CompanyMaster WHERE AutoNo = :no)";
    c.deleteSql = R"(DELETE FROM CompanyMaster WHERE AutoNo = :no)";
    c.removeByNameSql = R"(DELETE FROM CompanyMaster WHERE Company = :name)";
    c.insertSql = R"(INSERT INTO CompanyMaster (Company) VALUES (:name))";
    return c;
}
