/*
 * Completes the demo course for the games: fills in unset times and points, builds a phrase list
 * and a picture-word list for a whole book, and synthesizes the sound files. The steps run in that
 * order and the first failure ends the run. The table steps choose their file by setting a GLO
 * name before Relate opens the table, and records travel through the shared buffers d.GAMC, d.VOHC
 * and d.VOU. The GLO names stay as last set after the return. Settings, lists and sounds that
 * already exist are left as they are.
 */
#include "DemoGames.h"

#include "DemoCourse.h"
#include "dictionary/Dictionary.h"
#include "platform/paths/DataPaths.h"
#include "platform/tables/DayNumber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <sndfile.h>
#include <vector>

namespace lexo::demo {

namespace {

using dictionary::GLO;
using tables::Status;

// Used both to compute the samples and in the WAV header; the two have to agree, or pitch and
// length would change.
constexpr int SampleRate = 22050;

bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

QString programPath(const QString& rest) { return QStringLiteral("C:\\ZVQ_Main") + rest; }

// Seconds per letter and per answer, and the points, for the levels slow, medium and fast.
struct Speeds {
  int number;
  int flash[3];
  int answer[3];
  int points[3];
  const char* sounds;
  int ticker;
};
const Speeds speeds[] = {
    {1, {15, 10, 6}, {20, 15, 10}, {1, 2, 3}, "1", 0},
    {6, {0, 0, 0}, {12, 8, 5}, {5, 10, 15}, "1", 0},
};

bool writeSettings(dictionary::Dictionary& d, QString* error) {
  GLO.F_GamesConfigDefaults = programPath(QStringLiteral("\\LexoMain\\GameDefl.tps"));
  d.Relate.GamesConfigDefaults.Open();
  bool ok = true;
  for (const Speeds& s : speeds) {
    d.GAMC.GAMENUMBER = s.number;
    if (d.Access.GamesConfigDefaults.fetch(d.GAMC.GAMENOKEY) != Status::Ok) continue;
    // ANSWERSLOW can serve as the mark because both entries give it a nonzero value, 20 and 12;
    // the flash times of game 6 are 0 and could not show whether the row was written.
    if (d.GAMC.ANSWERSLOW.toInt() != 0) continue;  // set already
    const char* level[] = {"SLOW", "MEDIUM", "FAST"};
    for (int i = 0; i < 3; ++i) {
      d.GAMC.field(QStringLiteral("GAMC:FLASH%1").arg(QLatin1String(level[i]))) = s.flash[i];
      d.GAMC.field(QStringLiteral("GAMC:ANSWER%1").arg(QLatin1String(level[i]))) = s.answer[i];
      d.GAMC.field(QStringLiteral("GAMC:POINTS%1").arg(QLatin1String(level[i]))) = s.points[i];
    }
    d.GAMC.SOUNDSWITCH = s.sounds;
    d.GAMC.TIMETICKER = s.ticker;
    if (d.Access.GamesConfigDefaults.tryUpdateDirect() != Status::Ok) {
      ok = fail(error, QStringLiteral("%1: game %2 was not updated").arg(d.Access.GamesConfigDefaults.fileName()).arg(s.number));
      break;
    }
  }
  d.Relate.GamesConfigDefaults.Close();
  return ok;
}

// Copies the rows of the word lists in `from`, in that order, that `take` accepts into `to`,
// unless `to` has rows already.
bool copyWords(dictionary::Dictionary& d, const QStringList& from, const QString& to, const std::function<bool()>& take,
               QString* error) {
  GLO.F_LEXOUNLIMITED = to;
  d.Relate.Lexo_Unlimited.Open();
  const bool filled = d.Access.Lexo_Unlimited.records() > 0;
  d.Relate.Lexo_Unlimited.Close();
  if (filled) return true;
  // One manager serves source and target, which differ just in the GLO name, so each file is
  // closed before the next is opened. The accepted rows wait in memory as copies, because d.VOU is
  // overwritten by each read.
  std::vector<std::unique_ptr<dictionary::Lexo_UnlimitedRecord>> rows;
  for (const QString& source : from) {
    GLO.F_LEXOUNLIMITED = source;
    d.Relate.Lexo_Unlimited.Open();
    d.Access.Lexo_Unlimited.setOrder(nullptr);
    while (d.Access.Lexo_Unlimited.next() == Status::Ok)
      if (take()) {
        rows.push_back(std::make_unique<dictionary::Lexo_UnlimitedRecord>());
        rows.back()->copyFrom(d.VOU);
      }
    d.Relate.Lexo_Unlimited.Close();
  }
  GLO.F_LEXOUNLIMITED = to;
  d.Relate.Lexo_Unlimited.Open();
  // A refused row rolls back the whole copy, so the target does not keep part of the list, which
  // the record count at the top would take for a finished one.
  bool ok = d.Access.Lexo_Unlimited.beginTransaction();
  for (const auto& r : rows) {
    if (!ok) break;
    d.VOU.copyFrom(*r);
    ok = d.Access.Lexo_Unlimited.tryInsertDirect() == Status::Ok;
  }
  if (ok) ok = d.Access.Lexo_Unlimited.commit();
  else d.Access.Lexo_Unlimited.rollback();
  if (!ok) fail(error, QStringLiteral("%1 could not be written").arg(d.Access.Lexo_Unlimited.fileName()));
  d.Relate.Lexo_Unlimited.Close();
  return ok;
}

// The book's phrases and picture words in one file each, for the "All in Book" scope.
bool writeBookWordLists(dictionary::Dictionary& d, QString* error) {
  GLO.F_Lexo_BookLesson = programPath(QStringLiteral("\\LexoMain\\BookLes.tps"));
  QList<int> lessons;
  d.Relate.Lexo_BookLesson.Open();
  d.Access.Lexo_BookLesson.setOrder(nullptr);
  while (d.Access.Lexo_BookLesson.next() == Status::Ok)
    if (d.VOHC.BookNo.toInt() == DemoBookNumber) lessons << int(d.VOHC.SUBTHEMENUMBER.toInt());
  d.Relate.Lexo_BookLesson.Close();
  QStringList phraseFiles;
  for (int lesson : lessons) phraseFiles << programPath(QStringLiteral("\\LexoMain\\PHRA%1.tps").arg(lesson));
  // The set is for the picture words, which lie in one file and are picked by HeaderNO; the
  // phrases need no test, as each lesson has a file of its own.
  const QSet<int> inBook(lessons.begin(), lessons.end());
  return copyWords(d, phraseFiles, programPath(QStringLiteral("\\LexoMain\\PHRBk%1.tps").arg(DemoBookNumber)),
                   [] { return true; }, error) &&
         copyWords(d, {programPath(QStringLiteral("\\LexoMain\\VocPic.tps"))},
                   programPath(QStringLiteral("\\LexoMain\\VocBk%1.tps").arg(DemoBookNumber)),
                   [&d, inBook] { return inBook.contains(int(d.VOU.HeaderNO.toInt())); }, error);
}

// A sound of a few notes (frequency in Hz, seconds), each with soft ends; noise for a drum.
struct Note {
  double frequency;  // 0: a noise burst
  double seconds;
};

bool writeSound(const QString& localPath, const std::vector<std::vector<Note>>& voices, QString* error) {
  double length = 0;
  for (const auto& voice : voices) {
    double t = 0;
    for (const Note& n : voice) t += n.seconds;
    length = std::max(length, t);
  }
  // The longest voice sets the length. The extra frame makes up for rounding down and keeps the
  // buffer from being empty: 0.6 seconds give 13230 + 1 = 13231 frames.
  const auto frames = sf_count_t(length * SampleRate) + 1;
  std::vector<double> mix(size_t(frames), 0.0);
  // The fixed start value makes the noise the same on each run, and as the state carries on from
  // note to note, the bursts of one sound differ.
  quint32 noise = 12345;
  for (const auto& voice : voices) {
    sf_count_t at = 0;
    for (const Note& n : voice) {
      const auto count = sf_count_t(n.seconds * SampleRate);
      for (sf_count_t i = 0; i < count && at + i < frames; ++i) {
        const double t = double(i) / SampleRate;
        // Each note fades in over 5 ms and falls to exp(-3), about 5 percent of its level, by its
        // end, which softens the joins between notes.
        const double envelope = std::min(1.0, t / 0.005) * std::exp(-3.0 * t / n.seconds);
        double v;
        if (n.frequency > 0) {
          v = std::sin(2 * std::numbers::pi * n.frequency * t);
        } else {
          // The generator relies on unsigned overflow wrapping modulo 2^32. The upper 24 bits are
          // then mapped to the range from -1 to 1.
          noise = noise * 1664525u + 1013904223u;
          v = (double(noise >> 8) / double(1u << 24) * 2.0 - 1.0) * 0.6 + std::sin(2 * std::numbers::pi * 70 * t);
        }
        mix[size_t(at + i)] += envelope * v;
      }
      at += count;
    }
  }
  std::vector<short> samples(static_cast<size_t>(frames), 0);
  // Dividing by the number of voices keeps a chord of tones within 9000. A single drum voice can
  // reach 1.6 and so 14400, still below the clamp.
  const double scale = 9000.0 / double(std::max<size_t>(1, voices.size()));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = short(std::clamp(mix[i] * scale, -32000.0, 32000.0));
  QDir().mkpath(QFileInfo(localPath).absolutePath());
  SF_INFO info{};
  info.samplerate = SampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(QFile::encodeName(localPath).constData(), SFM_WRITE, &info);
  if (!file) return fail(error, QStringLiteral("%1 could not be written").arg(QDir::toNativeSeparators(localPath)));
  const sf_count_t written = sf_writef_short(file, samples.data(), frames);
  // The file is closed before the results are checked, so a short write does not leak the handle.
  const int closed = sf_close(file);
  if (written != frames || closed != 0) return fail(error, QStringLiteral("%1 could not be written completely").arg(localPath));
  return true;
}

bool writeSounds(QString* error) {
  // Matched to GameSounds by position, so both lists need the same order and length.
  const std::vector<std::vector<std::vector<Note>>> sounds = {
      {{{0, 0.18}, {0, 0.18}, {0, 0.35}}},                                            // drum.wav
      {{{523.25, 0.12}, {659.25, 0.12}, {783.99, 0.12}, {1046.5, 0.5}}},              // tada.wav
      {{{261.63, 0.6}}, {{311.13, 0.6}}, {{369.99, 0.6}}},                            // chord.wav (a sour chord)
      {{{880, 0.08}, {1318.5, 0.16}}},                                                // Space menu popup.wav
      {{{180, 0.2}, {150, 0.35}}, {{190, 0.2}, {142, 0.35}}},                         // Sports program error.wav
  };
  for (size_t i = 0; i < std::size(GameSounds); ++i) {
    const paths::Resolved r = paths::resolve(programPath(QStringLiteral("\\%1\\%2").arg(QLatin1String(GameSounds[i].folder),
                                                                                        QLatin1String(GameSounds[i].name))));
    if (!r.ok()) return fail(error, r.error);
    if (QFileInfo::exists(r.localPath)) continue;
    if (!writeSound(r.localPath, sounds[i], error)) return false;
  }
  return true;
}

}  // namespace

bool writeDemoGames(dictionary::Dictionary& d, QString* error) {
  return writeSettings(d, error) && writeBookWordLists(d, error) && writeSounds(error);
}

}  // namespace lexo::demo
