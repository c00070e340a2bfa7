// The three sound exercises: their rules as tables of cases, and each real window on the spoken
// demo tree, started as the sound menu starts it.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "dictionary/SoundTables.h"
#include "exercises/ExerciseProcedures.h"
#include "exercises/SoundLearnExercises.h"
#include "exercises/SoundLearnExercisesTest.h"
#include "exercises/SoundLearnExercisesWrite.h"
#include "exercises/SoundSentenceBrowse.h"
#include "platform/sound/Sound.h"
#include "platform/window/Procedures.h"
#include "common/RecordSound.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::exercises;
using dictionary::GLO;

namespace {

using test::child;
using test::click;

// ---- Rules ---------------------------------------------------------------------------------------

TEST(SoundExerciseRules, SentenceListsByTabSoundAndFilter) {
  // A row gives the sentence's reference number, the chosen sound's number and the filter switch;
  // `listed` is whether the sentence belongs in the list on that tab.
  struct Case {
    SentenceTab tab;
    int refNo, soundNumber;
    bool filterOn, listed;
  };
  // On the Numeric and Alpha tabs with the filter on, a sentence is listed only when its reference
  // equals the sound: 2 against 2 is in, 3 against 2 is out. With the filter off, 3 against 2 is
  // listed on the Numeric tab, and the All tab lists it even with the filter on. Zero against zero
  // counts as an ordinary match.
  const Case cases[] = {
      {SentenceTab::Numeric, 2, 2, true, true},  {SentenceTab::Numeric, 3, 2, true, false},
      {SentenceTab::Numeric, 3, 2, false, true}, {SentenceTab::Alpha, 3, 2, true, false},
      {SentenceTab::Alpha, 2, 2, true, true},    {SentenceTab::All, 3, 2, true, true},
      {SentenceTab::Numeric, 0, 0, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sentenceListed(c.tab, c.refNo, c.soundNumber, c.filterOn), c.listed)
        << int(c.tab) << " " << c.refNo << " " << c.soundNumber << " " << c.filterOn;
}

TEST(SoundExerciseRules, TypedAnswersAreExactButForTrailingBlanks) {
  struct Case {
    const char* typed;
    const char* stored;
    bool right;
  };
  const Case cases[] = {
      {"Ä", "Ä", true},
      {"ä", "Ä", false},                       // case counts
      {" Der Bär.", "Der Bär.", false},        // a leading blank counts
      {"Der Bär.   ", "Der Bär.", true},       // trailing blanks do not
      {"Der Bär", "Der Bär.", false},          // nor does a missing full stop
      {"Der  Bär.", "Der Bär.", false},        // blanks inside count
  };
  // Both texts are decoded from UTF-8 first, so that "Ä" is compared as one character and not as
  // two bytes.
  for (const Case& c : cases)
    EXPECT_EQ(typedAnswerRight(QString::fromUtf8(c.typed), QString::fromUtf8(c.stored)), c.right) << c.typed;
}

TEST(SoundExerciseRules, PicksMatchOnlyStoredPicks) {
  struct Case {
    int pick, stored;
    bool right;
  };
  // Equality alone is not enough: 0, 6 and 7 fail even against themselves, while 3, 5, 8 and 9
  // match themselves. 8 and 9 are picks of their own, not wildcards, so a pick of 1 stays wrong
  // against a stored 9.
  const Case cases[] = {{9, 9, true}, {1, 9, false}, {8, 9, false}, {8, 8, true}, {9, 8, false}, {3, 3, true},
                        {0, 0, false}, {6, 6, false}, {7, 7, false}, {5, 5, true}};
  for (const Case& c : cases) EXPECT_EQ(pickRight(c.pick, c.stored), c.right) << c.pick << " vs " << c.stored;
}

TEST(SoundExerciseRules, SentenceSoundNames) {
  // The language goes before the kind letter and the sentence number after it, without padding:
  // language 2 and sentence 14 give SndL2L14.wav, and reading 3 gives SndL2T3.wav.
  EXPECT_EQ(sentenceSoundName(QStringLiteral("C:\\ZVQ_Main"), QStringLiteral("2"), SentenceSound::TeacherSentence, 14),
            QStringLiteral("C:\\ZVQ_Main\\LexoData\\SndL2L14.wav"));
  EXPECT_EQ(sentenceSoundName(QStringLiteral("C:\\ZVQ_Main"), QStringLiteral("2"), SentenceSound::TestReadings, 3),
            QStringLiteral("C:\\ZVQ_Main\\LexoData\\SndL2T3.wav"));
  // The learner's own sentence goes to another folder and carries X instead of L, so it cannot
  // share a name with the teacher's. The windows add a subfolder for the recording, as the paths
  // ending in /MyLexo/7/SndLX1X1.wav further down show.
  EXPECT_EQ(sentenceSoundName(QStringLiteral("C:\\ZVQ_Main"), QStringLiteral("1"), SentenceSound::OwnSentence, 7),
            QStringLiteral("C:\\ZVQ_Main\\MyLexo\\SndLX1X7.wav"));
}

// ---- The windows -------------------------------------------------------------------------------

class SoundExercises : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test body but still
    // runs TearDown. The session must come first, because the file names below are built from the
    // learning language.
    ASSERT_NO_FATAL_FAILURE(
        test::beginLearnerSession(tree, ctx, test::SessionStage::LanguagesChosen, test::DemoTreeKind::Spoken));
    registerExerciseProcedures();
    // GLO outlives a single test, so each value the windows depend on is set afresh: no recording
    // running, sound 1 chosen and the filter on.
    GLO.OnOffSwitch = 0;
    GLO.F_LexoSoundPractise = dictionary::soundPractiseFileName(GLO.LanguageLearn.str());
    GLO.F_LexoSoundLearn = dictionary::soundLearnFileName(GLO.LanguageLearn.str());
    GLO.SoundNumber = 1;
    GLO.FilterOn = 1;
  }
  // A test that stops halfway can leave a recording or a sound running, so both are ended before
  // the session is closed. The procedures registered in SetUp are undefined by name.
  void TearDown() override {
    for (const char* p : {SoundLearnExercises::Procedure, SoundLearnExercisesWrite::Procedure, SoundLearnExercisesTest::Procedure})
      procedures::undefine(QLatin1String(p));
    if (sound::isRecording()) sound::stopRecording();
    sound::stopPlaying();
    test::endLearnerSession();
  }
  // A sentence file of the test's own: two sentences of sound 1 (answers 9 and 8), one of sound 2
  // whose stored answer is no pick.
  void writeSentences() {
    // The global file name is changed before the table is opened, and the window started
    // afterwards finds the same name. So this must run after SetUp, which sets the name of the
    // demo file, and before drive().
    GLO.F_LexoSoundLearn = QStringLiteral("C:\\ZVQ_Main\\LexoMain\\SSM.T");
    auto& d = dictionary::dict(ctx);
    d.Relate.LexoSoundLearn.Open();
    struct Row {
      int no, ref, answer;
      const char* sound;
      const char* sentence;
      const char* english;
    } rows[] = {{1, 1, 9, "ei", "Mein Ei.", "My egg."},
                {2, 1, 8, "ei", "Dein Bein.", "Your leg."},
                {3, 2, 6, "au", "Das Haus.", "The house."}};
    for (const Row& r : rows) {
      // All rows go through the one record buffer: it is primed, then filled, then inserted.
      // Priming after the assignments would put the new values at risk.
      d.Access.LexoSoundLearn.primeRecord();
      d.VOCL.NO = r.no;
      d.VOCL.RefNO = r.ref;
      d.VOCL.CORRECTANSWERNO = r.answer;
      d.VOCL.SOUNDSHOW = QString::fromUtf8(r.sound);
      d.VOCL.LEARNEXAMPLE = QString::fromUtf8(r.sentence);
      d.VOCL.field(QStringLiteral("VOCL:TRANSLATEEXAMPLE2")) = QString::fromUtf8(r.english);
      // A failed assertion only leaves this helper, so callers wrap the call in
      // ASSERT_NO_FATAL_FAILURE to stop the test as well.
      ASSERT_EQ(d.Access.LexoSoundLearn.insertDirect(), tables::Status::Ok);
    }
    d.Relate.LexoSoundLearn.Close();
  }
  // Runs the steps while the window is open and then closes it with its Close button. The watchdog
  // is created before the call so that it covers the whole life of the window. An ASSERT inside
  // the steps ends only the steps, not the test.
  void drive(const char* procedure, const std::function<void(QWidget*)>& steps) {
    test::Watchdog watchdog;
    test::callAndDrive(ctx, QLatin1String(procedure), steps, {.closeWith = QStringLiteral("Close")});
    EXPECT_FALSE(watchdog.fired());
  }
  static int rows(QWidget* w) {
    auto* view = child<QTableView>(w, QStringLiteral("Browse"));
    // -1 stands for a missing view or model, so that it cannot pass for an empty list, which gives
    // 0.
    return view && view->model() ? view->model()->rowCount() : -1;
  }
  static QString text(QWidget* w, const char* name) {
    QLabel* l = child<QLabel>(w, QLatin1String(name));
    // A missing label reads as an empty string, so a comparison with a real text fails instead of
    // crashing.
    return l ? l->text() : QString();
  }
  static QString face(QWidget* w, const char* name) {
    auto* f = child<common::RecordIndicator>(w, QLatin1String(name));
    // Keeps only what follows the last backslash, so the tests compare plain icon names such as
    // Dot01.ico wherever the picture is stored.
    return f ? f->picture().section(QLatin1Char('\\'), -1) : QString();
  }
  static bool playedEndsWith(const QString& tail) { return sound::lastPlayed().endsWith(tail, Qt::CaseInsensitive); }

