/*
 * Copies a label's text to the clipboard and shows success in the button's caption, which returns
 * to "Copy" when the label's text changes.
 */
#include "screens/lists/ButtonCopy.h"

#include "engine/device/Device.h"
#include "engine/runtime/App.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRoot.h"
#include "foundation/audio/GlobalAudio.h"

namespace Pellucor {

ButtonCopy::ButtonCopy(App& app, const UiLabel& label, const std::string& publishName) : id(label), app_(app)
{
    button.SetText(QStringLiteral("Copy"));
    QObject::connect(&button, &UiButton::clicked, [this] { CopyClipBoard(); });
    // With `button` as context the connection ends when the button is destroyed; the label
    // outlives it and would otherwise call into a dead object.
    QObject::connect(&label, &UiLabel::textChanged, &button,
                     [this] { button.SetText(QStringLiteral("Copy")); });
    if (auto* root = app_.Service<UiRoot>())
        publication_ = root->Publish(publishName, button);
}

void ButtonCopy::CopyClipBoard()
{
    GlobalAudio::PlayOneSound(app_, TypeAudio::UI, "ButtonSmall");
    auto* device = app_.Service<Device>();
    if (!device)
        return;
    try {
        device->SetClipboardText(id.TextUtf8());
        // Follows the copy, so a thrown `DeviceError` leaves the caption as it was.
        button.SetText(QStringLiteral("Copied"));
    } catch (const DeviceError& e) {
        app_.Log().Warning(std::string("[Share] Not copied: ") + e.what());
    }
}

} // namespace Pellucor
