// The tool's dictionary exchange files: the listing and the options a name carries, the word
// browse and its form on real exchange files, driven by clicks, keys and typing, and the files
// read back afterwards.
#include "DemoTrees.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/GrammarTables.h"
#include "platform/paths/DataPaths.h"
#include "platform/sound/Sound.h"
#include "platform/tables/DayNumber.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"
#include "translater/Build.h"
#include "translater/Dictio.h"
#include "translater/Dictionary.h"
#include "translater/Globals.h"
#include "translater/Main.h"
#include "translater/RecordSound.h"
#include "translater/SoundNames.h"
#include "translater/TranslaterDic.h"
#include "translater/TranslaterProcedures.h"
#include "translater/UpdateDictionaryTransDic.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::translater;
using tables::Status;

namespace {

// Keeps the order of the listing, so comparing the names also checks the sorting.
QStringList namesOf(const std::vector<ExchangeFile>& files) {
  QStringList names;
  for (const ExchangeFile& f : files) names << f.name;
  return names;
}

// Makes an empty file, and empties one that is already there. A failed assertion leaves just this
// helper, not the test that called it.
void touch(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

}  // namespace

// The options sit at fixed places, counted from 0. In "WDEMODICBFBNOU0KD.tps" place 8 is B (Blank
// words), 9 is F (Filled), 10 is B (Blank), 11 to 13 are NOU (the limit) and 15 is K (Only Alpha).
// XXX reads as NONE and a 1 at place 15 as ALL Alpha; a letter with no meaning, like the Q's,
// leaves its text empty.
TEST(DictionaryExchangeNames, TheOptionLinesComeFromTheNamesPlaces) {
  struct Case {
    const char* name;
    const char* lines[3];
    bool keep;
  } cases[] = {
      {"WABCDEFGFABNOU1C.tps", {"Dictionary: Filled words", "Word Type: All / ToDoWT: Blank", "WT Limit: NOU / Only Alpha: C"}, false},
      {"WABCDEFGAFAXXX0KC.tps", {"Dictionary: All words", "Word Type: Filled / ToDoWT: All", "WT Limit: NONE / Only Alpha: K"}, false},
      {"WABCDEFGQQBXXX01C.tps", {"Dictionary:", "Word Type: / ToDoWT: Blank", "WT Limit: NONE / ALL Alpha"}, false},
      {"WDEMODICBFBNOU0KD.tps", {"Dictionary: Blank words", "Word Type: Filled / ToDoWT: Blank", "WT Limit: NOU / Only Alpha: K"}, false},
      {"BDEMOPICAAAXXX01C.tps", {"Picturebook", "", ""}, false},
      {"XDEMODICAAAXXX01C.tps", {"", "", ""}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OptionLines o = optionLines(QLatin1String(c.name));
    EXPECT_EQ(o.keep, c.keep);
    // With keep set the lines are not compared: for a name of an unknown kind the flag alone is
    // checked.
    if (c.keep) continue;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(o.lines[size_t(i)], QLatin1String(c.lines[i]));
  }
}

TEST(DictionaryExchangeNames, TheLetterIsTheOneBeforeTpsHoweverLongTheName) {
  EXPECT_EQ(exchangeLetter(QStringLiteral("WABCDEFGFABNOU1C.tps")), QLatin1Char('C'));
  // Longer than twenty characters: kept whole, so the letter is the real one.
  EXPECT_EQ(exchangeLetter(QStringLiteral("WABCDEFGFABNOU1KLMNOPQRSTUVD.tps")), QLatin1Char('D'));
  // A name without the full ".tps" ending has no letter and gives a space.
  EXPECT_EQ(exchangeLetter(QStringLiteral("W.tp")), QLatin1Char(' '));
}

// Both kinds of slash end a folder, and blanks inside the name stay. "AVeryLongPictureNameIndeed"
// is cut after "averylongpicturename", which is exactly 20 characters.
TEST(DictionaryWordRules, ThePictureNameIsTheLowerCasedStemOfAtMostTwenty) {
  // The path has 62 characters with the file name at its end, so cutting the path to a short
  // length before taking the name apart would lose "rose".
  const QString longFolder = QStringLiteral("C:\\") + QString(50, QLatin1Char('x')) + QStringLiteral("\\Rose.jpg");
  struct Case {
    QString picked;
    QString name;
  } cases[] = {
      {QStringLiteral("C:\\Pics\\Red Rose.JPG"), QStringLiteral("red rose")},
      {QStringLiteral("/home/anna/Bilder/SunFlower.jpg"), QStringLiteral("sunflower")},
      {QStringLiteral("C:\\Pics\\AVeryLongPictureNameIndeed.jpg"), QStringLiteral("averylongpicturename")},
      {QStringLiteral("Tulip.jpg"), QStringLiteral("tulip")},
      // However long the path, the name is the picked file's own.
      {longFolder, QStringLiteral("rose")},
      {QString(), QString()},
  };
  for (const Case& c : cases) EXPECT_EQ(pictureNameOf(c.picked), c.name) << c.picked.toStdString();
}

// The digit is the letter's place in the alphabet: A gives 1, C gives 3, H gives 8. J would be 10,
// which is not one character, and gives Z instead. Blanks at the end of the word are dropped,
// those inside it stay.
TEST(DictionaryWordRules, AWordsRecordingIsNamedAfterTheCleanedWordAndTheLanguagesDigit) {
  EXPECT_EQ(dictionarySound(QLatin1Char('E'), QStringLiteral("Haus"), QStringLiteral("C")), QStringLiteral("E:\\LexoTrans\\Haus3.wav"));
  EXPECT_EQ(dictionarySound(QLatin1Char('E'), QStringLiteral("Haus"), QStringLiteral("J")), QStringLiteral("E:\\LexoTrans\\HausZ.wav"));
  EXPECT_EQ(dictionarySound(QLatin1Char('H'), QStringLiteral("la maison  "), QStringLiteral("H")),
            QStringLiteral("H:\\LexoTrans\\la maison8.wav"));
  EXPECT_EQ(dictionarySound(QLatin1Char('E'), QStringLiteral("..\\..\\x?"), QStringLiteral("A")), QStringLiteral("E:\\LexoTrans\\x1.wav"))
      << "separators and leading dots removed: the name stays in the exchange folder and is never hidden";
  EXPECT_TRUE(dictionarySound(QLatin1Char('E'), QStringLiteral("  "), QStringLiteral("C")).isEmpty()) << "no name for a blank word";
}

// Each name left out breaks one rule: a wrong first letter (NOTWC, XWC), a leading dot, another
// ending (.bak), another language letter (WOTHERD, BOTHERE), or no room for both letters (C.tps,
// W.tps). WC.tps is the shortest name that passes.
TEST(DictionaryExchangeListing, PlainFilesOfTheLetterDictionariesFirstCaseIgnored) {
  test::DataTree tree;
  const QString folder = tree.path(QStringLiteral("LexoTrans"));
  ASSERT_TRUE(QDir().mkpath(folder));
  for (const char* name : {"BPICC.tps", "WAAAC.tps", "wlowerc.TPS", "WOTHERD.tps", ".WHIDDENC.tps", "NOTWC.tps",
                           "WABCDEFGFABNOU1KLMNOPQRSTUVC.tps", "BOTHERE.tps", "WAAAC.tps.bak", "WC.tps", "C.tps",
                           "W.tps", "bw.TPS", "XWC.tps"})
    touch(folder + QLatin1Char('/') + QLatin1String(name));
  // A folder with a fitting name must not be offered as a file.
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/WFOLDERC.tps")));

  EXPECT_EQ(namesOf(listExchangeFiles(QLatin1Char('E'), QStringLiteral("C"))),
            (QStringList{"WAAAC.tps", "WABCDEFGFABNOU1KLMNOPQRSTUVC.tps", "WC.tps", "wlowerc.TPS", "BPICC.tps"}));
  EXPECT_EQ(namesOf(listExchangeFiles(QLatin1Char('E'), QStringLiteral("D"))), (QStringList{"WOTHERD.tps"}));
  // The kind's letter is a place of its own: "W.tps" is not a word list of the letter W.
  EXPECT_EQ(namesOf(listExchangeFiles(QLatin1Char('E'), QStringLiteral("W"))), (QStringList{"bw.TPS"}));
  // The folder goes last, since the listings above need it.
  QDir(folder).removeRecursively();
  EXPECT_TRUE(listExchangeFiles(QLatin1Char('E'), QStringLiteral("C")).empty()) << "a missing folder lists nothing";
}

TEST(DictionaryExchangeListing, TheDemoTreeOffersTwoFilesPerLetter) {
  test::DataTree tree;
  ASSERT_TRUE(test::copyDemoTree(tree.root()));
  EXPECT_EQ(namesOf(listExchangeFiles(QLatin1Char('C'), QStringLiteral("C"))),
            (QStringList{"WDEMODICFAAXXX01C.tps", "BDEMOPICAAAXXX01C.tps"}));
  EXPECT_EQ(namesOf(listExchangeFiles(QLatin1Char('C'), QStringLiteral("D"))),
            (QStringList{"WDEMODICBFBNOU0KD.tps", "BDEMOPICAAAXXX01D.tps"}));
  // Words with a blank translation and both readings of the kind "A" among the other kinds.
  Context scratch;
  // A dictionary on a context of its own, pinned to the file by name, so no window and no global
  // file name is needed to read it.
  Dictionary& d = dict(scratch);
  d.pinFileName(QStringLiteral("DictionaryX"), QStringLiteral("C:\\LexoTrans\\WDEMODICBFBNOU0KD.tps"));
  ASSERT_EQ(d.Relate.DictionaryX.Open(), 0);
  int blank = 0, translated = 0;
  QSet<QString> kinds;
  // No key is chosen; the loop just counts and collects, so the order of the records does not
  // matter.
  d.Access.DictionaryX.setOrder(nullptr);
  while (d.Access.DictionaryX.next() == Status::Ok) {
    (text::clipped(d.DICX.LangTrans.str()).isEmpty() ? blank : translated)++;
    kinds.insert(d.DICX.IsType.str());
  }
  d.Relate.DictionaryX.Close();
  EXPECT_GT(blank, 0);
  EXPECT_GT(translated, 0);
  EXPECT_TRUE(kinds.contains(QStringLiteral("A")) && kinds.contains(QStringLiteral("X")));
}

namespace {

// Sets up a fresh data tree with drive E as the data drive and C as the language. The globals, the
// procedure table and the drive folders are shared by the whole process, so SetUp puts them back
// to a known state and TearDown ends what a test left running.
class DictionaryExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    // A stand-in takes its name out when it ends: every test starts with the tool's own windows.
    registerTranslaterProcedures();
    // The defaults come first; called later, they could overwrite the values this fixture sets
    // below them.
    resetGlobals();
    setStartValues();
    setBuild(Build::Lite);
    GLO.D_DataPath = "E";
    GLO.Translater = "C";
    GLO.UserDir = ":\\ZVQ_Main\\";
    GLO.F_Lexo_WordType = "C:\\ZVQ_Main\\\\LexoMain\\WordType.tps";
    ASSERT_TRUE(QDir().mkpath(tree.path(QStringLiteral("LexoTrans"))));
  }

  // A running take is finished before the windows close, and the events are processed so that the
  // closing is complete before the next test starts. Drive H is unmapped because one test points
  // it at a temporary folder of its own.
  void TearDown() override {
    finishRecording();
    // A running procedure need not have a window, hence the check.
    for (WindowManager* w : procedures::running())
      if (w->window()) w->window()->close();
    QApplication::processEvents();
    paths::setDriveFolder(QLatin1Char('H'), {});
  }

  // A dictionary exchange file with three words, the second not translated yet.
  // The words of a dictionary file; wordType, when given, is every word's stored kind.
  void writeWords(const QString& file, const char* wordType = nullptr) {
    Context scratch;
    Dictionary& d = dict(scratch);
    d.pinFileName(QStringLiteral("DictionaryX"), file);
    ASSERT_EQ(d.Relate.DictionaryX.Open(), 0);
    // Columns are Lang1, Lang2, LangTrans and IsType. The tests rely on the order: row 0 is Haus,
    // row 1 is Garten with no translation and kind X, row 2 is Katze. The stored word numbers run
    // from 1, so row 1 is word 2.
    const char* words[][4] = {{"Haus", "house", "maison", "A"}, {"Garten", "garden", "", "X"}, {"Katze", "cat", "chat", "A"}};
    int number = 0;
    for (auto& w : words) {
      d.Access.DictionaryX.primeRecord();
      d.DICX.WordNo = ++number;
      d.DICX.Lang1 = w[0];
      d.DICX.Lang2 = w[1];
      d.DICX.LangTrans = w[2];
      d.DICX.IsType = w[3];
      d.DICX.WordType1 = "NOU";
      // Left alone by default, so that the form test can see the word type arrive by choosing it.
      if (wordType) d.DICX.WordType = wordType;
      d.DICX.Info1 = QStringLiteral("given %1").arg(number);
      d.DICX.Language = "C";
      d.DICX.LangAddedName = "French";
      ASSERT_EQ(d.Access.DictionaryX.insert(), Status::Ok);
    }
    d.Relate.DictionaryX.Close();
  }

  // The codes are deliberately not in alphabetical order: a list that sorted them would start with
  // ADJ instead of VER.
  void writeWordTypes() {
    dictionary::Lexo_WordTypeRecord learner;
    ErrorStatus status;
    tables::FileManager file(dictionary::Lexo_WordTypeTable(), learner, status,
                             [] { return QStringLiteral("C:\\ZVQ_Main\\LexoMain\\WordType.tps"); });
    ASSERT_EQ(file.open(), 0);
    for (const char* code : {"VER", "NOU", "ADJ"}) {
      file.primeRecord();
      learner.REFERENCE = code;
      ASSERT_EQ(file.insert(), Status::Ok);
    }
    file.close();
  }

  // The stored record of a word, read through a context of its own.
  struct Stored {
    bool found = false;
    QString langTrans, grammar[3], wordType, isType, imageName, lang1, info1;
    std::int64_t lastUpdate = 0;
    int isAlive = 0;
  };
  // Looks the word up by its number while a browse may have the same file open. A word that is
  // gone leaves found at false and the other members at their defaults. Texts are clipped, so
  // trailing blanks do not count in the comparisons.
  Stored stored(const QString& file, int wordNo) {
    Stored s;
    Context scratch;
    Dictionary& d = dict(scratch);
    d.pinFileName(QStringLiteral("DictionaryX"), file);
    d.Relate.DictionaryX.Open();
    d.DICX.WordNo = wordNo;
    if (d.Access.DictionaryX.fetch(d.DICX.Number) == Status::Ok) {
      s.found = true;
      s.langTrans = text::clipped(d.DICX.LangTrans.str());
      s.grammar[0] = text::clipped(d.DICX.GrammarTransA.str());
      s.grammar[1] = text::clipped(d.DICX.GrammarTransB.str());
      s.grammar[2] = text::clipped(d.DICX.GrammarTransC.str());
      s.wordType = text::clipped(d.DICX.WordType.str());
      s.isType = text::clipped(d.DICX.IsType.str());
      s.imageName = text::clipped(d.DICX.ImageName.str());
      s.lang1 = text::clipped(d.DICX.Lang1.str());
      s.info1 = text::clipped(d.DICX.Info1.str());
      s.lastUpdate = d.DICX.LastUpdate.toInt();
      s.isAlive = int(d.DICX.IsAlive.toInt());
    }
    d.Relate.DictionaryX.Close();
    return s;
  }

  // Declared first and therefore destroyed last, after the watchers below it.
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  test::Watchdog watchdog;
};

}  // namespace

