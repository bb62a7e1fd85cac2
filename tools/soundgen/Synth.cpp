/*
 * Synthesises short mono sounds as float samples and turns them into 16-bit PCM. The Add functions
 * sum struck modes, noise bursts, FM tones and glides into a Buffer, so voices can overlap and be
 * added in any order. Filters and reverb then work over the whole Buffer, each run carrying its
 * own state from sample to sample. Finish comes after all of these, because it sets the faded ends
 * and the peak level, and ToPcm converts the result.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace Pellucor::SoundGen {

// Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880 Hz. Fractional notes give the
// pitches between.
double NoteHz(double midi)
{
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// The length is rounded to the nearest sample; a negative duration gives an empty buffer.
Buffer::Buffer(int rate_, double seconds)
    : rate(rate_), s(static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * rate_)), 0.0f)
{}

// Sums from the first sample of both; whatever `other` has beyond this buffer's end is dropped.
// The rates are not compared, so both must share one.
void Buffer::Mix(const Buffer& other, double gain)
{
    const std::size_t n = std::min(s.size(), other.s.size());
    for (std::size_t i = 0; i < n; ++i)
        s[i] += static_cast<float>(other.s[i] * gain);
}

// A state of zero would stay zero for ever; the + 1 in the constructor keeps seed 0 clear of that.
double Noise::Next()
{
    // xorshift64*
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t r = state_ * 2685821657736338717ull;
    // The top 53 bits fit a double exactly. Divided by 2^52 they span 0 to just under 2, and the
    // subtraction moves that to [-1, 1).
    return static_cast<double>(r >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

Biquad Biquad::LowPass(int rate, double hz, double q)
{
    Biquad f;
    // The corner is held below half the sample rate, at 19845 Hz for a rate of 44100, so that
    // sin(w) and alpha stay positive and the filter stable.
    const double w = 2 * kPi * std::min(hz, rate * 0.45) / rate;
    const double alpha = std::sin(w) / (2 * q);
    const double cw = std::cos(w);
    const double a0 = 1 + alpha;
    // Every coefficient is divided by a0 here, so Process needs no division.
    f.b0 = (1 - cw) / 2 / a0;
    f.b1 = (1 - cw) / a0;
    f.b2 = (1 - cw) / 2 / a0;
    f.a1 = -2 * cw / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::HighPass(int rate, double hz, double q)
{
    Biquad f;
    const double w = 2 * kPi * std::min(hz, rate * 0.45) / rate;
    const double alpha = std::sin(w) / (2 * q);
    const double cw = std::cos(w);
    const double a0 = 1 + alpha;
    // The three b terms sum to zero, so a constant input dies away to nothing; Finish relies on
    // this to remove DC.
    f.b0 = (1 + cw) / 2 / a0;
    f.b1 = -(1 + cw) / a0;
    f.b2 = (1 + cw) / 2 / a0;
    f.a1 = -2 * cw / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::BandPass(int rate, double hz, double q)
{
    Biquad f;
    f.RetuneBandPass(rate, hz, q);
    return f;
}

// Only the coefficients change. z1 and z2 carry over, which lets a sweep retune between samples
// without restarting the filter.
void Biquad::RetuneBandPass(int rate, double hz, double q)
{
    const double w = 2 * kPi * std::min(hz, rate * 0.45) / rate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    b0 = alpha / a0;
    b1 = 0;
    b2 = -alpha / a0;
    a1 = -2 * std::cos(w) / a0;
    a2 = (1 - alpha) / a0;
}

float Biquad::Process(float x)
{
    // Transposed direct form II.
    const double y = b0 * x + z1;
    // z1 takes the old z2, so it must be updated first.
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return static_cast<float>(y);
}

// Feedback runs from 0.7 to 0.98 for sizes 0 to 1, staying below 1 so that the tail dies out.
Reverb::Reverb(int rate, double size, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * size)), damping_(static_cast<float>(damping))
{
    // The delay lengths are in samples at 44100 Hz; scaling keeps their times the same at other
    // rates, so 1116 becomes 558 at 22050.
    const double scale = rate / 44100.0;
    for (int length : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617})
        combs_.push_back({std::vector<float>(static_cast<std::size_t>(length * scale), 0.0f)});
    for (int length : {556, 441, 341, 225})
        allPasses_.push_back({std::vector<float>(static_cast<std::size_t>(length * scale), 0.0f)});
}

float Reverb::Process(float x)
{
    float out = 0;
    const float in = x * 0.03f;
    for (Comb& c : combs_) {
        // Reading the slot before overwriting it makes the delay the full length of the line.
        const float y = c.line[c.at];
        // A one-pole low-pass inside the loop: each trip round loses more treble, faster with
        // higher damping.
        c.store = y * (1 - damping_) + c.store * damping_;
        c.line[c.at] = in + c.store * feedback_;
        c.at = (c.at + 1) % c.line.size();
        out += y;
    }
    for (AllPass& a : allPasses_) {
        const float delayed = a.line[a.at];
        a.line[a.at] = out + delayed * 0.5f;
        a.at = (a.at + 1) % a.line.size();
        out = delayed - out;
    }
    return out;
}

// The filter is taken by value, so the caller's copy keeps its state and can be used again.
void Filter(Buffer& b, Biquad filter)
{
    for (float& v : b.s)
        v = filter.Process(v);
}

void FilterLoop(Buffer& b, Biquad filter)
{
    for (float v : b.s)
        filter.Process(v);
    for (float& v : b.s)
        v = filter.Process(v);
}

void AddReverb(Buffer& b, double size, double damping, double wet, bool wrap)
{
    // The room returns only delayed sound, which is added over the dry signal. The buffer is not
    // lengthened: without `wrap`, the tail stops at its end.
    Reverb room(b.rate, size, damping);
    std::vector<float> tail(b.s.size(), 0.0f);
    if (wrap) {
        // A first lap fills the room with the loop's end, as it is when the loop comes round.
        for (float v : b.s)
            room.Process(v);
    }
    for (std::size_t i = 0; i < b.s.size(); ++i)
        tail[i] = room.Process(b.s[i]);
    for (std::size_t i = 0; i < b.s.size(); ++i)
        b.s[i] += static_cast<float>(tail[i] * wet);
}

namespace {
/// Attack-decay envelope; zero at t = 0.
double Envelope(double t, double attack, double decay)
{
    // Both times must be above zero, as they are divisors.
    return (1.0 - std::exp(-t / attack)) * std::exp(-t / decay);
}
} // namespace

void AddMode(Buffer& b, double t0, double hz, double amp, double decay, double attack, bool wrap)
{
    const auto start = static_cast<std::size_t>(std::max(0.0, t0) * b.rate);
    // Until it has fallen 90 dB. The sine and both envelope terms advance by multiplication: a mode
    // costs a few multiplies a sample, which matters for the long notes of the music.
    const auto length = static_cast<std::size_t>((decay * 10.4 + attack * 5) * b.rate);
    const double w = 2 * kPi * hz / b.rate;
    const double cw = std::cos(w), sw = std::sin(w);
    const double fall = std::exp(-1.0 / (decay * b.rate));
    const double rise = std::exp(-1.0 / (attack * b.rate));
    // (re, im) is a vector turned by w and shrunk by `fall` each sample. Its imaginary part is the
    // decaying sine, starting from 0.
    double re = amp, im = 0, rising = 1;
    for (std::size_t n = 0; n < length; ++n) {
        if (!wrap && start + n >= b.s.size())
            break;
        b.Add(start + n, (1.0 - rising) * im, wrap);
        // Held aside because the next line still needs the old re.
        const double nextRe = (re * cw - im * sw) * fall;
        im = (re * sw + im * cw) * fall;
        re = nextRe;
        rising *= rise;
    }
}

void AddNoise(Buffer& b, double t0, double amp, double attack, double decay, Biquad filter,
              std::uint64_t seed, bool wrap)
{
    Noise noise(seed);
    const auto start = static_cast<std::size_t>(std::max(0.0, t0) * b.rate);
    // e^-11.5 is about -100 dB, so the cut at the end is inaudible.
    const auto length = static_cast<std::size_t>((decay * 11.5 + attack * 5) * b.rate);
    for (std::size_t n = 0; n < length; ++n) {
        if (!wrap && start + n >= b.s.size())
            break;
        const double t = static_cast<double>(n) / b.rate;
        // The envelope shapes the noise before the filter, so a resonant filter rings on by itself
        // as the burst fades.
        b.Add(start + n, filter.Process(static_cast<float>(amp * Envelope(t, attack, decay) * noise.Next())),
              wrap);
    }
}

void AddMallet(Buffer& b, double t0, double hz, double amp, double decay, double bright, bool wrap)
{
    // Tuned bars put their first overtones near 4 and 10 times the fundamental.
    AddMode(b, t0, hz, amp, decay, 0.0015, wrap);
    // Overtones too near half the sample rate are left out, as they would alias. At 44100 Hz a
    // 3000 Hz note keeps the one at 11940 and drops the one at 29700.
    if (hz * 3.98 < b.rate * 0.45)
        AddMode(b, t0, hz * 3.98, amp * 0.22 * bright, decay * 0.22, 0.0008, wrap);
    if (hz * 9.9 < b.rate * 0.45)
        AddMode(b, t0, hz * 9.9, amp * 0.07 * bright, decay * 0.08, 0.0005, wrap);
}

void AddFm(Buffer& b, double t0, double hold, double hz, double amp, const FmTone& tone, bool wrap)
{
    const auto start = static_cast<std::size_t>(std::max(0.0, t0) * b.rate);
    const auto holdSamples = static_cast<std::size_t>(hold * b.rate);
    const auto length = holdSamples + static_cast<std::size_t>(tone.release * 7 * b.rate);
    const double wc = 2 * kPi * hz / b.rate;
    const double wm = wc * tone.ratio;
    const double cm = std::cos(wm), sm = std::sin(wm);
    const double fall = std::exp(-1.0 / (tone.decay * b.rate));
    const double released = std::exp(-1.0 / (tone.release * b.rate));
    const double rise = std::exp(-1.0 / (tone.attack * b.rate));
    // The logarithm of 10 makes the index fall to a tenth in `indexDecay`, where the other rates
    // fall to 1/e. The floor avoids dividing by zero.
    const double indexFall = std::exp(-std::log(10.0) / (std::max(1e-4, tone.indexDecay) * b.rate));
    double env = amp, rising = 1, index = tone.index;
    double modRe = 1, modIm = 0; // the modulator, turned a step each sample
    for (std::size_t n = 0; n < length; ++n) {
        if (!wrap && start + n >= b.s.size())
            break;
        const double x = std::sin(wc * static_cast<double>(n) + index * modIm);
        b.Add(start + n, env * (1.0 - rising) * x, wrap);
        // The held decay goes on during the release, which multiplies a second fall onto it.
        env *= n < holdSamples ? fall : fall * released;
        rising *= rise;
        index *= indexFall;
        const double nextRe = modRe * cm - modIm * sm;
        modIm = modRe * sm + modIm * cm;
        modRe = nextRe;
    }
}

void AddGlide(Buffer& b, double t0, double length, double hz0, double hz1, double amp)
{
    const auto start = static_cast<std::size_t>(std::max(0.0, t0) * b.rate);
    const auto count = static_cast<std::size_t>(length * b.rate);
    double phase = 0;
    for (std::size_t n = 0; n < count && start + n < b.s.size(); ++n) {
        const double f = static_cast<double>(n) / count;
        // Equal times cover equal musical intervals: from 200 to 800 Hz, the halfway point is 400.
        // Both ends must be above zero.
        const double hz = hz0 * std::pow(hz1 / hz0, f);
        const double env = 0.5 - 0.5 * std::cos(2 * kPi * f);
        b.s[start + n] += static_cast<float>(amp * env * std::sin(phase));
        // The phase is summed step by step because the frequency keeps changing; multiplying the
        // current frequency by the elapsed time would give the wrong pitch.
        phase += 2 * kPi * hz / b.rate;
    }
}

void Normalize(Buffer& b, double peak)
{
    float loudest = 0;
    for (float v : b.s)
        loudest = std::max(loudest, std::fabs(v));
    // Silence has no peak to scale and would divide by zero.
    if (loudest <= 0)
        return;
    const auto gain = static_cast<float>(peak / loudest);
    for (float& v : b.s)
        v *= gain;
}

// The order matters: filtering could move the ends off zero, so the fades follow it, and they may
// lower the loudest sample, so scaling comes last. Scaling leaves the zeros as zeros.
void Finish(Buffer& b, double peak, double fadeIn, double fadeOut)
{
    Filter(b, Biquad::HighPass(b.rate, 25.0));
    // The + 1 makes the fade at least one sample long, so the first sample becomes zero even when
    // `fadeIn` is 0.
    const auto in = std::min(b.s.size(), static_cast<std::size_t>(fadeIn * b.rate) + 1);
    for (std::size_t i = 0; i < in; ++i)
        b.s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / in));
    const auto out = std::min(b.s.size(), static_cast<std::size_t>(fadeOut * b.rate) + 1);
    for (std::size_t i = 0; i < out; ++i) {
        // Counts back from the last sample, with f going from 0 there to 1 at the fade's inner
        // edge. A one-sample fade divides by 1 instead of 0.
        const double f = static_cast<double>(i) / (out - 1 == 0 ? 1 : out - 1);
        b.s[b.s.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * f));
    }
    Normalize(b, peak);
}

Pcm ToPcm(const Buffer& b)
{
    Pcm pcm;
    pcm.sampleRate = b.rate;
    pcm.channels = 1;
    pcm.samples.reserve(b.s.size());
    for (float v : b.s) {
        const double scaled = std::round(static_cast<double>(v) * 32767.0);
        // Clamping precedes the cast, since a value outside the 16-bit range would not convert
        // reliably. The range is symmetric: -1 gives -32767.
        pcm.samples.push_back(static_cast<std::int16_t>(std::clamp(scaled, -32767.0, 32767.0)));
    }
    return pcm;
}

} // namespace Pellucor::SoundGen
