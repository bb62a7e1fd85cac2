#pragma once

#include "engine/ui/UiElement.h"

#include <QString>

#include <string_view>

namespace Pellucor {

/// A picture: a key of the game's own art ("avatar/3", "ball/default/8") or a URL, how much of it
/// is filled (a progress bar, a timer ring) and how opaque it is. An empty source draws nothing.
class UiPicture : public UiElement
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Widget state is made by the game logic")
    Q_PROPERTY(QString source READ Source NOTIFY sourceChanged)
    Q_PROPERTY(double fillAmount READ FillAmount NOTIFY fillAmountChanged)
    Q_PROPERTY(double opacity READ Opacity NOTIFY opacityChanged)

public:
    explicit UiPicture(bool shown = true, QObject* parent = nullptr) : UiElement(shown, parent) {}

    const QString& Source() const { return source_; }
    void SetSource(const QString& source);
    void SetSource(std::string_view utf8);
    void Clear() { SetSource(QString()); }

    /// 0..1; values outside are clamped and NaN reads as 0.
    double FillAmount() const { return fillAmount_; }
    void SetFillAmount(double fill);

    /// 0 transparent .. 1 opaque; clamped like the fill.
    double Opacity() const { return opacity_; }
    void SetOpacity(double opacity);

Q_SIGNALS:
    void sourceChanged();
    void fillAmountChanged();
    void opacityChanged();

private:
    QString source_;
    double fillAmount_ = 1;
    double opacity_ = 1;
};

/// Clamps to 0..1, NaN to 0.
double ClampUnit(double value);

} // namespace Pellucor
