// The picture book called as the lesson menu calls it, on the demo tree with a lesson of its own:
// the labels read back from the drawing layer by pixels, the naming exercise on the program's
// clock, the own recording's names, and the label rules as tables of cases.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "books/BookProcedures.h"
#include "books/ComprehensionPanel.h"
#include "platform/chance/RandomSource.h"
#include "books/StudentLexoPictureBook.h"
#include "common/RecordSound.h"
#include "dictionary/Dictionary.h"
#include "dictionary/LessonTextTables.h"
#include "dictionary/VocabularyTables.h"
#include "platform/clock/ProgramClock.h"
#include "platform/sound/Sound.h"
#include "platform/window/Beep.h"
#include "platform/window/Procedures.h"
#include "tools/demo/DemoPictureBook.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::books;
using dictionary::GLO;

namespace {

using test::child;
using test::click;

constexpr int BookLesson = 9;
const QColor Red(255, 0, 0), White(255, 255, 255), Black(0, 0, 0);

// Whether some pixel of the area has exactly the colour (the inside of a bold stroke does).
bool hasColour(const QImage& image, const QRect& area, const QColor& colour) {
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (image.pixelColor(x, y) == colour) return true;
  return false;
}

using test::labelText;

// ---- Rules ---------------------------------------------------------------------------------

TEST(PictureBookRules, WordLabelsByLanguageAndWordType) {
  struct Case {
    int learn;
    const char* word;
    const char* type;
    const char* expected;
  } cases[] = {
      {1, "Tisch", "n", "Tisch (n  )"},      // the type as stored, three characters
      {1, "Stuhl", "x", "Stuhl (x  )"},      // language 1 writes an "x" too
      {1, "Lampe", "", "Lampe"},
      {2, "chair", "x", "chair"},            // languages 2 to 8 leave an "x" out
      {2, "table", "NOU", "table (NOU)"},
      {3, "lampe", "", "lampe"},
      {9, "Tisch", "n", "kept"},             // no language: the label stays as it was
      {1, "Ein sehr langes Wort, das nicht passt!!", "n", "Ein sehr langes Wort, das nicht passt!! "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(pictureBookWordLabel(c.learn, QString::fromUtf8(c.word), QLatin1String(c.type), QStringLiteral("kept")),
              QString::fromUtf8(c.expected));
  }
  EXPECT_EQ(pictureBookNumberLabel(12), QStringLiteral("(12)"));
  EXPECT_EQ(pictureBookShownWord(QStringLiteral("Tisch"), QStringLiteral("n  ")), QStringLiteral("Tisch (n)"));
  EXPECT_EQ(pictureBookLabelPoint(120.75, 45.99), QPoint(120, 45));
  EXPECT_EQ(pictureBookPictureRect(QStringLiteral("S")), QRect(8, 25, 581, 436));
  EXPECT_EQ(pictureBookPictureRect(QStringLiteral("R")), QRect(8, 25, 430, 323));
}

TEST(PictureBookRules, TheDrawingScalesToTheScreenAndLabelsMoveInsideThePicture) {
  // The drawing beside the side panel on the screen's area, from one pixel a unit up to two.
  const struct {
    QSize screen;
    double scale;
  } screens[] = {{QSize(800, 600), 1.0}, {QSize(1280, 720), 1.3635}, {QSize(1366, 768), 1.5075},
                 {QSize(1920, 1080), 2.0}, {QSize(3840, 2160), 2.0}};
  for (const auto& c : screens) {
    SCOPED_TRACE(c.screen.width());
    const double s = pictureBookScale(c.screen);
    EXPECT_NEAR(s, c.scale, 0.001);
    if (s > 1.0) {
      EXPECT_LE(PictureBookUnits.width() * s + 450, c.screen.width());
      EXPECT_LE(PictureBookUnits.height() * s + 32, c.screen.height());
    }
  }
  const QRect picture(16, 50, 1162, 872);
  const struct {
    QRect label;
    QRect placed;
  } labels[] = {
      {QRect(100, 100, 200, 30), QRect(100, 100, 200, 30)},    // inside: stays
      {QRect(1100, 100, 200, 30), QRect(978, 100, 200, 30)},   // past the right edge: ends at it
      {QRect(400, 900, 200, 30), QRect(400, 892, 200, 30)},    // below: moved up
      {QRect(0, 0, 200, 30), QRect(16, 50, 200, 30)},          // left of and above it: moved in
      {QRect(500, 100, 1300, 30), QRect(16, 100, 1300, 30)},   // wider than the picture: from its left
  };
  for (const auto& c : labels) EXPECT_EQ(labelInside(c.label, picture), c.placed) << c.label.x() << "," << c.label.y();
}

// The book's picture is decoded once while its file stays as it is, and read anew once it changes.
TEST(PictureBookRules, ThePictureIsDecodedOnceUntilItsFileChanges) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("Book.png"));
  EXPECT_TRUE(pictureBookPicture(QString()).isNull());
  EXPECT_TRUE(pictureBookPicture(path).isNull()) << "no file yet";
  EXPECT_TRUE(pictureBookPicture(dir.path()).isNull()) << "a folder is no picture";

