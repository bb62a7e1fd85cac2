import QtQuick
import Pellucor.Ui
import Pellucor.View

// A form field bound to a text field of the logic: every edit goes to it, and what it writes (a
// referral code from a link) shows here. With `reveal` the eye switch of a password sits inside.
GameTextField {
    id: field

    property UiTextField input: null
    property UiToggle reveal: null

    secret: input !== null && input.secret
    placeholderText: input ? input.placeholder : ""
    maximumLength: input ? input.maxLength : 32767
    enabled: input !== null && input.interactable
    rightPadding: reveal !== null ? eye.width + Theme.unit : Theme.padding
    inputMethodHints: secret ? Qt.ImhHiddenText | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData : Qt.ImhNoAutoUppercase

    onTextEdited: {
        if (field.input && !field.input.Edit(field.text))
            field.text = field.input.text;
    }
    onAccepted: if (field.input) field.input.Submit()
    onInputChanged: field.text = field.input ? field.input.text : ""
    Component.onCompleted: field.text = field.input ? field.input.text : ""

    Connections {
        target: field.input
        function onTextChanged() {
            if (field.text !== field.input.text)
                field.text = field.input.text;
        }
    }

    AuthIconButton {
        id: eye
        objectName: field.objectName.length > 0 ? field.objectName + "Eye" : ""
        anchors.right: parent.right
        anchors.rightMargin: Theme.unit
        anchors.verticalCenter: parent.verticalCenter
        visible: field.reveal !== null
        flat: true
        // The field keeps the keyboard: Tab goes from field to field, not through the eye.
        focusPolicy: Qt.NoFocus
        picture: field.reveal !== null && field.reveal.on ? "login/eye-off" : "login/eye"
        onClicked: if (field.reveal) field.reveal.Flip(!field.reveal.on)
    }
}
