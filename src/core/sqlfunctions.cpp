#include "sqlfunctions.h"
#include "numbers.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace SqlFunctions {
namespace {

void valFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(argv[0])); return;
    default: break;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    sqlite3_result_double(ctx, Numbers::val(QString::fromUtf8(text ? text : "")));
}

void roundFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    int places = 0;
    if (argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL) places = sqlite3_value_int(argv[1]);
    sqlite3_result_double(ctx, Numbers::roundTo(sqlite3_value_double(argv[0]), places));
}

void round2Fn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_double(ctx, Numbers::round2(sqlite3_value_double(argv[0])));
}

} // namespace

void registerOn(QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return;
    auto *handle = *static_cast<sqlite3 *const *>(v.data());
    if (!handle) return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(handle, "val", 1, flags, nullptr, valFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "round", 1, flags, nullptr, roundFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "round", 2, flags, nullptr, roundFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "round2", 1, flags, nullptr, round2Fn, nullptr, nullptr, nullptr);
}

} // namespace SqlFunctions
