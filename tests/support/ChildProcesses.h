#pragma once

#include <QList>
#include <QString>

#include <sys/types.h>

namespace kestro::test {

// A process as /proc shows it.
struct ProcessEntry {
    pid_t pid = 0;
    pid_t parent = 0;
    pid_t group = 0;
    QString name;      // the "comm" of /proc/<pid>/stat
    char state = '?';  // 'Z' for a zombie
};

// Every process of the system, read from /proc.
QList<ProcessEntry> allProcesses();

// The children of this test process whose name is `name`.
QList<ProcessEntry> childrenNamed(const QString& name);

// The live processes (no zombies) in any of `groups`.
QList<ProcessEntry> processesInGroups(const QList<pid_t>& groups);

}  // namespace kestro::test
