// The trainer's rules page: its name by the first five characters and the home language, the
// trainer's own fixed page whatever a game record left in the buffer, and the page opened in the
// desktop's browser (an opener script first on the path stands in for xdg-open) without waiting,
// once per press; a refused path, a missing page, a missing opener and no browser reported.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "dictionary/Dictionary.h"
#include "vocabulary/RulesPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::vocabulary;

namespace {

// The desktop's opener for the test: an "xdg-open" first on the path that notes each page it is
// given and then ends as told (0, or 3 with its own path and the words the real one says when it
// finds no browser).
class Opener {
 public:
  explicit Opener(int exitCode = 0) : savedPath_(qgetenv("PATH")) {
    const QString script = dir_.path() + QStringLiteral("/xdg-open");
    QFile f(script);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(log()).toUtf8());
    if (exitCode != 0) f.write(QStringLiteral("echo \"$0: 882: www-browser: not found\" >&2\nexit %1\n").arg(exitCode).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(dir_.path()) + ':' + savedPath_);
  }
  ~Opener() { qputenv("PATH", savedPath_); }
  QString log() const { return dir_.path() + QStringLiteral("/opened.txt"); }
  QStringList opened() const {
    QFile f(log());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

 private:
  QTemporaryDir dir_;
  QByteArray savedPath_;
};

class RulesPage : public ::testing::Test {
 protected:
  void SetUp() override {
    test::beginBareSession();
    GLO.D_MasterDrive = "D";
    GLO.LanguageHome = "2";
  }
  test::DataTree tree;
  Context ctx;
};

TEST_F(RulesPage, ThePageIsNamedByFiveCharactersAndTheHomeLanguage) {
  struct Case {
    const char* name;
    const char* home;
    const char* page;
  };
  const Case cases[] = {
      {"Hangman", "2", "D:\\ZVQ_Main\\LexoHelp\\Hangm_2.html"},
      {"Quiz", "2", "D:\\ZVQ_Main\\LexoHelp\\Quiz _2.html"},
      {"LexoLearn", "3", "D:\\ZVQ_Main\\LexoHelp\\LexoL_3.html"},
      {"LexoLearn", "", "D:\\ZVQ_Main\\LexoHelp\\LexoL_ .html"},
  };
  for (const Case& c : cases) {
    GLO.LanguageHome = c.home;
    EXPECT_EQ(rulesPagePath(QString::fromUtf8(c.name)), QString::fromUtf8(c.page)) << c.name;
  }
}

// No game record is the trainer's: its page is its own, whatever the game settings buffer holds
// (a game fetched before, or nothing at all on a new context).
TEST_F(RulesPage, TheTrainersPageIsItsOwn) {
  auto& d = dict(ctx);
  for (const char* gameName : {"", "Hangman", "Snakes and Ladders"}) {
    d.GAMC.GAMENAME = gameName;
    GLO.RulesPage = "D:\\ZVQ_Main\\LexoHelp\\Snake_2.html";
    ShowRulesPage();
    EXPECT_EQ(GLO.RulesPage.str(), "D:\\ZVQ_Main\\LexoHelp\\LexoL_2.html") << gameName;
  }
}

void writePage(const QString& path) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
  QFile html(path);
  ASSERT_TRUE(html.open(QIODevice::WriteOnly));
  html.write("<html><body><p>Type the words of the page.</p></body></html>");
}

TEST_F(RulesPage, EveryPressOpensThePageInTheBrowser) {
  writePage(tree.path("ZVQ_Main/LexoHelp/LexoL_2.html"));
  Opener opener;
  ShowRulesPage();
  test::MessageBoxWatcher boxes;
  EXPECT_TRUE(openRulesPage({}));
  EXPECT_TRUE(openRulesPage({}));
  const QString page = QFileInfo(tree.path("ZVQ_Main/LexoHelp/LexoL_2.html")).absoluteFilePath();
  EXPECT_TRUE(QTest::qWaitFor([&] { return opener.opened().size() == 2; }, 5000));
  EXPECT_EQ(opener.opened(), QStringList({page, page}));
  // Both openers have ended and their ends were handled (a failed one would have been told).
  EXPECT_TRUE(QTest::qWaitFor([] { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); }, 5000));
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(RulesPage, ARefusedPathOpensNothing) {
  Opener opener;
  GLO.UserDir = ":\\ZVQ_Main\\..\\..";
  ShowRulesPage();
  test::MessageBoxWatcher boxes;
  EXPECT_FALSE(openRulesPage({}));
  EXPECT_TRUE(opener.opened().isEmpty());
  EXPECT_EQ(boxes.ids(), std::vector<int>{msg::PathRefused});
}

// Nothing ever opens without the learner being told why.
TEST_F(RulesPage, AMissingPageAMissingOpenerAndNoBrowserAreReported) {
  ShowRulesPage();
  {
    Opener opener;
    test::MessageBoxWatcher boxes;
    EXPECT_FALSE(openRulesPage({}));
    EXPECT_TRUE(opener.opened().isEmpty()) << "no browser for a page that is not there";
    ASSERT_EQ(boxes.ids(), std::vector<int>{msg::PageNotFound});
    EXPECT_TRUE(boxes.shown().front().text.contains("LexoL_2.html"));
  }
  writePage(tree.path("ZVQ_Main/LexoHelp/LexoL_2.html"));
  {
    Opener noBrowser(3);
    test::MessageBoxWatcher boxes;
    EXPECT_TRUE(openRulesPage({})) << "the opener started";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.ids().empty(); }, 5000));
    ASSERT_EQ(boxes.ids(), std::vector<int>{msg::ExternalProgramFailed});
    const QString told = boxes.shown().front().text;
    EXPECT_TRUE(told.contains("the web browser did not start.  Error: it stopped with an error")) << told.toStdString();
    EXPECT_FALSE(told.contains("xdg-open") || told.contains("www-browser")) << "the opener's own words: " << told.toStdString();
  }
  {
    const QByteArray saved = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tree.path("empty")));
    test::MessageBoxWatcher boxes;
    EXPECT_FALSE(openRulesPage({}));
    qputenv("PATH", saved);
    ASSERT_EQ(boxes.ids(), std::vector<int>{msg::ExternalProgramFailed});
    const QString told = boxes.shown().front().text;
    EXPECT_TRUE(told.contains("the web browser did not start.  Error: it is not installed on this computer")) << told.toStdString();
    EXPECT_FALSE(told.contains("xdg-open") || told.contains("execve")) << "the system's own words: " << told.toStdString();
  }
}

}  // namespace
