/*
 * Answers HTTP requests through Qt signals, so the thread that owns the object must run an event
 * loop. Each connection collects its bytes in its own buffer until the headers are complete, gets
 * one reply and is closed.
 */
#pragma once
#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

// A small web server on 127.0.0.1 for the update tests: serves the files it was given, 404 for the rest,
// and remembers every path asked for.
class UpdateServer : public QObject
{
  public:
    UpdateServer()
    {
        // With no port given the system picks a free one, which address() reads back.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { serve(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }

    // Keyed by the path as requested, leading slash included.
    QHash<QString, QByteArray> files;
    QStringList requests;

  private:
    void serve(QTcpSocket *s)
    {
        QByteArray &buffer = pending[s];
        buffer += s->readAll();
        // Headers may arrive over several reads; the bytes stay in pending until the blank line
        // comes.
        if (!buffer.contains("\r\n\r\n")) return;
        // "GET /a.zip HTTP/1.1" splits into three, the path second. The parts are copies, so they
        // outlive the buffer removed next.
        const QList<QByteArray> first = buffer.left(buffer.indexOf("\r\n")).split(' ');
        pending.remove(s);
        const QString path = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
        requests << path;
        QByteArray reply;
        if (files.contains(path)) {
            const QByteArray &body = files[path];
            reply = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        } else {
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        s->write(reply);
        // Closes only after the queued reply has been written.
        s->disconnectFromHost();
    }
    QTcpServer server;
    QHash<QTcpSocket *, QByteArray> pending;
};
