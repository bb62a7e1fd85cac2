// The background music: four calm loops in the manner of lounge and lo-fi records. Each piece is
// a chord progression with rules for its players (electric piano, bass, pad, vibraphone, soft
// drums). Every note that rings past the end of the loop is written into its start, effects run
// round the loop twice, and the loop is turned to begin on a quiet zero crossing, so it repeats
// without a seam and starts without a click.
#include "ClipRecipe.h"

#include <algorithm>
#include <cmath>

namespace Pellucor::SoundGen {

namespace {

// The cutoffs below, up to 9000 Hz, must stay under half this rate, 11025 Hz. PadNote and Kick
// also turn seconds into sample indexes with it, so the buffers must share it.
constexpr int kRate = 22050;

// Chord shapes as intervals above the root, the root itself left to the bass.
const std::vector<int> kMaj9 = {4, 7, 11, 14};
// In semitones: on root D (2) this gives 5, 9, 12 and 16, which are the pitch classes F, A, C and
// E.
const std::vector<int> kMin9 = {3, 7, 10, 14};
const std::vector<int> kMin7 = {3, 7, 10, 15};
// Has no fifth: on G it gives B, F, A and E.
const std::vector<int> kDom13 = {4, 10, 14, 21};
const std::vector<int> kDom7b9 = {4, 7, 10, 13};
const std::vector<int> kDom9 = {4, 7, 10, 14};
const std::vector<int> kSus9 = {5, 7, 10, 14};

// One step of a progression. The tables below rely on the member order: {E, kMin7, 2} lasts two
// beats, while {F, kMaj9} takes the default four.
struct Chord
{
    int root = 0; ///< pitch class, C = 0
    std::vector<int> shape;
    double beats = 4;
};

enum class Drums
{
    None,
    LoFi,
    Brush,
    Bossa
};
// Selects the bass pattern as well as the piano's, so a new value needs a case in both Comp and
// BassLine.
enum class Comping
{
    Arpeggio,
    LoFi,
    Held,
    Bossa
};

struct Piece
{
    double bpm = 80;
    std::vector<Chord> chords; ///< in order; their beats add up to whole bars
    std::vector<int> scale;    ///< pitch classes the tune may use
    Drums drums = Drums::None;
    Comping comping = Comping::LoFi;
    double swing = 0.5;         ///< where an off-beat eighth falls within its beat (0.5 straight)
    // The chance that an eight-beat phrase gets a tune at all; it does not thin out the notes
    // inside a phrase.
    double melodyDensity = 0.5; ///< 0..1
    double padLevel = 0.12;
    // Seeds the one generator behind timing, loudness and tune, so an added or removed draw
    // changes what the later ones decide.
    std::uint64_t seed = 1;
};

/// Places pitch class `pc` in [low, low + 12).
int InWindow(int pc, int low)
{
    // The remainder of a negative number is negative in C++, hence the + 12. For pc 2 and low 33:
    // -31 % 12 is -7, plus 12 is 5, and the note is 38, again a D.
    int note = low + ((pc - low) % 12 + 12) % 12;
    return note;
}

// Plays one Piece into a buffer per instrument, so that Render can filter and mix them
// differently. The players add to what the buffers already hold, so an object is good for one
// Render call only.
class Renderer
{
public:
    // The length comes from outside because it is rounded to whole samples, while beat_ stays
    // exact: 0.75 s at 80 bpm.
    Renderer(const Piece& piece, double seconds)
        : piece_(piece), beat_(60.0 / piece.bpm), rng_(piece.seed), ep_(kRate, seconds),
          bass_(kRate, seconds), pad_(kRate, seconds), vibes_(kRate, seconds), drums_(kRate, seconds)
    {}

    Buffer Render();

private:
    double Time(double beat) const { return beat * beat_; }
    /// An eighth-note position within a beat grid, swung.
    double Swung(double beat) const
    {
        const double whole = std::floor(beat + 1e-9);
        const double part = beat - whole;
        // Only exact half beats move. With swing 0.6, beat 2.5 becomes 2.6, which at 80 bpm is
        // 1.95 s instead of 1.875 s; beat 2 stays put.
        if (std::fabs(part - 0.5) < 1e-6)
            return whole + piece_.swing;
        return beat;
    }
    double Humanize(double seconds) { return seconds + rng_.Range(-0.006, 0.006); }