// Past 255 files, through the page keys, Home and End: the name, the options and the file opened
// are always the highlighted row's, on the drive the list was read from.
TEST_F(DictionaryExchange, TheHighlightedRowIsTheOneOpenedOnTheDriveOfTheListing) {
  const QString folder = tree.path(QStringLiteral("LexoTrans/"));
  // The number is padded to seven digits, so the names sort in number order and the options start
  // at place 8: i = 299 gives "W0000299FABNOU0KC.tps".
  for (int i = 0; i < 300; ++i) touch(folder + QStringLiteral("W%1FABNOU0KC.tps").arg(i, 7, 10, QLatin1Char('0')));
  touch(folder + QStringLiteral("BPICTURESC.tps"));
  auto* dictio = dynamic_cast<Dictio*>(procedures::start(QStringLiteral("Dictio")));
  ASSERT_NE(dictio, nullptr);
  QWidget* w = dictio->window();
  auto* list = test::child<QTableWidget>(w, QStringLiteral("List1"));
  auto* open = test::child<QPushButton>(w, QStringLiteral("ButtonDic"));
  ASSERT_TRUE(list && open);
  // 300 word lists and one picture book. Word lists come first, so the picture book is the last
  // row, index 300.
  ASSERT_EQ(list->rowCount(), 301);
  EXPECT_FALSE(open->isEnabled()) << "nothing chosen yet";
  EXPECT_TRUE(test::child<QLabel>(w, QStringLiteral("LOC:SelectionShow1"))->text().isEmpty());

  test::clickRow(list, 0);
  EXPECT_EQ(dictio->fileName(), QStringLiteral("W0000000FABNOU0KC.tps"));
  EXPECT_TRUE(open->isEnabled());
  EXPECT_EQ(test::child<QLabel>(w, QStringLiteral("LOC:SelectionShow1"))->text(), QStringLiteral("Dictionary: Filled words"));
  EXPECT_EQ(test::child<QLabel>(w, QStringLiteral("LOC:SelectionShow3"))->text(), QStringLiteral("WT Limit: NOU / Only Alpha: K"));

  QTest::keyClick(list, Qt::Key_PageDown);
  // How far a page goes depends on the height of the list, so the test asks for the row reached
  // instead of expecting a fixed one.
  const int paged = list->currentRow();
  ASSERT_GT(paged, 0);
  EXPECT_EQ(dictio->fileName(), list->item(paged, 0)->text());
  QTest::keyClick(list, Qt::Key_End);
  EXPECT_EQ(dictio->fileName(), QStringLiteral("BPICTURESC.tps"));
  EXPECT_EQ(test::child<QLabel>(w, QStringLiteral("LOC:SelectionShow1"))->text(), QStringLiteral("Picturebook"));
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(dictio->fileName(), QStringLiteral("W0000299FABNOU0KC.tps")) << "row 300 of the list, past a byte's reach";
  QTest::keyClick(list, Qt::Key_PageUp);
  EXPECT_EQ(dictio->fileName(), list->item(list->currentRow(), 0)->text());

  // The frame moves to drive H meanwhile: the file opened is still the listed one on E.
  QTemporaryDir other;
  paths::setDriveFolder(QLatin1Char('H'), other.path());
  // Both globals now disagree with the listing on screen. Opening must use the drive and the
  // letter the list was read with, not the present ones.
  GLO.D_DataPath = "H";
  GLO.Translater = "A";
  // The row is chosen anew after the change, so a selection that read the globals again would show
  // up as well.
  QTest::keyClick(list, Qt::Key_End);
  QTest::keyClick(list, Qt::Key_Up);
  QString opened, letter;
  // Takes the place of the word browse and notes the globals at the moment it is started, which is
  // what the real browse would work with.
  test::ScopedStandIn standIn(QStringLiteral("TranslaterDic"), [&](Context&) {
    opened = GLO.F_DictionaryX;
    letter = GLO.Translater;
  });
  test::click(open);
  EXPECT_EQ(standIn.runs(), 1);
  EXPECT_EQ(opened, QStringLiteral("E:\\LexoTrans\\W0000299FABNOU0KC.tps"));
  // The frame said A; opening the file has put back the letter of the listing.
  EXPECT_EQ(letter, QStringLiteral("C"));
}