  QImage grey(40, 30, QImage::Format_RGB32);
  grey.fill(QColor(128, 128, 128));
  ASSERT_TRUE(grey.save(path, "PNG"));
  const QImage first = pictureBookPicture(path);
  ASSERT_EQ(first.size(), QSize(40, 30));
  EXPECT_EQ(pictureBookPicture(path).cacheKey(), first.cacheKey()) << "decoded again";

  QImage red(50, 20, QImage::Format_RGB32);
  red.fill(QColor(255, 0, 0));
  ASSERT_TRUE(red.save(path, "PNG"));
  const QImage second = pictureBookPicture(path);
  EXPECT_EQ(second.size(), QSize(50, 20));
  EXPECT_EQ(second.pixelColor(0, 0), QColor(255, 0, 0));

  ASSERT_TRUE(QFile::remove(path));
  EXPECT_TRUE(pictureBookPicture(path).isNull()) << "a removed picture still shows";
}

TEST(PictureBookRules, OwnRecordingNamesKeepTheNumbersApart) {
  // Word 11 learnt in language 2 in lesson 3 and word 1 in language 1 in lesson 23 both ran
  // together as "Pic1123.wav".
  const QString root = QStringLiteral("C:\\ZVQ_Main");
  EXPECT_EQ(pictureBookOldOwnRecording(root, 11, "2", 3), pictureBookOldOwnRecording(root, 1, "1", 23));
  EXPECT_NE(pictureBookOwnRecording(root, 11, "2", 3), pictureBookOwnRecording(root, 1, "1", 23));
  EXPECT_EQ(pictureBookOwnRecording(root, 12, "1", 3), QStringLiteral("C:\\ZVQ_Main\\MyLexo\\Pic12L1H3.wav"));
}

TEST(PictureBookRules, ThreeWrongNamesShowTheAnswerAndARightOneDoesNotResetTheCount) {
  NamingExercise e;
  using R = NamingExercise::Result;
  EXPECT_EQ(e.check("tisch", "Tisch"), R::TryAgain);  // letter case counts
  EXPECT_EQ(e.check("Tisch  ", "Tisch"), R::Correct);
  EXPECT_EQ(e.check("Stuhl", "Tisch"), R::TryAgain);
  EXPECT_EQ(e.check("Lampe", "Tisch"), R::ShowAnswer);
  EXPECT_EQ(e.tries(), 0);
  EXPECT_EQ(e.check("x", "Tisch"), R::TryAgain);
  e.newWord();
  EXPECT_EQ(e.tries(), 0);
}

// ---- The window ----------------------------------------------------------------------------

class PictureBook : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, menu, test::SessionStage::BookSelected));
    registerBookProcedures();
    // As the lesson menu's "Picture Book" button leaves them.
    GLO.HeadNumber = BookLesson;
    GLO.StoryNumber = BookLesson;
    GLO.LexolistSelect = "P";
    GLO.LexoView = "P";
    GLO.F_LEXOUNLIMITED = dictionary::wordListFileName(dictionary::WordListFile::PictureVocabulary);
    GLO.F_StorybookComprehension = dictionary::storybookComprehensionFileName(QStringLiteral("P"), BookLesson);
    writeLesson();
  }
  void TearDown() override {
    ProgramClock::instance().release();
    test::endLearnerSession();
  }

  // A grey picture and three words at distinct places, one of them at a fraction of a unit.
  void writeLesson() {
    QImage picture(581, 436, QImage::Format_RGB32);
    picture.fill(QColor(128, 128, 128));
    ASSERT_TRUE(QDir(tree.root()).mkpath(QStringLiteral("ZVQ_Main/LexoImag")));
    ASSERT_TRUE(picture.save(tree.path(QStringLiteral("ZVQ_Main/LexoImag/Grey.png")), "PNG"));
    auto& d = dictionary::dict(menu);
    d.Relate.Lexo_SubTheme.Open();
    d.Access.Lexo_SubTheme.primeRecord();
    d.VOH.NUMBER = BookLesson;
    d.VOH.IMAGEPICTUREBOOK = ":\\ZVQ_Main\\LexoImag\\Grey.png";
    d.VOH.IMAGEPICTUREBOOKDISPLAY = "S";
    d.VOH.field("VOH:PICTUREBOOKPICINSTA") = "Nenne die Dinge.";
    d.VOH.field("VOH:PicturebookPicCommentA") = "Ein Zimmer";
    ASSERT_EQ(d.Access.Lexo_SubTheme.insertDirect(), tables::Status::Ok);
    d.Relate.Lexo_SubTheme.Close();

    struct Word {
      int number;
      const char* learn;
      const char* type;
      const char* home;
      double x, y;
    } words[] = {{5, "Stuhl", "x", "chair", 300, 200}, {3, "Tisch", "n", "table", 120.75, 60}, {7, "Lampe", "", "lamp", 40, 330}};
    d.Relate.Lexo_Unlimited.Open();
    for (const Word& w : words) {
      d.Access.Lexo_Unlimited.primeRecord();
      d.VOU.VOCABNO = w.number;
      d.VOU.HeaderNO = BookLesson;
      d.VOU.DICTNUMBER = 100 + w.number;
      d.VOU.StoryDiaLexo = "P";
      d.VOU.SENTENCE1 = w.learn;
      d.VOU.SENTENCE2 = w.home;
      d.VOU.WORDTYPE1 = w.type;
      d.VOU.WORDTYPE2 = w.type;
      d.VOU.INDEXLINE1 = QStringLiteral("Index %1").arg(QLatin1String(w.learn));
      d.VOU.XPOS = w.x;
      d.VOU.YPOS = w.y;
      ASSERT_EQ(d.Access.Lexo_Unlimited.insertDirect(), tables::Status::Ok);
    }
    d.Relate.Lexo_Unlimited.Close();

    // Question 1 with two wrong answers, question 2 without a first wrong answer.
    d.Relate.StorybookComprehension.Open();
    for (int n : {1, 2}) {
      d.Access.StorybookComprehension.primeRecord();
      d.STC.NUMBER = n;
      d.STC.QUESTIONA = QStringLiteral("Frage %1?").arg(n);
      d.STC.AnswerCorrect[1] = n == 1 ? "der Tisch" : "drei";
      if (n == 1) {
        d.STC.AnswerDummy1[1] = "der Stuhl";
        d.STC.ANSWERDUMMY2[1] = "die Lampe";
      } else {
        d.STC.ANSWERDUMMY2[1] = "vier";
      }
      ASSERT_EQ(d.Access.StorybookComprehension.insertDirect(), tables::Status::Ok);
    }
    d.Relate.StorybookComprehension.Close();
  }

  void callBook(const std::function<void(QWidget*)>& whileOpen) {
    test::callAndDrive(menu, QLatin1String(StudentLexoPictureBook::Procedure), whileOpen, {.closeWith = QStringLiteral("Cancel")});
  }

  static QImage drawn(QWidget* w) {
    auto* area = w->findChild<PictureBookDrawing*>(QStringLiteral("PictureArea"));
    return area ? area->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
  }
  // Where a label's text lies: from its point, about as large as a short word in the label font.
  static QRect labelArea(QPoint at) { return QRect(at, QSize(60, 22)); }

  test::DataTree tree;
  Context menu;
};