  // As a fixture member the tree outlives TearDown, so its files are still there while the session
  // is being ended.
  test::DataTree tree;
  Context& ctx = Context::mainContext();
};

TEST_F(SoundExercises, ListenAndLearnPlaysAndRecordsTheSentencesOwnFiles) {
  drive(SoundLearnExercises::Procedure, [&](QWidget* w) {
    EXPECT_GT(rows(w), 0);
    EXPECT_EQ(text(w, "VOCL:REFNO"), QStringLiteral("1"));
    click(w, QStringLiteral("BPLAYSOUND"));
    EXPECT_TRUE(playedEndsWith(QStringLiteral("/LexoData/Snd1A1.wav"))) << sound::lastPlayed().toStdString();
    click(w, QStringLiteral("BPLAY"));
    EXPECT_TRUE(playedEndsWith(QStringLiteral("/LexoData/SndL1L1.wav"))) << sound::lastPlayed().toStdString();

    click(w, QStringLiteral("BRECORDOWN"));
    EXPECT_EQ(GLO.OnOffSwitch, 1);
    EXPECT_TRUE(sound::recordingFile().endsWith(QStringLiteral("/MyLexo/7/SndLX1X1.wav"), Qt::CaseInsensitive))
        << sound::recordingFile().toStdString();
    // Something must have been recorded before the next click ends the recording, since BPLAYOWN
    // plays that same file afterwards.
    ASSERT_TRUE(test::waitForRecorded(300));
    // The teacher's sound ends the recording: the flag and the dot say so.
    click(w, QStringLiteral("BPLAYSOUND"));
    EXPECT_EQ(GLO.OnOffSwitch, 0);
    EXPECT_FALSE(sound::isRecording());
    EXPECT_EQ(face(w, "IMAGERECORD"), QStringLiteral("Dot01.ico"));
    click(w, QStringLiteral("BPLAYOWN"));
    EXPECT_TRUE(playedEndsWith(QStringLiteral("/MyLexo/7/SndLX1X1.wav"))) << sound::lastPlayed().toStdString();

    // "ALL" lists the sentences of every sound.
    const int numeric = rows(w);
    test::clickTab(child<QTabBar>(w, QStringLiteral("CurrentTab")), 1);
    // Strictly more rows are expected, which relies on the demo tree holding sentences for sounds
    // other than sound 1.
    EXPECT_GT(rows(w), numeric);
  });
}

