/*
 * Puts the global state and the table files into the condition a test needs. A session starts
 * either from a copied demo tree, taken as far as the requested stage, or bare, with little more
 * than the data path set. The other helpers choose a lesson or read and change table rows through
 * the context's dictionary. They share GLO, so its file names must be set before the tables are
 * opened.
 */
#include "LearnerSession.h"

#include "dictionary/BookTables.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/ini/IniManager.h"
#include "shell/DriveSetup.h"
#include "shell/Main.h"
#include "shell/ShellProcedures.h"
#include "tools/demo/DemoTree.h"

namespace lexo::test {

using dictionary::GLO;

// The stages build on each other: each runs the steps of the earlier ones and returns at its own,
// so LoggedOn sets a UserID but no languages. A failed copy returns at once, before the INI
// manager is opened.
void beginLearnerSession(const DataTree& tree, Context& ctx, SessionStage stage, DemoTreeKind kind) {
  dictionary::installContextHooks();
  dictionary::resetGlobals();
  shell::registerShellProcedures();
  ASSERT_TRUE(copyDemoTree(tree.root(), kind));
  openIniManager(tree.path(QStringLiteral("LexoStudent2012_GOLD.INI")));
  if (stage == SessionStage::TreeCopied) return;

  shell::setFixedTexts();
  shell::loadDriveSetup(ctx);
  GLO.UserDir = ":\\ZVQ_Main";
  GLO.PictureExtension = ".jpg";
  shell::setTableFileNames();
  if (stage == SessionStage::ProgramStarted) return;

  GLO.UserID = QString::number(demo::DemoLearnerNumber);
  shell::setLearnerFilesAndMail();
  if (stage == SessionStage::LoggedOn) return;

  GLO.LanguageHome = "2";
  GLO.LanguageLearn = "1";
  GLO.LanguageThird = "3";
  GLO.ProgLanguage = "2";
  if (stage == SessionStage::LanguagesChosen) return;

  GLO.BookNo = demo::DemoBookNumber;
  GLO.BookIs = "Demo Book";
  GLO.F_ExerciseMasterHeader = dictionary::exerciseHeaderFileName();
}

void beginBareSession() {
  dictionary::installContextHooks();
  dictionary::resetGlobals();
  GLO.D_DataPath = "C";
  GLO.UserDir = ":\\ZVQ_Main";
}

void writeWordRows(Context& ctx, const QString& file, const std::vector<WordRow>& rows) {
  auto& d = dictionary::dict(ctx);
  GLO.F_LEXOUNLIMITED = file;
  d.Relate.Lexo_Unlimited.Open();
  for (const WordRow& r : rows) {
    d.Access.Lexo_Unlimited.primeRecord();
    d.VOU.VOCABNO = r.number;
    d.VOU.HeaderNO = r.lesson;
    d.VOU.SENTENCE1 = r.learn;
    d.VOU.SENTENCE2 = r.home;
    d.VOU.SELECT = r.select;
    d.VOU.StoryDiaLexo = r.source;
    d.VOU.WORDTYPE = r.type;
    d.VOU.IMAGENAME = r.imageName;
    d.VOU.IMAGE = r.image;
    ASSERT_EQ(d.Access.Lexo_Unlimited.insertDirect(), tables::Status::Ok);
  }
  d.Relate.Lexo_Unlimited.Close();
}

// Needs UserID and both languages in GLO first, as the last file name is built from them. Of the
// three names, only the phrase file's takes the lesson number.
void chooseLesson(int lesson) {
  GLO.HeadNumber = std::int16_t(lesson);
  GLO.F_PhraseFile = dictionary::wordListFileName(dictionary::WordListFile::LessonPhrases, lesson);
  GLO.F_VocabFile = dictionary::wordListFileName(dictionary::WordListFile::PictureVocabulary);
  GLO.F_LexoOwn = dictionary::lexoOwnFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
}

void endLearnerSession() { closeIniManager(); }

void emptyMessageTable(Context& ctx) {
  auto& d = dictionary::dict(ctx);
  d.Relate.MultiMessage.Open();
  tables::FileManager& table = d.Access.MultiMessage;
  // Each pass restarts the order and deletes the first record read, until none is left. A failed
  // delete also ends the loop, which could otherwise meet the same record for ever.
  for (;;) {
    table.setOrder(nullptr);
    if (table.next() != tables::Status::Ok || table.deleteRecord() != tables::Status::Ok) break;
  }
  d.Relate.MultiMessage.Close();
}

bool hasMessageEntry(Context& ctx, const QString& key) {
  auto& d = dictionary::dict(ctx);
  d.Relate.MultiMessage.Open();
  d.SAYIT.MessageGetter = key;
  const bool found = d.Access.MultiMessage.fetch(d.SAYIT.MESSAGEKEY) == tables::Status::Ok;
  d.Relate.MultiMessage.Close();
  return found;
}

void addSpecialLetterRow(Context& ctx, const QString& letter, const QString& keys, const QString& keyCode, bool active) {
  auto& d = dictionary::dict(ctx);
  d.Relate.Askews.Open();
  d.Access.Askews.primeRecord();
  d.HIL.LETTER = letter;
  d.HIL.COMBICODE = keys;
  d.HIL.KBKEYCODE = keyCode;
  d.HIL.Active = active ? 1 : 0;
  // The status is kept until after Close, because a failing ASSERT_EQ returns from the function at
  // once and would skip it.
  const tables::Status added = d.Access.Askews.insertDirect();
  d.Relate.Askews.Close();
  ASSERT_EQ(added, tables::Status::Ok);
}

}  // namespace lexo::test