TEST_F(PictureBook, LabelsAreDrawnInTheirColoursAtTheirPlaces) {
  callBook([&](QWidget* w) {
    auto* list = child<QListWidget>(w, QStringLiteral("List"));
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("3"));  // in number order
    EXPECT_EQ(labelText(w, QStringLiteral("OnImageIs")), QStringLiteral("Nenne die Dinge."));
    const QPoint tisch(120, 60), stuhl(300, 200), lampe(40, 330);
    QImage image = drawn(w);
    EXPECT_EQ(image.pixelColor(300, 300), QColor(128, 128, 128)) << "the picture is drawn";
    EXPECT_FALSE(hasColour(image, labelArea(tisch), White)) << "the picture opens bare";

    // Word 3, then word 5: word 3 stays written in black, word 5 in white.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(labelText(w, QStringLiteral("ShowLexoNumber")), QStringLiteral("5"));
    EXPECT_EQ(labelText(w, QStringLiteral("ShowLearn")), QStringLiteral("Stuhl (x)"));
    EXPECT_EQ(labelText(w, QStringLiteral("ShowHome")), QStringLiteral("chair"));
    image = drawn(w);
    EXPECT_TRUE(hasColour(image, labelArea(tisch), Black));
    EXPECT_FALSE(hasColour(image, labelArea(tisch), White));
    EXPECT_TRUE(hasColour(image, labelArea(stuhl), White));
    auto* area = w->findChild<PictureBookDrawing*>(QStringLiteral("PictureArea"));
    ASSERT_GE(area->labels().size(), 2u);
    EXPECT_EQ(area->labels().back().text, QStringLiteral("Stuhl (x  )"));
    EXPECT_EQ(area->labels().back().at, stuhl);

    // "Name": every word in red; "Number": every number; "Picture": none.
    click(w, QStringLiteral("BShowName"));
    image = drawn(w);
    for (QPoint at : {tisch, stuhl, lampe}) EXPECT_TRUE(hasColour(image, labelArea(at), Red));
    EXPECT_FALSE(hasColour(image, labelArea(stuhl), White));
    EXPECT_EQ(area->labels().front().text, QStringLiteral("Tisch (n  )"));
    EXPECT_EQ(area->labels().front().at, tisch) << "120.75 is drawn at 120";
    click(w, QStringLiteral("BShowNumber"));
    QStringList numbers;
    for (const auto& l : area->labels()) numbers << l.text;
    EXPECT_EQ(numbers, (QStringList{"(3)", "(5)", "(7)"}));
    EXPECT_TRUE(hasColour(drawn(w), labelArea(lampe), Red));
    click(w, QStringLiteral("BShowNew"));
    image = drawn(w);
    for (QPoint at : {tisch, stuhl, lampe}) EXPECT_FALSE(hasColour(image, labelArea(at), Red));

    // The comprehension side shows the bare picture.
    click(w, QStringLiteral("BShowName"));
    click(w, QStringLiteral("LexoComp:C"));
    EXPECT_TRUE(area->labels().empty());
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("LexoCore"))->isVisible());
    click(w, QStringLiteral("LexoComp:V"));
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("LexoCore"))->isVisible());
  });
  EXPECT_EQ(GLO.ReportPageNo, 1);
}

