#include "folderlock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderLock
{
namespace
{
// The lock file this process holds: its descriptor stays open (and locked) until the process ends or holds
// another folder. Never inherited by a program this one starts.
struct Held {
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
    QString folder;
} held;

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What the holder wrote into the lock file, read on a descriptor of its own (this process holds no lock on
// the file, so closing it drops nothing).
QString holderNote(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.read(200)).trimmed();
}

void giveUp()
{
    if (held.fd >= 0) ::close(held.fd); // the lock goes with the last descriptor of its opening
    held = Held{};
}
} // namespace

QString fileName()
{
    return QStringLiteral("korvane.lock");
}

Result hold(const QString &folder)
{
    const QString path = QDir(folder).filePath(fileName());
    const QByteArray name = QFile::encodeName(path);
    bool writable = true;
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A folder or lock file that cannot be written: another run may still hold the file that is there.
        writable = false;
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) return {Outcome::NoLock, errorText(errno)};

    struct stat st = {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return {Outcome::NoLock, errorText(error)};
    }
    // The folder this process holds already, whatever name it was reached by. This second descriptor is
    // another opening of the file: closing it leaves the lock of the first in place.
    if (held.fd >= 0 && held.device == st.st_dev && held.inode == st.st_ino) {
        ::close(fd);
        return {Outcome::Held, QString()};
    }

    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return {Outcome::InUse, holderNote(path)};
        return {Outcome::NoLock, errorText(error)};
    }

    giveUp(); // the folder held before, if any
    held.fd = fd;
    held.device = st.st_dev;
    held.inode = st.st_ino;
    held.folder = folder;
    if (writable) {
        // Who holds the folder, for the operator of a second start and for whoever looks into the folder.
        const QByteArray note = QStringLiteral("Korvane, process %1, running since %2\n")
                                    .arg(::getpid())
                                    .arg(QDateTime::currentDateTime().toString(Qt::ISODate))
                                    .toUtf8();
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] const ssize_t written = ::pwrite(fd, note.constData(), size_t(note.size()), 0);
        }
    }
    return {Outcome::Held, QString()};
}

bool holds(const QString &folder)
{
    if (held.fd < 0) return false;
    struct stat st = {};
    if (::stat(QFile::encodeName(QDir(folder).filePath(fileName())).constData(), &st) != 0) return false;
    return st.st_dev == held.device && st.st_ino == held.inode;
}

} // namespace FolderLock