// The list opens with nothing chosen, also once it has taken the focus (as a list does when its
// window opens or the translator tabs into it).
TEST_F(DictionaryExchange, TheListOpensWithNothingChosenUntilTheTranslatorPicksAFile) {
  const QString folder = tree.path(QStringLiteral("LexoTrans/"));
  touch(folder + QStringLiteral("WDEMODICFAAXXX01C.tps"));
  touch(folder + QStringLiteral("BPICTURESC.tps"));
  auto* dictio = dynamic_cast<Dictio*>(procedures::start(QStringLiteral("Dictio")));
  ASSERT_NE(dictio, nullptr);
  QWidget* w = dictio->window();
  auto* list = test::child<QTableWidget>(w, QStringLiteral("List1"));
  auto* open = test::child<QPushButton>(w, QStringLiteral("ButtonDic"));
  ASSERT_TRUE(list && open);
  w->activateWindow();
  // A Qt item view that gains the focus may make its first cell the current one by itself. That
  // must not count as a choice, so the checks below come after the focus has arrived.
  list->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(list->hasFocus());
  EXPECT_FALSE(open->isEnabled()) << "nothing chosen yet";
  EXPECT_TRUE(dictio->fileName().isEmpty());
  for (int i = 1; i <= 3; ++i)
    EXPECT_TRUE(test::child<QLabel>(w, QStringLiteral("LOC:SelectionShow%1").arg(i))->text().isEmpty()) << i;
  // The first arrow key picks the first file.
  QTest::keyClick(list, Qt::Key_Down);
  // Row 0 and not row 1, even if gaining the focus had already made row 0 the current one.
  EXPECT_EQ(dictio->fileName(), QStringLiteral("WDEMODICFAAXXX01C.tps"));
  EXPECT_TRUE(open->isEnabled());
  EXPECT_EQ(test::child<QLabel>(w, QStringLiteral("LOC:SelectionShow1"))->text(), QStringLiteral("Dictionary: Filled words"));
}