// The book opens filled: its picture, instruction and first word are there at the first paint,
// so neither the drawing nor the texts are laid out and painted a second time.
TEST_F(PictureBook, PaintsItsPictureAndFirstWordOnce) {
  test::PaintRecord paints;
  std::map<const QObject*, QString> firstShown;
  QRect firstPicture;
  paints.onFirstPaint = [&](QObject* o) {
    if (auto* l = qobject_cast<QLabel*>(o)) firstShown[o] = l->text();
    if (auto* d = qobject_cast<PictureBookDrawing*>(o)) firstPicture = d->pictureArea();
  };
  qApp->installEventFilter(&paints);
  callBook([&](QWidget* w) {
    test::runQueuedEvents();
    auto* area = w->findChild<PictureBookDrawing*>(QStringLiteral("PictureArea"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(firstPicture, area->pictureArea()) << "the book's picture, not the bare drawing";
    // (Activating the window repaints nothing where the palette's inactive colours are the same.)
    ASSERT_TRUE(w->palette().isEqual(QPalette::Active, QPalette::Inactive));
    EXPECT_EQ(paints.paints[area], 1);
    for (const char* name : {"ShowDo", "OnImageIs", "ShowLexoNumber", "ShowLearn", "ShowHome"}) {
      auto* control = child<QLabel>(w, QLatin1String(name));
      EXPECT_FALSE(control->text().isEmpty()) << name;
      ASSERT_TRUE(firstShown.count(control)) << name << " was never painted";
      EXPECT_EQ(firstShown[control], control->text()) << name;
      EXPECT_EQ(paints.paints[control], 1) << name;
    }
  });
  qApp->removeEventFilter(&paints);
}

// Opening the book only reads the message table: the texts it looks up there and does not find
// are added once it closes, with the texts shown meanwhile as the look-up gives them.
TEST_F(PictureBook, AddsItsMissingMessageEntriesOnlyOnceItCloses) {
  const auto entry = [&](const char* key) { return test::hasMessageEntry(menu, QLatin1String(key)); };
  const char* shown[] = {"View & Learn", "Nenne die Dinge."};
  for (const char* key : shown) ASSERT_FALSE(entry(key)) << key;
  callBook([&](QWidget* w) {
    test::runQueuedEvents();
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("ShowDo"))->text(), QStringLiteral("View & Learn"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("OnImageIs"))->text(), QStringLiteral("Nenne die Dinge."));
    for (const char* key : shown) EXPECT_FALSE(entry(key)) << key << " added while the book is open";
  });
  for (const char* key : shown) EXPECT_TRUE(entry(key)) << key << " not added when the book closed";
}

// Picture and label places scale together with the drawing; a label keeps its font and is moved
// in where its text would run past the picture's edge, so every label shows whole on the picture.
TEST_F(PictureBook, PictureAndLabelPlacesScaleTogetherAndLabelsShowWholeOnThePicture) {
  const QString grey = tree.path(QStringLiteral("ZVQ_Main/LexoImag/Grey.png"));
  const struct {
    QString text;
    QPoint at;
  } labels[] = {{QStringLiteral("Tisch (n  )"), QPoint(120, 60)},
                {QStringLiteral("der Kleiderschrank (n  )"), QPoint(540, 60)},
                {QStringLiteral("die Lampe (n  )"), QPoint(300, 455)}};
  for (const double scale : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    PictureBookDrawing area;
    area.setPreferredScale(scale);
    area.resize(area.sizeHint());
    area.drawPicture(grey, pictureBookPictureRect(QStringLiteral("S")));
    for (const auto& l : labels) area.drawLabel(l.text, l.at, Red);
    EXPECT_NEAR(area.scale(), scale, 0.01);
    const QRect picture = area.pictureArea();
    EXPECT_NEAR(picture.x(), 8 * scale, 1);
    EXPECT_NEAR(picture.width(), 581 * scale, 1);
    EXPECT_NEAR(picture.height(), 436 * scale, 1);
    // Labels that stand apart keep the full size.
    EXPECT_EQ(area.labelFont().pointSize(), PictureBookDrawing::LabelPoints);
    const QFontMetrics metrics(area.labelFont());
    for (const auto& l : area.labels()) {
      SCOPED_TRACE(l.text.toStdString());
      const QRect at = area.labelArea(l);
      EXPECT_TRUE(picture.contains(at));
      EXPECT_GE(at.width(), metrics.horizontalAdvance(l.text));
    }
    // The label that fits stays at its scaled place.
    EXPECT_EQ(area.labelArea(area.labels()[0]).topLeft(), QPoint(int(std::lround(120 * scale)), int(std::lround(60 * scale))));
    // Nothing is painted right of the picture: the long label ends inside it.
    const QImage image = area.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(hasColour(image, area.labelArea(area.labels()[1]), Red));
    EXPECT_FALSE(hasColour(image, QRect(picture.right() + 1, 0, image.width(), image.height()), Red));
    EXPECT_TRUE(hasColour(image, area.labelArea(area.labels()[2]), Red));
    EXPECT_FALSE(hasColour(image, QRect(0, picture.bottom() + 1, image.width(), image.height()), Red));
  }
}

