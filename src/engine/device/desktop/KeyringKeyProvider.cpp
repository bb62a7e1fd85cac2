/*
 * Fetches the sealing key from the system keyring, makes and stores a random one when the entry
 * does not exist, and turns to the key file when the keyring is of no use. Key asks through the
 * Keyring interface; SystemKeyring builds a QtKeychain job for each request and passes it to Run,
 * which turns the asynchronous job into a blocking call with a time limit. The kind in the
 * returned KeyringAnswer steers what Key does next.
 */
#include "engine/device/desktop/KeyringKeyProvider.h"

#include "engine/runtime/Log.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <sodium.h>

namespace Pellucor {

namespace {
const QString kService = QStringLiteral("Pellucor");

/// Runs `job` and waits for it at most `waitMilliseconds`; an abandoned job deletes itself when it ends.
KeyringAnswer Run(QKeychain::Job* job, int waitMilliseconds, KeyringAnswer::Kind success)
{
    KeyringAnswer answer;
    // The job was never started here, so it is deleted by hand; the answer keeps its default kind,
    // Failed, which sends Key to the file.
    if (!QCoreApplication::instance()) {
        delete job;
        answer.error = QStringLiteral("no application object to ask the keyring from");
        return answer;
    }
    // Otherwise the job could delete itself on finishing, before its error and data are read
    // below.
    job->setAutoDelete(false);
    bool finished = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // Both connections have the loop as their context, so they die with it if the job outlives us.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(waitMilliseconds);
    job->start();
    loop.exec();
    // Job and timer both merely quit the loop, so this flag tells which of them ended the wait.
    if (!finished) {
        job->setAutoDelete(true);
        answer.kind = KeyringAnswer::NoAnswer;
        answer.error = QStringLiteral("no answer within %1 ms").arg(waitMilliseconds);
        return answer;
    }
    if (job->error() == QKeychain::NoError) {
        answer.kind = success;
        // The cast gives null for a write job, whose answer therefore carries no secret.
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(job))
            answer.secret = read->binaryData();
    } else {
        answer.kind =
            job->error() == QKeychain::EntryNotFound ? KeyringAnswer::NotFound : KeyringAnswer::Failed;
        answer.error = job->errorString();
    }
    delete job;
    return answer;
}
} // namespace

KeyringAnswer SystemKeyring::Read(const QString& entry, int waitMilliseconds)
{
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(entry);
    return Run(job, waitMilliseconds, KeyringAnswer::Found);
}

KeyringAnswer SystemKeyring::Write(const QString& entry, const QByteArray& secret, int waitMilliseconds)
{
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(entry);
    job->setBinaryData(secret);
    return Run(job, waitMilliseconds, KeyringAnswer::Stored);
}

KeyringKeyProvider::KeyringKeyProvider(QString entry, KeyFileKeyProvider fallback, LogSink& log,
                                       std::unique_ptr<Keyring> keyring, int waitMilliseconds)
    : entry_(std::move(entry)), fallback_(std::move(fallback)), log_(log), keyring_(std::move(keyring)),
      waitMilliseconds_(waitMilliseconds)
{}

// An empty `why` means the file is the expected source, so nothing is logged.
std::optional<SecretKey> KeyringKeyProvider::FromFile(const QString& why)
{
    usedKeyring_ = false;
    if (!why.isEmpty())
        log_.Warning(QStringLiteral("The system keyring cannot hold the secrets key (%1); it is kept in the "
                                    "owner-only file %2 instead.")
                         .arg(why, fallback_.Path())
                         .toStdString());
    return fallback_.Key();
}

std::optional<SecretKey> KeyringKeyProvider::Key()
{
    // A profile that once fell back keeps its key file: its secrets are sealed with that key.
    if (QFileInfo::exists(fallback_.Path()))
        return FromFile({});
    if (sodium_init() < 0)
        return FromFile(QStringLiteral("the cryptography library did not start"));

    const KeyringAnswer read = keyring_->Read(entry_, waitMilliseconds_);
    if (read.kind == KeyringAnswer::Found) {
        // Checked before the copy, which takes exactly kBytes and would run past the end of a
        // shorter entry.
        if (read.secret.size() != static_cast<qsizetype>(SecretKey::kBytes))
            return FromFile(QStringLiteral("its entry is not a key"));
        SecretKey key;
        std::copy_n(read.secret.constData(), SecretKey::kBytes, key.Data());
        usedKeyring_ = true;
        return key;
    }
    // Only a missing entry may lead to a new key: after a failure or time-out an older key may
    // still be stored, and overwriting it would lose the secrets sealed with it.
    if (read.kind != KeyringAnswer::NotFound)
        return FromFile(read.error);

    SecretKey key;
    randombytes_buf(key.Data(), SecretKey::kBytes);
    QByteArray secret(reinterpret_cast<const char*>(key.Data()), SecretKey::kBytes);
    // The write gets its own full limit, so with the default 2000 ms a first start can wait about
    // 4000 ms in all.
    const KeyringAnswer written = keyring_->Write(entry_, secret, waitMilliseconds_);
    sodium_memzero(secret.data(), static_cast<std::size_t>(secret.size()));
    // An unconfirmed key is dropped, since secrets sealed with it might not open on the next
    // start.
    if (written.kind != KeyringAnswer::Stored)
        return FromFile(written.error);
    usedKeyring_ = true;
    return key;
}

} // namespace Pellucor
