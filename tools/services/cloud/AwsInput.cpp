#include "AwsInput.h"

#include <QRegularExpression>

#include <cmath>

namespace Pellucor::Services {

QString AwsInput::Path(const char* key) const
{
    return path_.isEmpty() ? QString::fromLatin1(key) : path_ + '.' + QString::fromLatin1(key);
}

void AwsInput::Fail(const QString& message)
{
    if (!error_)
        error_ = AwsError{"InvalidRequestException", message, 400};
}

bool AwsInput::Has(const char* key) const
{
    const QJsonValue value = object_.value(QLatin1String(key));
    return !value.isUndefined() && !value.isNull();
}

bool AwsInput::Present(const char* key, bool required)
{
    if (error_)
        return false;
    if (!Has(key)) {
        if (required)
            Fail(Path(key) + " is required.");
        return false;
    }
    return true;
}

QString AwsInput::Text(const char* key, int min, int max, bool required, const QRegularExpression* form)
{
    if (!Present(key, required))
        return {};
    const QJsonValue value = object_.value(QLatin1String(key));
    const QString text = value.toString();
    if (!value.isString() || text.size() < min || text.size() > max ||
        (form && !form->match(text).hasMatch())) {
        Fail(Path(key) + QStringLiteral(" must be text of %1 to %2 characters%3.")
                             .arg(min)
                             .arg(max)
                             .arg(form ? QStringLiteral(" in the allowed form") : QString()));
        return {};
    }
    return text;
}

std::optional<int> AwsInput::Whole(const char* key, int min, int max, bool required)
{
    if (!Present(key, required))
        return std::nullopt;
    const QJsonValue value = object_.value(QLatin1String(key));
    const double number = value.toDouble();
    if (!value.isDouble() || !std::isfinite(number) || number != std::floor(number) || number < min ||
        number > max) {
        Fail(Path(key) + QStringLiteral(" must be a whole number from %1 to %2.").arg(min).arg(max));
        return std::nullopt;
    }
    return static_cast<int>(number);
}

QJsonArray AwsInput::Array(const char* key, int minCount, int maxCount, bool required)
{
    if (!Present(key, required))
        return {};
    const QJsonValue value = object_.value(QLatin1String(key));
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() < minCount || array.size() > maxCount) {
        Fail(Path(key) + QStringLiteral(" must be a list of %1 to %2 members.").arg(minCount).arg(maxCount));
        return {};
    }
    return array;
}

QJsonObject AwsInput::Object(const char* key, bool required)
{
    if (!Present(key, required))
        return {};
    const QJsonValue value = object_.value(QLatin1String(key));
    if (!value.isObject()) {
        Fail(Path(key) + " must be an object.");
        return {};
    }
    return value.toObject();
}

} // namespace Pellucor::Services
