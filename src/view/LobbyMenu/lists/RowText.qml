import QtQuick
import Pellucor.View

// A line of a row: plain text, one line, cut with an ellipsis when it is too long.
Text {
    property bool strong: false
    property bool muted: false

    textFormat: Text.PlainText
    font.family: Theme.fontFamily
    font.pixelSize: strong ? Theme.fontBody : Theme.fontLabel
    font.weight: strong ? Font.DemiBold : Font.Normal
    color: muted ? Theme.textMuted : (strong ? Theme.textPrimary : Theme.textSecondary)
    elide: Text.ElideRight
    maximumLineCount: 1
}
