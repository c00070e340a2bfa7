// The demo course as the program will find it: every lesson's files under the names the lesson
// menu and the exercises build, with their records; every word's picture and sound where the
// trainer, the flash cards and the test look for them; the dictionary, the special letters and
// the game settings valid under their tables' rules; every table file readable by the inspector;
// and a second run that changes nothing.  The tree is the spoken demo tree the test run writes
// once (the speech is the slow part, so only the first lesson's words are spoken there).
#include "DemoTrees.h"
#include "TestSupport.h"
#include "books/BookSoundNames.h"

#include "dictionary/Dictionary.h"
#include "platform/context/Context.h"
#include "platform/paths/DataPaths.h"
#include "tools/demo/DemoFlash.h"
#include "tools/demo/DemoMedia.h"
#include "tools/demo/DemoPictures.h"
#include "tools/demo/DemoTree.h"
#include "tools/inspect/TableInspector.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>

using namespace lexo;

namespace {

const QString kToolDir = QStringLiteral(LEXO_BIN_DIR);
constexpr int kSpokenLesson = test::SpokenDemoLesson;
constexpr int kLanguages = 4;         // Deutsch, English, Français, Español
constexpr int kExerciseLanguages = 3;  // the learn languages with exercises

QString letterOf(int language) { return QString(QChar(u'A' + language - 1)); }

// The local file of a path as the program writes it ("C:\ZVQ_Main\...").
QString localOf(const QString& programPath) { return paths::resolve(programPath).localPath; }
bool existsAt(const QString& programPath) {
  const QString local = localOf(programPath);
  return !local.isEmpty() && QFileInfo(local).isFile();
}
QString root(const QString& rest) { return QStringLiteral("C:\\ZVQ_Main") + rest; }

using Row = QMap<QString, QString>;  // field name -> value, of the fields a test asks for

class DemoCourse : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tree_ = new test::DataTree;  // drive C is the tree for the whole suite
    options_.soundsOfLessonOnly = kSpokenLesson;
    // The spoken demo tree the test run writes once is this course, written with these options.
    const ::testing::AssertionResult copied = test::copyDemoTree(tree_->root(), test::DemoTreeKind::Spoken);
    ok_ = bool(copied);
    error_ = QString::fromUtf8(copied.message());
  }
  static void TearDownTestSuite() {
    delete tree_;
    tree_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(ok_) << error_.toStdString();
    saved_ = dictionary::GLO;
    dictionary::registerTables();
    dictionary::DctInit(context_);
  }
  void TearDown() override { dictionary::GLO = saved_; }

  dictionary::Dictionary& d() { return dictionary::dict(context_); }

  // The records of the table file, in file order, with the named fields (all when none named).
  // The file must exist: opening a missing one would create it.
  std::vector<Row> rowsOf(const QString& label, const QString& programPath, const QStringList& fields = {}) {
    std::vector<Row> rows;
    if (!existsAt(programPath)) {
      ADD_FAILURE() << programPath.toStdString() << " is missing";
      return rows;
    }
    tables::FileManager* access = d().accessOf(label);
    if (!access) {
      ADD_FAILURE() << "no table " << label.toStdString();
      return rows;
    }
    dictionary::GLO.setFileNameValue(access->decl().fileNameGlobal, programPath);
    access->open();
    access->setOrder(nullptr);
    while (access->next() == tables::Status::Ok) {
      Row row;
      QStringList names = fields;
      if (names.isEmpty())
        for (const tables::FieldDecl& f : access->decl().fields) names << f.name;
      for (const QString& name : names) row.insert(name, access->buffer().field(name).str());
      rows.push_back(row);
    }
    access->close();
    return rows;
  }

  // Runs check on every record of the file with the record in the table's buffer.
  void eachRecord(const QString& label, const QString& programPath, const std::function<void(tables::FileManager&)>& check) {
    ASSERT_TRUE(existsAt(programPath)) << programPath.toStdString();
    tables::FileManager* access = d().accessOf(label);
    ASSERT_NE(access, nullptr);
    dictionary::GLO.setFileNameValue(access->decl().fileNameGlobal, programPath);
    access->open();
    access->setOrder(nullptr);
    while (access->next() == tables::Status::Ok) check(*access);
    access->close();
  }

  static test::DataTree* tree_;
  static demo::CourseOptions options_;
  static bool ok_;
  static QString error_;

 private:
  Context context_;
  dictionary::Globals saved_;
};

test::DataTree* DemoCourse::tree_ = nullptr;
demo::CourseOptions DemoCourse::options_;
bool DemoCourse::ok_ = false;
QString DemoCourse::error_;