TEST_F(SoundExercises, ListenAndWriteComparesExactlyAndPlaysTheSoundWhenWrong) {
  ASSERT_NO_FATAL_FAILURE(writeSentences());
  drive(SoundLearnExercisesWrite::Procedure, [&](QWidget* w) {
    // Three sentences were written, but the third refers to sound 2 and the filter keeps it out.
    EXPECT_EQ(rows(w), 2);
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("VOCL:LEARNEXAMPLE"))->isVisible());
    // The translations show while the sentence is still to be written.
    EXPECT_EQ(text(w, "VOCL:TRANSLATEEXAMPLE2"), QStringLiteral("My egg."));
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("VOCL:TRANSLATEEXAMPLE2"))->isVisible());
    // writeSentences() fills only the second translation, so the first stays blank.
    EXPECT_EQ(text(w, "VOCL:TRANSLATEEXAMPLE1"), QString());
    test::typeInto(w, QStringLiteral("LOC:SOUND2"), QStringLiteral("Mein Ei.   "));
    click(w, QStringLiteral("BCHECK2"));
    EXPECT_EQ(face(w, "IMAGEEXA"), QStringLiteral("Facesmle.ico"));
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("VOCL:LEARNEXAMPLE"))->isVisible());
    // Each check uncovers only its own answer: the sentence is now shown, while the sound is still
    // to be answered.
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("VOCL:SOUNDSHOW"))->isVisible());

    sound::stopPlaying();
    // The stored sound is "ei", so the capitals alone make this answer wrong.
    test::typeInto(w, QStringLiteral("LOC:SOUND1"), QStringLiteral("EI"));
    click(w, QStringLiteral("BCHECK1"));
    EXPECT_EQ(face(w, "IMAGESND"), QStringLiteral("Facesad.ico"));
    EXPECT_TRUE(playedEndsWith(QStringLiteral("/LexoData/Snd1A1.wav"))) << sound::lastPlayed().toStdString();

    // Another sentence: entries cleared, answers hidden, dots back.
    test::clickRow(child<QTableView>(w, QStringLiteral("Browse")), 1);
    EXPECT_TRUE(child<QLineEdit>(w, QStringLiteral("LOC:SOUND1"))->text().isEmpty());
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("VOCL:LEARNEXAMPLE"))->isVisible());
    EXPECT_EQ(face(w, "IMAGESND"), QStringLiteral("Dot01.ico"));
    EXPECT_EQ(face(w, "IMAGEEXA"), QStringLiteral("Dot01.ico"));
    EXPECT_EQ(text(w, "VOCL:TRANSLATEEXAMPLE2"), QStringLiteral("Your leg."));

    // Enter in either answer entry checks it, as its "Check" does, and nothing else.
    sound::stopPlaying();
    auto* sentence = child<QLineEdit>(w, QStringLiteral("LOC:SOUND2"));
    test::typeInto(sentence, QStringLiteral("Dein Bein."));
    QTest::keyClick(sentence, Qt::Key_Return);
    EXPECT_EQ(face(w, "IMAGEEXA"), QStringLiteral("Facesmle.ico"));
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("VOCL:LEARNEXAMPLE"))->isVisible());
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("VOCL:SOUNDSHOW"))->isVisible());
    auto* soundEntry = child<QLineEdit>(w, QStringLiteral("LOC:SOUND1"));
    test::typeInto(soundEntry, QStringLiteral("au"));
    // The keypad's Enter is a different key code from Return, used above, so both are covered.
    // "au" against "ei" is wrong, and the check below shows that a wrong answer uncovers the
    // stored one too.
    QTest::keyClick(soundEntry, Qt::Key_Enter);
    EXPECT_EQ(face(w, "IMAGESND"), QStringLiteral("Facesad.ico"));
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("VOCL:SOUNDSHOW"))->isVisible());
    EXPECT_TRUE(playedEndsWith(QStringLiteral("/LexoData/Snd1A1.wav"))) << sound::lastPlayed().toStdString();
    // The key press must not reach another button, such as one that closes the window.
    EXPECT_TRUE(w->isVisible());
  });
}

