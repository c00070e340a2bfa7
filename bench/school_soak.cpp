// A school on one data tree: N learner processes and one translator's tool, all on one demo tree
// in one folder, each driving its real windows offscreen at a learner's pace, for a bounded time.
// Every process keeps a journal of what the program told it was saved, the messages it was shown
// and the lock waits it met; at the end the parent looks for every saved item in its table, checks
// every table file, and prints one line per figure.
//
//   school_soak [--learners N] [--minutes M | --seconds S] [--seed K] [--dir DIR] [--keep]
//
// Exit code 0 when nothing was lost, every table is sound, no process crashed or hung and no
// learner saw a message; 1 otherwise; 64 on bad usage.
#include "WindowDriving.h"
#include "common/LearnerTakes.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/chance/RandomSource.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/ini/IniManager.h"
#include "platform/paths/DataPaths.h"
#include "platform/tables/DayNumber.h"
#include "platform/tables/FileManager.h"
#include "platform/tables/LockWait.h"
#include "platform/window/LockWaitNotice.h"
#include "platform/window/Procedures.h"
#include "shell/DriveSetup.h"
#include "shell/Main.h"
#include "shell/Pass_Logon.h"
#include "shell/ShellProcedures.h"
#include "shell/UpdatePasswordSTU.h"
#include "translater/Build.h"
#include "translater/Dictionary.h"
#include "translater/Globals.h"
#include "translater/Main.h"
#include "translater/PreviewDiaImport.h"
#include "translater/TranslaterProcedures.h"
#include "tools/demo/DemoCourse.h"
#include "tools/demo/DemoCourseContent.h"
#include "tools/demo/DemoGrammar.h"
#include "grammar/GrammarProcedures.h"
#include "grammar/Hybrido_Stu.h"
#include "dictionary/GrammarTables.h"
#include "mail/TestMailServer.h"
#include "platform/mail/MailErrors.h"
#include "dictionary/BookTables.h"
#include "dictionary/ExerciseTables.h"
#include "platform/clock/ProgramClock.h"
#include "vocabulary/Do_Test_New.h"
#include "vocabulary/FlashCardsViewLexo.h"
#include "vocabulary/LexoTutor_Student_New.h"
#include "games/GameProcedures.h"
#include "TestSupport.h"
#include "vocabulary/My_Own_Vocab.h"
#include "tools/demo/DemoFlash.h"
#include "vocabulary/VocabularyProcedures.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>

using namespace lexo;

namespace {

constexpr int ExitUsage = 64;
constexpr int ExitFaults = 1;
constexpr int FirstLearner = 1001;
// How long the parent waits past the end for a child before it counts it as hung.
constexpr int GraceMs = 90000;

struct Options {
  QString role = QStringLiteral("parent");
  int learners = 30;
  double seconds = 300;
  quint32 seed = 1;
  QString dir;
  bool keep = false;
  // A child's own.
  int index = 0;
  QString tree;
  QString home;
  QString journal;
  int smtpPort = 0;
};

void usage() {
  std::fputs("usage: school_soak [--learners N] [--minutes M | --seconds S] [--seed K] [--dir DIR] [--keep]\n", stderr);
}

std::optional<Options> parse(const QStringList& args) {
  Options o;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    auto value = [&] { return args[++i]; };
    bool ok = true;
    if (a == QLatin1String("--keep")) o.keep = true;
    else if (!hasValue) return std::nullopt;
    else if (a == QLatin1String("--learners")) o.learners = value().toInt(&ok);
    else if (a == QLatin1String("--minutes")) o.seconds = value().toDouble(&ok) * 60;
    else if (a == QLatin1String("--seconds")) o.seconds = value().toDouble(&ok);
    else if (a == QLatin1String("--seed")) o.seed = value().toUInt(&ok);
    else if (a == QLatin1String("--dir")) o.dir = value();
    else if (a == QLatin1String("--role")) o.role = value();
    else if (a == QLatin1String("--index")) o.index = value().toInt(&ok);
    else if (a == QLatin1String("--tree")) o.tree = value();
    else if (a == QLatin1String("--home")) o.home = value();
    else if (a == QLatin1String("--journal")) o.journal = value();
    else if (a == QLatin1String("--smtp-port")) o.smtpPort = value().toInt(&ok);
    else return std::nullopt;
    if (!ok) return std::nullopt;
  }
  if (o.learners < 1 || o.seconds <= 0) return std::nullopt;
  return o;
}

QString learnerPassword(int number) { return QStringLiteral("p%1").arg(number); }

// ---------------------------------------------------------------------------------------------
// The journal every process keeps: one line per fact, flushed at once so a crash keeps it.

class Journal {
 public:
  explicit Journal(const QString& path) : file_(path) { file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text); }
  void line(const QStringList& fields) {
    QString text = fields.join(QLatin1Char('\t'));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    file_.write(text.toUtf8() + '\n');
    file_.flush();
  }

 private:
  QFile file_;
};

// What a child tells the journal besides its saves: every message the program showed, and every
// lock wait it met (how long, and whether it cleared or ended refused).
void watchMessagesAndWaits(Journal& journal) {
  GlobalErrors().setPresenter([&journal](const ShownMessage& m) {
    journal.line({QStringLiteral("message"), QString::number(m.id), m.title, m.text, m.procedure});
  });
  window::installLockWaitNotice();
  const tables::LockWaitPresenter shown = tables::lockWaitPresenter();
  struct Wait {
    QElapsedTimer clock;
    QString file;
    int depth = 0;
    bool ended = false;
  };
  auto wait = std::make_shared<Wait>();
  tables::setLockWaitPresenter(
      {[shown, wait](const QString& file) {
         if (wait->depth++ == 0) {
           wait->clock.start();
           wait->file = file;
           wait->ended = false;
         }
         if (shown.started) shown.started(file);
       },
       [shown, wait](const QString& file, int elapsed, int limit) {
         const bool goOn = shown.waiting ? shown.waiting(file, elapsed, limit) : true;
         if (elapsed >= limit) wait->ended = true;
         return goOn;
       },
       [shown, wait, &journal] {
         if (shown.ended) shown.ended();
         if (--wait->depth == 0)
           journal.line({QStringLiteral("wait"), QString::number(wait->clock.elapsed()), wait->file,
                         wait->ended ? QStringLiteral("refused") : QStringLiteral("cleared")});
       }});
}

// At a learner's pace, now and then a burst of quick steps.
class Pace {
 public:
  void next() {
    int ms;
    if (burst_ > 0) {
      --burst_;
      ms = randomBetween(0, 150);
    } else if (RandomSource::instance().oneIn(6)) {
      burst_ = randomBetween(2, 4);
      ms = randomBetween(0, 150);
    } else {
      ms = randomBetween(1500, 6000);
    }
    QTest::qWait(ms);
  }

 private:
  int burst_ = 0;
};

// ---------------------------------------------------------------------------------------------
// A learner.

