#pragma once

#include "engine/ui/UiButton.h"
#include "engine/ui/UiPublication.h"

#include <string>

namespace Pellucor {

class App;
class UiLabel;

/// A copy button beside a label (a referral code, a wallet address, a game id): the clipboard takes
/// the label's text as it reads when pressed. Publishes its button under the name it is given.
class ButtonCopy
{
public:
    /// `label` must outlive the button.
    ButtonCopy(App& app, const UiLabel& label, const std::string& publishName);
    ButtonCopy(const ButtonCopy&) = delete;
    ButtonCopy& operator=(const ButtonCopy&) = delete;

    UiButton button;
    const UiLabel& id;

    void CopyClipBoard();

private:
    App& app_;
    UiPublication publication_;
};

} // namespace Pellucor
