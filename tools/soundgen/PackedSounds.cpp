// The clips are linked in as Qt resources under :/sounds; see PackedSound in the audio engine for
// reading them. This file only gives the library a body of its own.
namespace Pellucor::SoundGen {
int packedSoundsLibrary = 0;
} // namespace Pellucor::SoundGen