// Types a word of the course into an entry key by key: letters a keyboard map has no key for
// (umlauts, accents) come as key events that carry just their text, as an input method sends them.
void typeWord(QWidget* entry, const QString& text) {
  test::typeInto(entry, QString());
  for (const QChar c : text) {
    if (c.unicode() < 0x80) QTest::keyClick(entry, char(c.unicode()));
    else QTest::sendKeyEvent(QTest::Click, entry, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

struct LearnerState {
  int number = 0;
  QString password;
  int changes = 0;
  int notes = 0;
};

// The password and e-mail form on the learner's own register record, as the frame's Password
// button reaches it; one change of either or both.  Journals what the form saved.
void changePasswordOrEmail(Context& ctx, LearnerState& me, Journal& journal) {
  auto& d = dictionary::dict(ctx);
  d.Relate.RegistrationNeu.Open();
  d.RegN.RegNumber = std::int64_t(me.number);
  if (d.Access.RegistrationNeu.fetch(d.RegN.REGISMASTER) != tables::Status::Ok) {
    journal.line({QStringLiteral("fault"), QStringLiteral("own register record not found")});
    d.Relate.RegistrationNeu.Close();
    return;
  }
  ++me.changes;
  const int what = randomBetween(0, 2);  // 0 e-mail, 1 password, 2 both
  const QString email = QStringLiteral("l%1.%2@school.example.org").arg(me.number).arg(me.changes);
  const QString password = QStringLiteral("q%1").arg(randomBetween(10000, 99999));
  QString result;
  ctx.GlobalRequest = ChangeRecord;
  const int response = test::callAndDrive(ctx, QStringLiteral("UpdatePasswordSTU"), [&](QWidget* form) {
    if (what != 0) {
      test::typeInto(form, QStringLiteral("OldPassword"), me.password);
      test::typeInto(form, QStringLiteral("NewPassword"), password);
      test::click(form, QStringLiteral("Button3"));
      if (auto* shown = form->findChild<QLineEdit*>(QStringLiteral("MessageIs"))) result = shown->text();
    }
    if (what != 1) test::typeInto(form, QStringLiteral("REGN:EMAIL"), email);
    test::click(form, QStringLiteral("OK"));
  });
  d.Relate.RegistrationNeu.Close();
  if (response != RequestCompleted) {
    journal.line({QStringLiteral("unsaved"), QStringLiteral("register"), QString::number(me.number), QString::number(response)});
    return;
  }
  const QString num = QString::number(me.number);
  if (what != 0 && result == shell::PasswordChangeReady) {
    me.password = password.left(6);
    journal.line({QStringLiteral("saved"), QStringLiteral("register"), num, QStringLiteral("password"), me.password});
  }
  if (what != 1) journal.line({QStringLiteral("saved"), QStringLiteral("register"), num, QStringLiteral("email"), email});
}

// The own vocabulary: a word of the dictionary searched by its home word and copied into the
// learner's own list.  Journals the two words of a copy the window called done.
void copyOwnWord(Context& ctx, LearnerState& me, Journal& journal) {
  const auto& words = demo::content::dictionaryWords();
  const QString wanted = words[size_t(randomBetween(0, int(words.size()) - 1))].text.in(2);
  if (wanted.isEmpty()) return;
  QString outcome, home, learn;
  test::Drive drive;
  drive.ready = [](QWidget* w) {
    auto* count = w->findChild<QLineEdit*>(QStringLiteral("CountRecords"));
    return count && !count->text().isEmpty();
  };
  drive.closeWith = QStringLiteral("Close");
  test::callAndDrive(
      ctx, QLatin1String(vocabulary::My_Own_Vocab::Procedure),
      [&](QWidget* w) {
        test::clickTab(w->findChild<QTabWidget*>(QStringLiteral("Sheet2")), 1);
        typeWord(w->findChild<QLineEdit*>(QStringLiteral("FindWordHome")), wanted);
        test::click(w, QStringLiteral("ScanHome"));
        auto* results = w->findChild<QTableWidget*>(QStringLiteral("List3"));
        if (!results || results->rowCount() == 0 || !results->item(0, 1) || !results->item(0, 2)) return;
        home = results->item(0, 1)->text();
        learn = results->item(0, 2)->text();
        results->scrollToItem(results->item(0, 1));
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0, 1)).center());
        test::click(w, QStringLiteral("MakeCopy"));
        if (auto* said = w->findChild<QLabel*>(QStringLiteral("GLO:Message2"))) outcome = said->text();
      },
      drive);
  if (outcome == QLatin1String("Copy OK"))
    journal.line({QStringLiteral("saved"), QStringLiteral("ownword"), QString::number(me.number), home + QLatin1Char('|') + learn,
                  QStringLiteral("present")});
}

// The grammar exercise's "Exercise Test", some answers right and some wrong, and back to its
// start, which keeps the score in the exercise's header when it beats the high score there (one
// header for the whole class).  Journals the score the window showed.
void playExerciseTest(Context& ctx, LearnerState& me, Journal& journal) {
  using dictionary::GLO;
  GLO.F_ExerciseMasterHeader = dictionary::grammarExerciseFileName(GLO.LanguageLearn.str());
  GLO.ExerciseNumber = std::int16_t(demo::demoGrammarHybridExercise(1));
  GLO.HeadNumber = demo::DemoGrammarHybridTopic;
  GLO.F_Hybrid = dictionary::hybridFileName(QStringLiteral(":\\ZVQ_Main\\LexoMain\\GHyb1.tps"));
  QString score;
  bool kept = false;
  test::callAndDrive(
      ctx, QStringLiteral("Hybrido_Stu"),
      [&](QWidget* w) {
        auto* modes = w->findChild<QTableWidget*>(QStringLiteral("LISTSELECTION"));
        if (!modes) return;
        int row = -1;
        for (int r = 0; r < modes->rowCount(); ++r)
          if (modes->item(r, 0) && modes->item(r, 0)->text() == QLatin1String("Exercise Test")) row = r;
        if (row < 0) return;
        test::clickRow(modes, row);
        test::click(w, QStringLiteral("BDONOW"));
        auto* tests = w->findChild<QTableWidget*>(QStringLiteral("PICKTESTLIST"));
        auto* entry = w->findChild<QLineEdit*>(QStringLiteral("STUDENTANSWER"));
        for (int guard = 0; tests && entry && tests->rowCount() > 0 && guard < 20; ++guard) {
          const int at = tests->currentRow();
          if (at < 0 || !tests->item(at, 0)) break;
          const QStringList answers = tests->item(at, 0)->data(grammar::Hybrido_Stu::RightAnswersRole).toStringList();
          const QString right = answers.isEmpty() ? QString() : answers.first();
          if (entry->isVisible()) typeWord(entry, RandomSource::instance().oneIn(3) ? QStringLiteral("nein") : right);
          test::click(w, QStringLiteral("BCHECK"));
        }
        if (auto* shown = w->findChild<QLabel*>(QStringLiteral("SCOREIS"))) score = shown->text();
        auto* sheet = w->findChild<QTabWidget*>(QStringLiteral("Sheet"));
        if (!sheet || sheet->currentIndex() != 2) return;
        test::click(w, QStringLiteral("BQUITPREVIEW:2"));
        kept = sheet->currentIndex() == 0;
      },
      {.closeAfter = true});
  if (kept && !score.isEmpty())
    journal.line({QStringLiteral("saved"), QStringLiteral("highscore"), QString::number(GLO.ExerciseNumber), QString::number(me.number),
                  score});
}