// "Exit" on the frame while a word list called from the dictionary files records a word: the
// take is finished, every window closes and the tool's frame returns, without the list closed by
// hand first.
TEST_F(DictionaryExchange, ExitWithAWordListOpenFinishesTheTakeAndClosesEveryWindow) {
  LEXO_NEEDS_AUDIO();
  writeWords(QStringLiteral("E:\\LexoTrans\\WDEMODICFAAXXX01C.tps"));
  // A watchdog of its own beside the fixture's, so the test can ask afterwards whether the tool
  // ended by itself or had to be stopped.
  test::Watchdog ending(8000);
  bool recorded = false;
  // The calls that open windows return when those windows are done, so each step is registered
  // before the call or click that leads to it: the frame's step before Main is called, the word
  // list's step before ButtonDic is clicked.
  test::whenShown(QStringLiteral("Main"), [&](QWidget* frame) {
    test::click(frame, QStringLiteral("LanguageC"));
    frame->findChild<QAction*>(QStringLiteral("BTranslateDic"))->trigger();
    QWidget* files = test::shownWindow(QStringLiteral("Dictio"));
    ASSERT_NE(files, nullptr);
    test::whenShown(QStringLiteral("TranslaterDic"), [&](QWidget* words) {
      // Row 2 is Katze, translated as "chat"; with C as the language the take becomes chat3.wav,
      // the file read at the end.
      test::clickRow(test::child<QTableView>(words, QStringLiteral("Browse")), 2);
      test::click(words, QStringLiteral("BRecord"));
      recorded = test::waitForRecorded(200);
      // Exit comes while the take is still running and the word list is open on top of the file
      // list.
      frame->findChild<QAction*>(QStringLiteral("Exit"))->trigger();
    });
    test::clickRow(test::child<QTableWidget>(files, QStringLiteral("List1")), 0);
    test::click(files, QStringLiteral("ButtonDic"));
  });
  procedures::call(Context::mainContext(), QStringLiteral("Main"));
  EXPECT_FALSE(ending.fired()) << "the word list kept the tool running";
  // Checked out here because an assertion inside the nested steps would leave just that step.
  ASSERT_TRUE(recorded);
  EXPECT_FALSE(sound::isRecording());
  EXPECT_EQ(GLO.OnOffSwitch, 0);
  EXPECT_TRUE(procedures::running().empty());
  EXPECT_EQ(test::shownWindow(QStringLiteral("TranslaterDic")), nullptr);
  // The take was ended by the exit and not by the button, and still has to hold sound.
  EXPECT_GT(test::readWav(tree.path(QStringLiteral("LexoTrans/chat3.wav"))).frames, 0);
}

