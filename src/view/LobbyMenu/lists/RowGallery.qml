import QtQuick
import Pellucor.Ui
import Pellucor.View

// The mission, event, reward-event and conversion rows, drawn from the lists published as
// "account.missionRows", "account.eventRows", "account.rewardEventRows" and "account.convertRows".
// No screen of the game publishes them yet; a screen that lists one of them lays out the same rows.
Flickable {
    id: gallery

    required property UiRoot ui

    function rows(name) {
        const s = gallery.ui ? (gallery.ui.revision, gallery.ui.lookup("account." + name)) : undefined;
        return s === undefined ? null : s;
    }

    clip: true
    contentWidth: width
    contentHeight: column.height
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        width: gallery.width
        spacing: Theme.unit

        Repeater {
            model: gallery.rows("missionRows")
            delegate: MissionRow {
                required property int index
                objectName: "missionRow." + index
                width: column.width
                onShare: gallery.rows("missionRows").Activate(index, "share")
                onRate: gallery.rows("missionRows").Activate(index, "rate")
                onClaim: gallery.rows("missionRows").Activate(index, "claim")
            }
        }
        Repeater {
            model: gallery.rows("eventRows")
            delegate: EventRow {
                required property int index
                objectName: "eventRow." + index
                width: column.width
                onOpenDetail: gallery.rows("eventRows").Activate(index, "detail")
            }
        }
        Repeater {
            model: gallery.rows("rewardEventRows")
            delegate: RewardEventRow {
                required property int index
                objectName: "rewardEventRow." + index
                width: column.width
                onInputWallet: gallery.rows("rewardEventRows").Activate(index, "wallet")
                onRedeem: gallery.rows("rewardEventRows").Activate(index, "redeem")
            }
        }
        Repeater {
            model: gallery.rows("convertRows")
            delegate: ConvertHistoryRow {
                objectName: "convertRow"
                width: column.width
            }
        }
    }
}