std::vector<Row> rowsWhere(const std::vector<Row>& rows, const QString& field, const QString& value) {
  std::vector<Row> out;
  for (const Row& r : rows)
    if (r.value(field) == value) out.push_back(r);
  return out;
}

// ---------------------------------------------------------------------------------------------

TEST_F(DemoCourse, TheActiveBookHasThreeLessonsWithTheirHeadersInEveryCourseLanguage) {
  const auto books = rowsOf("Lexo_BookTitle", root("\\LexoMain\\BookTit.tps"), {"MAIC:BookNo", "MAIC:Active", "MAIC:IMAGEIS"});
  ASSERT_EQ(books.size(), 2u);
  EXPECT_EQ(rowsWhere(books, "MAIC:Active", "1").size(), 1u) << "one book offered, one not";
  for (const Row& b : books) EXPECT_TRUE(existsAt(QStringLiteral("C") + b["MAIC:IMAGEIS"])) << b["MAIC:IMAGEIS"].toStdString();

  const auto lessons = rowsWhere(rowsOf("Lexo_BookLesson", root("\\LexoMain\\BookLes.tps")), "VOHC:BookNo",
                                 QString::number(demo::DemoBookNumber));
  ASSERT_EQ(lessons.size(), std::size(demo::DemoLessons));
  const auto headers = rowsOf("Lexo_SubTheme", root("\\LexoMain\\LexoHead.tps"));
  for (const Row& lesson : lessons) {
    const auto header = rowsWhere(headers, "VOH:NUMBER", lesson["VOHC:SUBTHEMENUMBER"]);
    ASSERT_EQ(header.size(), 1u) << "lesson " << lesson["VOHC:SUBTHEMENUMBER"].toStdString() << " has its header";
    const Row& h = header.front();
    for (int l = 1; l <= kLanguages; ++l)
      EXPECT_FALSE(h["VOH:HEADERSTUSHOW" + QString::number(l)].isEmpty()) << "title in language " << l;
    for (int l = 1; l <= kExerciseLanguages; ++l) {
      for (const char* title : {"VOH:STORYTITLE", "VOH:DIALOGUETITLE", "VOH:PICTURETITLE", "VOH:HOMEWORKTITLE"})
        EXPECT_FALSE(h[QLatin1String(title) + letterOf(l)].isEmpty()) << title << letterOf(l).toStdString();
    }
    // The menu disables a reader whose title reads " /"; the demo learner's copy has them all.
    for (const char* copy : {"VOHC:LESSONHEADER", "VOHC:STORYTITLE", "VOHC:DIALOGUETITLE", "VOHC:PICTURETITLE"})
      EXPECT_NE(lesson[copy].trimmed(), QStringLiteral("/")) << copy;
    EXPECT_FALSE(lesson["VOHC:HOMEWORKTITLE"].isEmpty());
    EXPECT_TRUE(existsAt(QStringLiteral("C") + h["VOH:IMAGEMAIN"])) << h["VOH:IMAGEMAIN"].toStdString();
    EXPECT_TRUE(existsAt(QStringLiteral("C") + h["VOH:IMAGEPICTUREBOOK"])) << h["VOH:IMAGEPICTUREBOOK"].toStdString();
  }
}

