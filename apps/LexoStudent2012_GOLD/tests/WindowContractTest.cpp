// Every window of both programs held to the promises every window keeps (focus, keys, names,
// room, words: tests/contract/WindowContract.h), on the demo session, so that a window added or
// changed later cannot break one unseen.  A window excused from a rule is listed below with the
// reason; every other fault is printed as "<procedure>: <rule>: <what>".
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "contract/WindowContract.h"
#include "contract/WindowWalk.h"

#include <gtest/gtest.h>
#include <iostream>

namespace lexo {
namespace {

using test::contract::Fault;

// A window that cannot keep a rule, with the reason.  procedure is the name the walk gives the
// window (a form with its request, "Vocab_Own_Update (insert)"); an empty rule excuses every rule;
// about, where given, narrows it to the faults whose text begins so.
struct Excusal {
  const char* procedure;
  const char* rule;
  const char* reason;
  const char* about = "";
};
const Excusal excused[] = {
    {"FlashCardsViewLexo", "focus",
     "opens on \"Build && View\": the window itself chooses the source (Combined) and the play style (Look & Write) "
     "as it opens, so building the list is the learner's next step and Enter takes it",
     "the focus starts on QPushButton"},
    {"Do_Test_New", "focus",
     "opens on \"Build && View\": the window itself chooses the source and the test style as it opens, so building "
     "the list is the learner's next step and Enter takes it",
     "the focus starts on QPushButton"},
    {"LexoTutor_Student_New", "keys",
     "Tab goes from answer to answer: the row buttons and the special letters' list are for the mouse, so a Space "
     "typed after an answer never presses a button",
     "Tab never reaches"},
};

// A procedure that shows a message instead of a window on the demo session, with the reason.
struct NoWindow {
  const char* procedure;
  const char* reason;
};
const NoWindow noWindow[] = {
    {"Print_StudentMailNote", "writes the note the mail carries to its PDF file, without a window"},
};

bool isExcused(const QString& procedure, const Fault& fault) {
  for (const Excusal& e : excused)
    if (procedure == QLatin1String(e.procedure) && (!*e.rule || fault.rule == QLatin1String(e.rule)) &&
        fault.what.startsWith(QLatin1String(e.about)))
      return true;
  return false;
}

bool mayShowNoWindow(const QString& procedure) {
  for (const NoWindow& n : noWindow)
    if (procedure == QLatin1String(n.procedure)) return true;
  return false;
}

TEST(WindowContract, EveryWindowKeepsTheContract) {
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
  ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::BookSelected));
  test::Watchdog watchdog(600000);
  QStringList faults, walked;
  const bool onDesktop = qEnvironmentVariableIsSet("LEXO_TEST_DESKTOP");
  const auto notOpened = test::contract::walkEveryWindow(ctx, [&](const QString& procedure, QWidget* window) {
    walked << procedure;
    std::vector<Fault> found;
    // Focus, keys, names and words are the widgets' own and are held offscreen; on a desktop
    // (LEXO_TEST_DESKTOP, see tests/TestDesktop.h) the walk holds every window to the room the
    // window system gives it.  The headless compositors have no keyboard seat, so no window is
    // ever active there and where the focus stands could not be judged.
    using Check = test::contract::Faults (*)(QWidget*);
    const std::vector<Check> checks =
        onDesktop ? std::vector<Check>{test::contract::roomFaults}
                  : std::vector<Check>{test::contract::focusAndKeyFaults, test::contract::nameFaults,
                                       test::contract::roomFaults, test::contract::wordFaults};
    for (Check check : checks)
      for (Fault& f : check(window)) found.push_back(std::move(f));
    for (const Fault& f : found)
      if (!isExcused(procedure, f)) faults << QStringLiteral("%1: %2: %3").arg(procedure, f.rule, f.what);
  });
  test::endLearnerSession();
  EXPECT_FALSE(watchdog.fired()) << "a window was left waiting";
  std::cout << "walked " << walked.size() << " windows: " << walked.join(QStringLiteral(", ")).toStdString() << '\n';
  EXPECT_TRUE(walked.contains(QStringLiteral("Pass_Logon"))) << "the walk finds the learner's windows";
  EXPECT_TRUE(walked.contains(QStringLiteral("TranslaterDo"))) << "the walk finds the translator's windows";
  for (const auto& n : notOpened)
    if (!mayShowNoWindow(n.procedure))
      ADD_FAILURE() << n.procedure.toStdString() << ": not opened"
                    << (n.messages.isEmpty() ? std::string() : ": " + n.messages.join(QStringLiteral(" / ")).toStdString());
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace lexo
