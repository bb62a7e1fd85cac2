pragma Singleton
import QtQuick

// The one place for colour, type and spacing. Sizes are canvas units: the canvas is 1280 x 720
// at its smallest and grows along the window's longer side.
QtObject {
    // Canvas
    readonly property int canvasWidth: 1280
    readonly property int canvasHeight: 720

    // Room and table
    readonly property color roomDeep: "#07090c"
    readonly property color roomDark: "#0d1218"
    readonly property color roomWarm: "#1c1712"
    readonly property color lampLight: "#fff3d6"
    readonly property color feltLit: "#2f9a62"
    readonly property color felt: "#1d6e44"
    readonly property color feltShadow: "#0b3321"
    readonly property color woodLight: "#9a6238"
    readonly property color wood: "#6b3d20"
    readonly property color woodDark: "#3a1f0f"
    readonly property color pocket: "#050505"
    readonly property color sight: "#f1e3c2"

    // Surfaces
    readonly property color surface: "#151c24"
    readonly property color surfaceRaised: "#1d2630"
    readonly property color surfaceSunken: "#0e141a"
    readonly property color outline: "#2c3845"
    readonly property color outlineBright: "#44566a"
    readonly property color scrim: "#cc05070a"

    // Text
    readonly property color textPrimary: "#f5f1e8"
    readonly property color textSecondary: "#a7b2bd"
    readonly property color textMuted: "#6d7a87"
    readonly property color textOnAccent: "#1d1405"

    // Accents
    readonly property color accent: "#f2c14e"
    readonly property color accentBright: "#ffd978"
    readonly property color accentDeep: "#c98f1c"
    readonly property color cloth: "#3fc486"
    readonly property color danger: "#e5534b"
    readonly property color dangerDeep: "#a3302a"

    // Shot controls: the cue ball's face on the spin button and picker.
    readonly property color cueBallLit: "#ffffff"
    readonly property color cueBallBody: "#e9e4d8"
    readonly property color cueBallShade: "#a9a397"
    readonly property color cueBallLine: "#8f897e"

    // Sign-in screen: the pale face of a button for another service's account.
    readonly property color loginPaper: "#f4efe4"
    readonly property color loginPaperShade: "#d9d1c0"

    // Shop, leaderboard and banners.
    readonly property color shopOwnedFill: "#1f3fc486"
    readonly property color shopLampGlow: "#26fff3d6"
    readonly property color shopRay: "#59f2c14e"
    readonly property color shopSelfRow: "#2af2c14e"
    readonly property color shopSilver: "#c9d1d9"
    readonly property color shopBronze: "#c98a4e"

    // Type
    readonly property string fontFamily: "Inter"
    readonly property string displayFamily: "Inter Display"
    // Named outright: left to fallback, emoji come out monochrome.
    readonly property string emojiFamily: "Noto Color Emoji"
    readonly property int fontDisplay: 96
    readonly property int fontTitle: 40
    readonly property int fontHeading: 28
    readonly property int fontBody: 22
    readonly property int fontLabel: 18
    readonly property int fontCaption: 15
    readonly property real trackingWide: 6
    readonly property real trackingLabel: 1.5

    // Spacing and shape
    readonly property int unit: 8
    readonly property int gap: 16
    readonly property int padding: 24
    readonly property int margin: 40
    readonly property int radius: 14
    readonly property int radiusSmall: 8
    readonly property int touch: 72          // the smallest thing a thumb must hit
    readonly property int touchSmall: 56
    readonly property int border: 2

    // Motion, milliseconds
    readonly property int quick: 120
    readonly property int moderate: 220
    readonly property int slow: 420

    // The lobby: the training mode's colour, a hovered tile, the bottom bar, the level balls.
    readonly property color lobbyTraining: "#6aa7ff"
    readonly property color lobbyHover: "#2a3542"
    readonly property color lobbyBarTop: "#141a21"
    readonly property var lobbyLevelBalls: ["#f2c14e", "#3a6fd8", "#d8433a"]

    // A picture key of our own art, or a URL, as a source for an Image.
    // The two balances' marks, the same on every screen: the coin for the earning balance, the
    // green token for the shop balance (and every price paid from it).
    readonly property string earningToken: "coin"
    readonly property string shopToken: "account/usdt"

    function picture(key) {
        if (!key || key.length === 0)
            return "";
        if (key.indexOf("://") > 0 || key.startsWith("qrc:") || key.startsWith("file:"))
            return key;
        return "qrc:/qt/qml/Pellucor/View/pictures/" + key + ".svg";
    }
}