TEST_F(SoundExercises, TestYourselfJudgesPicksAllAndNone) {
  ASSERT_NO_FATAL_FAILURE(writeSentences());
  drive(SoundLearnExercisesTest::Procedure, [&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Test Yourself"));
    EXPECT_EQ(face(w, "IMAGEANSWER"), QStringLiteral("SeeAndHear.ico"));
    EXPECT_EQ(text(w, "SHOWANSWER"), QStringLiteral("Listen!"));
    // Sentence 1: all are correct.
    click(w, QStringLiteral("B1"));
    EXPECT_EQ(text(w, "SHOWANSWER"), QStringLiteral("Listen again!"));
    EXPECT_EQ(face(w, "IMAGEANSWER"), QStringLiteral("Facesad.ico"));
    EXPECT_TRUE(playedEndsWith(QStringLiteral("/LexoData/Snd1A1.wav"))) << sound::lastPlayed().toStdString();
    // BOK gives pick 9, which equals the stored answer of sentence 1; B1 before it gave a pick
    // that did not.
    click(w, QStringLiteral("BOK"));
    EXPECT_EQ(text(w, "SHOWANSWER"), QStringLiteral("Correct!"));
    EXPECT_EQ(face(w, "IMAGEANSWER"), QStringLiteral("Facesmle.ico"));
    EXPECT_EQ(text(w, "MYANSWER"), QStringLiteral("9"));
    // Sentence 2: none is correct; another sentence resets the face, the text and the pick.
    test::clickRow(child<QTableView>(w, QStringLiteral("Browse")), 1);
    EXPECT_EQ(face(w, "IMAGEANSWER"), QStringLiteral("SeeAndHear.ico"));
    EXPECT_EQ(text(w, "SHOWANSWER"), QStringLiteral("Listen!"));
    EXPECT_EQ(text(w, "MYANSWER"), QStringLiteral("0"));
    // Sentence 2 stores 8, so the 9 from BOK is wrong here and BX, the pick for none, is right.
    click(w, QStringLiteral("BOK"));
    EXPECT_EQ(text(w, "SHOWANSWER"), QStringLiteral("Listen again!"));
    click(w, QStringLiteral("BX"));
    EXPECT_EQ(text(w, "SHOWANSWER"), QStringLiteral("Correct!"));
    // The answer texts missing from the message table are added when the window closes, so
    // showing a sentence only reads the table.
    for (const char* key : {"Listen!", "Listen again!", "Correct!"}) EXPECT_FALSE(test::hasMessageEntry(ctx, QLatin1String(key))) << key;
  });
  // The same keys were absent while the window was open; they can be looked for only after drive()
  // has returned, when the window has closed.
  for (const char* key : {"Listen!", "Listen again!", "Correct!"}) EXPECT_TRUE(test::hasMessageEntry(ctx, QLatin1String(key))) << key;
}

TEST_F(SoundExercises, AnEmptySentenceListHasNothingToCheck) {
  // Set after SetUp and before the window opens. With the filter still on, no reference number
  // matches and the list stays empty.
  GLO.SoundNumber = 999;  // a sound without sentences
  drive(SoundLearnExercisesWrite::Procedure, [&](QWidget* w) {
    EXPECT_EQ(rows(w), 0);
    // With no current sentence there is nothing to compare or play, so these buttons must be
    // disabled rather than fail when clicked.
    for (const char* name : {"BCHECK1", "BCHECK2", "BPLAYSOUND", "BPLAY"})
      EXPECT_FALSE(child<QPushButton>(w, QLatin1String(name))->isEnabled()) << name;
    EXPECT_EQ(face(w, "IMAGESND"), QStringLiteral("Dot01.ico"));
  });
}

}  // namespace
