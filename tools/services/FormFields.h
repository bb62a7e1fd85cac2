#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace Pellucor::Services {

/// The text fields of a form-encoded body, decoded and checked. Every getter refuses (400) a field
/// that is missing where it is required, too long or not of its kind, so a handler never sees one.
class FormFields
{
public:
    /// Refuses a body that is not a well-formed form: a field without a name, a name twice, bytes
    /// that are not UTF-8, or more than a few dozen fields.
    static FormFields Parse(const QByteArray& body);

    /// The field's text, at most `maxLength` characters; an absent field refuses when required and
    /// reads as empty otherwise. Control characters refuse.
    QString Text(const QString& name, int maxLength, bool required = true) const;
    bool Has(const QString& name) const { return fields_.contains(name); }

private:
    QHash<QString, QString> fields_;
};

} // namespace Pellucor::Services
