import QtQuick
import Pellucor.View

// A small caption over a value of the account screen.
Text {
    textFormat: Text.PlainText
    elide: Text.ElideRight
    font.family: Theme.fontFamily
    font.pixelSize: Theme.fontCaption - 1
    font.weight: Font.DemiBold
    font.letterSpacing: Theme.trackingLabel
    font.capitalization: Font.AllUppercase
    color: Theme.textMuted
}
