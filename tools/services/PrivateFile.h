#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace Pellucor::Services {

/// Files that hold keys: readable and writable by their owner alone from the moment they exist,
/// replaced whole (a crash leaves the old file or the new one, never half of one).
class PrivateFile
{
public:
    /// Throws std::runtime_error when the file cannot be written.
    static void Write(const QString& path, const QByteArray& contents);
    /// KEY=VALUE lines, in order.
    static void WriteEnv(const QString& path, const QList<QPair<QString, QString>>& pairs);
    /// Makes the folder (owner-only) when it is missing.
    static void MakeFolder(const QString& path);
};

} // namespace Pellucor::Services
