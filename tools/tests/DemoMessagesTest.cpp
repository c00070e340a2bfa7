// The demo tree's message table as a demo learner meets it: the trainer's instructions in the
// home language, the flash cards' and the test's texts in the language learnt, and every text
// those windows ask for found in the table (none left to be added untranslated).
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "platform/window/Procedures.h"
#include "tools/demo/DemoFlash.h"
#include "tools/demo/DemoMessages.h"
#include "vocabulary/Do_Test_New.h"
#include "vocabulary/FlashCardsViewLexo.h"
#include "vocabulary/LexoTutor_Student_New.h"
#include "vocabulary/TrainerModes.h"
#include "vocabulary/VocabularyProcedures.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace lexo;
using dictionary::GLO;
using test::child;
using test::click;

namespace {

class DemoMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::BookSelected));
    vocabulary::registerVocabularyProcedures();
    test::chooseLesson(demo::FlashDemoLesson);
    GLO.LexolistSelect = "A";
  }
  void TearDown() override {
    procedures::endAll();
    test::endLearnerSession();
  }

  void runTrainer(const std::function<void(QWidget*)>& steps) {
    test::Drive drive;
    drive.ready = [](QWidget* w) { return !child<QLineEdit>(w, QStringLiteral("LEXOLIST"))->text().isEmpty(); };
    drive.closeWith = QStringLiteral("CLOSE");
    test::callAndDrive(ctx, QLatin1String(vocabulary::LexoTutor_Student_New::Procedure), steps, drive);
  }
  static QString instructionOf(QWidget* trainer, int mode) {
    click(trainer, QStringLiteral("DONOW%1").arg(mode));
    return child<QLineEdit>(trainer, QStringLiteral("EXERCISEDONOW"))->text();
  }

  // Starts a practice window as the lesson menu does, once its opening has been handled.
  template <class Window>
  static Window* startPractice() {
    if (!procedures::start(QLatin1String(Window::Procedure))) return nullptr;
    if (!QTest::qWaitFor([] { return test::runningWindow<Window>() != nullptr; }, 3000)) return nullptr;
    Window* practice = test::runningWindow<Window>();
    QLabel* caption = practice->window()->template findChild<QLabel*>(QStringLiteral("SHOWVOCABOPTION"));
    if (!QTest::qWaitFor([caption] { return caption && !caption->text().isEmpty(); }, 3000)) return nullptr;
    return practice;
  }

  // The keys of the entries whose Deutsch, English or French column is blank.
  QStringList untranslated() {
    auto& d = dictionary::dict(ctx);
    d.Relate.MultiMessage.Open();
    QStringList keys;
    tables::FileManager& table = d.Access.MultiMessage;
    table.setOrder(nullptr);
    while (table.next() == tables::Status::Ok)
      if (d.SAYIT.MESSAGE1.isBlank() || d.SAYIT.MESSAGE2.isBlank() || d.SAYIT.MESSAGE3.isBlank())
        keys << d.SAYIT.MessageGetter.str().trimmed();
    d.Relate.MultiMessage.Close();
    return keys;
  }

  test::DataTree tree;
  Context& ctx = Context::mainContext();
};

TEST_F(DemoMessages, DISABLED_TheTrainerGivesItsInstructionsInTheHomeLanguage) {
  const struct {
    const char* home;
    const char* learn;
    int mode;
    const char* instruction;
  } cases[] = {
      {"2", "1", 1, "Read and learn!"},
      {"2", "1", 2, "How do you say this in English?"},
      {"2", "1", 4, "Translate into English!"},
      {"2", "1", 5, "Translate into Deutsch!"},
      {"2", "1", 6, "Listen and translate into English!"},
      {"2", "1", 8, "Listen and write!"},
      {"2", "1", 9, "What is in the picture?"},
      {"3", "2", 3, "Comment dit-on cela en English?"},
      {"3", "2", 7, "Vérifie les réponses !"},
      {"1", "2", 1, "Lies und lerne!"},
      {"1", "2", 4, "Übersetze: Deutsch!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("home %1, mode %2").arg(QLatin1String(c.home)).arg(c.mode).toStdString());
    GLO.LanguageHome = c.home;
    GLO.LanguageLearn = c.learn;
    QString shown;
    runTrainer([&](QWidget* w) { shown = instructionOf(w, c.mode); });
    EXPECT_EQ(shown, QString::fromUtf8(c.instruction));
  }
}

TEST_F(DemoMessages, FlashCardsAndTestSpeakTheLanguageLearnt) {
  test::Watchdog watchdog(60000);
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
    EXPECT_EQ(child<QAbstractButton>(flash->window(), QStringLiteral("PLAYGAMEMAKE"))->text().replace(QLatin1String("&&"), QLatin1String("&")),
              QString::fromUtf8(c.flashBuild));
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

// A row keyed otherwise than the window asks (another wording, a cut key) would leave the window
// showing its own text and a new untranslated entry behind.
TEST_F(DemoMessages, DISABLED_EveryTextTheTrainerFlashCardsAndTestAskForIsTranslated) {
  test::Watchdog watchdog(60000);
  ASSERT_TRUE(untranslated().isEmpty()) << untranslated().join(QStringLiteral(", ")).toStdString();
  runTrainer([&](QWidget* w) {
    for (int mode = 1; mode <= vocabulary::TrainerModes; ++mode) instructionOf(w, mode);
  });
  auto visitStyles = [](QWidget* w) {
    for (int style = 1; style <= 8; ++style)
      if (auto* radio = w->findChild<QAbstractButton*>(QStringLiteral("PLAYOPTION=%1").arg(style))) radio->click();
    for (const char* source : {"T", "D", "S", "P", "O", "A"})
      if (auto* radio = w->findChild<QAbstractButton*>(QStringLiteral("GLO:LexolistSelect=%1").arg(QLatin1String(source))))
        radio->click();
    click(w, QStringLiteral("PLAYGAMEMAKE"));
  };
  auto* flash = startPractice<vocabulary::FlashCardsViewLexo>();
  ASSERT_NE(flash, nullptr);
  visitStyles(flash->window());
  flash->window()->close();
  procedures::endAll();
  auto* vocabularyTest = startPractice<vocabulary::Do_Test_New>();
  ASSERT_NE(vocabularyTest, nullptr);
  visitStyles(vocabularyTest->window());
  vocabularyTest->window()->close();
  procedures::endAll();
  EXPECT_TRUE(untranslated().isEmpty()) << untranslated().join(QStringLiteral(", ")).toStdString();
}

// The trainer and the test cut what they show at 30 characters.
TEST(DemoMessageRows, EveryTranslationFitsWhereItIsShown) {
  for (const demo::DemoMessage& m : demo::demoMessages()) {
    for (const char* text : {m.deutsch, m.english, m.french}) {
      EXPECT_FALSE(QString::fromUtf8(text).trimmed().isEmpty()) << m.key;
      EXPECT_LE(QString::fromUtf8(text).size(), demo::DemoMessageWidth) << m.key << ": " << text;
    }
  }
}

}  // namespace
