#pragma once
// Where the set-up tool's diagnostics go. What the database driver, the
// system and Qt write to standard error is English meant for whoever looks
// after the system: while a SetupLog lives, it goes to the file
// wygl-setup.log in the given folder, and the tool's own Chinese lines go to
// the terminal. A log this run wrote nothing to is not left behind.

#include <QString>
#include <cstdio>

class SetupLog {
public:
    explicit SetupLog(const QString& folder);
    ~SetupLog();
    SetupLog(const SetupLog&) = delete;
    SetupLog& operator=(const SetupLog&) = delete;

    // The standard error the tool started with (the terminal).
    FILE* terminal() const { return m_terminal; }
    // The log file, when this run has written to it; "" otherwise.
    QString writtenPath() const;

private:
    QString m_path;
    FILE* m_terminal = stderr;
    int m_savedFd = -1;
    long long m_startSize = 0;
    bool m_created = false;
};