// Two words side by side keep a blank between them, and a word near the picture's right edge ends a
// blank inside it: labels that touch read as one word, and a word on the edge reads as cut.  The
// words keep their stored places; the shared size shrinks until they stand apart.
TEST_F(PictureBook, LabelsSideBySideKeepABlankBetweenThemAndFromThePicturesEdge) {
  const QString grey = tree.path(QStringLiteral("ZVQ_Main/LexoImag/Grey.png"));
  const QString living = QStringLiteral("das Wohnzimmer (n  )");
  const QFontMetrics full(PictureBookDrawing::labelFont(PictureBookDrawing::LabelPoints));
  for (const double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    PictureBookDrawing area;
    area.setPreferredScale(scale);
    area.resize(area.sizeHint());
    area.drawPicture(grey, pictureBookPictureRect(QStringLiteral("S")));
    // At the full size the sofa's label would begin right where the living room's ends.
    const int touching = 20 + int(std::ceil((full.horizontalAdvance(living) + 4) / scale));
    area.drawLabel(living, QPoint(20, 100), Red);
    area.drawLabel(QStringLiteral("das Sofa (n  )"), QPoint(touching, 100), Red);
    area.drawLabel(QStringLiteral("das Schlafzimmer (n  )"), QPoint(470, 300), Red);
    const QFontMetrics metrics(area.labelFont());
    const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
    ASSERT_GT(blank, 0);
    const QRect living1 = area.labelArea(area.labels()[0]);
    const QRect sofa = area.labelArea(area.labels()[1]);
    const QRect bedroom = area.labelArea(area.labels()[2]);
    const QRect picture = area.pictureArea();
    EXPECT_GE(sofa.left() - living1.right() - 1, blank) << "a blank between the two words";
    EXPECT_GE(picture.right() - bedroom.right(), blank) << "the word ends a blank inside the picture";
    // The words start where they are stored; only the one at the edge was moved in.
    EXPECT_EQ(living1.topLeft(), QPoint(int(std::lround(20 * scale)), int(std::lround(100 * scale))));
    EXPECT_EQ(sofa.left(), int(std::lround(touching * scale)));
    EXPECT_GE(area.labelFont().pointSize(), PictureBookDrawing::MinLabelPoints);
    // As painted: nothing red in the blank beside the living room's label, nor at the edge.
    const QImage image = area.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(hasColour(image, sofa, Red));
    EXPECT_FALSE(hasColour(image, QRect(sofa.left() - blank, sofa.top(), blank, sofa.height()), Red));
    EXPECT_FALSE(hasColour(image, QRect(picture.right() - blank + 1, picture.top(), blank, picture.height()), Red));
  }
}