TEST_F(DemoCourse, EveryLessonHasItsFilesUnderTheMenusNames) {
  const auto exercises = rowsOf("ExerciseMasterHeader", root("\\LexoMain\\EXHead.tps"));
  const auto topics = rowsOf("DiscussionTopics", root("\\LexoMain\\DiscuTop.tps"));
  for (int n : demo::DemoLessons) {
    SCOPED_TRACE("lesson " + std::to_string(n));
    const QString no = QString::number(n);
    // The lesson's own files and the least each must hold.
    struct Expected {
      const char* label;
      QString file;
      size_t atLeast;
    };
    const Expected files[] = {
        {"Dialogues", "\\LexoMain\\DI" + no + ".tps", 6},
        {"StoryBook", "\\LexoMain\\ST" + no + ".tps", 3},
        {"StorybookComprehension", "\\LexoMain\\COD" + no + ".tps", 2},
        {"StorybookComprehension", "\\LexoMain\\COS" + no + ".tps", 2},
        {"StorybookComprehension", "\\LexoMain\\COP" + no + ".tps", 2},
        {"Lexo_Unlimited", "\\LexoMain\\PHRA" + no + ".tps", 20},
    };
    for (const Expected& e : files)
      EXPECT_GE(rowsOf(e.label, root(e.file), {}).size(), e.atLeast) << e.file.toStdString();

    // Two speakers on every line, each in the three full course languages.
    for (const Row& line : rowsOf("Dialogues", root("\\LexoMain\\DI" + no + ".tps"))) {
      EXPECT_FALSE(line["DIA:PERSON1"].isEmpty());
      EXPECT_FALSE(line["DIA:PERSON2"].isEmpty());
    }
    eachRecord("Dialogues", root("\\LexoMain\\DI" + no + ".tps"), [](tables::FileManager& a) {
      for (int l = 1; l <= kExerciseLanguages; ++l)
        for (int person = 1; person <= 2; ++person)
          EXPECT_FALSE(a.buffer().field(QStringLiteral("DIA:Story%1%2").arg(letterOf(l)).arg(person)).isBlank());
    });
    eachRecord("StoryBook", root("\\LexoMain\\ST" + no + ".tps"), [](tables::FileManager& a) {
      for (int l = 1; l <= kExerciseLanguages; ++l) EXPECT_FALSE(a.buffer().field("STO:Story" + letterOf(l)).isBlank());
    });
    // A comprehension question offers its right answer (the readers' questions of every shape,
    // some without wrong answers, are checked with the readers).
    for (const char* kind : {"COD", "COS", "COP"})
      eachRecord("StorybookComprehension", root("\\LexoMain\\" + QLatin1String(kind) + no + ".tps"), [&](tables::FileManager& a) {
        for (int l = 1; l <= kExerciseLanguages; ++l) {
          EXPECT_FALSE(a.buffer().field("STC:QUESTION" + letterOf(l)).isBlank()) << kind;
          EXPECT_FALSE(a.buffer().field("STC:AnswerCorrect")[l].isBlank()) << kind;
        }
      });

    // The phrase list, the picture vocabulary and the whole-course list hold the lesson's words.
    const QStringList wordFields{"VOU:HeaderNO", "VOU:StoryDiaLexo", "VOU:VOCABNO"};
    EXPECT_GE(rowsWhere(rowsOf("Lexo_Unlimited", root("\\LexoMain\\PHRA" + no + ".tps"), wordFields), "VOU:HeaderNO", no).size(), 20u);
    const auto pictureWords = rowsWhere(rowsOf("Lexo_Unlimited", root("\\LexoMain\\VocPic.tps"), wordFields), "VOU:HeaderNO", no);
    EXPECT_GE(pictureWords.size(), 20u);
    for (const Row& w : pictureWords) EXPECT_EQ(w["VOU:StoryDiaLexo"], "P") << "the picture book's words are of kind P";
    EXPECT_GE(rowsWhere(rowsOf("Lexo_Unlimited", root("\\LexoMain\\VocAll.tps"), wordFields), "VOU:HeaderNO", no).size(), 20u);

    // Discussion topics of the dialogue and of the story.
    const auto lessonTopics = rowsWhere(topics, "DIS:SUBTHEMENO", no);
    EXPECT_GE(rowsWhere(lessonTopics, "DIS:REFERENCE", "D").size(), 1u);
    EXPECT_GE(rowsWhere(lessonTopics, "DIS:REFERENCE", "S").size(), 1u);

    for (int learn = 1; learn <= kExerciseLanguages; ++learn) {
      SCOPED_TRACE("learn language " + std::to_string(learn));
      const QString code = QString::number(learn);
      EXPECT_GE(rowsOf("Lexo_Teacher_Notes", root("\\LexoBook\\T" + no + "N" + code + ".NOT")).size(), 1u);
      // The menu lists the exercises of the lesson and learn language; "DO" opens the file that
      // the data drive and the header's name make.
      std::vector<Row> mine;
      for (const Row& e : rowsWhere(exercises, "HEAD:StoryNumber", no))
        if (e["HEAD:LanguageLearn"] == code) mine.push_back(e);
      const auto hybrids = rowsWhere(mine, "HEAD:TYPE", "H");
      ASSERT_EQ(hybrids.size(), 1u);
      const QString hybridFile = QStringLiteral("C") + hybrids.front()["HEAD:FileNameF"];
      EXPECT_GE(rowsOf("Hybrid", hybridFile).size(), 4u) << hybridFile.toStdString();
      const auto drills = rowsWhere(rowsWhere(mine, "HEAD:TYPE", "P"), "HEAD:LESSONTYPE", "3");
      ASSERT_EQ(drills.size(), 1u);
      const QString drillFile = QStringLiteral("C") + drills.front()["HEAD:FileNameStrukturen"];
      const auto drill = rowsOf("StrukturUbung", drillFile, {"STR:LessonFrom", "STR:WORDORDER1"});
      ASSERT_GE(drill.size(), 1u) << drillFile.toStdString();
      EXPECT_EQ(drill.front()["STR:LessonFrom"], no) << "the drill window shows the drills of the lesson";
      // Multiple choice: one file per learn language, questions for every lesson.
      const auto choice = rowsOf("ExerciseMultiChoice_Lexo", root("\\LexoMain\\BooBoo" + code + ".tps"), {"MUC1:NUMBER"});
      EXPECT_GE(choice.size(), 3u);
    }
  }
}