// The own notes: a note written in the insert form, now and then mailed to the teacher with a
// line of its own, through the mail server on loopback.  Journals the note's title and the mail's
// line when the window said they were stored and sent.
void writeNote(Context& ctx, LearnerState& me, Journal& journal) {
  const int n = ++me.notes;
  const QString title = QStringLiteral("Note %1 of %2").arg(n).arg(me.number);
  const bool mail = RandomSource::instance().oneIn(2);
  const QString line = QStringLiteral("Please read note %1 of learner %2.").arg(n).arg(me.number);
  bool stored = false, mailed = false;
  test::Drive drive;
  drive.ready = [](QWidget* w) { return w->findChild<QTableView*>(QStringLiteral("Browse:1")) != nullptr; };
  drive.closeAfter = true;
  test::callAndDrive(
      ctx, QStringLiteral("My_Own_Notes"),
      [&](QWidget* w) {
        auto* list = w->findChild<QTableView*>(QStringLiteral("Browse:1"));
        const int before = list->model()->rowCount();
        test::whenShown(QStringLiteral("Update_Notes_Own"), [&](QWidget* form) {
          test::typeInto(form, QStringLiteral("VOTNS:Header"), title);
          if (auto* memo = form->findChild<QTextEdit*>()) {
            memo->setFocus();
            QTest::keyClicks(memo, QStringLiteral("What I learnt today."));
          }
          test::click(form, QStringLiteral("OK"));
        });
        test::click(w, QStringLiteral("Insert"));
        stored = list->model()->rowCount() == before + 1;
        if (!stored || !mail) return;
        // The new note: the row that shows its title.
        int row = -1;
        for (int r = 0; r < list->model()->rowCount() && row < 0; ++r)
          for (int c = 0; c < list->model()->columnCount(); ++c)
            if (list->model()->index(r, c).data().toString().trimmed() == title) row = r;
        if (row < 0) return;
        test::clickRow(list, row);
        test::typeInto(w, QStringLiteral("VOTNS:MyMailNote"), line);
        test::whenShown(QStringLiteral("Mailbox"), [](QWidget* box) { test::click(box, QStringLiteral("OKBUTTON")); });
        test::click(w, QStringLiteral("BMAILTO"));
        auto* mark = w->findChild<QLabel*>(QStringLiteral("MAILED"));
        mailed = mark && mark->isVisible();
      },
      drive);
  const QString num = QString::number(me.number);
  if (stored) journal.line({QStringLiteral("saved"), QStringLiteral("note"), num, title, QStringLiteral("present")});
  if (mailed) journal.line({QStringLiteral("saved"), QStringLiteral("mail"), num, line, QStringLiteral("received")});
}

// The vocabulary test of a lesson, as its menu starts it: three words each way, some answered
// wrong, and the words first answered wrong saved into the learner's own list.  Journals each
// of those words once the window said it saved them.
void takeVocabularyTest(LearnerState& me, Journal& journal) {
  using dictionary::GLO;
  const int lesson = demo::FlashDemoLesson;
  GLO.F_ExerciseMasterHeader = dictionary::exerciseHeaderFileName();
  GLO.HeadNumber = std::int16_t(lesson);
  GLO.F_PhraseFile = dictionary::wordListFileName(dictionary::WordListFile::LessonPhrases, lesson);
  GLO.F_VocabFile = dictionary::wordListFileName(dictionary::WordListFile::PictureVocabulary);
  QPointer<WindowManager> started = procedures::start(QLatin1String(vocabulary::Do_Test_New::Procedure));
  auto* test = dynamic_cast<vocabulary::Do_Test_New*>(started.data());
  if (!test || !test->window()) {
    journal.line({QStringLiteral("fault"), QStringLiteral("the vocabulary test did not open")});
    return;
  }
  QPointer<QWidget> w = test->window();
  auto* caption = w->findChild<QLabel*>(QStringLiteral("SHOWVOCABOPTION"));
  if (!QTest::qWaitFor([caption] { return caption && !caption->text().isEmpty(); }, 5000))
    journal.line({QStringLiteral("fault"), QStringLiteral("the vocabulary test did not fill its caption")});
  // The option form's word count, as the learner sets it there.
  dictionary::dict(test->context()).GAMC.WORDSINSESSION = std::int64_t(3);
  test::click(w, QStringLiteral("PLAYGAMEMAKE"));
  test::click(w, QStringLiteral("PLAYGAME"));
  test::click(w, QStringLiteral("GONEXTRECORD"));
  auto* input = w->findChild<QLineEdit*>(QStringLiteral("INPUTIS"));
  auto* next = w->findChild<QPushButton*>(QStringLiteral("BNEXTPAGE"));
  for (int pass = 0; pass < 2 && started && input; ++pass) {
    for (int n = 0; n < 3 && started && input->isVisible(); ++n) {
      const vocabulary::TestWord word = test->passes().current();
      const QString right = (pass == 0 ? word.homeWord : word.learnWord).trimmed();
      typeWord(input, RandomSource::instance().oneIn(2) ? right : QStringLiteral("falsch"));
      test::click(w, QStringLiteral("BCHECKANSWER"));
    }
    if (started && next && next->isVisible()) test::click(next);
  }
  QStringList saved;
  if (started) {
    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("TABS"));
    if (tabs && tabs->currentWidget() && tabs->currentWidget()->objectName() == QLatin1String("TABSHOWRESULTS")) {
      for (const vocabulary::TestResultRow& r : test->passes().firstWrong())
        saved << r.word.homeWord.trimmed() + QLatin1Char('|') + r.word.learnWord.trimmed();
      test::click(w, QStringLiteral("SAVEMYVOCAB"));
      test::click(w, QStringLiteral("BEXITGAME"));
    } else {
      journal.line({QStringLiteral("fault"), QStringLiteral("the vocabulary test did not reach its results")});
    }
  }
  if (w) test::click(w, QStringLiteral("EXIT"));
  if (!QTest::qWaitFor([&started] { return started.isNull(); }, 3000))
    journal.line({QStringLiteral("fault"), QStringLiteral("the vocabulary test did not close")});
  for (const QString& pair : saved)
    journal.line({QStringLiteral("saved"), QStringLiteral("ownword"), QString::number(me.number), pair, QStringLiteral("present")});
}

