#pragma once

// What the tests that start the project's own programs as processes need: a port to give them and
// the KEY=VALUE files they write.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>

namespace Pellucor::Testing {

/// A TCP port on the loopback that was free a moment ago. Only probed: another program may take it
/// before the caller does.
inline quint16 FreeLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

/// The KEY=VALUE lines of a configuration file a program wrote; nothing when it cannot be read.
inline QHash<QString, QString> ReadEnvFile(const QString& path)
{
    QHash<QString, QString> values;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (const qsizetype equals = line.indexOf('='); equals > 0)
                values.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    return values;
}

} // namespace Pellucor::Testing
