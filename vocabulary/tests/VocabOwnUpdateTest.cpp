// The own-word form on the demo learner's own words: the caption by request, an insert that
// becomes the learner's own word, a duplicate pair refused with the form left open, a delete, a
// picture from another drive stored without its letter and a cancelled picture dialog that
// keeps the picture.
#include "LearnerSession.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "platform/window/Procedures.h"
#include "vocabulary/VocabularyProcedures.h"
#include "vocabulary/Vocab_Own_Update.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::vocabulary;
using tables::Status;

namespace {

using test::child;
using test::click;

class OwnWordForm : public ::testing::Test {
 protected:
  // The order matters: the session comes first, then the file name made from its user and
  // languages, and the open of that file last. Registering the procedures lets run call the form
  // by its name.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::LanguagesChosen));
    registerVocabularyProcedures();
    GLO.F_LexoOwn = lexoOwnFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
    // The form is given no lesson number by hand; a new word takes this one, which the insert test
    // reads back as HEADERNO.
    GLO.HeadNumber = 3;
    // pictureDialog gives a reference to one hook shared by the program. The tests put their own
    // function there, so the first one is kept for TearDown to put back.
    savedDialog = Vocab_Own_Update::pictureDialog();
    dict(ctx).Relate.Lexo_Own.Open();  // the browse holds it open
  }
  // Undoes SetUp from the end: the own-word file is closed before the session it belongs to ends.
  void TearDown() override {
    dict(ctx).Relate.Lexo_Own.Close();
    Vocab_Own_Update::pictureDialog() = savedDialog;
    test::endLearnerSession();
  }

  // Looks a pair up by its two words through LANKEY. On success the record is left in VMEIN, which
  // the tests use in two ways: to check what was stored, and to choose the record that a change,
  // view or delete then works on.
  bool fetchPair(const char* home, const char* learn) {
    auto& v = dict(ctx).VMEIN;
    v.clear();
    v.Sentence1 = home;
    v.Sentence2 = learn;
    return dict(ctx).Access.Lexo_Own.fetch(v.LANKEY) == Status::Ok;
  }

  // Opens the form for one request, runs the steps on it and returns the form's response. Steps
  // may leave the form open, as the caption test does; it is then closed with Cancel, so the call
  // can return.
  int run(int request, const std::function<void(QWidget*)>& steps) {
    ctx.GlobalRequest = request;
    test::Drive drive;
    drive.closeWith = QStringLiteral("Cancel");
    return test::callAndDrive(ctx, QLatin1String(Vocab_Own_Update::Procedure), steps, drive);
  }

  test::DataTree tree;
  Context ctx;
  Vocab_Own_Update::PictureDialog savedDialog;
};

TEST_F(OwnWordForm, CaptionByRequest) {
  ASSERT_TRUE(fetchPair("kitchen table", "Küchentisch"));
  struct Case {
    int request;
    const char* caption;
  } cases[] = {{InsertRecord, "Add new "}, {ChangeRecord, "Change data"}, {ViewRecord, "View Record"}};
  for (const Case& c : cases) {
    // The form works on the same VMEIN buffer, so the record is fetched again before each request.
    ASSERT_TRUE(fetchPair("kitchen table", "Küchentisch"));
    run(c.request, [&](QWidget* w) { EXPECT_EQ(w->windowTitle(), QLatin1String(c.caption)) << c.request; });
  }
}

