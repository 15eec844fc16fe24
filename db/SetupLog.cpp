/*
 * Points file descriptor 2 at wygl-setup.log for as long as the object lives, and keeps a FILE* on
 * a duplicate of the original descriptor for the terminal. The destructor restores the original
 * descriptor and removes a log it created that is still empty.
 */
#include "SetupLog.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

SetupLog::SetupLog(const QString& folder)
{
    m_path = QDir(folder).absoluteFilePath(QStringLiteral("wygl-setup.log"));
    m_created = !QFileInfo::exists(m_path);
    // writtenPath compares the log's size with this one to tell whether this run appended
    // anything.
    m_startSize = m_created ? 0 : QFileInfo(m_path).size();
    const int log = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (log < 0) {
        m_path.clear();  // the folder cannot take it: diagnostics stay on the terminal
        return;
    }
    // Flushed first, so output already buffered reaches the terminal and not the log.
    std::fflush(stderr);
    m_savedFd = ::dup(STDERR_FILENO);
    m_terminal = m_savedFd >= 0 ? ::fdopen(m_savedFd, "w") : nullptr;
    if (!m_terminal) {
        ::close(log);
        m_terminal = stderr;
        m_path.clear();
        return;
    }
    ::dup2(log, STDERR_FILENO);
    ::close(log);
}

SetupLog::~SetupLog()
{
    if (m_path.isEmpty())
        return;
    std::fflush(stderr);
    std::fflush(m_terminal);
    ::dup2(m_savedFd, STDERR_FILENO);
    std::fclose(m_terminal);
    if (m_created && QFileInfo(m_path).size() == 0)
        QFile::remove(m_path);
}

QString SetupLog::writtenPath() const
{
    if (m_path.isEmpty())
        return QString();
    std::fflush(stderr);
    return QFileInfo(m_path).size() > m_startSize ? QDir::toNativeSeparators(m_path) : QString();
}
