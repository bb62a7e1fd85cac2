import QtQuick
import Pellucor.Ui
import Pellucor.View

// The match HUD over the table: both players' panels along the top with the shot clock, the
// buttons between them, the centre messages, emoji, the pocket-call prompt, the tutorial hands,
// and the dialogs (settings, surrender, reconnect, the result and the rank-up). It draws the HUD
// state the match publishes under "hud." and forwards presses to it; it holds no rule.
Item {
    id: hud
    objectName: "MatchHud"

    required property UiRoot ui
    /// The 3D table, for the camera button; MatchView may bind it, otherwise the HUD finds the
    /// sibling that can switch the camera.
    property var table: null
    readonly property var cameraTable: {
        if (table !== null)
            return table;
        const siblings = parent ? parent.children : [];
        for (let i = 0; i < siblings.length; ++i)
            if (siblings[i] !== hud && typeof siblings[i].switchCamera === "function")
                return siblings[i];
        return null;
    }

    function state(name) {
        const s = hud.ui ? (hud.ui.revision, hud.ui.lookup(name)) : undefined;
        return s === undefined ? null : s;
    }
    function shown(name) { const s = state(name); return s !== null && s.shown; }
    function text(name) { const s = state(name); return s ? s.text : ""; }
    /// Presses one of the HUD's sound buttons ("hud.soundGeneral").
    function sound(name) { const s = state(name); if (s) s.Click(); }
    function balls(side) {
        const row = [];
        for (let k = 0; k < 7; ++k)
            row.push(state("hud.player" + side + "Balls." + k));
        return row;
    }

    readonly property bool matchOver: shown("hud.winnerScreen")
    readonly property bool myTurn: shown("hud.localTurn")
    readonly property bool dialogOpen: settingsOpen || surrenderOpen || leaveOpen || shown("hud.panelReconnect")
    property bool settingsOpen: false
    property bool surrenderOpen: false
    property bool leaveOpen: false
    property bool emojiOpen: false
    property bool rankUpSeen: false

    function openDialog(which) {
        emojiOpen = false;
        settingsOpen = which === "settings";
        surrenderOpen = which === "surrender";
        leaveOpen = which === "leave";
        sound("hud.soundPopupIn");
    }
    function closeDialogs() {
        settingsOpen = false;
        surrenderOpen = false;
        leaveOpen = false;
        sound("hud.soundPopupOut");
    }
    function leave() {
        const button = state("hud.leaveButton");
        settingsOpen = false;
        leaveOpen = false;
        if (button)
            button.Click();
    }
    function switchCamera() {
        if (hud.cameraTable !== null) {
            hud.cameraTable.switchCamera();
            sound("hud.soundSmall");
        }
    }

    // ---------------------------------------------------------------- the top strip

    PlayerPanel {
        id: panel1
        objectName: "playerPanel1"
        anchors { left: parent.left; top: parent.top; leftMargin: Theme.gap; topMargin: Theme.gap }
        width: Math.min(420, (hud.width - centreStrip.width) / 2 - Theme.gap * 2)
        nameState: hud.state("hud.player1NameText")
        avatarState: hud.state("hud.Player1Avatar")
        rankState: hud.state("hud.Player1Rank")
        groupState: hud.state("hud.player1BallTypeText")
        timerTextState: hud.state("hud.player1Timer")
        timerImageState: hud.state("hud.Player1TimerImage")
        darkState: hud.state("hud.Player1TimerDark")
        balls: hud.balls(1)
    }
    PlayerPanel {
        id: panel2
        objectName: "playerPanel2"
        anchors { right: parent.right; top: parent.top; rightMargin: Theme.gap; topMargin: Theme.gap }
        width: panel1.width
        mirrored: true
        nameState: hud.state("hud.player2NameText")
        avatarState: hud.state("hud.Player2Avatar")
        rankState: hud.state("hud.Player2Rank")
        groupState: hud.state("hud.player2BallTypeText")
        timerTextState: hud.state("hud.player2Timer")
        timerImageState: hud.state("hud.Player2TimerImage")
        darkState: hud.state("hud.Player2TimerDark")
        balls: hud.balls(2)
    }

    // Between the panels: the buttons, the ping and what this player has earned.
    Column {
        id: centreStrip
        objectName: "centreStrip"
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.gap }
        spacing: Theme.unit
        width: buttons.implicitWidth

        Row {
            id: buttons
            spacing: 10
            HudButton {
                objectName: "hudSettings"
                picture: "icons/settings"
                lit: hud.settingsOpen
                onClicked: hud.settingsOpen ? hud.closeDialogs() : hud.openDialog("settings")
            }
            HudButton {
                objectName: "hudEmoji"
                picture: "hud/smile"
                lit: hud.emojiOpen
                enabled: !hud.matchOver
                onClicked: {
                    hud.emojiOpen = !hud.emojiOpen;
                    hud.sound(hud.emojiOpen ? "hud.soundPopupIn" : "hud.soundPopupOut");
                }
            }
            HudButton {
                objectName: "hudCamera"
                picture: "hud/camera"
                visible: hud.cameraTable !== null
                lit: !(hud.state("hud.camTransition") !== null && hud.state("hud.camTransition").on)
                enabled: !hud.matchOver
                onClicked: hud.switchCamera()
            }
            HudButton {
                objectName: "hudSurrender"
                picture: "hud/flag"
                enabled: !hud.matchOver && hud.state("hud.surrenderButton") !== null
                onClicked: hud.openDialog("surrender")
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.unit
            PingIndicator {
                objectName: "hudPing"
                textState: hud.state("hud.pingText")
                full: hud.state("hud.wifiFull")
                oneBarMissing: hud.state("hud.wifiOneBarMissing")
                yellow: hud.state("hud.wifiYellow")
                red: hud.state("hud.wifiRed")
            }
            // The match's own clock, which only a dedicated server keeps.
            Rectangle {
                id: clockChip
                objectName: "matchClock"
                readonly property var clock: hud.state("matchClock")
                visible: clock !== null && clock.shown && clock.text.length > 0
                width: clockRow.implicitWidth + Theme.gap
                height: 30
                radius: height / 2
                color: "#b30b1015"
                border.width: 1
                border.color: Theme.outline
                Row {
                    id: clockRow
                    anchors.centerIn: parent
                    spacing: 6
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16; height: 16
                        source: Theme.picture("hud/clock")
                        sourceSize: Qt.size(32, 32)
                        opacity: 0.8
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: clockChip.clock ? clockChip.clock.text : ""
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontCaption
                        font.weight: Font.DemiBold
                        color: Theme.textSecondary
                    }
                }
            }
            Rectangle {
                visible: earned.text.length > 0
                width: earnRow.implicitWidth + Theme.gap
                height: 30
                radius: height / 2
                color: "#b30b1015"
                border.width: 1
                border.color: Theme.outline
                Row {
                    id: earnRow
                    anchors.centerIn: parent
                    spacing: 6
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20; height: 20
                        source: Theme.picture("coin")
                        sourceSize: Qt.size(40, 40)
                    }
                    Text {
                        id: earned
                        anchors.verticalCenter: parent.verticalCenter
                        text: hud.text("hud.totalEarnText")
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.fontCaption
                        font.weight: Font.DemiBold
                        color: Theme.accentBright
                    }
                }
            }
        }
        // In training, the opponent's difficulty.
        Rectangle {
            id: levelChip
            objectName: "trainingLevel"
            readonly property var level: hud.state("hud.levelDiff")
            anchors.horizontalCenter: parent.horizontalCenter
            visible: level !== null && level.shown
            width: levelRow.implicitWidth + Theme.gap * 2
            height: 30
            radius: height / 2
            color: "#b30b1015"
            border.width: 1
            border.color: Theme.outline
            Row {
                id: levelRow
                anchors.centerIn: parent
                spacing: 8
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: ["Easy", "Medium", "Hard"][levelChip.level ? Math.round(levelChip.level.value) : 0]
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontCaption
                    font.weight: Font.DemiBold
                    color: Theme.textSecondary
                }
                Repeater {
                    model: 3
                    Rectangle {
                        required property int index
                        anchors.verticalCenter: parent.verticalCenter
                        width: 10; height: 10; radius: 5
                        color: levelChip.level && index <= Math.round(levelChip.level.value) ? Theme.accent : "#3a4550"
                    }
                }
            }
        }
        // Which camera is showing.
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: hud.cameraTable !== null
            text: hud.state("hud.camTransition") !== null && hud.state("hud.camTransition").on ? "Top view" : "Cue view"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontCaption
            font.letterSpacing: Theme.trackingLabel
            font.capitalization: Font.AllUppercase
            color: Theme.textMuted
        }
    }

    // ---------------------------------------------------------------- emoji

    // The bubbles: side 0 under this player's panel, side 1 under the opponent's.
    Repeater {
        model: 2
        EmojiBubble {
            required property int index
            objectName: "emojiBubble" + index
            panel: hud.state("hud.emoji." + index)
            tween: hud.state("hud.emoji." + index + ".tween")
            mood: hud.text("hud.emoji." + index + ".state")
            mirrored: index === 1
            x: index === 0 ? panel1.x + 20 : panel2.x + panel2.width - width - 20
            y: panel1.y + panel1.height + Theme.unit
        }
    }

    // ---------------------------------------------------------------- centre messages

    Item {
        id: message
        objectName: "centreMessage"
        readonly property var label: hud.state("hud.messageText")
        anchors.horizontalCenter: parent.horizontalCenter
        y: hud.height * 0.34
        // Between the power bar and the aiming wheel, which it must not cover.
        width: Math.min(hud.width - 2 * (72 + 60 + Theme.gap), messageText.implicitWidth + Theme.margin * 2)
        height: 76
        visible: opacity > 0
        opacity: label !== null && label.shown ? 1 : 0
        scale: opacity > 0.99 ? 1 : 0.92
        Behavior on opacity { NumberAnimation { duration: Theme.moderate } }
        Behavior on scale { NumberAnimation { duration: Theme.moderate; easing.type: Easing.OutBack } }

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: "#e60b1015"
            border.width: Theme.border
            border.color: Theme.accentDeep
        }
        Text {
            id: messageText
            anchors.fill: parent
            anchors.leftMargin: Theme.margin
            anchors.rightMargin: Theme.margin
            text: message.label ? message.label.text : ""
            textFormat: Text.PlainText
            font.family: Theme.displayFamily
            font.pixelSize: Theme.fontHeading
            font.weight: Font.Bold
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    EmojiPicker {
        id: picker
        objectName: "emojiPicker"
        anchors { horizontalCenter: parent.horizontalCenter; top: centreStrip.bottom; topMargin: Theme.unit }
        list: hud.state("hud.emojiPicker")
        visible: hud.emojiOpen && !hud.matchOver
        onPicked: function(index) {
            const list = hud.state("hud.emojiPicker");
            if (list)
                list.Activate(index, "send");
            hud.sound("hud.soundSmall");
            hud.emojiOpen = false;
        }
    }

    // ---------------------------------------------------------------- the pocket call

    PocketButtons {
        id: pocketButtons
        objectName: "pocketButtons"
        anchors.fill: parent
        table: hud.cameraTable
        buttons: [0, 1, 2, 3, 4, 5].map(i => hud.state("pocketCall.pocketButtons." + i))
        enabled: !hud.matchOver && !hud.dialogOpen
        opacity: enabled ? 1 : 0
    }

    Item {
        id: pocketPrompt
        objectName: "pocketPrompt"
        // Along the bottom, as near the middle as it can be without covering a pocket button.
        x: {
            const w = width, y0 = y - 8, y1 = y + height + 8;
            const places = pocketButtons.visible ? pocketButtons.places : [];
            const clear = px => places.every(p => px + w + 8 <= p.x - p.size / 2 || px - 8 >= p.x + p.size / 2
                                                  || y1 <= p.y - p.size / 2 || y0 >= p.y + p.size / 2);
            const centre = (hud.width - w) / 2;
            for (let step = 0; step <= 40; ++step)
                for (const side of [-1, 1]) {
                    const px = centre + side * step * 16;
                    if (px >= Theme.gap && px + w <= hud.width - Theme.gap && clear(px))
                        return px;
                }
            return centre;
        }
        y: hud.height - Theme.gap - height
        width: Math.min(hud.width - 2 * 220, promptRow.implicitWidth + Theme.gap * 2)
        height: 84
        visible: hud.shown("pocketCall.ChoosePocket8Ball") && !hud.matchOver

        Rectangle {
            anchors.fill: parent
            radius: Theme.radius + 4
            color: "#e60b1015"
            border.width: Theme.border
            border.color: hud.myTurn ? Theme.accent : Theme.outline
        }
        Row {
            id: promptRow
            anchors.centerIn: parent
            spacing: Theme.gap
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 40; height: 40
                source: Theme.picture("eightball")
                sourceSize: Qt.size(96, 96)
                SequentialAnimation on scale {
                    running: pocketPrompt.visible && hud.myTurn
                    loops: Animation.Infinite
                    NumberAnimation { to: 1.12; duration: 420; easing.type: Easing.OutQuad }
                    NumberAnimation { to: 1.0; duration: 420; easing.type: Easing.InQuad }
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    text: hud.myTurn ? "Choose a pocket" : "Your opponent is calling the pocket"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontBody
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
                Text {
                    text: hud.myTurn ? "Tap the pocket the 8-ball will drop into" : "The 8-ball must drop where it is called"
                    // Narrow enough to fit between two pocket buttons.
                    width: Math.min(implicitWidth, 200)
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fontCaption
                    color: Theme.textSecondary
                }
            }
        }
    }

    // ---------------------------------------------------------------- tutorial hands

    TutorialHand {
        objectName: "tutorialRotate"
        visible: hud.shown("hud.tutorialRotate") && hud.myTurn && !hud.matchOver && !hud.dialogOpen
                 && !hud.shown("pocketCall.ChoosePocket8Ball")
        // Its caption sits in the band under the table, so that no ball hides behind it.
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 2
        caption: "Drag on the table to aim"
        motion: "arc"
    }
    TutorialHand {
        objectName: "tutorialShot"
        readonly property var layout: hud.state("hud.layout")
        readonly property bool onRight: layout !== null && layout.powerBarRight
        // The power bar's centre and the half of its width, as the HUD lays it.
        readonly property real barX: hud.width / 2 + (layout !== null ? layout.powerBarX : 72 - hud.width / 2)
        readonly property real barHalf: 60
        visible: hud.shown("hud.tutorialShot") && !hud.shown("hud.tutorialRotate") && hud.myTurn && !hud.matchOver && !hud.dialogOpen
                 && !hud.shown("pocketCall.ChoosePocket8Ball")
        // Just beside the power bar, on the table's side of it, and always whole on the screen.
        x: Math.max(Theme.gap, Math.min(hud.width - width - Theme.gap,
                                        onRight ? barX - barHalf - Theme.gap - width : barX + barHalf + Theme.gap))
        y: hud.height / 2 - 140
        caption: "Pull the power bar down, let go to shoot"
        motion: "pull"
    }

    // ---------------------------------------------------------------- dialogs

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        visible: hud.settingsOpen
        MouseArea { anchors.fill: parent; onClicked: hud.closeDialogs() }
    }
    SettingsPanel {
        id: settingsPanel
        objectName: "settingsPanel"
        anchors.centerIn: parent
        visible: hud.settingsOpen
        hud: hud
        onCloseClicked: hud.closeDialogs()
        onLeaveClicked: {
            // Leaving a match that is still on needs a second yes; a finished one or training does not.
            if (hud.matchOver || (hud.state("hud.tryAgainButton") !== null && hud.state("hud.tryAgainButton").shown))
                hud.leave();
            else
                hud.openDialog("leave");
        }
    }

    ConfirmDialog {
        objectName: "surrenderDialog"
        anchors.fill: parent
        visible: hud.surrenderOpen && !hud.matchOver
        title: "Surrender?"
        message: "You lose this match and your opponent wins it at once."
        cancelText: "Keep playing"
        acceptText: "Surrender"
        onCancelled: hud.closeDialogs()
        onAccepted: {
            hud.surrenderOpen = false;
            const button = hud.state("hud.surrenderButton");
            if (button)
                button.Click();
        }
    }

    ConfirmDialog {
        objectName: "leaveDialog"
        anchors.fill: parent
        visible: hud.leaveOpen && !hud.matchOver
        title: "Leave the table?"
        message: "The match goes on without you, and you cannot come back to it."
        cancelText: "Stay"
        acceptText: "Leave"
        onCancelled: hud.closeDialogs()
        onAccepted: hud.leave()
    }

    ResultScreen {
        objectName: "resultScreen"
        anchors.fill: parent
        visible: hud.matchOver
        hud: hud
        onLeaveClicked: hud.leave()
    }

    RankUpScreen {
        objectName: "rankUpScreen"
        anchors.fill: parent
        visible: hud.shown("hud.UpTierPanel") && hud.matchOver && !hud.rankUpSeen
        badge: hud.state("hud.rankTierImg") ? hud.state("hud.rankTierImg").source : ""
        onVisibleChanged: if (visible) hud.sound("hud.soundRankup")
        onRising: hud.sound("rankupTransSound")
        onContinueClicked: {
            hud.rankUpSeen = true;
            hud.sound("hud.soundGeneral");
        }
    }

    ReconnectPanel {
        objectName: "reconnectPanel"
        anchors.fill: parent
        visible: hud.shown("hud.panelReconnect") && !hud.matchOver
        onReconnectClicked: {
            const button = hud.state("hud.reconnectButton");
            if (button)
                button.Click();
            hud.sound("hud.soundGeneral");
        }
        onLeaveClicked: hud.leave()
    }

    // The curtain drawn while the table is left.
    Rectangle {
        objectName: "transitionCurtain"
        anchors.fill: parent
        color: Theme.roomDeep
        visible: opacity > 0
        opacity: hud.shown("hud.transitionInPanel") ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.slow } }
        MouseArea { anchors.fill: parent; enabled: parent.visible }
        Spinner { anchors.centerIn: parent; visible: parent.opacity > 0.5 }
    }
}
