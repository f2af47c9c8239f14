#include "sqlfunctions.h"
#include "numbers.h"
#include "sql.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QStringList>
#include <charconv>
#include <sqlite3.h>
#include <string>

namespace SqlFunctions {

double val(const char *s, qsizetype n)
{
    // Blanks count nowhere, as if the text had none: "1 2" reads 12.
    qsizetype i = 0;
    auto skipBlanks = [&](qsizetype &at) {
        while (at < n && (s[at] == ' ' || s[at] == '\t' || s[at] == '\n' || s[at] == '\r')) ++at;
    };
    auto isDigit = [&](qsizetype at) { return at < n && s[at] >= '0' && s[at] <= '9'; };
    std::string num;
    skipBlanks(i);
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
        skipBlanks(i);
    }
    bool digits = false;
    for (; isDigit(i); skipBlanks(i)) {
        num += s[i++];
        digits = true;
    }
    if (i < n && s[i] == '.') {
        num += s[i++];
        for (skipBlanks(i); isDigit(i); skipBlanks(i)) {
            num += s[i++];
            digits = true;
        }
    }
    if (!digits) return 0.0;
    if (i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        qsizetype j = i + 1;
        skipBlanks(j);
        std::string exp = "e";
        if (j < n && (s[j] == '+' || s[j] == '-')) {
            exp += s[j++];
            skipBlanks(j);
        }
        bool expDigits = false;
        for (; isDigit(j); skipBlanks(j)) {
            exp += s[j++];
            expDigits = true;
        }
        if (expDigits) num += exp;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
    if (ec != std::errc() || end != num.data() + num.size()) return 0.0;
    return negative ? -v : v;
}

double unitsPerPack(const char *s, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (s[i] == 'X' || s[i] == 'x') return val(s + i + 1, n - i - 1);
    for (qsizetype i = 0; i < n; ++i)
        if (s[i] == '*') return val(s + i + 1, n - i - 1);
    return val(s, n);
}

namespace {

qint64 valuesDigest(int count, sqlite3_value **values)
{
    // FNV-1a over each value's type and bytes, then a 64-bit finalizer so that near rows land far apart.
    quint64 h = 14695981039346656037ull;
    const auto add = [&h](const void *data, size_t n) {
        const auto *b = static_cast<const unsigned char *>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    };
    for (int i = 0; i < count; ++i) {
        const int type = sqlite3_value_type(values[i]);
        add(&type, sizeof type);
        switch (type) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_value_int64(values[i]);
            add(&v, sizeof v);
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_value_double(values[i]);
            add(&v, sizeof v);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void *data = type == SQLITE_TEXT ? static_cast<const void *>(sqlite3_value_text(values[i]))
                                                   : sqlite3_value_blob(values[i]);
            const int n = sqlite3_value_bytes(values[i]);
            add(&n, sizeof n);
            if (data) add(data, size_t(n));
            break;
        }
        default:
            break;
        }
    }
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    h ^= h >> 31;
    return qint64(h & ((quint64(1) << 40) - 1));
}

void lineDigestFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    sqlite3_result_int64(ctx, valuesDigest(argc, argv));
}

void valFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(argv[0])); return;
    default: break;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    sqlite3_result_double(ctx, val(text, sqlite3_value_bytes(argv[0])));
}

void unitsPerPackFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    sqlite3_result_double(ctx, unitsPerPack(text, sqlite3_value_bytes(argv[0])));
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

namespace
{
// Every function registerOn registers, with the version of what it gives.
struct Versioned {
    const char *name;
    int version;
};
Versioned versions[] = {{"val", 1}, {"round", 1}, {"round2", 1}, {"units_per_pack", 1}, {"line_digest", 1}};

Versioned *find(const QString &name)
{
    for (Versioned &v : versions)
        if (name.compare(QLatin1String(v.name), Qt::CaseInsensitive) == 0) return &v;
    return nullptr;
}
} // namespace

int version(const QString &name)
{
    const Versioned *v = find(name);
    return v ? v->version : 0;
}

void setVersion(const QString &name, int version)
{
    if (Versioned *v = find(name)) v->version = version;
}

QString versionsCalledBy(const QString &statement)
{
    QStringList called;
    for (const Versioned &v : versions) {
        if (v.version <= 1) continue;
        // The name as a whole word followed by its opening bracket: "round(" but not "myround(" or "round2(".
        const QRegularExpression call(QStringLiteral("(?<![A-Za-z0-9_])%1\\s*\\(").arg(QLatin1String(v.name)),
                                      QRegularExpression::CaseInsensitiveOption);
        if (statement.contains(call))
            called << QStringLiteral("%1 %2").arg(QLatin1String(v.name)).arg(v.version);
    }
    return called.join(QStringLiteral("; "));
}

void registerOn(QSqlDatabase &db)
{
    if (sqlite3 *handle = Sql::handleOf(db)) registerOn(handle);
}

void registerOn(sqlite3 *handle)
{
    if (!handle) return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(handle, "val", 1, flags, nullptr, valFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "round", 1, flags, nullptr, roundFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "round", 2, flags, nullptr, roundFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "round2", 1, flags, nullptr, round2Fn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "units_per_pack", 1, flags, nullptr, unitsPerPackFn, nullptr, nullptr,
                                nullptr);
    sqlite3_create_function_v2(handle, "line_digest", -1, flags, nullptr, lineDigestFn, nullptr, nullptr,
                                nullptr);
}

} // namespace SqlFunctions
