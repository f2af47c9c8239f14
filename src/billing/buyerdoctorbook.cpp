#include "buyerdoctorbook.h"

#include "core/sql.h"

#include <QSqlQuery>

namespace
{
const char *const BuyerSql = R"(SELECT drugs_licen FROM masemp WHERE emp_id = :buyer LIMIT 1)";
const char *const AddBuyerSql = R"(INSERT INTO masemp (emp_id) VALUES (:buyer))";
const char *const DoctorSql = R"(SELECT count(*) FROM doctor WHERE doctor_name = :doctor)";
const char *const AddDoctorSql = R"(INSERT INTO doctor (doctor_name) VALUES (:doctor))";
const char *const BuyersSql = R"(SELECT emp_id FROM masemp ORDER BY emp_id)";
const char *const DoctorsSql = R"(SELECT doctor_name FROM doctor ORDER BY doctor_name)";
} // namespace

QString BuyerDoctorBook::buyerLicence(const QString &buyer)
{
    QSqlQuery q = Sql::exec(BuyerSql, {{":buyer", buyer}});
    if (q.next()) return q.value(0).toString();
    // An empty name is never a buyer.
    if (!buyer.isEmpty()) Sql::exec(AddBuyerSql, {{":buyer", buyer}});
    return QString();
}

void BuyerDoctorBook::ensureDoctor(const QString &doctor)
{
    if (Sql::scalar(DoctorSql, {{":doctor", doctor}}).toInt() == 0)
        Sql::exec(AddDoctorSql, {{":doctor", doctor}});
}

QSqlQuery BuyerDoctorBook::buyers()
{
    return Sql::exec(BuyersSql);
}
QSqlQuery BuyerDoctorBook::doctors()
{
    return Sql::exec(DoctorsSql);
}
