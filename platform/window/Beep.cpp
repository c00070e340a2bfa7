#include "Beep.h"

#include "platform/sound/Sound.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace lexo {

namespace {
int beeps = 0;

QTemporaryDir& toneFolder() {
  static QTemporaryDir folder;
  return folder;
}

// The folder's own end never comes once the sound connection has arranged the process's early
// end, so it goes with the application object.
void removeToneFolder() { toneFolder().remove(); }
}  // namespace

QString beepToneFile() {
  // A 40 ms tone of 1000 Hz, 16-bit PCM mono.
  QTemporaryDir& folder = toneFolder();
  static QString written;
  if (!written.isEmpty() || !folder.isValid()) return written;
  static const bool removedAtTheEnd = [] {
    qAddPostRoutine(removeToneFolder);
    return true;
  }();
  (void)removedAtTheEnd;
  const QString path = folder.filePath(QStringLiteral("tick.wav"));
  constexpr int rate = 22050;
  constexpr int frames = rate * 40 / 1000;
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return {};
  QDataStream out(&f);
  out.setByteOrder(QDataStream::LittleEndian);
  const quint32 dataBytes = frames * 2;
  out.writeRawData("RIFF", 4);
  out << quint32(36 + dataBytes);
  out.writeRawData("WAVEfmt ", 8);
  out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
  out.writeRawData("data", 4);
  out << dataBytes;
  for (int i = 0; i < frames; ++i) {
    const double edge = std::min(1.0, std::min(i, frames - 1 - i) / 60.0);
    out << qint16(8000.0 * edge * std::sin(2 * std::numbers::pi * 1000.0 * i / rate));
  }
  f.close();
  if (out.status() == QDataStream::Ok) written = path;
  return written;
}

void beep() {
  ++beeps;
  if (sound::isPlaying() || sound::isRecording()) return;  // a tone would cut a word or be recorded
  if (const QString tone = beepToneFile(); !tone.isEmpty()) sound::play(tone);
}

int beepCount() { return beeps; }

}  // namespace lexo