TEST_F(OwnWordForm, InsertIsTheLearnersOwnWordAndADuplicateKeepsTheFormOpen) {
  test::MessageBoxWatcher boxes;
  Vocab_Own_Update::pictureDialog() = [](QWidget*) { return QStringLiteral("E:\\Pictures\\Kettle.JPG"); };
  const int response = run(InsertRecord, [&](QWidget* w) {
    // The blanks before the word are not stored: the pair is found below as "kettle".
    test::typeInto(w, QStringLiteral("VMEIN:Sentence1"), QStringLiteral("  kettle"));
    test::typeInto(w, QStringLiteral("VMEIN:Sentence2"), QStringLiteral("Wasserkocher"));
    click(child<QRadioButton>(w, QStringLiteral("WordType:NOU")));
    click(w, QStringLiteral("LookupFile"));
    // The drive letter "E" is dropped and the path begins with its colon, the same form as the
    // pictures of the demo words.
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("VMEIN:IMAGE"))->text(), QStringLiteral(":\\Pictures\\Kettle.JPG"));
    click(w, QStringLiteral("OK"));
  });
  EXPECT_EQ(response, RequestCompleted);
  ASSERT_TRUE(fetchPair("kettle", "Wasserkocher"));
  auto& v = dict(ctx).VMEIN;
  // FROM, Filter, HEADERNO and DIRECT were not entered by the steps; the insert itself has to fill
  // them.
  EXPECT_EQ(v.FROM.str(), QStringLiteral("own"));
  EXPECT_EQ(v.Filter.str(), QStringLiteral("O"));
  EXPECT_EQ(v.HEADERNO.toInt(), 3);
  EXPECT_EQ(v.DIRECT.toInt(), 0);
  EXPECT_EQ(v.WORDTYPE.str(), QStringLiteral("NOU"));
  EXPECT_EQ(v.IMAGE.str(), QStringLiteral(":\\Pictures\\Kettle.JPG"));
  // The picture's name is its file name in small letters without folder and ending: "Kettle.JPG"
  // gives "kettle".
  EXPECT_EQ(v.IMAGENAME.str(), QStringLiteral("kettle"));

  // The same pair in other letters: refused, the form stays open for another try.
  bool stillOpen = false;
  run(InsertRecord, [&](QWidget* w) {
    test::typeInto(w, QStringLiteral("VMEIN:Sentence1"), QStringLiteral("KETTLE"));
    test::typeInto(w, QStringLiteral("VMEIN:Sentence2"), QStringLiteral("wasserkocher"));
    click(w, QStringLiteral("OK"));
    // Noted while the steps still run, because run closes the form before it returns.
    stillOpen = w->isVisible();
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(boxes.shown().empty()) << "the duplicate is told";
  // Six demo words and the kettle make 7; the refused pair added nothing.
  EXPECT_EQ(dict(ctx).Access.Lexo_Own.records(), 7);
}

TEST_F(OwnWordForm, CancelledPictureDialogKeepsThePictureAndDeleteRemoves) {
  ASSERT_TRUE(fetchPair("bench", "Bank"));
  // An empty path stands for a dialog that was cancelled.
  Vocab_Own_Update::pictureDialog() = [](QWidget*) { return QString(); };
  run(ChangeRecord, [&](QWidget* w) {
    click(w, QStringLiteral("LookupFile"));
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("VMEIN:IMAGE"))->text(), QStringLiteral(":\\ZVQ_Main\\LexoImag\\Bench.jpg"));
    click(w, QStringLiteral("OK"));
  });
  // Fetched again so that the checks see the stored record and not what the form left in the
  // buffer.
  ASSERT_TRUE(fetchPair("bench", "Bank"));
  EXPECT_EQ(dict(ctx).VMEIN.IMAGE.str(), QStringLiteral(":\\ZVQ_Main\\LexoImag\\Bench.jpg"));
  EXPECT_EQ(dict(ctx).VMEIN.IMAGENAME.str(), QStringLiteral("Bench"));

  // The fetch chooses the record that the delete request removes.
  ASSERT_TRUE(fetchPair("bench", "Bank"));
  run(DeleteRecord, [&](QWidget* w) { click(w, QStringLiteral("OK")); });
  EXPECT_FALSE(fetchPair("bench", "Bank"));
}

// A new word takes the lowest free number of 1 .. 250, whatever number the last word has: one
// past the highest (251 beside a word numbered 250) was refused by the range rule on a field the
// learner cannot change.  With every number taken the form does not open and says why.
TEST_F(OwnWordForm, InsertTakesTheLowestFreeNumberAndAFullListOpensNoForm) {
  test::MessageBoxWatcher boxes;
  auto& own = dict(ctx).Access.Lexo_Own;
  auto& v = dict(ctx).VMEIN;
  // The demo words are removed first, so that the numbers in use are exactly those added here.
  own.setOrder(nullptr);
  while (own.next() == Status::Ok) ASSERT_EQ(own.deleteRecord(), Status::Ok);
  // Writes a word straight to the file without the form. The assertion inside leaves only this
  // lambda, not the test, so the test has to look for its failure itself.
  const auto add = [&](int number) {
    own.primeRecord();
    v.ExerciseNO = number;
    v.Sentence1 = QStringLiteral("word%1").arg(number);
    v.Sentence2 = QStringLiteral("Wort%1").arg(number);
    ASSERT_EQ(own.insertDirect(), Status::Ok);
  };
  // The numbers 1 to 6 and 250 are taken, so the lowest free one is 7.
  for (int n : {1, 2, 3, 4, 5, 6, 250}) add(n);

  QString shown;
  const int response = run(InsertRecord, [&](QWidget* w) {
    shown = child<QLineEdit>(w, QStringLiteral("VMEIN:ExerciseNO"))->text();
    test::typeInto(w, QStringLiteral("VMEIN:Sentence1"), QStringLiteral("unicorn"));
    test::typeInto(w, QStringLiteral("VMEIN:Sentence2"), QStringLiteral("Einhorn"));
    click(w, QStringLiteral("OK"));
  });
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(shown, QStringLiteral("7"));
  ASSERT_TRUE(fetchPair("unicorn", "Einhorn"));
  EXPECT_EQ(v.ExerciseNO.toInt(), 7);
  EXPECT_TRUE(boxes.shown().empty());

  ASSERT_TRUE(own.beginTransaction());
  // Starts at 8 because the unicorn took 7. The 242 words from 8 to 249 and the 8 already there
  // fill the list to 250; one transaction holds them together.
  for (int n = 8; n < 250; ++n) add(n);
  ASSERT_TRUE(own.commit());
  // Stops here if an insert in add failed, since a list with a gap would rightly open the form.
  ASSERT_FALSE(HasFatalFailure());
  bool opened = false;
  // A guard for the wrong outcome: should the form open after all, this notes it and cancels it,
  // so that the call returns and the test fails instead of waiting. The click is put off until the
  // handler has returned.
  test::PopupClicker never{QLatin1String(Vocab_Own_Update::Procedure), [&](QWidget* w) {
    opened = true;
    QTimer::singleShot(0, [w] { click(w, QStringLiteral("Cancel")); });
  }};
  ctx.GlobalRequest = InsertRecord;
  EXPECT_EQ(procedures::call(ctx, QLatin1String(Vocab_Own_Update::Procedure)), RequestCancelled);
  EXPECT_FALSE(opened);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown().front().id, OwnVocabularyFullMessage);
  EXPECT_EQ(own.records(), 250);
}

