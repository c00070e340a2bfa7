/*
 * Adds to a finished course what the flash cards and the vocabulary test need: the triple-time
 * flag on games whose times are set, two extra words in one lesson and the spoken files for those
 * words. writeDemoFlash runs the steps in that order and stops at the first failure, leaving its
 * reason in the error string. The two table steps point a global file name at the demo file,
 * restore it afterwards and pass records through the shared buffers of the Dictionary object.
 * Words and sound files already present are kept.
 */
#include "DemoFlash.h"

#include "DemoMedia.h"

#include "dictionary/Dictionary.h"
#include "platform/paths/DataPaths.h"
#include "platform/tables/DayNumber.h"

#include <QFileInfo>

namespace lexo::demo {

using dictionary::GLO;
using tables::Status;

namespace {

bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

// The timed games: their levels keep the table's initial times (a word card stays 1, 0.8 or 0.6
// seconds, an answer gets 10, 8 or 6 seconds); an undefined word gets triple time.
constexpr int TimedGames[] = {4, 23};

struct ExtraWord {
  int number;
  const char* type;
  const char* source;
  const char* german;
  const char* english;
  const char* pictureOf;  // the lesson word whose picture it shows
};
constexpr ExtraWord Words[] = {
    {FlashDuplicateWordNumber, "NOU", "D", "das Brot", "the bread", "das Brot"},
    {FlashUndefinedWordNumber, "ZZZ", "D", "Brot und Butter", "bread and butter", "das Brot"},
};

// Restores a file-name value when the scope ends.
struct NameScope {
  // The old name is read in the initializer, before the body sets the new one. The object has to
  // be declared before its table is opened and to outlive the Close, as in the functions below, so
  // that the table works under the temporary name.
  NameScope(const char* global, const QString& value) : global(global), saved(GLO.fileNameValue(QLatin1String(global))) {
    GLO.setFileNameValue(QLatin1String(global), value);
  }
  ~NameScope() { GLO.setFileNameValue(QLatin1String(global), saved); }
  const char* global;
  QString saved;
};

bool writeTimes(dictionary::Dictionary& d, QString* error) {
  NameScope name("GLO:F_GamesConfigDefaults", QStringLiteral("C:\\ZVQ_Main\\LexoMain\\GameDefl.tps"));
  d.Relate.GamesConfigDefaults.Open();
  auto& a = d.Access.GamesConfigDefaults;
  auto& g = d.GAMC;
  bool ok = true;
  for (const int game : TimedGames) {
    g.clear();
    g.GAMENUMBER = game;
    if (a.fetch(g.GAMENOKEY) != Status::Ok) {
      ok = fail(error, QStringLiteral("%1: game %2 is missing").arg(a.fileName()).arg(game));
      break;
    }
    // A zero slow time is treated as a game whose settings were not filled in; the function
    // reports it and does not supply times itself.
    if (g.FLASHSLOW.toInt() == 0 || g.ANSWERSLOW.toInt() == 0) {
      ok = fail(error, QStringLiteral("%1: game %2 has no times").arg(a.fileName()).arg(game));
      break;
    }
    if (g.TRIPLEFLASH.toInt() == 1) continue;
    g.TRIPLEFLASH = 1;
    const Status s = a.tryUpdate();
    if (s != Status::Ok) {
      ok = fail(error, QStringLiteral("%1: game %2 was not written: %3").arg(a.fileName()).arg(game).arg(tables::statusText(s)));
      break;
    }
  }
  d.Relate.GamesConfigDefaults.Close();
  return ok;
}

bool writeWords(dictionary::Dictionary& d, QString* error) {
  NameScope name("GLO:F_LEXOUNLIMITED", QStringLiteral("C:\\ZVQ_Main\\LexoMain\\PHRA%1.tps").arg(FlashDemoLesson));
  d.Relate.Lexo_Unlimited.Open();
  auto& a = d.Access.Lexo_Unlimited;
  auto& u = d.VOU;
  bool ok = true;
  for (const ExtraWord& w : Words) {
    QString picture;
    // The search has to cover the whole file again for each word. Row 90 copies the picture of the
    // word it doubles, so it does not matter which "das Brot" row is found first.
    a.setOrder(nullptr);
    while (a.next() == Status::Ok)
      if (u.SENTENCE1 == QString::fromUtf8(w.pictureOf) && u.HeaderNO.toInt() == FlashDemoLesson) {
        picture = u.IMAGENAME.str();
        break;
      }
    if (picture.isEmpty()) {
      ok = fail(error, QStringLiteral("%1: no picture for word %2").arg(a.fileName()).arg(w.number));
      break;
    }
    u.clear();
    u.VOCABNO = w.number;
    u.HeaderNO = FlashDemoLesson;
    if (a.fetch(u.PicturebookKey) == Status::Ok) continue;
    a.primeRecord();
    // The key fields are set again after primeRecord, so that the new record does not rely on
    // values left over from the failed fetch.
    u.VOCABNO = w.number;
    u.HeaderNO = FlashDemoLesson;
    u.StoryDiaLexo = w.source;
    u.WORDTYPE = w.type;
    u.SENTENCE1 = QString::fromUtf8(w.german);
    u.SENTENCE2 = QString::fromUtf8(w.english);
    u.WORDTYPE1 = w.type;
    u.WORDTYPE2 = w.type;
    u.IMAGENAME = picture;
    // The stored path starts at the colon, without a drive letter.
    u.IMAGE = QStringLiteral(":\\ZVQ_Main\\LexoImag\\") + picture + QStringLiteral(".jpg");
    u.SELECT = 1;
    u.LASTUPDATE = int(tables::todayNumber());
    const Status s = a.tryInsert();
    if (s != Status::Ok) {
      ok = fail(error, QStringLiteral("%1: word %2 was not written: %3").arg(a.fileName()).arg(w.number).arg(tables::statusText(s)));
      break;
    }
  }
  d.Relate.Lexo_Unlimited.Close();
  return ok;
}

bool writeSounds(const CourseOptions& options, QString* error) {
  if (!options.sounds) return true;
  // Here 0 stands for no restriction to a single lesson.
  if (options.soundsOfLessonOnly != 0 && options.soundsOfLessonOnly != FlashDemoLesson) return true;
  std::vector<SpeechJob> jobs;
  for (const ExtraWord& w : Words) {
    // The digit ends the file name: "das Brot" gives das Brot1.wav and "the bread" gives the
    // bread2.wav.
    const std::pair<const char*, QChar> spoken[] = {{w.german, QLatin1Char('1')}, {w.english, QLatin1Char('2')}};
    for (const auto& [word, code] : spoken) {
      const paths::Resolved file = paths::resolve(QStringLiteral("C:\\ZVQ_Main\\LexoPhrase\\") + QString::fromUtf8(word) +
                                                  code + QStringLiteral(".wav"));
      if (!file.ok()) return fail(error, file.error);
      if (!QFileInfo::exists(file.localPath)) jobs.push_back({file.localPath, QString::fromUtf8(word), code, false});
    }
  }
  return jobs.empty() || speakAll(jobs, error);
}

}  // namespace

bool writeDemoFlash(dictionary::Dictionary& d, const CourseOptions& options, QString* error) {
  return writeTimes(d, error) && writeWords(d, error) && writeSounds(options, error);
}

}  // namespace lexo::demo