// The flash cards of a lesson: a round of a few words, each flashed and answered on the answer
// card, some wrong (each kept in the learner's don't-know list), and "Save" putting the round's
// wrong words into his own list.  The program's clock is driven through the round as the window
// tests drive it, so the flash and the countdown take no real time (lock waits still count real
// time).  Journals the wrong words in the don't-know list, and in the own list once the window
// said it saved all of them.
void playFlashCards(LearnerState& me, Journal& journal) {
  using dictionary::GLO;
  const int lesson = demo::FlashDemoLesson;
  GLO.F_ExerciseMasterHeader = dictionary::exerciseHeaderFileName();
  GLO.HeadNumber = std::int16_t(lesson);
  GLO.F_PhraseFile = dictionary::wordListFileName(dictionary::WordListFile::LessonPhrases, lesson);
  GLO.F_VocabFile = dictionary::wordListFileName(dictionary::WordListFile::PictureVocabulary);
  ProgramClock::instance().drive(QDateTime::currentDateTime());
  QPointer<WindowManager> started = procedures::start(QLatin1String(vocabulary::FlashCardsViewLexo::Procedure));
  auto* flash = dynamic_cast<vocabulary::FlashCardsViewLexo*>(started.data());
  if (!flash || !flash->window()) {
    journal.line({QStringLiteral("fault"), QStringLiteral("the flash cards did not open")});
    ProgramClock::instance().release();
    return;
  }
  QPointer<QWidget> w = flash->window();
  auto* caption = w->findChild<QLabel*>(QStringLiteral("SHOWVOCABOPTION"));
  if (!QTest::qWaitFor([caption] { return caption && !caption->text().isEmpty(); }, 5000))
    journal.line({QStringLiteral("fault"), QStringLiteral("the flash cards did not fill their caption")});
  auto& game = dictionary::dict(flash->context()).GAMC;
  game.FIREOPTION = "S";  // one word a "Next"
  const qint64 flashMs = qint64(game.FLASHSLOW.toInt()) * 100;
  // The card's verdict pops up; the learner clicks it away.
  test::PopupClicker lost(QStringLiteral("FlashLost"));
  test::PopupClicker won(QStringLiteral("FlashOK"));
  test::click(w, QStringLiteral("PLAYGAMEMAKE"));
  test::click(w, QStringLiteral("PLAYGAME"));
  const int words = randomBetween(2, 4);
  for (int n = 0; n < words && started && flash->game().practice().size() > flash->game().done().size(); ++n) {
    test::click(w, QStringLiteral("GONEXTRECORD"));
    ProgramClock::instance().advance(flashMs);
    vocabulary::FlashAnswerCard* card = flash->answerCard();
    const auto* current = flash->game().current();
    if (!card || !current) {
      journal.line({QStringLiteral("fault"), QStringLiteral("the flash cards showed no answer card")});
      break;
    }
    const int how = randomBetween(0, 2);  // right, wrong, or the time runs out
    if (how == 2) {
      ProgramClock::instance().advance(600000);
      continue;
    }
    typeWord(card->entry(), how == 0 ? current->word(GLO.LanguageLearn.clipped()).trimmed() : QStringLiteral("falsch"));
    test::click(card, QStringLiteral("OKBUTTON"));
  }
  QStringList saved, dontKnow;
  if (started && !flash->answerCard()) {
    // Every word answered wrong went into the don't-know list as it was answered.
    for (const vocabulary::FlashWrongRow& r : flash->game().wrong())
      saved << r.entry.word(GLO.LanguageHome.clipped()).trimmed() + QLatin1Char('|') + r.entry.word(GLO.LanguageLearn.clipped()).trimmed();
    dontKnow = saved;
    test::click(w, QStringLiteral("SAVEMYVOCAB"));
    // The summary line counts the words added out of the words saved.
    const QString summary = w ? test::shownText(w, QStringLiteral("LOC:BOOK")) : QString();
    if (!summary.endsWith(QLatin1Char('/') + QString::number(saved.size()))) {
      journal.line({QStringLiteral("unsaved"), QStringLiteral("flashcards"), QString::number(me.number), summary});
      saved.clear();
    }
    test::click(w, QStringLiteral("BEXITGAME"));
  }
  if (w) test::click(w, QStringLiteral("EXIT"));
  if (!QTest::qWaitFor([&started] { return started.isNull(); }, 3000))
    journal.line({QStringLiteral("fault"), QStringLiteral("the flash cards did not close")});
  ProgramClock::instance().release();
  journal.line({QStringLiteral("played"), QStringLiteral("flashcards"), QString::number(saved.size())});
  for (const QString& pair : dontKnow)
    journal.line({QStringLiteral("saved"), QStringLiteral("dontknow"), QString::number(me.number), pair, QStringLiteral("present")});
  for (const QString& pair : saved)
    journal.line({QStringLiteral("saved"), QStringLiteral("ownword"), QString::number(me.number), pair, QStringLiteral("present")});
}

// The trainer on a lesson's words, the learner's own voice recorded to one of them through the
// talk sheet (on the computer's sound device) and played back.  Journals the recording's file
// once the window stopped it.
void recordOwnVoice(Context& ctx, LearnerState&, Journal& journal) {
  using dictionary::GLO;
  const int lesson = demo::FlashDemoLesson;
  GLO.HeadNumber = std::int16_t(lesson);
  GLO.F_PhraseFile = dictionary::wordListFileName(dictionary::WordListFile::LessonPhrases, lesson);
  GLO.F_LEXOUNLIMITED = GLO.F_PhraseFile;
  GLO.LexolistSelect = "A";
  GLO.OnOffSwitch = 0;
  QString file;
  test::Drive drive;
  drive.ready = [](QWidget* w) {
    auto* list = w->findChild<QLineEdit*>(QStringLiteral("LEXOLIST"));
    return list && !list->text().isEmpty();
  };
  drive.closeWith = QStringLiteral("CLOSE");
  test::callAndDrive(
      ctx, QLatin1String(vocabulary::LexoTutor_Student_New::Procedure),
      [&](QWidget* w) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        test::click(w, QStringLiteral("RECORDMYVOICE"));
        const int row = randomBetween(1, 3);
        auto* word = w->findChild<QLineEdit*>(QStringLiteral("SHOWQ%1").arg(row));
        if (!word || word->text().trimmed().isEmpty()) return;
        const QString button = QStringLiteral("STALKRECORD%1").arg(row);
        test::click(w, button);
        if (GLO.OnOffSwitch != 1) return;
        const bool heard = test::waitForRecorded(randomBetween(300, 900));
        test::click(w, button);
        // The take is the learner's own, in his folder of the shared tree.
        if (heard && GLO.OnOffSwitch == 0) file = common::ownTakeFile(GLO.SoundFile.clipped());
        test::click(w, QStringLiteral("STALK%1").arg(row));
      },
      drive);
  if (!file.isEmpty()) journal.line({QStringLiteral("saved"), QStringLiteral("recording"), file, QStringLiteral("sound")});
}

// Funnels and Buckets on a lesson's words: a quickfire round, each falling word answered by the
// number of an answer, some with a key that is no answer, wrong at once.  The game keeps no score
// once it closes; what it saves is each word answered wrong, in the learner's don't-know list.
// The program's clock is driven through the round.  Journals the home word of every answer the
// game counted wrong.
void playFunnels(Context& ctx, LearnerState& me, Journal& journal) {
  using dictionary::GLO;
  const int lesson = demo::FlashDemoLesson;
  GLO.HeadNumber = std::int16_t(lesson);
  GLO.F_PhraseFile = dictionary::wordListFileName(dictionary::WordListFile::LessonPhrases, lesson);
  GLO.LexoView = "P";
  ProgramClock::instance().drive(QDateTime::currentDateTime());
  std::vector<std::unique_ptr<test::PopupClicker>> popups;
  for (const char* name : {"FlashWon", "FlashLost", "FlashTimesUp", "FlashSaved", "Smiley", "SayShort", "ShowNoRecords"})
    popups.push_back(std::make_unique<test::PopupClicker>(QLatin1String(name)));
  auto settle = [] {
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
  };
  QStringList wrong;
  test::callAndDrive(
      ctx, QStringLiteral("Funnels"),
      [&](QWidget* w) {
        settle();
        if (!w->findChild<QWidget*>(QStringLiteral("GUESSWORD"))) return;
        test::click(w, QStringLiteral("GETNEXT"));
        settle();
        // The answer window and its entry are made with the first word.
        auto* entry = w->findChild<QLineEdit*>(QStringLiteral("LetterEntry"));
        if (!entry) return;
        const int words = randomBetween(2, 4);
        for (int n = 0; n < words && test::shownText(w, QStringLiteral("ToDo")).toInt() > 0; ++n) {
          const QString home = test::shownText(w, QStringLiteral("GUESSWORD")).trimmed();
          const int before = test::shownText(w, QStringLiteral("Wrong")).toInt();
          const QString key = RandomSource::instance().oneIn(3) ? QStringLiteral("x") : QString::number(randomBetween(1, 5));
          entry->setFocus();
          QTest::keyClicks(entry, key);
          settle();
          QTest::qWait(50);  // the verdict's popup clicked away
          settle();
          if (test::shownText(w, QStringLiteral("Wrong")).toInt() > before && !home.isEmpty()) wrong << home;
        }
      },
      {.closeWith = QStringLiteral("EXIT")});
  popups.clear();
  ProgramClock::instance().release();
  journal.line({QStringLiteral("played"), QStringLiteral("funnels"), QString::number(wrong.size())});
  for (const QString& home : wrong)
    journal.line({QStringLiteral("saved"), QStringLiteral("dontknow"), QString::number(me.number), home, QStringLiteral("present")});
}