TEST_F(DictionaryExchange, ANameLongerThanTwentyIsOpenedWholeWithItsOwnLetter) {
  // 28 characters before the ending. Cut to twenty, the name would lose its letter and point to a
  // file that does not exist.
  const QString name = QStringLiteral("WABCDEFGFABNOU1KLMNOPQRSTUVC.tps");
  writeWords(QStringLiteral("E:\\LexoTrans\\") + name);
  // Opening a table under a shortened name could create it, so the folder is compared before and
  // after.
  const QStringList before = QDir(tree.path(QStringLiteral("LexoTrans"))).entryList(QDir::Files);
  auto* dictio = dynamic_cast<Dictio*>(procedures::start(QStringLiteral("Dictio")));
  ASSERT_NE(dictio, nullptr);
  auto* list = test::child<QTableWidget>(dictio->window(), QStringLiteral("List1"));
  ASSERT_EQ(list->rowCount(), 1);
  test::clickRow(list, 0);
  // Stays at -1 when the browse never appears or has no list, which tells that apart from an empty
  // file.
  int words = -1;
  test::whenShown(QStringLiteral("TranslaterDic"), [&](QWidget* browse) {
    words = test::child<QTableView>(browse, QStringLiteral("Browse"))
                ? test::child<QTableView>(browse, QStringLiteral("Browse"))->model()->rowCount()
                : -1;
    test::click(browse, QStringLiteral("Close"));
  });
  test::click(dictio->window(), QStringLiteral("ButtonDic"));
  EXPECT_EQ(words, 3) << "the words of the file itself";
  EXPECT_EQ(GLO.Translater.clipped(), QStringLiteral("C"));
  EXPECT_EQ(QDir(tree.path(QStringLiteral("LexoTrans"))).entryList(QDir::Files), before) << "no stray file made";
}

