#pragma once
#include <QString>
#include <QVariantMap>
#include <functional>

// Opens screens by name, so a menu or a dashboard button can open a screen of another subsystem
// without depending on it. Each subsystem registers its screens (see its registerScreens()); a
// name nobody registered tells the operator the screen is not available.
struct OpenArgs {
    QString caption;  // the caption the opener gives the screen (empty: keep its own)
    QString listText; // text for the screen's bill-type list, where the opener sets one
    bool modal = false;
    QVariantMap extra; // anything else a particular screen takes
};

namespace Screens {
using Opener = std::function<void(const OpenArgs &)>;
void add(const QString &name, Opener opener);
bool has(const QString &name);
// Runs the screen's opener; false (after an information box) when no such screen is registered.
bool open(const QString &name, const OpenArgs &args = {});
void clear();

// Registers a screen that opens as its single instance (Form::instance(), loaded on first touch): it takes
// the opener's caption when one is given and is shown, modal when the opener waits for it.
template <class Form> void addForm(const QString &name)
{
    add(name, [](const OpenArgs &args) {
        Form *f = Form::instance();
        if (!args.caption.isEmpty()) f->setCaption(args.caption);
        if (args.modal)
            f->showModal();
        else
            f->showForm();
    });
}
} // namespace Screens

// The keys of OpenArgs::extra that the menus and the dashboard pass; an opener reads those it knows.
namespace OpenKeys {
// bool: the screen's bill-type list is emptied, then "Return" is added and selected (listText is "Return").
inline const QString ReturnList = QStringLiteral("returnList");
// bool: the stock report's four expiry-window options (30 to 120 days) are made visible.
inline const QString ExpiryOptions = QStringLiteral("expiryOptions");
// bool: the stock report runs at once without being shown and writes its rows to a spreadsheet
// (ExportRequest is "Y"); with it come onlyTransacted (true), asOn (today, dd/mm/yyyy) and, when the
// setup chose one, expiryDays (30, 60, 90 or 120; absent: the report keeps the window it holds).
inline const QString Export = QStringLiteral("export");
inline const QString OnlyTransacted = QStringLiteral("onlyTransacted");
inline const QString AsOn = QStringLiteral("asOn");
inline const QString ExpiryDays = QStringLiteral("expiryDays");
// bool: the stock report runs unseen only to rebuild MdlKorvane::TickerText from its rows
// (TickerRequest is "Y"); with it come onlyTransacted and asOn as for an export.
inline const QString Ticker = QStringLiteral("ticker");
// The bill print screens: the bill's number (text), its date (QDate or "dd/mm/yyyy") and, as bool,
// whether the bill is printed at once without the screen being shown.
inline const QString BillNo = QStringLiteral("doc_no");
inline const QString BillDate = QStringLiteral("dt");
inline const QString Print = QStringLiteral("print");
} // namespace OpenKeys