// The selection screen: languages and the demo book chosen, "&Select", which writes the book's
// lessons in the learner's languages into the class's lesson file, until its doors open.
void selectBook(LearnerState&, Journal& journal) {
  QPointer<WindowManager> screen = procedures::start(QStringLiteral("SelectionScreen"));
  if (!screen || !screen->window()) {
    journal.line({QStringLiteral("fault"), QStringLiteral("the selection screen did not open")});
    return;
  }
  QWidget* w = screen->window();
  QApplication::processEvents();
  test::click(w, QStringLiteral("GLO:LanguageHome_2"));
  test::click(w, QStringLiteral("GLO:LanguageLearn_1"));
  if (auto* books = w->findChild<QComboBox*>(QStringLiteral("MAIC:BookNo"))) {
    books->setFocus();
    if (books->currentIndex() < 0) QTest::keyClick(books, Qt::Key_Down);
  }
  auto* select = w->findChild<QPushButton*>(QStringLiteral("Close"));
  auto* door = w->findChild<QPushButton*>(QStringLiteral("BStoryBook"));
  if (select && select->isEnabled()) test::click(select);
  if (door && door->isEnabled()) journal.line({QStringLiteral("selected")});
  else journal.line({QStringLiteral("fault"), QStringLiteral("\"&Select\" left the doors shut")});
  if (screen && screen->window()) screen->window()->close();
  QApplication::processEvents();
}

