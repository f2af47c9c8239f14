#pragma once
#include <QString>
#include <QSqlQuery>

// The counter's buyers (patients, `masemp`) and doctors: a typed name that is not yet known is added,
// and a buyer's drug licence decides the markup of the sale rate.
class BuyerDoctorBook
{
  public:
    // The buyer's drug licence ("" without one); a new, non-empty name is added as a buyer first.
    static QString buyerLicence(const QString &buyer);
    // Adds the doctor when the name is not yet known.
    static void ensureDoctor(const QString &doctor);
    // The pick lists, one column each (emp_id, doctor_name), ordered by name.
    static QSqlQuery buyers();
    static QSqlQuery doctors();
};