// The texts beside the word list are painted once at the opening, and stay selectable with the mouse.
TEST_F(DictionaryExchange, TheWordTextsPaintOnceAndCanBeSelected) {
  const QString file = QStringLiteral("E:\\LexoTrans\\WDEMODICFAAXXX01C.tps");
  // Every word gets a type here, because the word type label must have text for the checks below.
  writeWords(file, "NOU");
  GLO.F_DictionaryX = file;
  test::PaintRecord paints;
  // The filter sits on the application before the browse starts, so the first paints are counted
  // too. It is removed before the dragging, which would paint again, and before the record it
  // points to goes out of scope.
  qApp->installEventFilter(&paints);
  auto* browse = dynamic_cast<TranslaterDic*>(procedures::start(QStringLiteral("TranslaterDic")));
  ASSERT_NE(browse, nullptr);
  test::runQueuedEvents();
  qApp->removeEventFilter(&paints);
  // The word types are selectable from the start; the other texts once the pointer reaches them.
  for (const char* name : {"DICX:Lang1", "DICX:WordType", "DICX:WordTypeTrans"}) {
    auto* text = test::child<QLabel>(browse->window(), QLatin1String(name));
    ASSERT_NE(text, nullptr) << name;
    // The words are written without a translated word type, so this label is allowed to be empty;
    // its paints are still counted.
    if (std::strcmp(name, "DICX:WordTypeTrans") != 0) {
      ASSERT_FALSE(text->text().isEmpty()) << name;
    }
    EXPECT_EQ(paints.paints[text], 1) << name << " painted once, not again from inside its first paint";
  }
  auto* word = test::child<QLabel>(browse->window(), QStringLiteral("DICX:Lang1"));

  // The pointer reaches the text, then drags across it.
  test::dragAcross(word);
  EXPECT_TRUE(word->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
  EXPECT_TRUE(word->hasSelectedText());
}

// The word browse and its form: the tabs, the copies, the saved fields and nothing else, the kind
// by button, the picture picked, today's date, and a delete only after a yes.
TEST_F(DictionaryExchange, TheWordFormSavesTheTranslatorsFieldsAndDeletesOnlyAfterAYes) {
  const QString file = QStringLiteral("E:\\LexoTrans\\WDEMODICFAAXXX01C.tps");
  writeWords(file);
  writeWordTypes();
  ASSERT_TRUE(QDir().mkpath(tree.path(QStringLiteral("Pics"))));
  // A real picture, with capitals, a blank and an upper-case ending, so that the stored name "red
  // rose" shows the conversion.
  QImage(8, 8, QImage::Format_RGB32).save(tree.path(QStringLiteral("Pics/Red Rose.JPG")), "JPG");
  GLO.F_DictionaryX = file;
  auto* browse = dynamic_cast<TranslaterDic*>(procedures::start(QStringLiteral("TranslaterDic")));
  ASSERT_NE(browse, nullptr);
  QWidget* w = browse->window();
  auto* view = test::child<QTableView>(w, QStringLiteral("Browse"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->model()->rowCount(), 3);
  // The second tab leaves out Garten, whose translation is blank: two of the three words remain.
  test::clickTab(browse->tabBar(), 1);
  EXPECT_EQ(view->model()->rowCount(), 2) << "the untranslated word is not under the tab of the language being added";
  test::clickTab(browse->tabBar(), 0);
  EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("Insert")), nullptr) << "no words are added here";

  test::clickRow(view, 1);
  // Registered before Change is clicked further down, because the form runs within that click.
  test::whenShown(QStringLiteral("UpdateDictionaryTransDic"), [&](QWidget* form) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Change Student Detail"));
    EXPECT_EQ(test::child<QLineEdit>(form, QStringLiteral("DICX:Lang1"))->text().trimmed(), QStringLiteral("Garten"));
    EXPECT_TRUE(test::child<QRadioButton>(form, QStringLiteral("IsType2"))->isChecked()) << "X is None";
    test::typeInto(form, QStringLiteral("DICX:LangTrans"), QStringLiteral("jardin"));
    // The order matters, as each button copies from the field before it: the word to A, A to B, B
    // to C. Finding "jardin" in C proves the whole chain.
    test::click(form, QStringLiteral("Button4"));
    test::click(form, QStringLiteral("Button4:2"));
    test::click(form, QStringLiteral("Button4:3"));
    EXPECT_EQ(test::child<QLineEdit>(form, QStringLiteral("DICX:GrammarTransC"))->text(), QStringLiteral("jardin"));
    auto* types = test::child<QComboBox>(form, QStringLiteral("VOW:Reference"));
    EXPECT_EQ(types->count(), 3);
    EXPECT_EQ(types->itemText(0), QStringLiteral("VER")) << "in file order";
    types->setFocus();
    // Two steps reach NOU, the second code, so the box starts with none chosen: the first step
    // lands on VER.
    QTest::keyClick(types, Qt::Key_Down);
    QTest::keyClick(types, Qt::Key_Down);
    EXPECT_EQ(test::child<QLineEdit>(form, QStringLiteral("DICX:WordType"))->text(), QStringLiteral("NOU"));
    // The fifth button shares its letter with the first. After saving, the stored A no longer
    // tells them apart, which the reopening below shows.
    test::click(test::child<QRadioButton>(form, QStringLiteral("IsType5")));  // Animal
    test::click(test::child<QCheckBox>(form, QStringLiteral("DICX:IsAlive")));
    // Prepared before LookupFile is clicked, since the file dialog holds up that click until it is
    // closed.
    test::whenShown(QStringLiteral("SelectAFile"), [&](QWidget* dialog) {
      // Pasted as a whole: typed key by key, the dialog's completion list could take the click.
      if (auto* name = test::child<QLineEdit>(dialog, QStringLiteral("fileNameEdit")))
        name->setText(tree.path(QStringLiteral("Pics/Red Rose.JPG")));
      auto* box = test::child<QDialogButtonBox>(dialog, QStringLiteral("buttonBox"));
      if (box) test::click(box->button(QDialogButtonBox::Open));
    });
    test::click(form, QStringLiteral("LookupFile"));
    EXPECT_EQ(test::child<QLineEdit>(form, QStringLiteral("DICX:ImageName"))->text(), QStringLiteral("red rose"));
    test::click(form, QStringLiteral("OK"));
  });
  test::click(w, QStringLiteral("Change"));
  // Word number 2 is Garten, the row that was changed; it is read from the file and not from the
  // browse.
  Stored s = stored(file, 2);
  ASSERT_TRUE(s.found);
  EXPECT_EQ(s.langTrans, QStringLiteral("jardin"));
  for (const QString& g : s.grammar) EXPECT_EQ(g, QStringLiteral("jardin"));
  EXPECT_EQ(s.wordType, QStringLiteral("NOU"));
  EXPECT_EQ(s.isType, QStringLiteral("A")) << "Animal saves A";
  EXPECT_EQ(s.isAlive, 1);
  EXPECT_EQ(s.imageName, QStringLiteral("red rose"));
  EXPECT_EQ(s.lastUpdate, tables::todayNumber());
  // The list shows the word and its languages only: the rest (the day of the last change among
  // them) fills the panel and is no column a reader reads out.
  EXPECT_EQ(view->model()->columnCount(), 6);
  for (int c = 0; c < view->model()->columnCount(); ++c)
    EXPECT_NE(view->model()->headerData(c, Qt::Horizontal).toString(), QStringLiteral("Last Update"));
  // These two were filled by writeWords and have no entry in the form that can change them.
  EXPECT_EQ(s.lang1, QStringLiteral("Garten"));
  EXPECT_EQ(s.info1, QStringLiteral("given 2")) << "the given languages are never written";

  // Opened again, A reads as Abstract; the row's recording is named after the new word.
  test::clickTab(browse->tabBar(), 0);
  test::clickRow(view, 1);
  test::whenShown(QStringLiteral("UpdateDictionaryTransDic"), [&](QWidget* form) {
    EXPECT_TRUE(test::child<QRadioButton>(form, QStringLiteral("IsType1"))->isChecked());
    test::click(form, QStringLiteral("Cancel"));
  });
  test::click(w, QStringLiteral("Change"));
  test::clickRow(view, 1);
  test::click(w, QStringLiteral("BPlay"));
  // The new translation "jardin" and the 3 for language C; before the change this word had no
  // translation to name a file after.
  EXPECT_EQ(browse->soundFile(), QStringLiteral("E:\\LexoTrans\\jardin3.wav"));

  // Delete: "No" keeps the word, "Yes" removes it.
  for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    test::clickRow(view, 0);
    QString asked;
    test::whenShown(QStringLiteral("UpdateDictionaryTransDic"), [&](QWidget* form) {
      // The answer is set up before OK, because the question holds up that click.
      test::answerNextBox(answer, &asked);
      test::click(form, QStringLiteral("OK"));
      // After "No" the form may still be open and has to be closed, or the click on Delete would
      // not return.
      if (form->isVisible()) test::click(form, QStringLiteral("Cancel"));
    });
    test::click(w, QStringLiteral("Delete"));
    EXPECT_EQ(asked, QStringLiteral("Delete the word \"Haus\" from this dictionary file?"));
    // Read from the file after each round: word 1 is found after "No" and gone after "Yes".
    EXPECT_EQ(stored(file, 1).found, answer == QMessageBox::No);
  }
  EXPECT_EQ(view->model()->rowCount(), 2);
}

