// The own list report to PDF on the demo learner's own words: the order chosen in "Select the
// Order", only the words of the filter letter, the running line count; a cancelled order prints
// nothing.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "platform/report/ReportOutputs.h"
#include "platform/window/Procedures.h"
#include "vocabulary/Print_Vocabulary_List_OWN.h"
#include "vocabulary/VocabularyProcedures.h"

#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::vocabulary;

using lexo::test::pdfText;
namespace {

TEST(OwnListOrder, ChoiceNamesTheOrder) {
  EXPECT_FALSE(ownListByLearnWord("Home"));
  EXPECT_TRUE(ownListByLearnWord("Learn"));
  // Case and trailing blanks in the choice do not matter, and an empty choice falls to the home
  // order.
  EXPECT_TRUE(ownListByLearnWord("LEARN  "));
  EXPECT_FALSE(ownListByLearnWord(""));
}

class OwnListReport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::LanguagesChosen));
    registerVocabularyProcedures();
    // The name is built from the user and both languages, so the session has to be begun first.
    GLO.F_LexoOwn = lexoOwnFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
  }
  void TearDown() override { test::endLearnerSession(); }

  // Calls the report: picks the order line (empty: cancels), then PDF into pdf.
  int print(const QString& order, const QString& pdf) {
    // The call at the end blocks until the report is done, so the timer answers its two dialogs
    // from inside that call. These flags keep the stage reached: first the order, then the target.
    // The lambda holds them by reference, which is sound because the timer is destroyed before
    // them when print returns.
    bool ordered = false, chosen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (!ordered) {
        QWidget* sort = test::shownWindow(QStringLiteral("SortSelection"));
        // Not on screen yet: the flag stays unset and the next tick, 5 ms later, looks again.
        if (!sort || !sort->windowHandle() || !sort->windowHandle()->isExposed()) return;
        // Set before the clicks, so a tick that comes while they are handled does not choose a
        // second time.
        ordered = true;
        if (order.isEmpty()) {
          QTest::mouseClick(sort->findChild<QPushButton*>(QStringLiteral("SButtonCancel")), Qt::LeftButton);
          return;
        }
        auto* list = sort->findChild<QListWidget*>(QStringLiteral("SortSelectionList"));
        // The order has to be the whole text of a line, such as "Home"; part of it finds nothing.
        QListWidgetItem* item = list->findItems(order, Qt::MatchExactly).value(0);
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        // The double click is what accepts the order, as no button is pressed here.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        return;
      }
      if (chosen) return;
      QWidget* dialog = test::shownWindow(QStringLiteral("ReportTarget"));
      if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed()) return;
      chosen = true;
      auto* button = dialog->findChild<QRadioButton*>(QStringLiteral("TargetPdf"));
      // Clicks near the left edge, on the round mark: a radio button wider than its caption may
      // ignore a click at its centre.
      QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("FileName"));
      // Otherwise the path would be typed onto whatever name the dialog already offers.
      name->clear();
      QTest::keyClicks(name, pdf);
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    });
    poll.start();
    return procedures::call(ctx, QLatin1String(Print_Vocabulary_List_OWN::Procedure));
  }

  test::DataTree tree;
  Context ctx;
};

TEST_F(OwnListReport, HomeAndLearnOrderWithOnlyTheFilteredWords) {
  struct Case {
    const char* order;
    const char* filter;
    std::vector<const char*> lines;  // the home words, in print order
  } cases[] = {
      {"Home", "A", {"bench", "kitchen table", "Monday", "red", "to whistle", "unicorn"}},
      {"Learn", "A", {"bench", "unicorn", "kitchen table", "Monday", "to whistle", "red"}},  // Bank Einhorn Küchentisch Montag pfeifen rot
      {"Learn", "O", {"kitchen table", "to whistle"}},
      {"Home", "T", {"red"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.order) + " " + c.filter);
    GLO.GuessLetter = c.filter;
    // Each case writes its own file, own1.pdf to own4.pdf, so a report left by an earlier case
    // cannot pass for this one.
    const QString pdf = tree.path(QStringLiteral("own%1.pdf").arg(++n));
    ASSERT_EQ(print(QLatin1String(c.order), pdf), RequestCompleted);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Vocabulary List")));
    // Each word is searched from where the last one was found. Under "Learn", a unicorn printed
    // before the bench gives -1, which is below at and fails; at then stays put, so the remaining
    // words are still checked.
    qsizetype at = 0;
    for (const char* home : c.lines) {
      const qsizetype found = text.indexOf(QLatin1String(home), at);
      EXPECT_GE(found, at) << home << " in order";
      if (found >= 0) at = found;
    }
    for (const char* other : {"bench", "kitchen table", "Monday", "red", "to whistle", "unicorn"}) {
      // Compared as QLatin1String because == on two char pointers would compare addresses, not
      // letters.
      const bool listed = std::find_if(c.lines.begin(), c.lines.end(),
                                       [&](const char* l) { return QLatin1String(l) == QLatin1String(other); }) != c.lines.end();
      if (!listed) {
        // This looks for the letters anywhere in the text: under "O", a longer word containing
        // "red" would fail it too, so new demo words or headings must avoid that.
        EXPECT_FALSE(text.contains(QLatin1String(other))) << other << " is filtered out";
      }
    }
  }
}

TEST_F(OwnListReport, CancelledOrderPrintsNothing) {
  const QString pdf = tree.path(QStringLiteral("none.pdf"));
  EXPECT_EQ(print(QString(), pdf), RequestCancelled);
  EXPECT_FALSE(QFile::exists(pdf));
  // The cancel ends the report before a target is asked for, so no such dialog may be left open.
  EXPECT_FALSE(test::shownWindow(QStringLiteral("ReportTarget")));
}

}  // namespace
