import QtQuick

// The six equipment sets: cloth and wood of the table, the colours of the object balls, the cue designs.
// Numbers are the match's 1-based set numbers; anything else reads as set 1. Each table carries the
// name the shop sells its set under, which says the colour of its cloth.
QtObject {
    id: look

    function pick(list, number) {
        const i = number >= 1 && number <= list.length ? number - 1 : 0;
        return list[i];
    }

    readonly property var tables: [
        // Tournament green with walnut.
        { name: "Club", cloth: "#1f7a4a", clothDeep: "#125233", wood: "#5a3119", woodDark: "#2e170b", woodRough: 0.32,
          cushion: "#1a6a40", sight: "#efe4c8", apron: "#24120a", plate: "#b89a5a" },
        // Blue cloth with maple.
        { name: "Sapphire", cloth: "#1d5aa3", clothDeep: "#113a6e", wood: "#b0834f", woodDark: "#6e4b26", woodRough: 0.38,
          cushion: "#174e8f", sight: "#2a1a0e", apron: "#3e2813", plate: "#cfd4da" },
        // Wine red with dark ebony.
        { name: "Crimson", cloth: "#8a1f2d", clothDeep: "#55121c", wood: "#2b1b16", woodDark: "#120b08", woodRough: 0.22,
          cushion: "#7a1a27", sight: "#e6c66e", apron: "#0d0806", plate: "#d4af37" },
        // Charcoal cloth with oak.
        { name: "Midnight", cloth: "#3c4550", clothDeep: "#262c33", wood: "#8a6238", woodDark: "#4d3319", woodRough: 0.4,
          cushion: "#343c46", sight: "#f2c14e", apron: "#2f1f10", plate: "#9aa3ad" },
        // Teal cloth with cherry.
        { name: "Lagoon", cloth: "#137a78", clothDeep: "#0b4d4c", wood: "#7d2f1c", woodDark: "#45170c", woodRough: 0.3,
          cushion: "#106b69", sight: "#f4efe2", apron: "#2b0f07", plate: "#c7a36b" },
        // Violet cloth with black lacquer.
        { name: "Amethyst", cloth: "#55307f", clothDeep: "#361d53", wood: "#17161a", woodDark: "#08080a", woodRough: 0.15,
          cushion: "#4a2a70", sight: "#7fe0ff", apron: "#050506", plate: "#e0e0e8" }
    ]

    // Seven group colours per set, for balls 1..7 and 9..15; the 8 is always black.
    readonly property var ballSets: [
        ["#f2be22", "#1c4db3", "#cf2a2a", "#5b2b91", "#f0731d", "#1e7f3e", "#7d1b22"],
        ["#ffd84a", "#3f8cff", "#ff5a5f", "#a66bff", "#ff9d3a", "#35c76b", "#c9485b"],
        ["#e8c15a", "#2c6e9e", "#b5443b", "#6f4c8b", "#d98c3f", "#4d8a55", "#8c4a3a"],
        ["#fff07a", "#00b7ff", "#ff3d7f", "#c04dff", "#ff8a00", "#3dff8a", "#ff4040"],
        ["#d9b44a", "#27408b", "#a0202a", "#4b2a6b", "#c8602a", "#2a6b4b", "#5a1a2a"],
        ["#f7e08a", "#8fb9e8", "#e89a9a", "#c0a6e0", "#f2b98a", "#9fd9b0", "#d99aa6"]
    ]
    readonly property var ballGloss: [0.12, 0.08, 0.2, 0.06, 0.1, 0.16]
    readonly property var ballWhite: ["#f6f1e3", "#ffffff", "#efe6d2", "#f8f8ff", "#f3ecdc", "#fbf7ee"]

    // Cue designs: shaft wood, butt colour, the accent of rings and wrap, the wrap itself.
    readonly property var cues: [
        { shaft: "#e3c9a0", butt: "#3b1f10", accent: "#e8d7b0", wrap: "#1a1a1a" },
        { shaft: "#efd9b4", butt: "#14365e", accent: "#c9d2dc", wrap: "#0d1a2b" },
        { shaft: "#dcbc8a", butt: "#6d1020", accent: "#f0c75a", wrap: "#2a0a10" },
        { shaft: "#e8d2a8", butt: "#1d1d1f", accent: "#ff7a1a", wrap: "#3a3a3e" },
        { shaft: "#f0dcb8", butt: "#0d5a4a", accent: "#f4efe2", wrap: "#062a22" },
        { shaft: "#e6cfa4", butt: "#4a2a7a", accent: "#7fe0ff", wrap: "#1a1030" }
    ]

    function table(number) { return pick(tables, number); }
    function cue(number) { return pick(cues, number); }
    function ballColor(set, number) {
        if (number === 8)
            return "#0c0c0e";
        if (number === 0)
            return pick(ballWhite, set);
        const colours = pick(ballSets, set);
        return colours[number > 8 ? number - 9 : number - 1];
    }
    function ballWhiteOf(set) { return pick(ballWhite, set); }
    function glossOf(set) { return pick(ballGloss, set); }
}
