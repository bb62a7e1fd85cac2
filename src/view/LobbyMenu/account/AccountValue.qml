import QtQuick
import Pellucor.View

// A value of the account screen as the logic writes it, on one line, cut with an ellipsis when long.
Text {
    textFormat: Text.PlainText
    elide: Text.ElideRight
    maximumLineCount: 1
    font.family: Theme.fontFamily
    font.pixelSize: Theme.fontBody
    font.weight: Font.DemiBold
    color: Theme.textPrimary
}