int runLearner(const Options& o) {
  Journal journal(o.journal);
  RandomSource::instance().seed(o.seed * 1000u + quint32(o.index));
  dictionary::installContextHooks();
  dictionary::resetGlobals();
  shell::registerShellProcedures();
  vocabulary::registerVocabularyProcedures();
  grammar::registerGrammarProcedures();
  games::registerGameProcedures();
  // A computer of the school: its own start folder (drive set-up and INI file), the data tree on
  // the shared drive.
  paths::setStartFolder(o.home);
  paths::setDriveFolder(QLatin1Char('C'), o.tree);
  openIniManager(o.home + QStringLiteral("/LexoStudent2012_GOLD.INI"));
  watchMessagesAndWaits(journal);
  Context& ctx = Context::mainContext();
  using dictionary::GLO;
  shell::setFixedTexts();
  shell::loadDriveSetup(ctx);
  GLO.UserDir = ":\\ZVQ_Main";
  GLO.PictureExtension = ".jpg";
  shell::setTableFileNames();

  LearnerState me;
  me.number = FirstLearner + o.index;
  me.password = learnerPassword(me.number);
  {
    // The logon's check against the shared register.
    Context logon;
    auto& d = dictionary::dict(logon);
    d.Relate.RegistrationNeu.Open();
    shell::LogonCheck check(logon);
    QString id = QString::number(me.number);
    const bool known = check.checkUserId(id) == shell::LogonCheck::IdOutcome::Found;
    const bool accepted = known && check.checkPassword(id, me.password) == shell::LogonCheck::PasswordOutcome::Accepted;
    d.Relate.RegistrationNeu.Close();
    if (!accepted) {
      journal.line({QStringLiteral("fault"), QStringLiteral("logon refused")});
      closeIniManager();
      return ExitFaults;
    }
  }
  GLO.UserID = QString::number(me.number);
  shell::setLearnerFilesAndMail();
  GLO.LanguageHome = "2";
  GLO.LanguageLearn = "1";
  GLO.LanguageThird = "3";
  GLO.ProgLanguage = "2";
  GLO.F_LexoOwn = dictionary::lexoOwnFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
  GLO.BookNo = demo::DemoBookNumber;
  GLO.BookIs = "Demo Book";
  GLO.F_StudentNotes = dictionary::studentNotesFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
  GLO.UserName = QStringLiteral("Learner %1").arg(me.number);
  dictionary::SMTP.FromHeaderName = GLO.UserName.str();
  dictionary::SMTP.FromHeaderAddress = QStringLiteral("l%1@school.example.org").arg(me.number);
  dictionary::SMTP.Server = "127.0.0.1";
  dictionary::SMTP.Port = std::int16_t(o.smtpPort);
  dictionary::SMTP.User = "";
  dictionary::SMTP.Password = "";
  GLO.MailTo = "teacher@school.example.org";
  mail::MailErrors::instance().setViewer([&journal](const QString& title, const QStringList& errors) {
    journal.line({QStringLiteral("message"), QStringLiteral("mail"), title, errors.join(QStringLiteral("; "))});
  });
  journal.line({QStringLiteral("logon"), QString::number(me.number)});
  // Recordings only where the computer has a sound device to record from.
  const QString noSound = test::audioMissing();
  if (!noSound.isEmpty())
    journal.line({QStringLiteral("note"), QStringLiteral("learners record nothing, skipped: %1").arg(noSound)});

  QElapsedTimer clock;
  clock.start();
  Pace pace;
  const qint64 endMs = qint64(o.seconds * 1000);
  // A warning popup of the program is a message the learner saw: noted, and clicked away.
  test::PopupClicker warnings(QStringLiteral("ShowWarning"), [&journal](QWidget*) {
    journal.line({QStringLiteral("message"), QStringLiteral("warning"), dictionary::GLO.Message1.clipped(), dictionary::GLO.Message2.clipped()});
  });
  selectBook(me, journal);  // where the program goes after the logon
  while (clock.elapsed() < endMs) {
    // Most of a learner's saves are his own words; now and then the password or e-mail, a note,
    // a test, flash cards, a game, or (where there is sound) his own voice in the trainer.
    const int what = randomBetween(0, 11);
    if (what == 0) selectBook(me, journal);
    else if (what == 7) writeNote(ctx, me, journal);
    else if (what == 8) takeVocabularyTest(me, journal);
    else if (what == 9) playFlashCards(me, journal);
    else if (what == 10 && noSound.isEmpty()) recordOwnVoice(ctx, me, journal);
    else if (what == 10) copyOwnWord(ctx, me, journal);
    else if (what == 11) playFunnels(ctx, me, journal);
    else if (what <= 2) changePasswordOrEmail(ctx, me, journal);
    else if (what <= 4) copyOwnWord(ctx, me, journal);
    else playExerciseTest(ctx, me, journal);
    pace.next();
  }
  procedures::endAll();
  closeIniManager();
  const int faults = ::testing::UnitTest::GetInstance()->ad_hoc_test_result().total_part_count();
  if (faults > 0) journal.line({QStringLiteral("fault"), QStringLiteral("%1 driving checks failed").arg(faults)});
  journal.line({QStringLiteral("done")});
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The translator's tool on the exchange packet of the same tree.

int runTranslator(const Options& o) {
  Journal journal(o.journal);
  RandomSource::instance().seed(o.seed * 1000u + 999u);
  paths::setStartFolder(o.home);
  paths::setDriveFolder(QLatin1Char('C'), o.tree);
  watchMessagesAndWaits(journal);
  translater::registerTranslaterProcedures();
  translater::resetGlobals();
  translater::setStartValues();
  translater::setBuild(translater::Build::Full);
  using translater::GLO;
  GLO.D_DataPath = "C";
  GLO.Translater = "C";
  GLO.TranslaterLan = "French";
  GLO.UserDir = ":\\ZVQ_Main\\";
  GLO.F_TransData = "C:\\LexoTrans\\TransdataC.tps";

  // Recordings only where the computer has a sound device to record from.
  const QString noSound = test::audioMissing();
  if (!noSound.isEmpty())
    journal.line({QStringLiteral("note"), QStringLiteral("the translator records nothing, skipped: %1").arg(noSound)});
  QElapsedTimer clock;
  clock.start();
  Pace pace;
  const qint64 endMs = qint64(o.seconds * 1000);
  int saves = 0;
  while (clock.elapsed() < endMs) {
    const int lesson = randomBetween(1, 3);
    GLO.HeadNumber = std::int16_t(lesson);
    const QString file = QStringLiteral("C:\\LexoTrans\\DIX%1.tps").arg(lesson);
    GLO.F_Dialoguesx = file;
    auto* preview = dynamic_cast<translater::PreviewDiaImport*>(procedures::start(QStringLiteral("PreviewDiaImport")));
    if (!preview || !preview->window()) {
      journal.line({QStringLiteral("fault"), QStringLiteral("the dialogue window did not open")});
      pace.next();
      continue;
    }
    QWidget* w = preview->window();
    const int lines = int(preview->list().rows().size());
    for (int step = 0; step < 3 && lines > 0 && clock.elapsed() < endMs; ++step) {
      const int index = randomBetween(0, lines - 1);
      preview->selectIndex(index);
      const std::int64_t row = preview->selectedRow();
      const QString text = QStringLiteral("Traduction %1").arg(++saves);
      bool saved = false;
      test::whenShown(QStringLiteral("UpdateDiaImport"), [&](QWidget* form) {
        test::typeInto(form, QStringLiteral("DIAX:StoryTrans1"), text);
        test::click(form, QStringLiteral("OK"));
        saved = !form->isVisible();
      });
      test::click(w, QStringLiteral("Change"));
      if (saved)
        journal.line({QStringLiteral("saved"), QStringLiteral("dialogue"), file, QString::number(row), text});
      pace.next();
    }
    // Now and then the selected line spoken into the microphone, started and stopped by its
    // record button; the file is the one the start named.
    if (noSound.isEmpty() && lines > 0 && clock.elapsed() < endMs && RandomSource::instance().oneIn(2)) {
      preview->selectIndex(randomBetween(0, lines - 1));
      test::click(w, QStringLiteral("BRecordS"));
      if (GLO.OnOffSwitch == 1) {
        const bool heard = test::waitForRecorded(randomBetween(300, 900));
        test::click(w, QStringLiteral("BRecordS"));
        if (heard && GLO.OnOffSwitch == 0 && !preview->soundFile().isEmpty())
          journal.line({QStringLiteral("saved"), QStringLiteral("recording"), preview->soundFile(), QStringLiteral("sound")});
      }
      pace.next();
    }
    w->close();
    QApplication::processEvents();
  }
  procedures::endAll();
  const int faults = ::testing::UnitTest::GetInstance()->ad_hoc_test_result().total_part_count();
  if (faults > 0) journal.line({QStringLiteral("fault"), QStringLiteral("%1 driving checks failed").arg(faults)});
  journal.line({QStringLiteral("done")});
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The parent.

bool addLearners(const QString& tree, int count, QString& error) {
  dictionary::installContextHooks();
  dictionary::resetGlobals();
  paths::setStartFolder(tree);
  paths::setDriveFolder(QLatin1Char('C'), tree);
  dictionary::GLO.F_RegistrationNeu = "C:\\ZVQ_Main\\UStu.dat";
  Context ctx;
  auto& d = dictionary::dict(ctx);
  d.Relate.RegistrationNeu.Open();
  auto& r = d.RegN;
  for (int i = 0; i < count; ++i) {
    const int number = FirstLearner + i;
    d.Access.RegistrationNeu.primeRecord();
    r.RegNumber = number;
    r.ADMISSIONNO = QStringLiteral("S%1").arg(number);
    r.FIRSTNAMESTUDENT = QStringLiteral("Learner");
    r.SURNAMESTUDENT = QString::number(number);
    r.PASSWORD = learnerPassword(number);
    r.EMAIL = QStringLiteral("l%1@school.example.org").arg(number);
    r.STATUS = 1;
    r.SCHOOLIN = "Soak School";
    r.LANGUAGEHOME = "2";
    r.LANGUAGELEARN = "1";
    r.THIRDLANGUAGE = "3";
    r.DEFAULTBOOKNO = 1;
    r.DATEARRIVED = tables::todayNumber();
    if (d.Access.RegistrationNeu.insert() != tables::Status::Ok) {
      error = QStringLiteral("learner %1 could not be added to the register").arg(number);
      d.Relate.RegistrationNeu.Close();
      return false;
    }
  }
  d.Relate.RegistrationNeu.Close();
  return true;
}

struct Child {
  QString name;
  QString journal;
  std::unique_ptr<QProcess> process;
  bool hung = false;
  bool crashed = false;
  int exitCode = -1;
};

struct Findings {
  int saved = 0;
  int lost = 0;
  QStringList lostItems;
  std::vector<qint64> waits;
  int refusedWaits = 0;
  QStringList messages;
  QStringList faults;
  QStringList notes;
  int unfinished = 0;
};

// The last value each learner's journal says was saved for each field, and each translated line.
void readJournal(const QString& path, bool learner, Findings& f, std::map<QString, QString>& lastSaved) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    f.faults << QStringLiteral("no journal %1").arg(path);
    return;
  }
  bool done = false;
  while (!file.atEnd()) {
    const QStringList fields = QString::fromUtf8(file.readLine()).chopped(1).split(QLatin1Char('\t'));
    const QString& kind = fields.value(0);
    if (kind == QLatin1String("saved")) {
      ++f.saved;
      if (fields.value(1) == QLatin1String("highscore")) {
        // The class's best score of an exercise: the header must hold at least the best any
        // learner was shown.
        QString& best = lastSaved[QStringLiteral("highscore\t") + fields.value(2)];
        best = QString::number(std::max(best.toInt(), fields.value(4).toInt()));
        continue;
      }
      // register NUMBER FIELD VALUE, or dialogue FILE ROW TEXT: the key is all but the value.
      lastSaved[fields.mid(1, fields.size() - 2).join(QLatin1Char('\t'))] = fields.last();
    } else if (kind == QLatin1String("wait")) {
      if (learner) f.waits.push_back(fields.value(1).toLongLong());
      if (fields.value(3) == QLatin1String("refused")) ++f.refusedWaits;
    } else if (kind == QLatin1String("message")) {
      f.messages << QStringLiteral("%1: message %2 \"%3\" %4").arg(QFileInfo(path).baseName(), fields.value(1), fields.value(2), fields.value(3));
    } else if (kind == QLatin1String("fault")) {
      f.faults << QStringLiteral("%1: %2").arg(QFileInfo(path).baseName(), fields.value(1));
    } else if (kind == QLatin1String("note")) {
      f.notes << fields.value(1);
    } else if (kind == QLatin1String("done")) {
      done = true;
    }
  }
  if (!done) ++f.unfinished;
}