// The multiple-choice questions show every picture layout (none to five pictures, the "+" of two),
// and every picture they name is there.
TEST_F(DemoCourse, ChoiceQuestionsCoverEveryPictureLayout) {
  for (int learn = 1; learn <= kExerciseLanguages; ++learn) {
    std::set<int> counts;
    bool plus = false;
    for (const Row& q : rowsOf("ExerciseMultiChoice_Lexo", root(QStringLiteral("\\LexoMain\\BooBoo%1.tps").arg(learn)))) {
      int count = 0;
      for (int k = 1; k <= 5; ++k) {
        const QString name = q["MUC1:IMAGE" + QString::number(k)];
        if (name.isEmpty()) continue;
        ++count;
        EXPECT_TRUE(existsAt(QStringLiteral("C") + name)) << name.toStdString();
      }
      counts.insert(count);
      if (count == 2 && q["MUC1:PLUSSI"] == QLatin1String("1")) plus = true;
    }
    EXPECT_EQ(counts, (std::set<int>{0, 1, 2, 3, 4, 5})) << "learn language " << learn;
    EXPECT_TRUE(plus) << "learn language " << learn;
  }
}

// The structure drill's model lines pass the drill's own check: every slot's word is in the
// column its word-order digit names, the instruction word fills slot "0", the line starts with a
// capital and ends with the line's punctuation.
TEST_F(DemoCourse, DrillModelLinesPassTheDrillsOwnCheck) {
  for (int n : demo::DemoLessons)
    for (int learn = 1; learn <= kExerciseLanguages; ++learn) {
      const QString file = root(QStringLiteral("\\LexoMain\\Drill%1L%2.tps").arg(n).arg(learn));
      eachRecord("StrukturUbung", file, [&](tables::FileManager& a) {
        tables::Record& r = a.buffer();
        QStringList columns[5];
        for (int c = 0; c < 5; ++c)
          for (int k = 1; k <= 8; ++k) {
            const QString cell = r.field(QStringLiteral("STR:FIELD%1%2").arg(QChar(u'A' + c)).arg(k)).str();
            if (!cell.isEmpty() && cell != QLatin1String(".")) columns[c] << cell;
          }
        for (int line = 1; line <= 4; ++line) {
          const QString model = r.field(QStringLiteral("STR:SHOWLINE%1").arg(line)).str();
          const QString order = r.field(QStringLiteral("STR:WORDORDER%1").arg(line)).str();
          const QString verb = r.field(QStringLiteral("STR:INSTRUCTIONWORD%1").arg(line)).str();
          const QString ending = r.field(QStringLiteral("STR:USEPUNCTUATION%1").arg(line)).str();
          ASSERT_TRUE(model.endsWith(ending)) << model.toStdString();
          ASSERT_TRUE(model.at(0).isUpper()) << model.toStdString();
          // Take the words slot by slot from the front of the model line.
          QString rest = model.left(model.size() - ending.size());
          for (const QChar slot : order) {
            QStringList candidates;
            if (slot == u'0') candidates << verb;
            else if (slot >= u'1' && slot <= u'5') candidates = columns[slot.unicode() - u'1'];
            QString taken;
            for (const QString& c : candidates)
              if ((rest == c || rest.startsWith(c + QLatin1Char(' '))) && c.size() > taken.size()) taken = c;
            ASSERT_FALSE(taken.isEmpty()) << "slot " << QString(slot).toStdString() << " of \"" << model.toStdString()
                                          << "\" in " << file.toStdString();
            rest = rest.mid(taken.size()).trimmed();
          }
          EXPECT_TRUE(rest.isEmpty()) << model.toStdString();
        }
      });
    }
}

