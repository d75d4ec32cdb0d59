// The shared sound player.
// Called by: CNexulApp, CAboutBox. Calls: QSoundEffect, QMediaDevices,
// ResolveFileName.
#include "ui/sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include "ui/file_names.h"
#include "ui/commands.h"

namespace {

// Margin of a synchronous wait beyond the clip's length [ms].
constexpr int kWaitMarginMs = 500;

// A function-local static, empty until SetSoundPlayer installs one; while it is empty,
// PlaySoundFile goes to the audio output.
SoundPlayer& Player() {
    static SoundPlayer player;
    return player;
}

// The effect of the last asynchronous play; it must outlive the call.
QPointer<QSoundEffect>& LastEffect() {
    static QPointer<QSoundEffect> effect;
    return effect;
}

}  // namespace

// The previous player is handed back so that a caller can restore it; installing an empty player
// brings back the audio-output path.
SoundPlayer SetSoundPlayer(SoundPlayer player) {
    SoundPlayer previous = std::move(Player());
    Player() = std::move(player);
    return previous;
}

SoundResult PlaySoundFile(const QString& path, bool wait) {
    if (Player()) return Player()(path, wait);
    return PlayOnAudioOutput(path, wait, !QMediaDevices::audioOutputs().isEmpty());
}

bool PlayStartSound(const QString& progDir) {
    // A nonzero SoundCtrl means no start sound and a return of false; otherwise the clip is played
    // to its end and true is returned, whatever the result.
    if (SoundCtrl != 0) return false;
    PlaySoundFile(ResolveFileName(progDir + QString::fromLatin1(kStartSoundFile)), true);
    return true;
}

// Only uncompressed PCM (format tag 1) is measured; anything else gives -1. For a byte rate of
// 176400 and a data size of 352800, the result is 352800 * 1000 / 176400 = 2000 ms; the 64-bit
// product keeps large sizes from overflowing.
int WaveDurationMs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return -1;
    // Walk the chunks for the format's byte rate and the data's size.
    quint32 byteRate = 0;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8) return -1;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray format = file.read(size);
            if (format.size() < 16 || qFromLittleEndian<quint16>(format.constData()) != 1) return -1;
            byteRate = qFromLittleEndian<quint32>(format.constData() + 8);
            // RIFF chunks are padded to an even length, so an odd size skips one more byte.
            if (size % 2 != 0) file.read(1);
        } else if (chunk.startsWith("data")) {
            if (byteRate == 0) return -1;
            return static_cast<int>(qint64(size) * 1000 / byteRate);
        } else if (!file.seek(file.pos() + size + size % 2)) {
            return -1;
        }
    }
    return -1;
}

SoundResult PlayOnAudioOutput(const QString& path, bool wait, bool hasOutput) {
    if (!QFileInfo(path).isFile()) return SoundResult::NoFile;
    if (!hasOutput) return SoundResult::NoDevice;
    const int duration = WaveDurationMs(path);
    if (duration < 0) return SoundResult::Failed;
    if (!wait) {
        // One effect at a time, kept until the next play.
        delete LastEffect();
        auto* effect = new QSoundEffect(QCoreApplication::instance());
        LastEffect() = effect;
        // Connected before setSource, so the clip plays once loading reaches Ready.
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
            if (effect->status() == QSoundEffect::Ready) effect->play();
        });
        effect->setSource(QUrl::fromLocalFile(path));
        return SoundResult::Played;
    }
    QSoundEffect effect;
    QEventLoop loop;
    bool failed = false;
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect.isPlaying()) loop.quit();
    });
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Error) {
            failed = true;
            loop.quit();
        }
        if (effect.status() == QSoundEffect::Ready) effect.play();
    });
    // The wait never outlasts the clip.
    QTimer::singleShot(duration + kWaitMarginMs, &loop, &QEventLoop::quit);
    effect.setSource(QUrl::fromLocalFile(path));
    loop.exec();
    // A wait ended by the timer still reports Played.
    return failed ? SoundResult::Failed : SoundResult::Played;
}
