/*
 * Goes through the multiple-choice file of each learn language, names a sound for questions that
 * have none, and speaks the files that are missing. It adds no questions, so they must be written
 * before it runs. Names are committed file by file, while the speech jobs are gathered and spoken
 * together at the end.
 */
#include "DemoChoiceSounds.h"

#include "DemoCourse.h"
#include "DemoMedia.h"
#include "dictionary/Dictionary.h"
#include "dictionary/ExerciseTables.h"
#include "dictionary/Globals.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"

#include <QFileInfo>
#include <vector>

namespace lexo::demo {

using dictionary::GLO;
using tables::Status;

namespace {
// The learn languages the demo course has multiple-choice files for.
constexpr int ChoiceLanguages = 3;
}  // namespace

bool writeChoiceQuestionSounds(dictionary::Dictionary& d, const CourseOptions& course, QString* error) {
  if (!course.sounds) return true;
  std::vector<SpeechJob> jobs;
  for (int learn = 1; learn <= ChoiceLanguages; ++learn) {
    GLO.F_ExerciseMultiChoice_Lexo = QStringLiteral("C:\\ZVQ_Main\\LexoMain\\BooBoo%1.tps").arg(learn);
    d.Relate.ExerciseMultiChoice_Lexo.Open();
    tables::FileManager& access = d.Access.ExerciseMultiChoice_Lexo;
    bool ok = access.beginTransaction();
    access.setOrder(&d.MUC1.NUMBERKEY);
    // Language 1 reads MUC1:QUESTIONA and language 3 reads MUC1:QUESTIONC, the line in the
    // language being learned.
    const QString lineField = QStringLiteral("MUC1:QUESTION%1").arg(QChar(u'A' + learn - 1));
    while (ok && access.next() == Status::Ok) {
      const QString line = text::clipped(d.MUC1.field(lineField).str());
      if (line.isEmpty()) continue;
      QString stored = text::clipped(d.MUC1.SOUND1.str());
      if (stored.isEmpty()) {
        // The stored name has no drive letter; the "C" is put back below to resolve it. Question 5
        // of language 2 gets BooBoo2Q5.wav.
        stored = QStringLiteral(":\\ZVQ_Main\\LexoData\\BooBoo%1Q%2.wav").arg(learn).arg(d.MUC1.NUMBER.toInt());
        d.MUC1.SOUND1 = stored;
        ok = access.updateDirect() == Status::Ok;
      }
      const paths::Resolved file = paths::resolve(QStringLiteral("C") + stored);
      if (file.ok() && !QFileInfo::exists(file.localPath)) jobs.push_back({file.localPath, line, QChar(u'0' + learn)});
    }
    ok = ok && access.commit();
    if (!ok) access.rollback();
    const QString name = access.fileName();
    d.Relate.ExerciseMultiChoice_Lexo.Close();
    if (!ok) {
      if (error) *error = QStringLiteral("%1: the question sounds were not written").arg(name);
      return false;
    }
  }
  return speakAll(jobs, error);
}

}  // namespace lexo::demo