TEST_F(DemoCourse, EveryWordHasItsPictureAndSoundWhereTheExercisesLook) {
  const QStringList fields{"VOU:HeaderNO", "VOU:VOCABNO", "VOU:IMAGENAME", "VOU:IMAGE", "VOU:SENTENCE1",
                           "VOU:SENTENCE2", "VOU:SENTENCE3", "VOU:SENTENCE4"};
  // Picture-book words sound from "\LexoSays\", all other lists from "\LexoPhrase\"; pictures are
  // listed from the same folders and shown from "\LexoImag\".
  struct List {
    QString file;
    QString soundFolder;
  };
  std::vector<List> lists{{"\\LexoMain\\VocPic.tps", "\\LexoSays\\"}, {"\\LexoMain\\VocAll.tps", "\\LexoPhrase\\"}};
  for (int n : demo::DemoLessons) lists.push_back({QStringLiteral("\\LexoMain\\PHRA%1.tps").arg(n), "\\LexoPhrase\\"});
  int spoken = 0;
  for (const List& list : lists) {
    const QString pictureFolder = list.soundFolder == QLatin1String("\\LexoSays\\") ? "\\LexoImag\\" : "\\LexoPhrase\\";
    for (const Row& w : rowsOf("Lexo_Unlimited", root(list.file), fields)) {
      const QString name = w["VOU:IMAGENAME"];
      ASSERT_FALSE(name.isEmpty()) << list.file.toStdString();
      if (w["VOU:HeaderNO"].toInt() == demo::FlashDemoLesson && w["VOU:VOCABNO"].toInt() == demo::FlashMissingPictureWordNumber) {
        // The flash cards' media filter is shown leaving out the one word whose picture is missing.
        EXPECT_FALSE(QFileInfo::exists(localOf(root("\\LexoImag\\" + name + ".jpg"))));
        continue;
      }
      for (const QString& folder : {pictureFolder, QStringLiteral("\\LexoImag\\")}) {
        const QString picture = root(folder + name + ".jpg");
        EXPECT_FALSE(QImage(localOf(picture)).isNull()) << picture.toStdString();
      }
      EXPECT_TRUE(existsAt(QStringLiteral("C") + w["VOU:IMAGE"])) << w["VOU:IMAGE"].toStdString();
      if (w["VOU:HeaderNO"].toInt() != kSpokenLesson) continue;
      for (int l = 1; l <= kLanguages; ++l) {
        const QString word = w["VOU:SENTENCE" + QString::number(l)];
        if (l <= kExerciseLanguages) {
          EXPECT_FALSE(word.isEmpty()) << name.toStdString() << " in language " << l;
        }
        if (word.isEmpty()) continue;
        const QString sound = root(list.soundFolder + word + QString::number(l) + ".wav");
        QFile f(localOf(sound));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << sound.toStdString();
        EXPECT_TRUE(f.read(4) == "RIFF" && f.size() > 44) << sound.toStdString() << " is a wav with sound in it";
        ++spoken;
      }
    }
  }
  EXPECT_GT(spoken, 100);
}

TEST_F(DemoCourse, PicturesShowTheThingAndEveryDialogueLineHasOne) {
  // A picture of a thing is not a card with its name: the pictures of two words differ from a
  // card with only the word, and pictures are never all one colour.
  QSet<QString> names;
  for (int n : demo::DemoLessons)
    for (const Row& w : rowsOf("Lexo_Unlimited", root(QStringLiteral("\\LexoMain\\PHRA%1.tps").arg(n)),
                               {"VOU:IMAGENAME"}))
      names.insert(w["VOU:IMAGENAME"]);
  ASSERT_GT(names.size(), 20);
  names.remove(QString::fromLatin1(demo::FlashMissingPictureName));  // missing on purpose
  for (const QString& name : names) EXPECT_FALSE(demo::wordPictogram(name).isEmpty()) << name.toStdString();
  if (demo::canDrawPictograms(demo::wordPictogram(QStringLiteral("house")))) {
    const QImage house(localOf(root("\\LexoImag\\house.jpg")));
    const QString cardPath = tree_->path("card.png");
    ASSERT_TRUE(demo::drawWordCard(cardPath, QStringLiteral("house"), 1, nullptr));
    EXPECT_NE(house.scaled(32, 24), QImage(cardPath).convertToFormat(house.format()).scaled(32, 24));
  }

  int withPicture = 0, withRemark = 0;
  for (int n : demo::DemoLessons) {
    QStringList fields{"DIA:Number", "DIA:IMAGE", "DIA:ImageDisplay", "DIA:TEACHERON"};
    for (int l = 1; l <= kLanguages; ++l) fields << QStringLiteral("DIA:TEACHER%1").arg(letterOf(l));
    for (const Row& line : rowsOf("Dialogues", root(QStringLiteral("\\LexoMain\\DI%1.tps").arg(n)), fields)) {
      SCOPED_TRACE(QStringLiteral("lesson %1 line %2").arg(n).arg(line["DIA:Number"]).toStdString());
      ASSERT_FALSE(line["DIA:IMAGE"].isEmpty());
      EXPECT_FALSE(QImage(localOf(QStringLiteral("C") + line["DIA:IMAGE"])).isNull());
      EXPECT_EQ(line["DIA:ImageDisplay"], QStringLiteral("R"));
      ++withPicture;
      const bool on = line["DIA:TEACHERON"].toInt() == 1;
      for (int l = 1; l <= kLanguages; ++l)
        EXPECT_EQ(line[QStringLiteral("DIA:TEACHER%1").arg(letterOf(l))].isEmpty(), !on);
      withRemark += on;
    }
  }
  EXPECT_GT(withPicture, 12);
  EXPECT_GT(withRemark, 0);
  EXPECT_LT(withRemark, withPicture) << "the teacher speaks up on some lines, not all";

  for (int home = 1; home <= 8; ++home) {
    QFile page(localOf(root(QStringLiteral("\\LexoHelp\\LexoL_%1.html").arg(home))));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << "rules page of home language " << home;
    EXPECT_TRUE(page.readAll().contains("<ol>"));
  }
}