// A word is recorded under its cleaned translation and its language's digit, on the drive of the
// file the browse opened; a word without a translation is not recorded.
TEST_F(DictionaryExchange, AWordIsRecordedUnderItsTranslationAndAnUntranslatedOneIsNot) {
  LEXO_NEEDS_AUDIO();
  const QString file = QStringLiteral("E:\\LexoTrans\\WDEMODICFAAXXX01C.tps");
  writeWords(file);
  GLO.F_DictionaryX = file;
  auto* browse = dynamic_cast<TranslaterDic*>(procedures::start(QStringLiteral("TranslaterDic")));
  ASSERT_NE(browse, nullptr);
  QWidget* w = browse->window();
  auto* view = test::child<QTableView>(w, QStringLiteral("Browse"));
  test::clickRow(view, 2);
  // The same button starts and ends a take. OnOffSwitch is 1 while it runs and 0 after the second
  // click.
  test::click(w, QStringLiteral("BRecord"));
  EXPECT_EQ(GLO.OnOffSwitch, 1);
  EXPECT_TRUE(browse->indicator()->showsRecording());
  ASSERT_TRUE(test::waitForRecorded(200));
  test::click(w, QStringLiteral("BRecord"));
  EXPECT_EQ(GLO.OnOffSwitch, 0);
  EXPECT_GT(test::readWav(tree.path(QStringLiteral("LexoTrans/chat3.wav"))).frames, 0);

  // Garten has no translation, so there is nothing to name a recording after: a message appears
  // and the switch stays at 0.
  test::clickRow(view, 1);
  QString told;
  // Set up before the click, as the message box waits for its answer inside it.
  test::answerNextBox(QMessageBox::Ok, &told);
  test::click(w, QStringLiteral("BRecord"));
  EXPECT_TRUE(told.contains(QStringLiteral("Type the translation first"))) << told.toStdString();
  EXPECT_EQ(GLO.OnOffSwitch, 0) << "no name for an untranslated word";
  EXPECT_FALSE(browse->indicator()->showsRecording());
}
