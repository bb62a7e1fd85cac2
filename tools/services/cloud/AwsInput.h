#pragma once

#include "AwsError.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

class QRegularExpression;

namespace Pellucor::Services {

/// Reads the members of an AWS request object with their bounds. The first fault is kept as an
/// InvalidRequestException that names the member; later reads are then skipped.
class AwsInput
{
public:
    AwsInput(const QJsonObject& object, QString path = {}) : object_(object), path_(std::move(path)) {}

    /// Text of `min`..`max` characters, matching `form` when given; empty when absent and optional.
    QString Text(const char* key, int min, int max, bool required, const QRegularExpression* form = nullptr);
    /// A whole number in `min`..`max`.
    std::optional<int> Whole(const char* key, int min, int max, bool required);
    QJsonArray Array(const char* key, int minCount, int maxCount, bool required);
    QJsonObject Object(const char* key, bool required);
    bool Has(const char* key) const;

    /// Records a fault of the caller's own finding, unless one is already kept.
    void Fail(const QString& message);
    const std::optional<AwsError>& Error() const { return error_; }
    bool Ok() const { return !error_; }
    QString Path(const char* key) const;

private:
    /// Whether the member is there to read: false once a fault is kept, or when it is absent (a fault
    /// when it is required).
    bool Present(const char* key, bool required);

    QJsonObject object_;
    QString path_;
    std::optional<AwsError> error_;
};

} // namespace Pellucor::Services