TEST_F(PictureBook, ThirdWrongNameShowsTheAnswerDuringFiveBeeps) {
  ProgramClock::instance().drive();
  callBook([&](QWidget* w) {
    auto* list = child<QListWidget>(w, QStringLiteral("List"));
    auto* area = w->findChild<PictureBookDrawing*>(QStringLiteral("PictureArea"));
    click(w, QStringLiteral("DoTest"));
    EXPECT_EQ(labelText(w, QStringLiteral("ShowDo")), QStringLiteral("Exercises"));
    EXPECT_EQ(area->labels().size(), 3u) << "the exercise picture shows the numbers";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(area->labels().size(), 3u) << "choosing a number in the exercise draws no word";

    auto answer = [&](const QString& typed) {
      test::typeInto(w, QStringLiteral("TestLine"), typed);
      click(w, QStringLiteral("BCheck"));
    };
    answer(QStringLiteral("tisch"));
    EXPECT_EQ(labelText(w, QStringLiteral("TestResult")), QStringLiteral("Try Again!"));
    EXPECT_TRUE(child<QLabel>(w, QStringLiteral("SadV"))->isVisible());
    answer(QStringLiteral("Tisch"));
    EXPECT_EQ(labelText(w, QStringLiteral("TestResult")), QStringLiteral("Correct!"));
    EXPECT_TRUE(child<QLabel>(w, QStringLiteral("SmileV"))->isVisible());
    EXPECT_TRUE(child<QLabel>(w, QStringLiteral("AnswerLine"))->isVisible());
    EXPECT_EQ(labelText(w, QStringLiteral("AnswerLine")), QStringLiteral("Tisch"));
    answer(QStringLiteral("Stuhl"));
    const int beepsBefore = beepCount();
    answer(QStringLiteral("Lampe"));  // the third wrong one since the number was chosen
    EXPECT_EQ(labelText(w, QStringLiteral("TestResult")), QStringLiteral("View Answer!"));
    ASSERT_EQ(area->labels().size(), 1u);
    EXPECT_EQ(area->labels()[0].text, QStringLiteral("Tisch (n  )"));
    EXPECT_EQ(area->labels()[0].colour, White);
    EXPECT_TRUE(hasColour(drawn(w), labelArea(QPoint(120, 60)), White));
    EXPECT_FALSE(child<QLabel>(w, QStringLiteral("SadV"))->isVisible());
    // Nothing else is acted on while the answer shows.
    click(w, QStringLiteral("BShowName"));
    EXPECT_EQ(area->labels().size(), 1u);
    for (int second = 1; second <= 4; ++second) {
      ProgramClock::instance().advance(1000);
      EXPECT_EQ(beepCount() - beepsBefore, second);
      EXPECT_EQ(labelText(w, QStringLiteral("FlashTime")), QString::number(6 - second));
    }
    EXPECT_EQ(labelText(w, QStringLiteral("TestResult")), QStringLiteral("View Answer!"));
    ProgramClock::instance().advance(1000);
    EXPECT_EQ(beepCount() - beepsBefore, 5);
    ProgramClock::instance().advance(3000);
    EXPECT_EQ(beepCount() - beepsBefore, 5) << "five beeps, no more";
    EXPECT_EQ(labelText(w, QStringLiteral("TestResult")), QStringLiteral("Try again?"));
    EXPECT_EQ(area->labels().size(), 3u);
    EXPECT_EQ(area->labels()[0].text, QStringLiteral("(3)"));
    EXPECT_EQ(area->labels()[0].colour, Red);
    // Input is taken again; a new number starts the count again.
    answer(QStringLiteral("x"));
    answer(QStringLiteral("y"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    answer(QStringLiteral("z"));
    EXPECT_EQ(labelText(w, QStringLiteral("TestResult")), QStringLiteral("Try Again!"));
  });
}

TEST_F(PictureBook, ComprehensionSideAsksTheQuestionsAndNamesTheAnswerSoundsBySource) {
  RandomSource::instance().seed(3);
  callBook([&](QWidget* w) {
    click(w, QStringLiteral("LexoComp:C"));
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("CompCore"))->isVisible());
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("LexoCore"))->isVisible());
    auto* list = child<QListWidget>(w, QStringLiteral("List:2"));
    ASSERT_EQ(list->count(), 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(labelText(w, QStringLiteral("ShowQuestion:Learn")), QStringLiteral("Frage 1?"));
    EXPECT_EQ(labelText(w, QStringLiteral("ComprehensionAnswer")), QStringLiteral("der Tisch"));
    click(w, QStringLiteral("DoTestComp"));
    EXPECT_EQ(labelText(w, QStringLiteral("ShowDo")), QStringLiteral("Exercises"));
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("TabCPrac"))->isVisible());
    click(w, QStringLiteral("Wahl:M"));
    // Each row's sound is named by the stored answer in it: "A" right, "T", "U" the wrong ones.
    auto* panel = w->findChild<ComprehensionPanel*>(QStringLiteral("CompPanel"));
    ASSERT_TRUE(panel);
    QString letters;
    for (int row = 1; row <= 3; ++row) {
      ASSERT_TRUE(child<QWidget>(w, QStringLiteral("BPlayA%1").arg(row))->isVisible());
      click(w, QStringLiteral("BPlayA%1").arg(row));
      const QChar letter = panel->choice().letters[size_t(row - 1)];
      letters += letter;
      EXPECT_TRUE(QString(GLO.SoundFile).endsWith(QStringLiteral("\\LexoBook\\P9A1%1.wav").arg(letter)))
          << QString(GLO.SoundFile).toStdString();
    }
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, QStringLiteral("ATU"));
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("BPlayA4"))->isVisible());
    // The right answer chosen by its row.
    for (int row = 1; row <= 3; ++row)
      if (panel->choice().letters[size_t(row - 1)] == QLatin1Char('A')) click(w, QStringLiteral("BCorrect%1").arg(row));
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("Smile"))->isVisible());

    // Without a first wrong answer the question is answered by typing only.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(labelText(w, QStringLiteral("NoMulti")), QStringLiteral("No Multichoice"));
    EXPECT_EQ(panel->mode(), AnswerMode::Direct);
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("ShowAnswer1"))->isVisible());
    test::typeInto(w, QStringLiteral("StudentAnswer"), QStringLiteral("drei"));
    click(w, QStringLiteral("BCheck2"));
    EXPECT_EQ(labelText(w, QStringLiteral("CompTextResult")), QStringLiteral("Correct!"));
    EXPECT_EQ(labelText(w, QStringLiteral("CompAnswerLine")), QStringLiteral("drei"));
    test::typeInto(w, QStringLiteral("StudentAnswer"), QStringLiteral("Drei"));
    click(w, QStringLiteral("BCheck2"));
    EXPECT_EQ(labelText(w, QStringLiteral("CompTextResult")), QStringLiteral("Try again!"));
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("Sad"))->isVisible());
  });
}