// Every journalled save looked up in its table, through the program's own tables.
void checkSaved(const QString& tree, const std::map<QString, QString>& lastSaved, const QStringList& mailed, Findings& f) {
  paths::setStartFolder(tree);
  paths::setDriveFolder(QLatin1Char('C'), tree);
  dictionary::GLO.D_DataPath = "C";
  dictionary::GLO.UserDir = ":\\ZVQ_Main";
  Context ctx;
  auto& d = dictionary::dict(ctx);
  d.Relate.RegistrationNeu.Open();
  for (const auto& [key, value] : lastSaved) {
    const QStringList k = key.split(QLatin1Char('\t'));
    QString stored;
    if (k.value(0) == QLatin1String("register")) {
      d.RegN.RegNumber = std::int64_t(k.value(1).toLongLong());
      if (d.Access.RegistrationNeu.fetch(d.RegN.REGISMASTER) == tables::Status::Ok)
        stored = k.value(2) == QLatin1String("password") ? d.RegN.PASSWORD.str() : d.RegN.EMAIL.str();
      else
        stored = QStringLiteral("<no record>");
    } else if (k.value(0) == QLatin1String("highscore")) {
      dictionary::GLO.F_ExerciseMasterHeader = dictionary::grammarExerciseFileName(QStringLiteral("1"));
      d.Relate.ExerciseMasterHeader.Open();
      d.HEAD.NUMBER = std::int64_t(k.value(1).toInt());
      const bool found = d.Access.ExerciseMasterHeader.fetch(d.HEAD.HEADNOKEY) == tables::Status::Ok;
      const int best = found ? int(d.HEAD.field(QStringLiteral("HEAD:HIGHSCORE")).toInt() & 0xFF) : -1;
      d.Relate.ExerciseMasterHeader.Close();
      // Any higher score is as good: only a best score that went missing is lost.
      stored = best >= value.toInt() ? value : QString::number(best);
    } else if (k.value(0) == QLatin1String("mail")) {
      stored = mailed.contains(k.value(2)) ? value : QStringLiteral("not received");
    } else if (k.value(0) == QLatin1String("note")) {
      dictionary::GLO.F_StudentNotes = dictionary::studentNotesFileName(k.value(1), QStringLiteral("2"), QStringLiteral("1"));
      const tables::TableDecl& decl = dictionary::Lexo_Student_NotesTable();
      tables::Record buffer(decl);
      ErrorStatus status;
      const QString name = dictionary::GLO.F_StudentNotes.str();
      tables::FileManager manager(decl, buffer, status, [name] { return name; });
      manager.setReadOnly(true);
      manager.open();
      manager.setOrder(nullptr);
      stored = QStringLiteral("absent");
      const int header = decl.slotOf(QStringLiteral("VOTNS:Header"));
      while (stored == QLatin1String("absent") && manager.next() == tables::Status::Ok)
        if (buffer.slotText(header).trimmed() == k.value(2)) stored = value;
      manager.close();
    } else if (k.value(0) == QLatin1String("ownword") || k.value(0) == QLatin1String("dontknow")) {
      // Both words in one record of the learner's own list, or of his don't-know list.
      const QStringList pair = k.value(2).split(QLatin1Char('|'));
      const bool own = k.value(0) == QLatin1String("ownword");
      const tables::TableDecl& decl = own ? dictionary::Lexo_OwnTable() : dictionary::Lexo_StuDontKnowTable();
      tables::Record buffer(decl);
      ErrorStatus status;
      const QString name = own ? dictionary::lexoOwnFileName(k.value(1), QStringLiteral("2"), QStringLiteral("1"))
                               : dictionary::dontKnowFileName(k.value(1));
      tables::FileManager manager(decl, buffer, status, [name] { return name; });
      manager.setReadOnly(true);
      manager.open();
      manager.setOrder(nullptr);
      stored = QStringLiteral("absent");
      while (stored == QLatin1String("absent") && manager.next() == tables::Status::Ok) {
        int matches = 0;
        for (const QString& word : pair)
          for (int slot = 0; slot < decl.slotCount(); ++slot)
            if (buffer.slotText(slot).trimmed().compare(word.trimmed(), Qt::CaseInsensitive) == 0) {
              ++matches;
              break;
            }
        if (matches == int(pair.size())) stored = QStringLiteral("present");
      }
      manager.close();
    } else if (k.value(0) == QLatin1String("recording")) {
      // A sound file that holds what was recorded (the same learner's later recording of the same
      // word replaces it; another learner's does not).
      const test::WavFacts wav = test::readWav(paths::resolve(k.value(1)).localPath);
      stored = wav.frames < 0 ? QStringLiteral("missing") : wav.frames == 0 ? QStringLiteral("silent") : value;
    } else if (k.value(0) == QLatin1String("dialogue")) {
      const tables::TableDecl& decl = translater::DialoguesXTable();
      tables::Record buffer(decl);
      ErrorStatus status;
      const QString name = k.value(1);
      tables::FileManager manager(decl, buffer, status, [name] { return name; });
      manager.setReadOnly(true);
      manager.open();
      if (manager.fetchRow(k.value(2).toLongLong()) == tables::Status::Ok)
        stored = buffer.slotText(decl.slotOf(QStringLiteral("DIAX:StoryTrans1"))).trimmed();
      else
        stored = QStringLiteral("<no row>");
      manager.close();
    }
    if (stored != value) {
      ++f.lost;
      f.lostItems << QStringLiteral("%1 = \"%2\", found \"%3\"").arg(QString(key).replace(QLatin1Char('\t'), QLatin1Char(' ')), value, stored);
    }
  }
  d.Relate.RegistrationNeu.Close();
}

// SQLite's own check of every table file of the tree (the sealed register is checked by reading
// it back through the program above).
int checkTables(const QString& tree, QStringList& damaged) {
  int checked = 0;
  QDirIterator it(tree, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.read(16) != QByteArray("SQLite format 3\0", 16)) continue;
    f.close();
    sqlite3* db = nullptr;
    QString verdict;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) verdict += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
      } else {
        verdict = QString::fromUtf8(sqlite3_errmsg(db));
      }
    } else {
      verdict = QStringLiteral("cannot be opened");
    }
    sqlite3_close(db);
    ++checked;
    if (verdict != QLatin1String("ok")) damaged << QStringLiteral("%1: %2").arg(path, verdict);
  }
  return checked;
}

qint64 percentile(std::vector<qint64> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t at = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  return v[at];
}

