#include "tests/support/ChildProcesses.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace kestro::test {

namespace {

// "pid (comm) state ppid pgrp …"; comm may hold spaces and parentheses, so
// the fields after it are found from its last ")".
std::optional<ProcessEntry> readStat(const QString& pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray line = stat.readAll();
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.lastIndexOf(')');
    if (open < 0 || close < open) {
        return std::nullopt;
    }
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 3) {
        return std::nullopt;
    }
    ProcessEntry entry;
    entry.pid = pid.toInt();
    entry.name = QString::fromUtf8(line.mid(open + 1, close - open - 1));
    entry.state = fields.at(0).isEmpty() ? '?' : fields.at(0).at(0);
    entry.parent = fields.at(1).toInt();
    entry.group = fields.at(2).toInt();
    return entry;
}

}  // namespace

QList<ProcessEntry> allProcesses() {
    QList<ProcessEntry> processes;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        name.toInt(&numeric);
        if (!numeric) {
            continue;
        }
        if (const std::optional<ProcessEntry> entry = readStat(name)) {
            processes.append(*entry);
        }
    }
    return processes;
}

QList<ProcessEntry> childrenNamed(const QString& name) {
    QList<ProcessEntry> children;
    for (const ProcessEntry& entry : allProcesses()) {
        if (entry.parent == ::getpid() && entry.name == name) {
            children.append(entry);
        }
    }
    return children;
}

QList<ProcessEntry> processesInGroups(const QList<pid_t>& groups) {
    QList<ProcessEntry> found;
    for (const ProcessEntry& entry : allProcesses()) {
        if (groups.contains(entry.group) && entry.state != 'Z') {
            found.append(entry);
        }
    }
    return found;
}

}  // namespace kestro::test
