import QtQuick
import QtQuick.Templates as T
import Pellucor.Ui
import Pellucor.View

// The page selector of a paged list, drawn from what a Pagination publishes under `name`: the page
// buttons with the current one marked, an ellipsis for the pages left out, and the first, previous,
// next and last buttons. Shown only when the list has more than one page.
Item {
    id: selector

    required property UiRoot ui
    // The name the list's Pagination publishes under, e.g. "account.paginationListMessage".
    property string name: ""

    function stateOf(suffix) {
        const s = selector.ui ? (selector.ui.revision, selector.ui.lookup(selector.name + suffix)) : undefined;
        return s === undefined ? null : s;
    }
    readonly property var pages: stateOf("")
    readonly property var panel: stateOf(".panel")

    implicitWidth: row.implicitWidth
    implicitHeight: 52
    visible: panel !== null && panel.shown

    component StepButton: T.Button {
        id: step
        property var button: null
        property string glyph: ""
        implicitWidth: 44
        implicitHeight: 44
        enabled: button !== null && button.shown && button.interactable
        focusPolicy: Qt.StrongFocus
        opacity: enabled ? 1 : 0.35
        onClicked: if (button) button.Click()
        contentItem: Text {
            text: step.glyph
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontBody
            font.weight: Font.Bold
            color: Theme.textSecondary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: Theme.radiusSmall
            color: step.down ? Theme.surfaceSunken : (step.hovered ? Theme.outline : "transparent")
            border.width: step.visualFocus ? 2 : 0
            border.color: Theme.accentBright
        }
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        StepButton { objectName: selector.name + ".first"; glyph: "\u00ab"; button: selector.stateOf(".first") }
        StepButton { objectName: selector.name + ".prev"; glyph: "\u2039"; button: selector.stateOf(".prev") }

        Repeater {
            model: selector.pages
            delegate: T.Button {
                id: page
                required property var row
                required property int index
                objectName: selector.name + ".page." + page.row.label
                implicitWidth: Math.max(44, label.implicitWidth + 20)
                implicitHeight: 44
                enabled: page.row.enabled
                focusPolicy: page.row.enabled ? Qt.StrongFocus : Qt.NoFocus
                onClicked: selector.pages.Activate(page.index, "select")
                contentItem: Text {
                    id: label
                    text: page.row.label
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontLabel
                    font.weight: page.row.selected ? Font.Bold : Font.Medium
                    color: page.row.selected ? Theme.textOnAccent : (page.row.ellipsis ? Theme.textMuted : Theme.textPrimary)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    visible: !page.row.ellipsis
                    radius: Theme.radiusSmall
                    color: page.row.selected ? Theme.accent : (page.down ? Theme.surfaceSunken : (page.hovered ? Theme.outline : Theme.surfaceRaised))
                    border.width: page.visualFocus ? 2 : (page.row.selected ? 0 : 1)
                    border.color: page.visualFocus ? Theme.accentBright : Theme.outline
                }
            }
        }

        StepButton { objectName: selector.name + ".next"; glyph: "\u203a"; button: selector.stateOf(".next") }
        StepButton { objectName: selector.name + ".last"; glyph: "\u00bb"; button: selector.stateOf(".last") }
    }
}