int runParent(const Options& o) {
  std::optional<QTemporaryDir> temp;
  QString root = o.dir;
  if (root.isEmpty()) {
    temp.emplace(QDir::tempPath() + QStringLiteral("/school_soak-XXXXXX"));
    temp->setAutoRemove(!o.keep);
    root = temp->path();
  }
  const QString tree = root + QStringLiteral("/tree");
  const QString tag = QStringLiteral("school-%1").arg(o.learners);
  std::printf("%s: %d learners and a translator for %.0f s on %s\n", qPrintable(tag), o.learners, o.seconds, qPrintable(tree));
  std::fflush(stdout);

  // The tree, made once by the demo-tree generator, then the class added to its register.
  const QString bin = QCoreApplication::applicationDirPath();
  QProcess generator;
  generator.start(bin + QStringLiteral("/lexo-demo-tree"), {QStringLiteral("--no-sounds"), tree});
  if (!generator.waitForFinished(300000) || generator.exitStatus() != QProcess::NormalExit || generator.exitCode() != 0) {
    std::fprintf(stderr, "school_soak: the demo tree was not written: %s\n", generator.readAllStandardError().constData());
    return ExitFaults;
  }
  QString error;
  if (!addLearners(tree, o.learners, error)) {
    std::fprintf(stderr, "school_soak: %s\n", qPrintable(error));
    return ExitFaults;
  }

  // The school's mail server, on loopback.
  test::TestMailServer mailServer(test::TestMailServer::Kind::Real);
  if (!mailServer.started()) {
    std::fprintf(stderr, "school_soak: the mail server on loopback did not start\n");
    return ExitFaults;
  }

  // Each computer's own start folder: the drive set-up and the INI file, copied from the tree.
  std::vector<Child> children;
  auto startChild = [&](const QString& role, int index) {
    Child c;
    c.name = role == QLatin1String("learner") ? QStringLiteral("learner-%1").arg(FirstLearner + index) : role;
    const QString home = root + QStringLiteral("/home/") + c.name;
    QDir().mkpath(home);
    for (const QString& file : QDir(tree).entryList(QDir::Files))
      if (file.endsWith(QLatin1String(".cfg"), Qt::CaseInsensitive) || file.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        QFile::copy(tree + QLatin1Char('/') + file, home + QLatin1Char('/') + file);
    c.journal = root + QStringLiteral("/journal-") + c.name + QStringLiteral(".txt");
    c.process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    c.process->setProcessEnvironment(env);
    // What a child writes (Qt's own warnings among it) is kept beside its journal.
    c.process->setProcessChannelMode(QProcess::MergedChannels);
    c.process->setStandardOutputFile(root + QStringLiteral("/output-") + c.name + QStringLiteral(".txt"));
    c.process->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--role"), role, QStringLiteral("--index"), QString::number(index), QStringLiteral("--seconds"),
                      QString::number(o.seconds), QStringLiteral("--seed"), QString::number(o.seed), QStringLiteral("--tree"), tree,
                      QStringLiteral("--home"), home, QStringLiteral("--journal"), c.journal, QStringLiteral("--smtp-port"),
                      QString::number(mailServer.port())});
    children.push_back(std::move(c));
  };
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < o.learners; ++i) startChild(QStringLiteral("learner"), i);
  startChild(QStringLiteral("translator"), 0);

  // The watchdog: whoever is still running well past the end is hung, and is ended.
  const qint64 limit = qint64(o.seconds * 1000) + GraceMs;
  for (Child& c : children) {
    const qint64 left = std::max<qint64>(1000, limit - clock.elapsed());
    if (!c.process->waitForFinished(int(left))) {
      c.hung = true;
      c.process->kill();
      c.process->waitForFinished(5000);
    }
    c.crashed = !c.hung && c.process->exitStatus() != QProcess::NormalExit;
    c.exitCode = c.process->exitCode();
  }
  const double ranSeconds = double(clock.elapsed()) / 1000.0;

  Findings f;
  std::map<QString, QString> lastSaved;
  for (const Child& c : children) readJournal(c.journal, c.name.startsWith(QLatin1String("learner")), f, lastSaved);
  QStringList mailed;
  for (const test::ReceivedMail& m : mailServer.received())
    if (!m.parts.isEmpty()) mailed << QString::fromUtf8(m.parts.first().decoded).trimmed();
  checkSaved(tree, lastSaved, mailed, f);
  QStringList damaged;
  const int tables = checkTables(tree, damaged);
  int crashed = 0, hung = 0, failed = 0;
  for (const Child& c : children) {
    if (c.hung) ++hung, f.faults << c.name + QStringLiteral(": hung, ended by the watchdog");
    else if (c.crashed) ++crashed, f.faults << c.name + QStringLiteral(": crashed");
    else if (c.exitCode != 0) ++failed, f.faults << c.name + QStringLiteral(": exit code %1").arg(c.exitCode);
  }

  const QByteArray t = tag.toUtf8();
  std::printf("%s: saves journalled = %d (%d items checked)\n", t.constData(), f.saved, int(lastSaved.size()));
  std::printf("%s: lost = %d (goal 0)\n", t.constData(), f.lost);
  std::printf("%s: damaged tables = %d of %d checked (goal 0)\n", t.constData(), int(damaged.size()), tables);
  std::printf("%s: crashed = %d, hung = %d, failed = %d, unfinished journals = %d of %d processes (goal 0)\n", t.constData(),
              crashed, hung, failed, f.unfinished, int(children.size()));
  std::printf("%s: messages shown = %d (goal 0)\n", t.constData(), int(f.messages.size()));
  std::printf("%s: lock waits met by learners = %d, median %lld ms, p99 %lld ms, longest %lld ms, refused %d\n", t.constData(),
              int(f.waits.size()), percentile(f.waits, 0.5), percentile(f.waits, 0.99),
              f.waits.empty() ? 0LL : *std::max_element(f.waits.begin(), f.waits.end()), f.refusedWaits);
  std::printf("%s: saves per second = %.2f over %.1f s\n", t.constData(), double(f.saved) / o.seconds, ranSeconds);
  f.notes.removeDuplicates();
  for (const QString& n : f.notes) std::printf("  note: %s\n", qPrintable(n));
  for (const QString& s : f.lostItems) std::printf("  lost: %s\n", qPrintable(s));
  for (const QString& s : damaged) std::printf("  damaged: %s\n", qPrintable(s));
  for (const QString& s : f.messages) std::printf("  %s\n", qPrintable(s));
  for (const QString& s : f.faults) std::printf("  fault: %s\n", qPrintable(s));
  if (o.keep) std::printf("  kept: %s\n", qPrintable(root));
  const bool sound = f.lost == 0 && damaged.isEmpty() && crashed == 0 && hung == 0 && failed == 0 && f.unfinished == 0 &&
                     f.messages.isEmpty() && f.faults.isEmpty();
  return sound ? 0 : ExitFaults;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::optional<Options> o = parse(QCoreApplication::arguments());
  if (!o) {
    usage();
    return ExitUsage;
  }
  if (o->role == QLatin1String("learner")) return runLearner(*o);
  if (o->role == QLatin1String("translator")) return runTranslator(*o);
  if (o->role != QLatin1String("parent")) {
    usage();
    return ExitUsage;
  }
  return runParent(*o);
}
