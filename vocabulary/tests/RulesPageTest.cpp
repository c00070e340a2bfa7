// The trainer's rules page: its name by the first five characters and the home language, the
// trainer's own fixed page whatever a game record left in the buffer, and the page opened in the
// desktop's browser (a handler for file addresses stands in for the browser) without waiting,
// once per press; a refused path and a desktop without a browser reported.
#include "TestSupport.h"
#include "dictionary/Dictionary.h"
#include "vocabulary/RulesPage.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::vocabulary;

namespace {

// The desktop's browser for the test: a real browser widget that every file address goes to.
class Browser {
 public:
  Browser() {
    QObject::connect(&view, &QTextBrowser::sourceChanged, [this](const QUrl& url) { opened.append(url); });
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &view, "setSource");
  }
  ~Browser() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QTextBrowser view;
  QList<QUrl> opened;
};

class RulesPage : public ::testing::Test {
 protected:
  void SetUp() override {
    installContextHooks();
    resetGlobals();
    GLO.D_MasterDrive = "D";
    GLO.D_DataPath = "C";
    GLO.UserDir = ":\\ZVQ_Main";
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

TEST_F(RulesPage, EveryPressOpensThePageInTheBrowser) {
  ASSERT_TRUE(QDir().mkpath(tree.path("ZVQ_Main/LexoHelp")));
  QFile html(tree.path("ZVQ_Main/LexoHelp/LexoL_2.html"));
  ASSERT_TRUE(html.open(QIODevice::WriteOnly));
  html.write("<html><body><p>Type the words of the page.</p></body></html>");
  html.close();
  Browser browser;
  ShowRulesPage();
  test::MessageBoxWatcher boxes;
  EXPECT_TRUE(openRulesPage({}));
  EXPECT_TRUE(openRulesPage({}));
  const QUrl page = QUrl::fromLocalFile(tree.path("ZVQ_Main/LexoHelp/LexoL_2.html"));
  EXPECT_EQ(browser.opened, QList<QUrl>({page, page}));
  EXPECT_EQ(browser.view.toPlainText(), "Type the words of the page.");
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(RulesPage, ARefusedPathOpensNothing) {
  Browser browser;
  GLO.UserDir = ":\\ZVQ_Main\\..\\..";
  ShowRulesPage();
  test::MessageBoxWatcher boxes;
  EXPECT_FALSE(openRulesPage({}));
  EXPECT_TRUE(browser.opened.isEmpty());
  EXPECT_EQ(boxes.ids(), std::vector<int>{msg::PathRefused});
}

TEST_F(RulesPage, ADesktopWithoutABrowserIsReported) {
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) GTEST_SKIP() << "would open a real browser";
  ShowRulesPage();
  test::MessageBoxWatcher boxes;
  EXPECT_FALSE(openRulesPage({}));
  ASSERT_EQ(boxes.ids(), std::vector<int>{msg::ExternalProgramFailed});
  EXPECT_TRUE(boxes.shown().front().text.contains("LexoL_2.html"));
}

}  // namespace
