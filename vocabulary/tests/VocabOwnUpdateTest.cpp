// The own-word form on the demo learner's own words: the caption by request, an insert that
// becomes the learner's own word, a duplicate pair refused with the form left open, a delete, a
// picture from another drive stored without its letter and a cancelled picture dialog that
// keeps the picture.
#include "LearnerSession.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "vocabulary/VocabularyProcedures.h"
#include "vocabulary/Vocab_Own_Update.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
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
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::LanguagesChosen));
    registerVocabularyProcedures();
    GLO.F_LexoOwn = lexoOwnFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
    GLO.HeadNumber = 3;
    savedDialog = Vocab_Own_Update::pictureDialog();
    dict(ctx).Relate.Lexo_Own.Open();  // the browse holds it open
  }
  void TearDown() override {
    dict(ctx).Relate.Lexo_Own.Close();
    Vocab_Own_Update::pictureDialog() = savedDialog;
    test::endLearnerSession();
  }

  bool fetchPair(const char* home, const char* learn) {
    auto& v = dict(ctx).VMEIN;
    v.clear();
    v.Sentence1 = home;
    v.Sentence2 = learn;
    return dict(ctx).Access.Lexo_Own.fetch(v.LANKEY) == Status::Ok;
  }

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
    ASSERT_TRUE(fetchPair("kitchen table", "Küchentisch"));
    run(c.request, [&](QWidget* w) { EXPECT_EQ(w->windowTitle(), QLatin1String(c.caption)) << c.request; });
  }
}

TEST_F(OwnWordForm, InsertIsTheLearnersOwnWordAndADuplicateKeepsTheFormOpen) {
  test::MessageBoxWatcher boxes;
  Vocab_Own_Update::pictureDialog() = [](QWidget*) { return QStringLiteral("E:\\Pictures\\Kettle.JPG"); };
  const int response = run(InsertRecord, [&](QWidget* w) {
    test::typeInto(w, QStringLiteral("VMEIN:Sentence1"), QStringLiteral("  kettle"));
    test::typeInto(w, QStringLiteral("VMEIN:Sentence2"), QStringLiteral("Wasserkocher"));
    click(child<QRadioButton>(w, QStringLiteral("WordType:NOU")));
    click(w, QStringLiteral("LookupFile"));
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("VMEIN:IMAGE"))->text(), QStringLiteral(":\\Pictures\\Kettle.JPG"));
    click(w, QStringLiteral("OK"));
  });
  EXPECT_EQ(response, RequestCompleted);
  ASSERT_TRUE(fetchPair("kettle", "Wasserkocher"));
  auto& v = dict(ctx).VMEIN;
  EXPECT_EQ(v.FROM.str(), QStringLiteral("own"));
  EXPECT_EQ(v.Filter.str(), QStringLiteral("O"));
  EXPECT_EQ(v.HEADERNO.toInt(), 3);
  EXPECT_EQ(v.DIRECT.toInt(), 0);
  EXPECT_EQ(v.WORDTYPE.str(), QStringLiteral("NOU"));
  EXPECT_EQ(v.IMAGE.str(), QStringLiteral(":\\Pictures\\Kettle.JPG"));
  EXPECT_EQ(v.IMAGENAME.str(), QStringLiteral("kettle"));

  // The same pair in other letters: refused, the form stays open for another try.
  bool stillOpen = false;
  run(InsertRecord, [&](QWidget* w) {
    test::typeInto(w, QStringLiteral("VMEIN:Sentence1"), QStringLiteral("KETTLE"));
    test::typeInto(w, QStringLiteral("VMEIN:Sentence2"), QStringLiteral("wasserkocher"));
    click(w, QStringLiteral("OK"));
    stillOpen = w->isVisible();
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(boxes.shown().empty()) << "the duplicate is told";
  EXPECT_EQ(dict(ctx).Access.Lexo_Own.records(), 7);
}

TEST_F(OwnWordForm, CancelledPictureDialogKeepsThePictureAndDeleteRemoves) {
  ASSERT_TRUE(fetchPair("bench", "Bank"));
  Vocab_Own_Update::pictureDialog() = [](QWidget*) { return QString(); };
  run(ChangeRecord, [&](QWidget* w) {
    click(w, QStringLiteral("LookupFile"));
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("VMEIN:IMAGE"))->text(), QStringLiteral(":\\ZVQ_Main\\LexoImag\\Bench.jpg"));
    click(w, QStringLiteral("OK"));
  });
  ASSERT_TRUE(fetchPair("bench", "Bank"));
  EXPECT_EQ(dict(ctx).VMEIN.IMAGE.str(), QStringLiteral(":\\ZVQ_Main\\LexoImag\\Bench.jpg"));
  EXPECT_EQ(dict(ctx).VMEIN.IMAGENAME.str(), QStringLiteral("Bench"));

  ASSERT_TRUE(fetchPair("bench", "Bank"));
  run(DeleteRecord, [&](QWidget* w) { click(w, QStringLiteral("OK")); });
  EXPECT_FALSE(fetchPair("bench", "Bank"));
}

// Escape is the form's Cancel, wherever the focus is: nothing is stored.
TEST_F(OwnWordForm, EscapeCancelsAndStoresNothing) {
  const int response = run(InsertRecord, [&](QWidget* w) {
    test::typeInto(w, QStringLiteral("VMEIN:Sentence1"), QStringLiteral("teapot"));
    test::typeInto(w, QStringLiteral("VMEIN:Sentence2"), QStringLiteral("Teekanne"));
    QLineEdit* learn = child<QLineEdit>(w, QStringLiteral("VMEIN:Sentence2"));
    learn->setFocus();
    QTest::keyClick(learn, Qt::Key_Escape);
  });
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_FALSE(fetchPair("teapot", "Teekanne"));
}

}  // namespace