    // The players take seconds and MIDI note numbers; Comp, BassLine, DrumBar and Melody think in
    // beats and convert with Time first.
    void Electric(double t, double hold, int note, double amp);
    void Bass(double t, double hold, int note, double amp);
    void PadNote(double t, double hold, int note, double amp);
    void Vibe(double t, int note, double amp);
    void Kick(double t, double amp);
    void Snare(double t, double amp, bool brush);
    void Hat(double t, double amp);
    void Rim(double t, double amp);

    void Comp(const Chord& chord, double startBeat);
    void BassLine(const Chord& chord, const Chord& next, double startBeat);
    void DrumBar(double barBeat, int bar);
    void Melody(double totalBeats);

    // A reference, not a copy: the Piece must outlive the Renderer.
    const Piece& piece_;
    double beat_;
    Noise rng_;
    Buffer ep_, bass_, pad_, vibes_, drums_;
    // Counts the noise hits and goes into their seeds, so that successive strokes do not repeat
    // the same burst of noise.
    std::uint64_t hits_ = 0;
};

void Renderer::Electric(double t, double hold, int note, double amp)
{
    // Rounded electric piano: FM on a unison ratio, brighter at the strike.
    FmTone tone{
        .ratio = 1.0, .index = 1.6, .indexDecay = 0.9, .attack = 0.004, .decay = 1.6, .release = 0.25};
    AddFm(ep_, t, hold, NoteHz(note), amp, tone, true);
    // The tine's faint bell, an octave and a fifth up.
    AddMode(ep_, t, NoteHz(note) * 3.0, amp * 0.05, 0.12, 0.002, true);
}

void Renderer::Bass(double t, double hold, int note, double amp)
{
    const double hz = NoteHz(note);
    FmTone tone{
        .ratio = 1.0, .index = 0.5, .indexDecay = 0.25, .attack = 0.012, .decay = 1.4, .release = 0.08};
    AddFm(bass_, t, hold, hz, amp, tone, true);
    AddFm(bass_, t, hold, hz * 2, amp * 0.15, tone, true);
}

void Renderer::PadNote(double t, double hold, int note, double amp)
{
    // Two slightly detuned, softly filtered saws, swelling in and fading out slowly.
    const double hz = NoteHz(note);
    const double attack = 0.7, release = 0.9;
    const auto start = static_cast<std::size_t>(t * kRate);
    // Four release times after the hold the level is down to exp(-4), under 2%, so the cut is
    // hardly heard. This makes the note 3.6 s longer than its hold and can carry it past the
    // loop's end.
    const auto count = static_cast<std::size_t>((hold + release * 4) * kRate);
    double p1 = 0, p2 = 0.37;
    // Six cents up and six down: at 220 Hz the two saws beat about 1.5 times a second.
    const double d1 = hz * std::pow(2.0, 6.0 / 1200) / kRate, d2 = hz * std::pow(2.0, -6.0 / 1200) / kRate;
    double lp1 = 0, lp2 = 0;
    // Coefficient of a one-pole low-pass at 900 Hz, about 0.226 at this rate. It is applied twice
    // in a row through lp1 and lp2, for a steeper slope than a single pole gives.
    const double k = 1 - std::exp(-2 * kPi * 900.0 / kRate);
    for (std::size_t n = 0; n < count; ++n) {
        const double time = static_cast<double>(n) / kRate;
        double env = std::min(1.0, time / attack);
        // Smooths the linear rise so that it starts and ends without a kink. Full level needs 0.7
        // s; a shorter hold would begin to fade before reaching it.
        env = env * env * (3 - 2 * env);
        if (time > hold)
            env *= std::exp(-(time - hold) / release);
        const double saw = (2 * p1 - 1) + (2 * p2 - 1);
        p1 += d1;
        p2 += d2;
        p1 -= std::floor(p1);
        p2 -= std::floor(p2);
        lp1 += k * (saw - lp1);
        lp2 += k * (lp1 - lp2);
        pad_.Add(start + n, amp * env * lp2 * 0.5, true);
    }
}

void Renderer::Vibe(double t, int note, double amp)
{
    AddMallet(vibes_, t, NoteHz(note), amp, 0.9, 0.3, true);
    // The slight mistuning makes the shimmer: at 440 Hz the partials lie 1.76 Hz apart and beat
    // that often each second.
    AddMode(vibes_, t, NoteHz(note) * 1.004, amp * 0.3, 0.8, 0.004, true);
}

void Renderer::Kick(double t, double amp)
{
    const auto start = static_cast<std::size_t>(t * kRate);
    const auto count = static_cast<std::size_t>(0.5 * kRate);
    double phase = 0;
    for (std::size_t n = 0; n < count; ++n) {
        const double time = static_cast<double>(n) / kRate;
        // The pitch drops from 118 Hz towards 48 Hz and is near 74 Hz after 35 ms. Since it
        // changes with every sample, the phase is summed step by step below; sin(2 * pi * hz *
        // time) would give a different sweep.
        const double hz = 48 + 70 * std::exp(-time / 0.035);
        const double env = (1 - std::exp(-time / 0.002)) * std::exp(-time / 0.16);
        drums_.Add(start + n, amp * env * std::sin(phase), true);
        phase += 2 * kPi * hz / kRate;
    }
    AddNoise(drums_, t, amp * 0.15, 0.0005, 0.003, Biquad::LowPass(kRate, 1200), 1000 + hits_++, true);
}

void Renderer::Snare(double t, double amp, bool brush)
{
    if (brush) {
        AddNoise(drums_, t, amp, 0.008, 0.09, Biquad::BandPass(kRate, 3200, 0.6), 2000 + hits_++, true);
        return;
    }
    AddNoise(drums_, t, amp, 0.001, 0.07, Biquad::BandPass(kRate, 1900, 0.7), 2000 + hits_++, true);
    AddMode(drums_, t, 190, amp * 0.5, 0.04, 0.001, true);
}

void Renderer::Hat(double t, double amp)
{
    AddNoise(drums_, t, amp, 0.0008, 0.022, Biquad::HighPass(kRate, 6500), 3000 + hits_++, true);
}

void Renderer::Rim(double t, double amp)
{
    AddMode(drums_, t, 1650, amp, 0.012, 0.0004, true);
    AddMode(drums_, t, 820, amp * 0.5, 0.018, 0.0006, true);
}

void Renderer::Comp(const Chord& chord, double startBeat)
{
    // Folding the chord into notes 53 to 64 keeps the hand still between changes. D minor 9
    // becomes 53 57 60 64 and G13 becomes 53 57 59 64, so a single voice moves, by a semitone.
    std::vector<int> voicing;
    voicing.reserve(chord.shape.size());
    for (int interval : chord.shape)
        voicing.push_back(InWindow(chord.root + interval, 53));
    // Folding loses the order: G13 comes out as 59 53 57 64. The upward roll, the arpeggio and the
    // pad, which leaves out the top note, all need it ascending.
    std::sort(voicing.begin(), voicing.end());
    // Takes beats counted from the chord's start and does not swing them; a caller that wants
    // swing passes Swung(beat). The fourth note of a roll comes about 36 ms after the first.
    auto strike = [&](double beat, double holdBeats, double amp) {
        for (std::size_t i = 0; i < voicing.size(); ++i) // rolled upward, as a hand does
            Electric(Humanize(Time(startBeat + beat)) + 0.012 * i, Time(holdBeats), voicing[i],
                     amp * rng_.Range(0.85, 1.0));
    };
    const double beats = chord.beats;
    switch (piece_.comping) {
    case Comping::Arpeggio:
        for (double b = 0; b < beats - 1e-9; b += 0.5) {
            // Up and down the voicing: 0 1 2 3 2 1 ...
            const std::size_t size = voicing.size();
            // Four notes make a cycle of six steps, where step 4 maps to index 2 and step 5 to
            // index 1. A shape needs at least two notes, since one would make the divisor zero.
            const std::size_t step = static_cast<std::size_t>(b * 2) % (2 * size - 2);
            const std::size_t index = step < size ? step : 2 * size - 2 - step;
            Electric(Humanize(Time(startBeat + Swung(b))), Time(1.5), voicing[index],
                     0.2 * rng_.Range(0.8, 1.0));
        }
        break;
    case Comping::LoFi:
        // Gives 1.5 beats for chords of two beats and of four, so a two-beat chord lets go half a
        // beat before the next. The second strike needs four beats, or it would land in the
        // following chord.
        strike(0, std::min(beats, 2.0) - 0.5, 0.22);
        if (beats >= 4)
            strike(Swung(2.5), 1.2, 0.16);
        break;
    case Comping::Held:
        strike(0, beats - 0.3, 0.2);
        break;
    case Comping::Bossa:
        for (double b : {0.0, 1.5, 2.5, 3.5})
            if (b < beats - 1e-9)
                strike(b, 0.4, b == 0 ? 0.2 : 0.15);
        break;
    }
    // The pad doubles the voicing an octave higher without its top note: 53 57 60 64 gives 65 69
    // 72. Writing i + 1 < size rather than i < size - 1 also keeps an empty voicing from wrapping
    // around.
    for (std::size_t i = 0; i + 1 < voicing.size(); ++i)
        PadNote(Time(startBeat), Time(beats) - 0.2, voicing[i] + 12, piece_.padLevel);
}

void Renderer::BassLine(const Chord& chord, const Chord& next, double startBeat)
{
    const int root = InWindow(chord.root, 33);
    // Takes the fifth below when the one above would pass 45, which holds the bass between 33 and
    // 45. D (38) goes up to 45, but E (40) would reach 47 and drops to 35 instead.
    const int fifth = root + 7 > 45 ? root - 5 : root + 7;
    const double beats = chord.beats;
    auto play = [&](double beat, double hold, int note, double amp) {
        Bass(Humanize(Time(startBeat + beat)), Time(hold), note, amp * rng_.Range(0.9, 1.0));
    };
    switch (piece_.comping) {
    case Comping::Bossa:
        // The figure is two beats long, so a two-beat chord gets it once and a four-beat chord
        // twice.
        for (double b = 0; b < beats - 1e-9; b += 2) {
            play(b, 1.4, root, 0.5);
            play(b + 1.5, 0.45, fifth, 0.4);
        }
        break;
    case Comping::Arpeggio:
    case Comping::Held:
        play(0, beats - 0.4, root, 0.5);
        break;
    case Comping::LoFi: {
        play(0, 1.4, root, 0.5);
        if (beats >= 4) {
            play(Swung(1.5), 0.4, root, 0.3);
            play(2, 1.2, fifth, 0.42);
            // Walk into the next chord from a semitone below or above.
            const int target = InWindow(next.root, 33);
            // Leads by a semitone to the root that the next call will play, which is why both use
            // the window at 33. Chords under four beats have no room for this walk.
            play(Swung(3.5), 0.4, target + (rng_.Next() > 0 ? -1 : 1), 0.32);
        }
        break;
    }
    }
}

void Renderer::DrumBar(double barBeat, int bar)
{
    // Each call draws its own timing, so a kick and a hat on the same beat fall slightly apart.
    auto at = [&](double beat) { return Humanize(Time(barBeat + Swung(beat))); };
    switch (piece_.drums) {
    case Drums::None:
        break;
    case Drums::LoFi:
        Kick(at(0), 0.55);
        Kick(at(1.5), 0.32);
        // The extra kick in odd bars turns the pattern into a two-bar one.
        if (bar % 2 == 1)
            Kick(at(2.5), 0.4);
        Snare(at(1), 0.22, false);
        Snare(at(3), 0.24, false);
        for (double b = 0; b < 4; b += 0.5)
            Hat(at(b), (std::fmod(b, 1.0) == 0 ? 0.07 : 0.045) * rng_.Range(0.7, 1.0));
        break;
    case Drums::Brush:
        Kick(at(0), 0.42);
        Kick(at(2), 0.32);
        Snare(at(1), 0.14, true);
        Snare(at(3), 0.16, true);
        for (double b = 0; b < 4; b += 0.5)
            Hat(at(b), 0.03 * rng_.Range(0.6, 1.0));
        break;
    case Drums::Bossa: {
        Kick(at(0), 0.4);
        Kick(at(1.5), 0.28);
        Kick(at(2), 0.36);
        Kick(at(3.5), 0.28);
        // A two-bar rim pattern, the way a clave goes.
        static const double first[] = {0, 1.5, 3};
        static const double second[] = {1, 2.5};
        if (bar % 2 == 0)
            for (double b : first)
                Rim(at(b), 0.16);
        else
            for (double b : second)
                Rim(at(b), 0.16);
        for (double b = 0; b < 4; b += 0.5)
            AddNoise(drums_, at(b), 0.04 * rng_.Range(0.6, 1.0), 0.006, 0.03,
                     Biquad::BandPass(kRate, 5000, 0.8), 4000 + hits_++, true);
        break;
    }
    }
}

// Writes the tune phrase by phrase. For each note of the chosen rhythm it sets a pitch to aim for,
// then takes the allowed note nearest to it. Beats left over after the last full eight stay
// without a tune.
void Renderer::Melody(double totalBeats)
{
    // Rhythms for two bars, in beats from the phrase start, and how long each note rings.
    struct Rhythm
    {
        std::vector<std::pair<double, double>> notes;
    };
    static const Rhythm calls[] = {
        {{{0.5, 0.5}, {1, 1}, {2, 0.5}, {2.5, 1.5}, {4.5, 3}}},
        {{{0, 1.5}, {1.5, 0.5}, {2, 2}, {5, 0.5}, {5.5, 2}}},
        {{{1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 1}, {4, 3.5}}},
        {{{0.5, 1}, {2, 0.5}, {2.5, 0.5}, {3, 1.5}, {5.5, 2}}},
    };
    auto chordAt = [&](double beat) -> const Chord& {
        double at = std::fmod(beat, totalBeats);
        for (const Chord& c : piece_.chords) {
            // Strictly less, so a note exactly on a change belongs to the new chord. In Auth, beat
            // 4.5 passes the four beats of F and finds E with 0.5 left.
            if (at < c.beats)
                return c;
            at -= c.beats;
        }
        return piece_.chords.back();
    };
    auto isChordTone = [](const Chord& c, int pc) {
        // The root counts as a chord tone although the shapes leave it out.
        if ((pc - c.root + 12) % 12 == 0)
            return true;
        for (int interval : c.shape)
            if ((c.root + interval) % 12 == (pc + 12) % 12)
                return true;
        return false;
    };
    // A note clashes when it is outside the chord but a semitone from one of its tones. Over
    // Cmaj9, F clashes with E, while A has no such neighbour and may pass.
    auto clashes = [&](const Chord& c, int pc) {
        if (isChordTone(c, pc))
            return false;
        for (int d : {-1, 1})
            if (isChordTone(c, (pc + d + 12) % 12))
                return true;
        return false;
    };
    // Starts near the middle of the range 67 to 84 and then carries over from phrase to phrase, so
    // a new phrase picks up near where the last one ended.
    int previous = 76;
    for (double phrase = 0; phrase + 8 <= totalBeats + 1e-9; phrase += 8) {
        // Some phrases rest, and the band plays alone.
        if (rng_.Range(0.0, 1.0) > piece_.melodyDensity)
            continue;
        // The cast cuts 0 to 3.999 down to an index from 0 to 3. The bound belongs to the four
        // entries of calls and must change with their number.
        const Rhythm& rhythm = calls[static_cast<std::size_t>(rng_.Range(0.0, 3.999))];
        const double direction = rng_.Next() > 0 ? 1 : -1;
        for (std::size_t i = 0; i < rhythm.notes.size(); ++i) {
            const double beat = phrase + rhythm.notes[i].first;
            const Chord& chord = chordAt(beat);
            // Notes on a beat, and the one that ends the phrase, must be chord tones, even outside
            // the scale. The others must be in the scale and not clash.
            const bool strong = std::fmod(rhythm.notes[i].first, 1.0) == 0 || i + 1 == rhythm.notes.size();
            // Two steps forward, one back: odd notes turn against the phrase's direction at 0.6 of
            // the size. From 76, going up with a draw of 3, an even note aims at 79 and an odd one
            // at 74.2.
            const double aim = previous + direction * rng_.Range(1.0, 4.0) * (i % 2 == 0 ? 1 : -0.6);
            int best = -1;
            double bestCost = 1e9;
            for (int note = 67; note <= 84; ++note) {
                const int pc = note % 12;
                const bool inScale =
                    std::find(piece_.scale.begin(), piece_.scale.end(), pc) != piece_.scale.end();
                if (strong ? !isChordTone(chord, pc) : (!inScale || clashes(chord, pc)))
                    continue;
                // Repeating the last note costs 1.5 semitones extra, so a neighbour wins if it is
                // less than that much farther from the aim. On a tie the lower note stays, as it
                // was tried first.
                const double cost = std::fabs(note - aim) + (note == previous ? 1.5 : 0);
                if (cost < bestCost) {
                    bestCost = cost;
                    best = note;
                }
            }
            // With no allowed note the beat stays silent, and previous keeps the last pitch that
            // sounded.
            if (best < 0)
                continue;
            Vibe(Humanize(Time(Swung(beat))), best, 0.26 * rng_.Range(0.8, 1.0));
            previous = best;
        }
    }
}

Buffer Renderer::Render()
{
    double totalBeats = 0;
    for (const Chord& c : piece_.chords)
        totalBeats += c.beats;
    double beat = 0;
    for (std::size_t i = 0; i < piece_.chords.size(); ++i) {
        const Chord& chord = piece_.chords[i];
        Comp(chord, beat);
        // The last chord is followed by the first, so the bass leads back into the start of the
        // loop.
        BassLine(chord, piece_.chords[(i + 1) % piece_.chords.size()], beat);
        beat += chord.beats;
    }
    for (int bar = 0; bar * 4 < totalBeats - 1e-9; ++bar)
        DrumBar(bar * 4.0, bar);
    Melody(totalBeats);

    FilterLoop(bass_, Biquad::LowPass(kRate, 500));
    FilterLoop(drums_, Biquad::LowPass(kRate, 9000));
    Buffer mix(kRate, ep_.Seconds());
    mix.Mix(ep_, 1.0);
    mix.Mix(vibes_, 1.0);
    mix.Mix(pad_, 1.0);
    // Only piano, vibraphone and pad are in the mix at this point. Bass and drums join afterwards
    // and stay dry, which keeps the low end clear.
    AddReverb(mix, 0.75, 0.5, 0.55, true);
    mix.Mix(bass_, 1.0);
    mix.Mix(drums_, 1.0);
    // Warm and a little worn: the top rolled off, the peaks gently rounded.
    FilterLoop(mix, Biquad::LowPass(kRate, 6500));
    // The curve below depends on level, so the mix is brought to a fixed one first. A sample of 1
    // stays 1 and 0.5 rises to about 0.66, which rounds the peaks in relation to the rest.
    Normalize(mix, 1.0);
    for (float& v : mix.s)
        v = static_cast<float>(std::tanh(1.3 * v) / std::tanh(1.3));
    FilterLoop(mix, Biquad::HighPass(kRate, 30));
    // Comes last because the high-pass before it can shift the peaks again.
    Normalize(mix, 0.7);
    return mix;
}

/// Turns the loop so that it begins at the quietest rising zero crossing near its downbeat.
void StartAtZeroCrossing(Buffer& loop)
{
    const std::size_t n = loop.Size();
    // About 264 samples each way, which moves the downbeat by 12 ms at most. The loop must be
    // longer than that for n - reach below to hold.
    const auto reach = static_cast<std::size_t>(0.012 * kRate);
    std::size_t best = 0;
    double bestCost = 1e9;
    // Counts around n instead of around 0, so that the unsigned k - 1 stays positive; % n brings
    // the index back into the loop.
    for (std::size_t k = n - reach; k < n + reach; ++k) {
        const float before = loop.s[(k - 1) % n], at = loop.s[k % n];
        if (!(before <= 0 && at > 0))
            continue;
        // The smaller the two samples beside the crossing, the gentler the first step out of
        // silence. If no crossing is found, best stays 0 and the loop is left as it is.
        const double cost = std::fabs(before) + std::fabs(at);
        if (cost < bestCost) {
            bestCost = cost;
            best = k % n;
        }
    }
    // Rotating keeps every sample and its neighbours, so the join between end and start stays as
    // smooth as before.
    std::rotate(loop.s.begin(), loop.s.begin() + static_cast<std::ptrdiff_t>(best), loop.s.end());
}

// Turns a Piece into a finished loop. Gameplay has 64 beats at 88 bpm, or 962181.8 samples, and is
// rendered as 962182.
Buffer Render(const Piece& piece)
{
    double beats = 0;
    for (const Chord& c : piece.chords)
        beats += c.beats;
    // A whole number of samples per loop, so the beat does not drift from one repeat to the next.
    const double seconds = std::round(beats * 60.0 / piece.bpm * kRate) / kRate;
    Renderer renderer(piece, seconds);
    Buffer loop = renderer.Render();
    StartAtZeroCrossing(loop);
    return loop;
}

// Pitch classes.
constexpr int C = 0, D = 2, E = 4, F = 5, G = 7, A = 9, B = 11;
constexpr int Bb = 10;

Piece Auth()
{
    // Dreamy and unhurried, for the sign-in screen: no drums, a broken-chord piano, a pad.
    Piece p;
    p.bpm = 70;
    p.chords = {{F, kMaj9},    {E, kMin7, 2}, {A, kDom7b9, 2}, {D, kMin9},    {C, kMaj9},
                {Bb, kMaj9},   {A, kMin7},    {G, kMin9},      {C, kSus9},    {F, kMaj9},
                {E, kMin7, 2}, {A, kDom9, 2}, {D, kMin9},      {G, kMin9, 2}, {C, kSus9, 2}};
    // Five notes with no semitone between them, so the passing notes of the tune stay mild.
    p.scale = {F, G, A, C, D};
    p.drums = Drums::None;
    p.comping = Comping::Arpeggio;
    p.melodyDensity = 0.45;
    p.padLevel = 0.16;
    p.seed = 11;
    return p;
}

Piece Lobby()
{
    // Lo-fi: swung eighths, a lazy back beat, the classic two-five-one with a turnaround.
    Piece p;
    p.bpm = 80;
    p.chords = {{D, kMin9}, {G, kDom13},   {C, kMaj9},      {A, kMin9}, {D, kMin9},    {G, kDom13},
                {C, kMaj9}, {A, kDom7b9},  {F, kMaj9},      {E, kMin7}, {D, kMin9},    {G, kDom13},
                {F, kMaj9}, {E, kMin7, 2}, {A, kDom7b9, 2}, {D, kMin9}, {G, kSus9, 2}, {G, kDom13, 2}};
    p.scale = {C, D, E, G, A};
    p.drums = Drums::LoFi;
    p.comping = Comping::LoFi;
    p.swing = 0.6;
    p.melodyDensity = 0.7;
    p.padLevel = 0.1;
    p.seed = 23;
    return p;
}

Piece Gameplay()
{
    // Calm and out of the way of the shot: held chords, brushes, few notes.
    Piece p;
    p.bpm = 88;
    // A chord held for two bars is written twice: Held strikes once per entry, so a single entry
    // of eight beats would sound once and fade.
    p.chords = {{A, kMin9}, {A, kMin9},   {F, kMaj9}, {F, kMaj9},  {D, kMin9}, {D, kMin9},
                {E, kSus9}, {E, kDom7b9}, {A, kMin9}, {A, kMin9},  {F, kMaj9}, {F, kMaj9},
                {D, kMin9}, {G, kDom13},  {C, kMaj9}, {E, kDom7b9}};
    p.scale = {A, C, D, E, G};
    p.drums = Drums::Brush;
    p.comping = Comping::Held;
    p.swing = 0.56;
    p.melodyDensity = 0.4;
    p.padLevel = 0.12;
    p.seed = 37;
    return p;
}

Piece Training()
{
    // A light bossa for practice.
    Piece p;
    p.bpm = 96;
    p.chords = {{G, kMaj9}, {G, kMaj9},    {A, kMin9},     {D, kDom13},   {B, kMin7},     {E, kDom7b9},
                {A, kMin9}, {D, kSus9, 2}, {D, kDom13, 2}, {G, kMaj9},    {G, kDom9},     {C, kMaj9},
                {C, kMin9}, {B, kMin7},    {E, kDom7b9},   {A, kMin9, 2}, {D, kDom13, 2}, {G, kMaj9}};
    p.scale = {G, A, B, D, E};
    p.drums = Drums::Bossa;
    // Swing stays at its straight default. The Bossa piano and bass ignore it, while drums and
    // tune follow it, so another value would pull them apart.
    p.comping = Comping::Bossa;
    p.melodyDensity = 0.6;
    p.padLevel = 0.09;
    p.seed = 41;
    return p;
}

} // namespace

// Lists the loops without rendering them; the work happens when a recipe's make is called.
std::vector<ClipRecipe> MusicClips()
{
    return {
        {"Auth", [] { return Render(Auth()); }},
        {"Lobby", [] { return Render(Lobby()); }},
        {"Gameplay", [] { return Render(Gameplay()); }},
        {"Training", [] { return Render(Training()); }},
    };
}

} // namespace Pellucor::SoundGen
