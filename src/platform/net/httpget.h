#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

// Fetches one file from a web server and waits for it, for the online update. Only HTTPS addresses are
// fetched (plain HTTP only on this computer itself, where the tests run their own server); the newest
// copy is always asked for, never a cached one.
namespace HttpGet
{

struct Result {
    bool ok = false;
    int status = 0; // the server's HTTP status, 0 when none came
    QByteArray body;
    QString error; // why the fetch failed (empty when ok)
};

// Whether an address may be fetched at all: https, or http to localhost / 127.0.0.1 / ::1.
bool allowed(const QUrl &url);
// Fetches the address; gives up when no data arrives for stallMs, or the body grows beyond maxBytes.
// While it waits the window keeps painting, but takes no keyboard or mouse input.
Result fetch(const QUrl &url, int stallMs = 30000, qint64 maxBytes = 512ll * 1024 * 1024);

} // namespace HttpGet
