import QtQuick
import Pellucor.View

// The name of a practice table, at the top of the canvas.
Text {
    textFormat: Text.PlainText
    color: Theme.textSecondary
    font.family: Theme.fontFamily
    font.pixelSize: Theme.fontLabel
    font.weight: Font.DemiBold
    font.letterSpacing: Theme.trackingWide
    font.capitalization: Font.AllUppercase
}