TEST_F(DemoCourse, DialogueLinesAreSpokenUnderTheReadersNamesAtBothSpeeds) {
  const QString lesson = QString::number(kSpokenLesson);
  int lines = 0;
  QStringList fields{"DIA:Number"};
  for (int l = 1; l <= kLanguages; ++l)
    for (int person = 1; person <= 2; ++person) fields << QStringLiteral("DIA:Story%1%2").arg(QChar(u'A' + l - 1)).arg(person);
  for (const Row& line : rowsOf("Dialogues", root("\\LexoMain\\DI" + lesson + ".tps"), fields)) {
    ++lines;
    const int number = line["DIA:Number"].toInt();
    for (int l = 1; l <= kLanguages; ++l) {
      const QChar letter(u'A' + l - 1);
      for (const QChar person : {QChar(u'A'), QChar(u'B')}) {
        const bool written = !line[QStringLiteral("DIA:Story%1%2").arg(letter).arg(person == u'A' ? 1 : 2)].isEmpty();
        const QString normal = books::dialogueLineSound(root(""), kSpokenLesson, letter, person, number, 'N');
        const QString slow = books::dialogueLineSound(root(""), kSpokenLesson, letter, person, number, 'S');
        SCOPED_TRACE(normal.toStdString());
        EXPECT_EQ(existsAt(normal), written) << "spoken in every language the line is written in";
        if (!written) continue;
        const test::WavFacts n = test::readWav(localOf(normal));
        const test::WavFacts s = test::readWav(localOf(slow));
        EXPECT_GT(n.frames, 0);
        EXPECT_GT(s.frames, n.frames) << "the slow sound takes longer";
      }
    }
  }
  EXPECT_GT(lines, 2);
}

TEST_F(DemoCourse, SoundPracticeSentencesHaveTheirSoundAndItsRecordings) {
  for (int learn = 1; learn <= kExerciseLanguages; ++learn) {
    const QString L = QString::number(learn);
    const auto sounds = rowsOf("LexoSoundPractise", root("\\LexoMain\\SS." + L), {"VOCS:NO", "VOCS:SOUNDIS"});
    ASSERT_GE(sounds.size(), 2u);
    QSet<QString> numbers;
    for (const Row& s : sounds) {
      numbers.insert(s["VOCS:NO"]);
      for (const char* kind : {"A", "B"})
        EXPECT_TRUE(existsAt(root("\\LexoData\\Snd" + L + kind + s["VOCS:NO"] + ".wav"))) << "sound " << s["VOCS:NO"].toStdString();
    }
    const auto sentences = rowsOf("LexoSoundLearn", root("\\LexoMain\\SSM." + L),
                                  {"VOCL:NO", "VOCL:RefNO", "VOCL:CORRECTANSWERNO", "VOCL:LEARNEXAMPLE"});
    ASSERT_GE(sentences.size(), 4u);
    for (const Row& s : sentences) {
      EXPECT_TRUE(numbers.contains(s["VOCL:RefNO"])) << "a sentence practises a sound of its language";
      EXPECT_FALSE(s["VOCL:LEARNEXAMPLE"].isEmpty());
      EXPECT_TRUE(QStringList({"1", "2", "3", "4", "5", "8", "9"}).contains(s["VOCL:CORRECTANSWERNO"]));
      for (const char* kind : {"L", "T"})
        EXPECT_TRUE(existsAt(root("\\LexoData\\SndL" + L + kind + s["VOCL:NO"] + ".wav"))) << "sentence " << s["VOCL:NO"].toStdString();
    }
  }
}

