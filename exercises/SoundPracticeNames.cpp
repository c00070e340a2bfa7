/*
 * Builds the .wav paths of the sound exercises by plain joining: root, folder, trimmed language
 * code, letter mark, number. Nothing is looked up on disk, so a name can stand for a recording
 * that does not exist yet.
 */
#include "SoundPracticeNames.h"

namespace lexo::exercises {

QString practiceSoundName(const QString& root, const QString& learn, PracticeSound which, int number) {
  struct Form {
    const char* folder;
    const char* mark;
  };
  // Indexed by the PracticeSound value, so the rows must keep the enum's order: OwnSound is 2, and
  // with learn "1 " and number 7 it gives root + "\MyLexo\Snd1XS7.wav".
  static constexpr Form forms[] = {
      {"\\LexoData\\Snd", "A"}, {"\\LexoData\\Snd", "B"}, {"\\MyLexo\\Snd", "XS"}, {"\\MyLexo\\Snd", "XL"}};
  const Form& f = forms[int(which)];
  return root + QLatin1String(f.folder) + learn.trimmed() + QLatin1String(f.mark) + QString::number(number) +
         QStringLiteral(".wav");
}

QString sentenceSoundName(const QString& root, const QString& learn, SentenceSound which, int number) {
  const QString l = learn.trimmed();
  const QString n = QString::number(number) + QStringLiteral(".wav");
  switch (which) {
    case SentenceSound::TeacherSentence: return root + QStringLiteral("\\LexoData\\SndL") + l + QLatin1Char('L') + n;
    case SentenceSound::TestReadings: return root + QStringLiteral("\\LexoData\\SndL") + l + QLatin1Char('T') + n;
    case SentenceSound::OwnSentence: return root + QStringLiteral("\\MyLexo\\SndLX") + l + QLatin1Char('X') + n;
  }
  return {};
}

}  // namespace lexo::exercises
