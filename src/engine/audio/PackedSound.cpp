/*
 * Finds a clip by name in the Qt resources, decodes its WAV bytes and loads the result into a
 * backend. Read reports failure in the returned error, while Load logs it and returns null.
 */
#include "engine/audio/PackedSound.h"

#include "engine/runtime/Log.h"

#include <QFile>

namespace Pellucor {

std::string PackedSound::Path(const std::string& name)
{
    return ":/sounds/" + name + ".wav";
}

bool PackedSound::Exists(const std::string& name)
{
    return QFile::exists(QString::fromStdString(Path(name)));
}

WavFile::Decoded PackedSound::Read(const std::string& name)
{
    QFile file(QString::fromStdString(Path(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {Pcm{}, "the program carries no sound clip '" + name + "'"};
    const QByteArray bytes = file.readAll();
    // The span only views `bytes`, which therefore has to stay alive until Decode returns.
    auto decoded = WavFile::Decode(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size()));
    // Decode's error is used as the end of a sentence, so its wording must read on after "is".
    if (!decoded.Ok())
        decoded.error = "sound clip '" + name + "' is " + decoded.error;
    return decoded;
}

std::shared_ptr<AudioClip> PackedSound::Load(AudioBackend& backend, const std::string& name, LogSink& log)
{
    auto decoded = Read(name);
    if (!decoded.Ok()) {
        log.Warning(decoded.error);
        return nullptr;
    }
    auto clip = AudioClip::Create(backend, name, decoded.pcm);
    if (!clip)
        log.Warning("sound clip '" + name + "' could not be loaded for playing");
    return clip;
}

} // namespace Pellucor