TEST_F(DemoCourse, DictionaryFindsAWordThroughItsIndexLikeTheSearch) {
  EXPECT_GE(rowsOf("DictionaryA", root("\\LexoMain\\TestDic.tps"), {"DIC:WORDNO"}).size(), 300u);
  EXPECT_GE(rowsOf("DictioIndex", root("\\LexoMain\\DicIndx.tps"), {"DICI:IDXNO"}).size(), 300u);
  // The search: the typed word by the language's key, then the entries whose word equals the
  // line's core word.
  struct Search {
    int language;
    const char* typed;
  };
  for (const Search& s : {Search{1, "küche"}, Search{2, "Umbrella"}, Search{3, "fromage"}, Search{4, "nieve"}}) {
    dictionary::GLO.setFileNameValue("GLO:F_DictioIndex", root("\\LexoMain\\DicIndx.tps"));
    auto& index = d().Access.DictioIndex;
    index.open();
    index.buffer().clear();
    index.buffer().field(QStringLiteral("DICI:WORD%1").arg(s.language)) = QString::fromUtf8(s.typed);
    static const char* const keys[] = {"DICI:LANGUAGE1", "DICI:LANGUAGE2", "DICI:Language3", "DICI:Language4"};
    ASSERT_EQ(index.fetch(QLatin1String(keys[s.language - 1])), tables::Status::Ok) << s.typed;
    const QString core = index.buffer().field(QStringLiteral("DICI:COREWORD%1").arg(s.language)).str();
    index.close();
    const auto entries = rowsWhere(rowsOf("DictionaryA", root("\\LexoMain\\TestDic.tps"), {QStringLiteral("DIC:LANG%1").arg(s.language)}),
                                   QStringLiteral("DIC:LANG%1").arg(s.language), core);
    EXPECT_EQ(entries.size(), 1u) << s.typed;
  }
  // A lesson word points at its own entry.
  const auto words = rowsOf("Lexo_Unlimited", root("\\LexoMain\\PHRA1.tps"), {"VOU:DICTNUMBER", "VOU:SENTENCE2"});
  const auto entries = rowsOf("DictionaryA", root("\\LexoMain\\TestDic.tps"), {"DIC:WORDNO", "DIC:LANG2"});
  for (const Row& w : words) {
    const auto entry = rowsWhere(entries, "DIC:WORDNO", w["VOU:DICTNUMBER"]);
    ASSERT_EQ(entry.size(), 1u) << w["VOU:SENTENCE2"].toStdString();
    EXPECT_TRUE(w["VOU:SENTENCE2"].endsWith(entry.front()["DIC:LANG2"])) << w["VOU:SENTENCE2"].toStdString();
  }
}

TEST_F(DemoCourse, GameSettingsSpecialLettersAndCommentsAreValid) {
  QSet<int> games;
  eachRecord("GamesConfigDefaults", root("\\LexoMain\\GameDefl.tps"), [&](tables::FileManager& a) {
    games.insert(int(a.buffer().field("GAMC:GAMENUMBER").toInt()));
    EXPECT_EQ(a.firstFailingRule(), 0) << "game " << a.buffer().field("GAMC:GAMENUMBER").toInt();
    EXPECT_TRUE(existsAt(QStringLiteral("C") + a.buffer().field("GAMC:GAMEICON").str()));
    EXPECT_FALSE(a.buffer().field("GAMC:HowToPlay1").isBlank());
  });
  EXPECT_EQ(games, QSet<int>({1, 4, 6, 18, 23}));

  // Every special letter sits on an alert key of the trainer, and no key types two letters.
  const auto letters = rowsOf("Askews", root("\\LexoMain\\Askew.tps"), {"HIL:LETTER", "HIL:KBKEYCODE", "HIL:Active"});
  ASSERT_GE(letters.size(), 10u);
  QSet<QString> codes;
  for (const Row& l : letters) {
    const int code = l["HIL:KBKEYCODE"].toInt();
    const bool alertKey = (code >= 113 && code <= 123) || (code >= 1089 && code <= 1114) || (code >= 1345 && code <= 1370) ||
                          (code >= 1601 && code <= 1626) || (code >= 1137 && code <= 1147);
    EXPECT_TRUE(alertKey) << l["HIL:LETTER"].toStdString() << " on " << code;
    EXPECT_FALSE(codes.contains(l["HIL:KBKEYCODE"])) << code;
    codes.insert(l["HIL:KBKEYCODE"]);
  }

  const auto comments = rowsOf("GameMessage", root("\\LexoMain\\GameMes.tps"),
                               {"SAYSO:MESSAGE1", "SAYSO:POSITIVE", "SAYSO:NEGATIVE", "SAYSO:NEUTRAL"});
  EXPECT_FALSE(rowsWhere(comments, "SAYSO:POSITIVE", "1").empty());
  EXPECT_FALSE(rowsWhere(comments, "SAYSO:NEGATIVE", "1").empty());
  EXPECT_FALSE(rowsWhere(comments, "SAYSO:NEUTRAL", "1").empty());
  EXPECT_EQ(rowsOf("Lexo_WordType", root("\\LexoMain\\WordType.tps"), {"VOW:REFERENCE"}).size(), 10u);
}

