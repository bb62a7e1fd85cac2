#pragma once

#include <QVariantMap>

#include <string>

namespace Pellucor {

class JsonNode;

enum class TypeChange
{
    Cue = 0,
    Table = 1,
    Ball = 2
};

/// One equipment row: a cue, a table or a ball set of one set key, with the same three marks as an
/// avatar row (`locked`, `use`, `used`).
class UIChange
{
public:
    UIChange(std::string key, TypeChange kind) : env(std::move(key)), typeChange(kind) {}

    std::string env;
    std::string id;
    TypeChange typeChange;

    void SetDataButton(const std::string& rowId, bool owned);
    void IsUsed(bool inUse);
    void UpdateBuyed(const JsonNode& data);

    bool Owned() const { return owned_; }
    bool Locked() const { return !owned_ && !inUse_; }
    bool Use() const { return owned_ && !inUse_; }
    bool Used() const { return inUse_; }

    /// The picture kind of the row's type: "cue", "table" or "ball".
    static const char* PictureKind(TypeChange kind);
    /// What the view draws: "env", "id", "picture", "locked", "use", "used".
    QVariantMap Row() const;

private:
    bool owned_ = false;
    bool inUse_ = false;
};

} // namespace Pellucor
