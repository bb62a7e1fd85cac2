#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Pellucor::AtomicFile {

/// What reading a small stored file found.
struct ReadResult
{
    bool exists = false;
    QByteArray bytes;
    /// Set when the file exists but could not be read whole (unreadable, or larger than allowed).
    std::optional<QString> error;
};

/// Reads at most `maxBytes`; a larger file is an error, so a damaged or hostile file costs no more memory.
ReadResult ReadBounded(const QString& path, qint64 maxBytes);

/// Replaces the file in one rename, so a crash leaves either the old file or the new one, never half.
/// `ownerOnly` gives the file mode 0600 before any byte is written. A missing folder is made, owner-only.
/// Returns an error text, or nothing on success.
std::optional<QString> Write(const QString& path, const QByteArray& bytes, bool ownerOnly);

/// Moves a damaged file out of the way under a new name beside it ("NAME.damaged", "NAME.damaged-2", ...),
/// never over an existing file. Returns the new path, or nothing when it could not be moved.
std::optional<QString> KeepAside(const QString& path);

/// Makes `folder` (and its parents) if it is missing; a folder made here is owner-only.
bool MakeFolder(const QString& folder);

} // namespace Pellucor::AtomicFile