// Every table file of the tree: the inspector reads it, and each record passes its table's rules.
TEST_F(DemoCourse, InspectorReadsEveryTableFileOfTheTree) {
  static const QSet<QString> media{"jpg", "wav", "png", "gif", "ico", "bmp", "html"};
  QStringList tableFiles;
  QDirIterator it(tree_->root(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo f(it.next());
    if (!media.contains(f.suffix().toLower())) tableFiles << f.absoluteFilePath();
  }
  const int files = int(tableFiles.size());
  ASSERT_FALSE(tableFiles.isEmpty());
  // The tool itself once; the inspector it runs reads every file in this process (a process of
  // its own for each of the 60 files took most of this suite's time under the sanitizers).
  QProcess tool;
  tool.start(kToolDir + "/lexo-table", {"info", tableFiles.first()});
  ASSERT_TRUE(tool.waitForFinished(60000));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  for (const QString& file : tableFiles) {
    QString shown;
    QString error;
    QTextStream out(&shown);
    EXPECT_EQ(inspect::printInfo(file, out, &error), inspect::ExitOk) << file.toStdString() << ": " << error.toStdString();
    EXPECT_FALSE(shown.isEmpty()) << file.toStdString();
  }
  EXPECT_GT(files, 60) << "the course's table files are in the tree";
}

TEST_F(DemoCourse, ASecondRunAddsNothing) {
  auto snapshot = [] {
    QMap<QString, QByteArray> sums;
    QDirIterator it(tree_->root(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      f.open(QIODevice::ReadOnly);
      sums.insert(f.fileName(), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
    }
    return sums;
  };
  const auto before = snapshot();
  QString error;
  ASSERT_TRUE(demo::createDemoTree(tree_->root(), options_, &error)) << error.toStdString();
  const auto after = snapshot();
  EXPECT_EQ(after.keys(), before.keys());
  for (auto it = before.begin(); it != before.end(); ++it)
    EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString() << " changed";
}

// A dictionary larger than its numbered keys reach: the entries past the highest number stay
// unnumbered instead of clashing, and every one is found by its word.
TEST(DemoCourseDictionary, GrowsPastItsNumberedKeysWithoutClashes) {
  test::DataTree tree;
  demo::CourseOptions options;
  options.sounds = false;
  options.dictionaryEntries = 32800;
  QString error;
  ASSERT_TRUE(demo::createDemoTree(tree.root(), options, &error)) << error.toStdString();

  dictionary::registerTables();
  Context context;
  dictionary::DctInit(context);
  auto& d = dictionary::dict(context);
  const dictionary::Globals saved = dictionary::GLO;
  dictionary::GLO.setFileNameValue("GLO:F_DictionaryA", root("\\LexoMain\\TestDic.tps"));
  auto& dic = d.Access.DictionaryA;
  dic.open();
  EXPECT_EQ(dic.records(), 32800);
  dic.buffer().clear();
  dic.buffer().field("DIC:WORDNO") = 32767;
  EXPECT_EQ(dic.fetch("DIC:NUMBER"), tables::Status::Ok);
  // The entries past the highest number, from the last one back.
  std::vector<QString> beyond;
  dic.setOrderFromEnd(nullptr);
  while (beyond.size() < 33 && dic.previous() == tables::Status::Ok) {
    EXPECT_EQ(dic.buffer().field("DIC:WORDNO").toInt(), 0);
    beyond.push_back(dic.buffer().field("DIC:LANG2").str());
  }
  ASSERT_EQ(beyond.size(), 33u);
  EXPECT_TRUE(beyond.front().endsWith(QLatin1String(" 32800"))) << beyond.front().toStdString();
  for (const QString& word : beyond) {
    dic.buffer().clear();
    dic.buffer().field("DIC:LANG2") = word;
    EXPECT_EQ(dic.fetch("DIC:LANGUAGE2"), tables::Status::Ok) << word.toStdString();
  }
  dic.close();
  dictionary::GLO = saved;

  // The tool refuses a size that is not a number.
  QProcess p;
  p.start(kToolDir + "/lexo-demo-tree", {"--dictionary", "many", tree.root()});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 64);
}

}  // namespace
