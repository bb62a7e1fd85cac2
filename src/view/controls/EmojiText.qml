import QtQuick
import Pellucor.View

// Emoji on their own (a chat bubble, the emoji picker). The colour emoji font is named outright:
// left to fallback, the glyphs come from a monochrome font.
Text {
    textFormat: Text.PlainText
    font.family: Theme.emojiFamily
    font.pixelSize: 48
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