// Answers as long as their field show whole in the practise rows, however narrow the side.
TEST_F(PictureBook, LongPractiseAnswersShowWhole) {
  const QString answers[] = {QStringLiteral("das Wohnzimmer mit dem großen Fenster und dem grünen Sofa da"),
                             QStringLiteral("das Schlafzimmer mit dem kleinen Bett und dem blauen Schrank"),
                             QStringLiteral("die Küche mit dem runden Tisch und den vier roten Stühlen da"),
                             QStringLiteral("das Badezimmer mit der weißen Wanne und dem kleinen Spiegel")};
  {
    auto& d = dictionary::dict(menu);
    d.Relate.StorybookComprehension.Open();
    d.Access.StorybookComprehension.primeRecord();
    d.STC.NUMBER = 3;
    d.STC.QUESTIONA = QStringLiteral("Welches Zimmer?");
    d.STC.AnswerCorrect[1] = answers[0];
    d.STC.AnswerDummy1[1] = answers[1];
    d.STC.ANSWERDUMMY2[1] = answers[2];
    d.STC.ANSWERDUMMY3[1] = answers[3];
    ASSERT_EQ(d.Access.StorybookComprehension.insertDirect(), tables::Status::Ok);
    d.Relate.StorybookComprehension.Close();
  }
  callBook([&](QWidget* w) {
    click(w, QStringLiteral("LexoComp:C"));
    auto* list = child<QListWidget>(w, QStringLiteral("List:2"));
    ASSERT_EQ(list->count(), 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    click(w, QStringLiteral("DoTestComp"));
    click(w, QStringLiteral("Wahl:M"));
    QApplication::processEvents();
    QStringList shown;
    for (int row = 1; row <= 4; ++row) {
      SCOPED_TRACE(row);
      auto* answer = child<QLabel>(w, QStringLiteral("ShowAnswer%1").arg(row));
      ASSERT_TRUE(answer->isVisible());
      shown << answer->text();
      const QFontMetrics metrics(answer->font());
      if (answer->wordWrap()) {
        EXPECT_GE(answer->height(), answer->heightForWidth(answer->width()));
      } else {
        EXPECT_GE(answer->width(), metrics.horizontalAdvance(answer->text()));
      }
      EXPECT_TRUE(answer->parentWidget()->rect().contains(answer->geometry()));
    }
    shown.sort();
    QStringList all(std::begin(answers), std::end(answers));
    all.sort();
    EXPECT_EQ(shown, all);
  });
}

// The demo course's picture book as the lesson menu opens it, printed from its print button.
TEST(PictureBookDemo, TheDemoLessonShowsItsWordsOnItsPictureAndPrints) {
  test::DataTree tree;
  Context menu;
  ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, menu, test::SessionStage::BookSelected));
  registerBookProcedures();
  const QString pdf = tree.path(QStringLiteral("book.pdf"));
  bool opened = false;
  const auto inTheBook = [&](QWidget* w) {
        opened = true;
        auto* list = child<QListWidget>(w, QStringLiteral("List"));
        ASSERT_GT(list->count(), 10);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        auto* area = w->findChild<PictureBookDrawing*>(QStringLiteral("PictureArea"));
        ASSERT_EQ(area->labels().size(), 1u);
        EXPECT_EQ(area->labels()[0].text, QStringLiteral("das Haus (n  )"));
        EXPECT_EQ(area->labels()[0].at.x(), 28) << "the demo's 28.75";
        EXPECT_TRUE(hasColour(area->grab().toImage().convertToFormat(QImage::Format_RGB32),
                              QRect(area->labels()[0].at, QSize(60, 22)), White));
        click(w, QStringLiteral("BShowName"));
        // Every word shows whole on the picture, however near its edge it stands.
        // Every word shows apart from the others: the demo's long names share a smaller size.
        const QFontMetrics metrics(area->labelFont());
        EXPECT_GE(area->labelFont().pointSize(), PictureBookDrawing::MinLabelPoints);
        ASSERT_GT(area->labels().size(), 10u);
        const QRect picture = area->pictureArea();
        const double unit = double(picture.width()) / pictureBookPictureRect(QStringLiteral("S")).width();
        const QRect wall(picture.left() + int(std::lround(demo::DemoPictureBookWall.left() * unit)),
                         picture.top() + int(std::lround(demo::DemoPictureBookWall.top() * unit)),
                         int(std::lround(demo::DemoPictureBookWall.width() * unit)),
                         int(std::lround(demo::DemoPictureBookWall.height() * unit)));
        for (const auto& l : area->labels()) {
          EXPECT_TRUE(area->pictureArea().contains(area->labelArea(l))) << l.text.toStdString();
          EXPECT_GE(area->labelArea(l).width(), metrics.horizontalAdvance(l.text)) << l.text.toStdString();
          // Side by side a blank apart, and a blank inside the picture's left and right edges.
          const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
          const QRect at = area->labelArea(l);
          EXPECT_GE(at.left() - area->pictureArea().left(), blank) << l.text.toStdString();
          EXPECT_GE(area->pictureArea().right() - at.right(), blank) << l.text.toStdString();
          // On the house's wall, never across its line, however long the word.
          EXPECT_TRUE(wall.contains(at)) << l.text.toStdString();
          for (const auto& other : area->labels())
            if (&other != &l) {
              EXPECT_FALSE(at.adjusted(-blank, 0, blank, 0).intersects(area->labelArea(other)))
                  << l.text.toStdString() << " / " << other.text.toStdString();
            }
        }
        if (const QString dir = qEnvironmentVariable("LEXO_SCREENSHOT_DIR"); !dir.isEmpty())
          w->grab().save(dir + QStringLiteral("/picturebook.png"));
        // The print button: the picture book to a PDF file.
        QTimer poll;
        poll.setInterval(5);
        bool chosen = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
          QWidget* dialog = test::shownWindow(QStringLiteral("ReportTarget"));
          if (chosen || !dialog || !dialog->isVisible()) return;
          chosen = true;
          auto* radio = dialog->findChild<QRadioButton*>(QStringLiteral("TargetPdf"));
          QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
          auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("FileName"));
          name->clear();
          QTest::keyClicks(name, pdf);
          QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
        });
        poll.start();
        click(w, QStringLiteral("BPrint"));
        EXPECT_TRUE(chosen);
        click(w, QStringLiteral("Cancel"));
  };
  // BookLesson 1 in the lesson menu, then its "Picture Book" button.
  test::callAndDrive(
      menu, QStringLiteral("MNU_Storybook"),
      [&](QWidget* m) {
        auto* lessons = m->findChild<QTableView*>(QStringLiteral("Browse"));
        ASSERT_TRUE(lessons);
        for (int r = 0; r < lessons->model()->rowCount(); ++r)
          if (lessons->model()->index(r, 1).data().toString() == QStringLiteral("1")) test::clickRow(lessons, r);
        test::whenShown(QLatin1String(StudentLexoPictureBook::Procedure), inTheBook);
        click(m, QStringLiteral("BPictureBK"));
      },
      {.closeAfter = true});
  EXPECT_TRUE(opened);
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QLatin1String("Bilderbuch"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QLatin1String("das Haus")));
  EXPECT_TRUE(text.contains(QLatin1String("the house")));
  if (const QString dir = qEnvironmentVariable("LEXO_SCREENSHOT_DIR"); !dir.isEmpty()) QFile::copy(pdf, dir + QStringLiteral("/picturebook.pdf"));
  test::endLearnerSession();
}

