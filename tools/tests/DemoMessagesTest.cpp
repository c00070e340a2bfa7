// The demo tree's message table as a demo learner meets it: the flash cards' and the test's texts
// in the language learnt, and every row filled in each of the demo's languages.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "platform/window/Procedures.h"
#include "tools/demo/DemoFlash.h"
#include "tools/demo/DemoMessages.h"
#include "vocabulary/Do_Test_New.h"
#include "vocabulary/FlashCardsViewLexo.h"
#include "vocabulary/VocabularyProcedures.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace lexo;
using dictionary::GLO;
using test::child;

namespace {

// The practice windows run as procedures on the main context, with real demo data behind them. A
// lesson is chosen in SetUp because both windows are started as if from that lesson's menu.
class DemoMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::BookSelected));
    vocabulary::registerVocabularyProcedures();
    test::chooseLesson(demo::FlashDemoLesson);
    GLO.LexolistSelect = "A";
  }
  // GoogleTest also calls this after a failed ASSERT, so a window left open by a test that stopped
  // early is ended here, before the session it works on.
  void TearDown() override {
    procedures::endAll();
    test::endLearnerSession();
  }

  // Starts a practice window as the lesson menu does, once its opening has been handled.
  template <class Window>
  static Window* startPractice() {
    // The result is null in three cases: the procedure does not start, no window appears within 3
    // s, or its caption is still empty after another 3 s.
    if (!procedures::start(QLatin1String(Window::Procedure))) return nullptr;
    if (!QTest::qWaitFor([] { return test::runningWindow<Window>() != nullptr; }, 3000)) return nullptr;
    Window* practice = test::runningWindow<Window>();
    QLabel* caption = practice->window()->template findChild<QLabel*>(QStringLiteral("SHOWVOCABOPTION"));
    if (!QTest::qWaitFor([caption] { return caption && !caption->text().isEmpty(); }, 3000)) return nullptr;
    return practice;
  }

  test::DataTree tree;
  Context& ctx = Context::mainContext();
};

TEST_F(DemoMessages, FlashCardsAndTestSpeakTheLanguageLearnt) {
  test::Watchdog watchdog(60000);
  // The expected texts follow learn, not home. Rows one and three share home "2" but expect German
  // for "1" and French for "3", so a window that read the home language would fail.
  const struct {
    const char* home;
    const char* learn;
    const char* flashList;
    const char* flashBuild;
    const char* testList;
    const char* testStyle;
  } cases[] = {
      {"2", "1", "Alle Wörter!", "Erstellen & ansehen", "Alle Vokabeln der Lektion!", "Übersetze!"},
      {"1", "2", "Combined Lexo!", "Build & View", "All Lesson Vocab!", "Translate!"},
      {"2", "3", "Tous les mots !", "Créer & voir", "Tout le vocabulaire !", "Traduis !"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.learn);
    GLO.LanguageHome = c.home;
    GLO.LanguageLearn = c.learn;
    GLO.LexolistSelect = "A";
    auto* flash = startPractice<vocabulary::FlashCardsViewLexo>();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(child<QLabel>(flash->window(), QStringLiteral("SHOWVOCABOPTION"))->text(), QString::fromUtf8(c.flashList));
    // In a Qt button text "&&" stands for one visible ampersand, so "Erstellen && ansehen" has to
    // become "Erstellen & ansehen" before it is compared.
    EXPECT_EQ(child<QAbstractButton>(flash->window(), QStringLiteral("PLAYGAMEMAKE"))->text().replace(QLatin1String("&&"), QLatin1String("&")),
              QString::fromUtf8(c.flashBuild));
    // The first window must be gone before the next start, as startPractice looks for a running
    // window.
    flash->window()->close();
    procedures::endAll();

    GLO.LexolistSelect = "A";
    auto* vocabularyTest = startPractice<vocabulary::Do_Test_New>();
    ASSERT_NE(vocabularyTest, nullptr);
    QWidget* w = vocabularyTest->window();
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("SHOWVOCABOPTION"))->text(), QString::fromUtf8(c.testList));
    EXPECT_EQ(child<QAbstractButton>(w, QStringLiteral("PLAYOPTION=1"))->text(), QString::fromUtf8(c.testStyle));
    w->close();
    procedures::endAll();
  }
}

// The trainer and the test cut what they show at 30 characters.
TEST(DemoMessageRows, EveryTranslationFitsWhereItIsShown) {
  for (const demo::DemoMessage& m : demo::demoMessages()) {
    for (const char* text : {m.deutsch, m.english, m.french}) {
      EXPECT_FALSE(QString::fromUtf8(text).trimmed().isEmpty()) << m.key;
      // The length is counted in UTF-16 units, not in bytes: "Créer & voir" counts as 12, though
      // it takes 13 bytes in UTF-8.
      EXPECT_LE(QString::fromUtf8(text).size(), demo::DemoMessageWidth) << m.key << ": " << text;
    }
  }
}

}  // namespace