// The picture name follows the picture chosen for a word that had none when the form opened (a
// second choice renames what the first named); a word with a name of its own keeps it.
TEST_F(OwnWordForm, ThePictureNameFollowsTheLastChoiceUnlessTheWordHadOne) {
  // The picks are the paths the dialog returns one after the other, and name is the picture name
  // expected after OK. In the first case "a.b" leaves the name empty, so "unicorn" from the first
  // pick must not remain; in the last, "Bench" outlasts the new picture.
  struct Case {
    const char* what;
    int request;
    std::vector<const char*> picks;
    const char* name;
  } cases[] = {
      {"a new word, two pictures", InsertRecord, {"E:\\Pictures\\Unicorn.jpg", "E:\\Pictures\\a.b"}, ""},
      {"a new word, another picture", InsertRecord, {"E:\\Pictures\\Unicorn.jpg", "E:\\Pictures\\Pegasus.jpg"}, "pegasus"},
      {"a word with a name", ChangeRecord, {"E:\\Pictures\\Pegasus.jpg"}, "Bench"},
  };
  int word = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter makes a new pair for each insert, beast1 with Tier1 and then beast2 with Tier2,
    // as a pair already stored would be refused. It is raised here and only read for the learn
    // word, so both carry the same number.
    const QString home = c.request == InsertRecord ? QStringLiteral("beast%1").arg(++word) : QStringLiteral("bench");
    const QString learn = c.request == InsertRecord ? QStringLiteral("Tier%1").arg(word) : QStringLiteral("Bank");
    if (c.request == ChangeRecord) {
      ASSERT_TRUE(fetchPair("bench", "Bank"));
    }
    size_t pick = 0;
    // Gives the next path at each call, so LookupFile may be clicked once for each pick and no
    // more. The function refers to variables of this pass of the loop; the next pass or TearDown
    // replaces it.
    Vocab_Own_Update::pictureDialog() = [&](QWidget*) { return QString::fromLatin1(c.picks[pick++]); };
    const int response = run(c.request, [&](QWidget* w) {
      if (c.request == InsertRecord) {
        test::typeInto(w, QStringLiteral("VMEIN:Sentence1"), home);
        test::typeInto(w, QStringLiteral("VMEIN:Sentence2"), learn);
      }
      for (size_t i = 0; i < c.picks.size(); ++i) click(w, QStringLiteral("LookupFile"));
      click(w, QStringLiteral("OK"));
    });
    EXPECT_EQ(response, RequestCompleted);
    // The UTF-8 copies live until the end of this whole expression, which is long enough for the
    // pointers handed to fetchPair.
    ASSERT_TRUE(fetchPair(home.toUtf8().constData(), learn.toUtf8().constData()));
    EXPECT_EQ(dict(ctx).VMEIN.IMAGENAME.str(), QString::fromLatin1(c.name));
  }
}

// Escape is the form's Cancel, wherever the focus is: nothing is stored.
TEST_F(OwnWordForm, EscapeCancelsAndStoresNothing) {
  const int response = run(InsertRecord, [&](QWidget* w) {
    test::typeInto(w, QStringLiteral("VMEIN:Sentence1"), QStringLiteral("teapot"));
    test::typeInto(w, QStringLiteral("VMEIN:Sentence2"), QStringLiteral("Teekanne"));
    QLineEdit* learn = child<QLineEdit>(w, QStringLiteral("VMEIN:Sentence2"));
    learn->setFocus();
    // The key is sent to the edit field and not to the window, so it has to find its way from the
    // field to the form's Cancel.
    QTest::keyClick(learn, Qt::Key_Escape);
  });
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_FALSE(fetchPair("teapot", "Teekanne"));
}

}  // namespace