class PictureBookVoice : public PictureBook {
 protected:
  void SetUp() override {
    LEXO_NEEDS_AUDIO();
    PictureBook::SetUp();
  }
  void TearDown() override {
    if (sound::isRecording()) sound::stopRecording();
    sound::stopPlaying();
    GLO.OnOffSwitch = 0;
    PictureBook::TearDown();
  }
  QString local(const QString& rest) { return tree.path(QStringLiteral("ZVQ_Main/") + rest); }
};

TEST_F(PictureBookVoice, RecordsIntoANewFolderUnderSeparateNumbersAndPlaysOldRecordings) {
  ASSERT_TRUE(QDir(tree.root()).mkpath(QStringLiteral("ZVQ_Main/LexoSays")));
  ASSERT_TRUE(test::writeToneWav(local("LexoSays/Tisch1.wav"), 200));
  QDir(local("MyLexo")).removeRecursively();
  callBook([&](QWidget* w) {
    auto* list = child<QListWidget>(w, QStringLiteral("List"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    click(w, QStringLiteral("BSpeak"));
    EXPECT_EQ(QFileInfo(sound::nowPlaying()).fileName(), QStringLiteral("Tisch1.wav"));

    // Word 3 (dictionary number 103) of lesson 9: the folder is made and the numbers kept apart.
    click(w, QStringLiteral("BStudentRecord"));
    EXPECT_EQ(GLO.OnOffSwitch, 1);
    auto* indicator = child<common::RecordIndicator>(w, QStringLiteral("ImageRecord"));
    EXPECT_TRUE(indicator->picture().endsWith(QLatin1String("Dot03.ico")));
    ASSERT_TRUE(test::waitForRecorded(300));
    click(w, QStringLiteral("BStudentRecord"));
    EXPECT_EQ(GLO.OnOffSwitch, 0);
    EXPECT_TRUE(indicator->picture().endsWith(QLatin1String("Dot01.ico")));
    EXPECT_GT(test::readWav(local("MyLexo/7/Pic103L1H9.wav")).frames, 0);
    click(w, QStringLiteral("BStudentSpeak"));
    EXPECT_EQ(QFileInfo(sound::nowPlaying()).fileName(), QStringLiteral("Pic103L1H9.wav"));

    // Word 5 has only a recording under the old name: that one plays.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    ASSERT_TRUE(test::writeToneWav(local("MyLexo/Pic10519.wav"), 200));
    click(w, QStringLiteral("BStudentSpeak"));
    EXPECT_EQ(QFileInfo(sound::nowPlaying()).fileName(), QStringLiteral("Pic10519.wav"));
  });
}

TEST_F(PictureBookVoice, ARecordingThatCannotStartLeavesTheFlagDownAndSaysSo) {
  QDir(local("MyLexo")).removeRecursively();
  QFile blocker(local("MyLexo"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  test::MessageBoxWatcher boxes;
  callBook([&](QWidget* w) {
    click(w, QStringLiteral("BStudentRecord"));
    EXPECT_EQ(GLO.OnOffSwitch, 0);
    EXPECT_TRUE(child<common::RecordIndicator>(w, QStringLiteral("ImageRecord"))->picture().endsWith(QLatin1String("Dot01.ico")));
    EXPECT_FALSE(sound::isRecording());
  });
  EXPECT_EQ(boxes.ids(), std::vector<int>{msg::RecordingNotStarted});
}

}  // namespace
