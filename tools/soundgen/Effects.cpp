// The interface and table sounds. Each is a few struck modes, filtered noise and a small room:
// short, soft at both ends, and quiet at the top of the spectrum, because a player hears them
// thousands of times.
#include "ClipRecipe.h"

#include <cmath>

namespace Pellucor::SoundGen {

namespace {

constexpr int kRate = 44100;

/// Vibraphone-like note: a soft mallet with a slow shimmer.
void AddVibe(Buffer& b, double t0, double midi, double amp, double decay = 0.45)
{
    AddMallet(b, t0, NoteHz(midi), amp, decay, 0.35);
    AddMode(b, t0, NoteHz(midi) * 1.003, amp * 0.35, decay * 0.9, 0.004);
}

/// Electric-piano-like bell: gentle FM on a harmonic ratio.
void AddBell(Buffer& b, double t0, double midi, double amp, double hold = 0.3, double brightness = 1.2)
{
    FmTone tone{
        .ratio = 2.0, .index = brightness, .indexDecay = 0.35, .attack = 0.003, .decay = 0.8, .release = 0.2};
    AddFm(b, t0, hold, NoteHz(midi), amp, tone);
}

/// Warm, round note (sine with a touch of the octave) for the low cues.
void AddWarm(Buffer& b, double t0, double midi, double amp, double decay)
{
    const double hz = NoteHz(midi);
    AddMode(b, t0, hz, amp, decay, 0.004);
    AddMode(b, t0, hz * 2, amp * 0.18, decay * 0.5, 0.003);
}

void Room(Buffer& b, double wet, double size = 0.35)
{
    AddReverb(b, size, 0.45, wet);
}

/// A swelling breath of noise whose colour sweeps from `hz0` to `hz1`.
void AddWhoosh(Buffer& b, double t0, double length, double hz0, double hz1, double amp, std::uint64_t seed)
{
    Noise noise(seed);
    Biquad band = Biquad::BandPass(b.rate, hz0, 1.2);
    const auto start = static_cast<std::size_t>(t0 * b.rate);
    const auto count = static_cast<std::size_t>(length * b.rate);
    for (std::size_t n = 0; n < count && start + n < b.Size(); ++n) {
        const double f = static_cast<double>(n) / count;
        if (n % 32 == 0)
            band.RetuneBandPass(b.rate, hz0 * std::pow(hz1 / hz0, f), 1.2);
        // Rises for 60% of its length, then falls away.
        const double env = f < 0.6 ? std::sin(0.5 * kPi * f / 0.6) : std::cos(0.5 * kPi * (f - 0.6) / 0.4);
        b.s[start + n] += band.Process(static_cast<float>(amp * env * env * noise.Next()));
    }
}

// ----- interface -----

Buffer ButtonGeneral()
{
    Buffer b(kRate, 0.22);
    AddMallet(b, 0.0, NoteHz(81), 0.8, 0.045, 0.5); // A5
    AddMode(b, 0.0, NoteHz(69), 0.25, 0.03, 0.002); // a little body an octave down
    AddNoise(b, 0.0, 0.12, 0.0003, 0.002, Biquad::LowPass(kRate, 3000), 11);
    Room(b, 0.25, 0.2);
    Finish(b, 0.5, 0.0005, 0.04);
    return b;
}

Buffer ButtonSmall()
{
    Buffer b(kRate, 0.15);
    AddMallet(b, 0.0, NoteHz(86), 0.7, 0.03, 0.4); // D6
    AddNoise(b, 0.0, 0.08, 0.0003, 0.0015, Biquad::LowPass(kRate, 3500), 12);
    Room(b, 0.2, 0.15);
    Finish(b, 0.38, 0.0005, 0.03);
    return b;
}

Buffer Close()
{
    Buffer b(kRate, 0.32);
    AddMallet(b, 0.0, NoteHz(81), 0.7, 0.06, 0.4);   // A5
    AddMallet(b, 0.065, NoteHz(76), 0.6, 0.08, 0.3); // E5
    Room(b, 0.25, 0.2);
    Finish(b, 0.45, 0.0005, 0.05);
    return b;
}

Buffer Popup(bool opening)
{
    Buffer b(kRate, 0.34);
    const double low = NoteHz(69), high = NoteHz(81); // A4, A5
    AddGlide(b, 0.0, 0.12, opening ? low : high, opening ? high : low, 0.5);
    AddMallet(b, opening ? 0.08 : 0.0, opening ? high : low * 2, 0.35, 0.07, 0.3);
    AddWhoosh(b, 0.0, 0.14, opening ? 800 : 2400, opening ? 2400 : 800, 0.25, opening ? 21 : 22);
    Room(b, 0.25, 0.25);
    Finish(b, 0.42, 0.002, 0.06);
    return b;
}

Buffer Yes()
{
    Buffer b(kRate, 0.6);
    AddVibe(b, 0.0, 79, 0.6, 0.25);   // G5
    AddVibe(b, 0.075, 84, 0.7, 0.35); // C6
    Room(b, 0.3);
    Finish(b, 0.5, 0.001, 0.12);
    return b;
}

Buffer Alert()
{
    Buffer b(kRate, 1.0);
    AddBell(b, 0.0, 76, 0.6, 0.15);  // E5
    AddBell(b, 0.18, 72, 0.55, 0.3); // C5
    Room(b, 0.3);
    Finish(b, 0.5, 0.002, 0.2);
    return b;
}

Buffer Error()
{
    Buffer b(kRate, 0.6);
    AddWarm(b, 0.0, 62, 0.7, 0.11);  // D4
    AddWarm(b, 0.14, 58, 0.7, 0.16); // Bb3
    AddNoise(b, 0.0, 0.05, 0.001, 0.004, Biquad::LowPass(kRate, 1200), 31);
    AddNoise(b, 0.14, 0.05, 0.001, 0.004, Biquad::LowPass(kRate, 1200), 32);
    Filter(b, Biquad::LowPass(kRate, 2500));
    Room(b, 0.25);
    Finish(b, 0.5, 0.002, 0.12);
    return b;
}

Buffer Success()
{
    Buffer b(kRate, 1.2);
    const double notes[] = {72, 76, 79, 84}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        AddVibe(b, 0.065 * i, notes[i], 0.5, i == 3 ? 0.6 : 0.3);
    Room(b, 0.35);
    Finish(b, 0.5, 0.001, 0.25);
    return b;
}

Buffer SuccessTwo()
{
    Buffer b(kRate, 1.1);
    const double notes[] = {79, 83, 86}; // G5 B5 D6
    for (int i = 0; i < 3; ++i)
        AddBell(b, 0.08 * i, notes[i], 0.45, i == 2 ? 0.4 : 0.1, 0.9);
    AddVibe(b, 0.16, 91, 0.12, 0.4); // a high G above, for sparkle
    Room(b, 0.35);
    Finish(b, 0.5, 0.001, 0.25);
    return b;
}

Buffer Claim()
{
    Buffer b(kRate, 0.9);
    AddWarm(b, 0.0, 72, 0.35, 0.05);          // a soft pop under the coins
    const double coins[] = {88, 95, 91, 100}; // E6 B6 G6 E7
    for (int i = 0; i < 4; ++i)
        AddMallet(b, 0.03 + 0.055 * i, NoteHz(coins[i]), 0.28 - 0.04 * i, 0.12, 0.2);
    Filter(b, Biquad::LowPass(kRate, 7000));
    Room(b, 0.35);
    Finish(b, 0.45, 0.001, 0.2);
    return b;
}

Buffer Transition(bool rising)
{
    Buffer b(kRate, 1.0);
    AddWhoosh(b, 0.0, 0.85, rising ? 300 : 3000, rising ? 3000 : 300, 0.9, rising ? 41 : 42);
    // A quiet major-ninth chord under the air, swelling with it.
    for (double note : {60.0, 64.0, 67.0, 71.0, 74.0}) {
        FmTone pad{
            .ratio = 1.0, .index = 0.3, .indexDecay = 2.0, .attack = 0.25, .decay = 3.0, .release = 0.2};
        AddFm(b, 0.05, 0.45, NoteHz(note + (rising ? 0 : -5)), 0.07, pad);
    }
    Room(b, 0.3, 0.4);
    Finish(b, 0.45, 0.01, 0.15);
    return b;
}

Buffer YouTurn()
{
    Buffer b(kRate, 1.0);
    AddBell(b, 0.0, 79, 0.55, 0.12); // G5
    AddBell(b, 0.13, 86, 0.6, 0.45); // D6
    AddVibe(b, 0.13, 74, 0.2, 0.5);  // D5 beneath
    Room(b, 0.35);
    Finish(b, 0.55, 0.001, 0.2);
    return b;
}

Buffer Win()
{
    Buffer b(kRate, 2.6);
    const double run[] = {72, 76, 79, 84, 88}; // C5 E5 G5 C6 E6
    for (int i = 0; i < 5; ++i)
        AddVibe(b, 0.07 * i, run[i], 0.45, i == 4 ? 0.9 : 0.35);
    for (double note : {60.0, 64.0, 67.0, 71.0, 74.0}) { // Cmaj9 swelling under it
        FmTone pad{
            .ratio = 1.0, .index = 0.6, .indexDecay = 1.5, .attack = 0.05, .decay = 2.0, .release = 0.5};
        AddFm(b, 0.3, 1.1, NoteHz(note), 0.1, pad);
    }
    AddBell(b, 0.35, 96, 0.12, 0.3, 0.6); // a sparkle on top
    Room(b, 0.45, 0.5);
    Finish(b, 0.55, 0.001, 0.5);
    return b;
}

Buffer Lose()
{
    Buffer b(kRate, 2.2);
    const double fall[] = {69, 65, 62}; // A4 F4 D4
    for (int i = 0; i < 3; ++i)
        AddWarm(b, 0.2 * i, fall[i], 0.5, i == 2 ? 0.6 : 0.25);
    for (double note : {50.0, 57.0, 60.0, 65.0}) { // a soft Dm7 to land on
        FmTone pad{
            .ratio = 1.0, .index = 0.4, .indexDecay = 1.0, .attack = 0.08, .decay = 2.0, .release = 0.4};
        AddFm(b, 0.4, 0.9, NoteHz(note), 0.09, pad);
    }
    Filter(b, Biquad::LowPass(kRate, 3000));
    Room(b, 0.4, 0.5);
    Finish(b, 0.5, 0.002, 0.45);
    return b;
}

Buffer Rankup()
{
    Buffer b(kRate, 2.2);
    const double run[] = {72, 74, 76, 79, 81, 84, 88}; // a pentatonic climb
    for (int i = 0; i < 7; ++i)
        AddVibe(b, 0.055 * i, run[i], 0.38, i == 6 ? 0.9 : 0.25);
    for (double note : {84.0, 88.0, 91.0}) // bells on the arrival
        AddBell(b, 0.4, note, 0.14, 0.5, 0.8);
    Room(b, 0.45, 0.5);
    Finish(b, 0.55, 0.001, 0.45);
    return b;
}

Buffer RankupTrans()
{
    Buffer b(kRate, 1.3);
    AddWhoosh(b, 0.0, 0.7, 400, 4000, 0.7, 51);
    AddBell(b, 0.55, 88, 0.35, 0.3, 0.8); // E6 as it arrives
    AddVibe(b, 0.55, 76, 0.2, 0.5);
    Room(b, 0.35, 0.45);
    Finish(b, 0.5, 0.01, 0.25);
    return b;
}

// ----- the table -----

/// Two resin balls meeting: a click of a fraction of a millisecond that rings the balls' shells
/// and the air between them for a few milliseconds.
Buffer BallToBall(int variant)
{
    Noise jitter(100 + variant);
    Buffer b(kRate, 0.14);
    const double shift = jitter.Range(0.93, 1.08);
    const double modes[][3] = {
        {1900, 0.9, 0.009}, {2750, 0.7, 0.006}, {3650, 0.45, 0.0045}, {4900, 0.25, 0.003}};
    for (const auto& m : modes)
        AddMode(b, 0.0, m[0] * shift * jitter.Range(0.97, 1.03), m[1] * jitter.Range(0.8, 1.1), m[2],
                0.00015);
    AddMode(b, 0.0, 1150 * shift, 0.35, 0.007, 0.0002);
    AddNoise(b, 0.0, 0.35, 0.0001, 0.0012, Biquad::BandPass(kRate, 3000 * shift, 0.8), 200 + variant);
    Filter(b, Biquad::LowPass(kRate, 7500));
    Room(b, 0.05, 0.15); // nearly dry: a room that rings would make the resin sound like metal
    Finish(b, 0.8, 0.0002, 0.03);
    return b;
}

/// The cue's leather tip on the cue ball: a rounder, duller tock than two balls make.
Buffer CueToBall(int variant)
{
    Noise jitter(300 + variant);
    Buffer b(kRate, 0.18);
    const double shift = jitter.Range(0.94, 1.06);
    AddMode(b, 0.0, 1350 * shift, 0.7, 0.007, 0.0003);
    AddMode(b, 0.0, 2150 * shift, 0.4, 0.005, 0.0003);
    AddMode(b, 0.0, 3050 * shift, 0.18, 0.003, 0.0003);
    AddMode(b, 0.0, 430 * shift, 0.5, 0.014, 0.0006);
    AddNoise(b, 0.0, 0.3, 0.0002, 0.004, Biquad::LowPass(kRate, 2500), 400 + variant);
    Filter(b, Biquad::LowPass(kRate, 5000));
    Room(b, 0.06, 0.15);
    Finish(b, 0.75, 0.0003, 0.04);
    return b;
}

/// A ball into the cushion: the rubber gives a low thud and the wooden rail behind it knocks.
Buffer BallToSide(int variant)
{
    Noise jitter(500 + variant);
    Buffer b(kRate, 0.32);
    const double shift = jitter.Range(0.92, 1.08);
    AddMode(b, 0.0, 98 * shift, 0.9, 0.06, 0.002);
    AddMode(b, 0.0, 165 * shift, 0.6, 0.04, 0.0015);
    AddMode(b, 0.0, 380 * shift, 0.45, 0.025, 0.001);
    AddMode(b, 0.0, 615 * shift, 0.25, 0.015, 0.001);
    AddMode(b, 0.0, 2300 * shift, 0.08, 0.003, 0.0003); // the ball's own click, muffled by the rubber
    AddNoise(b, 0.0, 0.35, 0.0008, 0.008, Biquad::LowPass(kRate, 1200), 600 + variant);
    Filter(b, Biquad::LowPass(kRate, 3000));
    Room(b, 0.1, 0.25);
    Finish(b, 0.75, 0.001, 0.06);
    return b;
}

/// A ball dropping into a pocket: the jaw's thud, a knock and two bounces on the way down, then the
/// roll along the return channel and a soft click against the balls already there.
Buffer BallToPocket(int variant)
{
    Noise jitter(700 + variant);
    Buffer b(kRate, 1.45);
    const double drop = jitter.Range(0.085, 0.1);
    // The jaw.
    AddMode(b, 0.0, 180, 0.6, 0.05, 0.0015);
    AddMode(b, 0.0, 330, 0.35, 0.03, 0.0012);
    AddNoise(b, 0.0, 0.25, 0.0008, 0.01, Biquad::LowPass(kRate, 1000), 800 + variant);
    // Down into the return, bouncing twice.
    const double bounces[][2] = {{drop, 0.7}, {drop + 0.08, 0.35}, {drop + 0.125, 0.15}};
    for (const auto& bounce : bounces) {
        AddMode(b, bounce[0], 265 * jitter.Range(0.97, 1.03), bounce[1] * 0.8, 0.035, 0.001);
        AddMode(b, bounce[0], 520 * jitter.Range(0.97, 1.03), bounce[1] * 0.45, 0.02, 0.0008);
        AddMode(b, bounce[0], 1450, bounce[1] * 0.25, 0.006, 0.0003);
    }
    // The roll: band-limited rumble, fluttering with the ball's turns as it slows.
    Noise grit(900 + variant);
    Biquad low = Biquad::BandPass(kRate, 420, 1.8);
    Biquad high = Biquad::BandPass(kRate, 950, 3.0);
    const double rollStart = drop + 0.1, rollEnd = jitter.Range(1.1, 1.2);
    double flutterPhase = 0;
    for (auto n = static_cast<std::size_t>(rollStart * kRate); n < static_cast<std::size_t>(rollEnd * kRate);
         ++n) {
        const double t = static_cast<double>(n) / kRate - rollStart;
        const double f = t / (rollEnd - rollStart);
        if (n % 64 == 0)
            low.RetuneBandPass(kRate, 420 - 160 * f, 1.8);
        const double env =
            std::sin(0.5 * kPi * std::min(1.0, t / 0.08)) * std::pow(1 - f, 0.6) * (1 - 0.3 * f);
        flutterPhase += 2 * kPi * (14 - 6 * f) / kRate;
        const double flutter = 1 + 0.35 * std::sin(flutterPhase);
        const double x = grit.Next();
        b.s[n] += static_cast<float>(0.5 * env * flutter * low.Process(static_cast<float>(x)) +
                                     0.12 * env * high.Process(static_cast<float>(x)));
    }
    // The ball meets the others in the return.
    AddMode(b, rollEnd, 1900, 0.3, 0.008, 0.0002);
    AddMode(b, rollEnd, 2700, 0.2, 0.005, 0.0002);
    AddMode(b, rollEnd + 0.045, 1950, 0.12, 0.007, 0.0002);
    Filter(b, Biquad::LowPass(kRate, 4500));
    Room(b, 0.15, 0.3);
    Finish(b, 0.75, 0.001, 0.12);
    return b;
}

} // namespace

std::vector<ClipRecipe> EffectClips()
{
    std::vector<ClipRecipe> clips = {
        {"ButtonGeneral", ButtonGeneral},
        {"ButtonSmall", ButtonSmall},
        {"Close", Close},
        {"Popupin", [] { return Popup(true); }},
        {"Popupout", [] { return Popup(false); }},
        {"Yes", Yes},
        {"Alert", Alert},
        {"Error", Error},
        {"Success", Success},
        {"SuccessTwo", SuccessTwo},
        {"Claim", Claim},
        {"TransitionIn", [] { return Transition(true); }},
        {"TransitionOut", [] { return Transition(false); }},
        {"YouTurn", YouTurn},
        {"Win", Win},
        {"Lose", Lose},
        {"Rankup", Rankup},
        {"RankupTrans", RankupTrans},
    };
    for (int i = 1; i <= 3; ++i)
        clips.push_back({"CuetoBall-" + std::to_string(i), [i] { return CueToBall(i); }});
    for (int i = 1; i <= 5; ++i)
        clips.push_back({"BalltoBall-" + std::to_string(i), [i] { return BallToBall(i); }});
    for (int i = 1; i <= 3; ++i)
        clips.push_back({"BalltoSide-" + std::to_string(i), [i] { return BallToSide(i); }});
    for (int i = 1; i <= 2; ++i)
        clips.push_back({"BalltoPocket-" + std::to_string(i), [i] { return BallToPocket(i); }});
    return clips;
}

} // namespace Pellucor::SoundGen
