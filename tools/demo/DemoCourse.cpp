// Writes the demo course through the dictionary's table managers, and its pictures and sounds.
//
// What must stay true: each table file is written in one transaction with its rules checked
// (tryInsert: the same rules as a form's insert, without a message box in a tool); a record whose
// key values are already in the file is skipped; a text that its field would cut is an error in
// the course, not something to store shortened.  Media names follow the program's own rules:
// lesson word sounds "\LexoPhrase\" + word + language code + ".wav" (picture-book words the same
// under "\LexoSays\"), pictures "\LexoImag\" and "\LexoPhrase\" + picture name + ".jpg", practice
// sounds "\LexoData\Snd..." and "\LexoData\SndL...", dialogue lines under the reader's names
// "\LexoBook\D..." at both speeds.
#include "DemoCourse.h"

#include "DemoCourseContent.h"
#include "DemoMedia.h"
#include "DemoPictures.h"

#include "books/BookSoundNames.h"
#include "dictionary/Dictionary.h"
#include "platform/paths/DataPaths.h"
#include "platform/tables/DayNumber.h"
#include "platform/text/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <map>

namespace lexo::demo {

namespace {

using namespace content;
using dictionary::GLO;
using tables::FieldRef;
using tables::FileManager;
using tables::KeyDecl;
using tables::Record;
using tables::RelationManager;
using tables::Status;

// Languages are numbered from 1 up to this count throughout, while the arrays sized by it start at
// 0, so they are read at language - 1.
constexpr int Languages = LanguageCount;
// The learn languages the exercises are written for (Spanish has words and titles only).
constexpr int ExerciseLanguages = 3;
// The numbered keys of the dictionary are SHORT: entries beyond stay unnumbered (0), which the
// optional keys leave out; the program finds words through the language keys only.
constexpr int HighestEntryNumber = 32767;
// The learner whose own vocabulary the demo fills (the demo tree's learner).
constexpr int OwnVocabularyLearner = 7;

// The order fixes what a language number means: 1 is Deutsch, 2 English, 3 Français and 4 Español.
// The texts, article lists and word arrays below follow the same order.
const char* const LanguageNames[] = {"Deutsch", "English", "Français", "Español"};

// Turns 1 into "A" and 4 into "D". Some table fields end in the language's letter and others in
// its digit, so both forms are needed to build field names.
QString letterOf(int language) { return QString(QChar(u'A' + language - 1)); }
QString codeOf(int language) { return QString::number(language); }

// A path of the program on drive C, and the same path as tables store it (without the drive).
QString programPath(const QString& rest) { return QStringLiteral("C:\\ZVQ_Main") + rest; }
// The colon stays in front: "\LexoImag\Book1.jpg" becomes ":\ZVQ_Main\LexoImag\Book1.jpg". Putting
// a drive letter before it gives the full path again.
QString storedPath(const QString& rest) { return QStringLiteral(":\\ZVQ_Main") + rest; }

QString clipRight(const QString& s) { return text::clipped(s); }


// The word without its article ("die Küche" -> "Küche", "to cook" -> "cook").
QString bareWord(const QString& text, int language) {
  // The trailing space keeps a word that merely begins like an article whole, so "dienen" does not
  // lose its "die", and "las casas" is not taken for "la". The French "l'" has no space because it
  // is written together with its noun.
  static const QStringList articles[] = {
      {QStringLiteral("der "), QStringLiteral("die "), QStringLiteral("das ")},
      {QStringLiteral("the "), QStringLiteral("to ")},
      {QStringLiteral("le "), QStringLiteral("la "), QStringLiteral("les "), QStringLiteral("l'")},
      {QStringLiteral("el "), QStringLiteral("la "), QStringLiteral("los "), QStringLiteral("las ")},
  };
  // A number outside the table gives the text back unchanged, which also keeps the index into
  // articles within bounds.
  if (language < 1 || language > Languages) return text;
  for (const QString& a : articles[language - 1])
    if (text.startsWith(a)) return text.mid(a.size());
  return text;
}

// Takes the part that bareWord cut off: "die Küche" has 9 characters and "Küche" 5, so the left 4
// are trimmed to "die". A text without an article has a difference of 0 and gives an empty string.
QString articleOf(const QString& text, int language) {
  return text.left(text.size() - bareWord(text, language).size()).trimmed();
}

// Verbs count as well as nouns because the English list holds "to ". Words of other types keep
// their text as written, so a phrase that starts with "the" or "die" is not cut.
bool hasArticle(const Word& w) { return QLatin1String(w.type) == QLatin1String("NOU") || QLatin1String(w.type) == QLatin1String("VER"); }

QString bareOf(const Word& w, int language) {
  const QString t = w.text.in(language);
  return hasArticle(w) ? bareWord(t, language) : t;
}

// The picture name of a word: its English form without article, letters and digits only.
QString pictureName(const Word& w) {
  // Spaces and punctuation are dropped and the rest is put in lower case, so "the living room" as
  // a noun becomes "livingroom". The tables, the drawn files and the pictogram look-up all use
  // this name; a change here has to suit all three.
  QString name;
  for (const QChar c : bareOf(w, 2))
    if (c.isLetterOrNumber()) name += c.toLower();
  return name;
}

// The German object form: a masculine noun takes "den".
QString germanObject(const QString& noun) {
  // "der Tisch" becomes "den Tisch". "die" and "das" are the same in the accusative, so such nouns
  // go through unchanged.
  return noun.startsWith(QLatin1String("der ")) ? QStringLiteral("den ") + noun.mid(4) : noun;
}

// This text and those after it give their four versions in the order of the language numbers. The
// prefix ends in a blank because the lesson title is joined straight to it.
const Text PictureTitlePrefix{"Bilderbuch: ", "Picture book: ", "Imagier : ", "Libro ilustrado: "};
const Text PictureCompInstruction{"Beantworte die Fragen zum Bild.", "Answer the questions about the picture.",
                                  "Réponds aux questions sur l'image.", "Contesta las preguntas de la imagen."};
const Text PicturePicInstruction{"Wähle eine Nummer und sprich das Wort.", "Pick a number and say the word.",
                                 "Choisis un numéro et dis le mot.", "Elige un número y di la palabra."};
// %1 takes the number that the word carries in the picture vocabulary, so the question and the
// label on the picture agree.
const Text PictureQuestion{"Was ist Nummer %1?", "What is number %1?", "Qu'est-ce que le numéro %1 ?",
                           "¿Qué es el número %1?"};
const Text HybridHeader{"Bilder benennen", "Name the pictures", "Nomme les images", "Nombra las imágenes"};
const Text HybridInstruction{"Schreibe das Wort zum Bild, mit oder ohne Artikel.",
                             "Write the word for the picture, with or without its article.",
                             "Écris le mot de l'image, avec ou sans article.",
                             "Escribe la palabra de la imagen, con o sin artículo."};
const Text HybridQuestion{"Was ist auf dem Bild?", "What is in the picture?", "Qu'y a-t-il sur l'image ?",
                          "¿Qué hay en la imagen?"};
const Text DrillHeader{"Sätze bauen", "Building sentences", "Construire des phrases", "Construir frases"};
const Text DrillInstruction{"Setze die Wörter zu Sätzen zusammen.", "Put the words together into sentences.",
                            "Assemble les mots en phrases.", "Junta las palabras para formar frases."};
const Text BookTitleText{"Alltag", "Everyday life", "La vie de tous les jours", "La vida diaria"};
const Text BookInfoText{"Drei Lektionen: zu Hause, Essen und Einkaufen, das Wetter.",
                        "Three lessons: at home, food and shopping, the weather.",
                        "Trois leçons : à la maison, manger et faire les courses, la météo.",
                        "Tres lecciones: en casa, comida y compras, el tiempo."};
const Text InactiveBookText{"Reisen", "Travelling", "Voyager", "Viajar"};
const Text InactiveBookInfo{"In Vorbereitung.", "In preparation.", "En préparation.", "En preparación."};

// One row of a lesson word list as written to the word tables.
struct VocabRow {
  int lesson;
  int number;  // VOU:VOCABNO within its file
  // Points into the word list that lessons() returns, without owning it, so a row can be used only
  // while that list stays in place and unchanged.
  const Word* word;
  QString source;  // VOU:StoryDiaLexo
};

// An entry of the course dictionary.
struct Entry {
  QString type;
  // Row of the topic texts that writeEntries looks up directly in an array of 20, so the value
  // must stay between 0 and 19.
  int topic = 0;
  // Indexed by language - 1. The first two words, together with the type, decide whether two
  // entries are the same.
  QString word[Languages];
  // Filled for the nouns of the lessons; the other kinds of entry leave it empty. The "to" of an
  // English verb is cut from the word but not kept here.
  QString article[Languages];
  QString picture;
};

// Holds the state that the writing steps share: the entries of the dictionary, their index and the
// first error. That error is more than a message: the put functions return nothing, so error_ is
// how a text that was cut stops the record in add and the commit in withTable.
class Course {
 public:
  Course(dictionary::Dictionary& d, const CourseOptions& options) : d_(d), options_(options) {}

  // The chain stops at the first step that fails, and files committed before it stay written.
  // Order matters in two places: the entries are built before the word lists, which store entry
  // numbers, and writeDictionary comes before writeSearchExamples, which looks up "gehen" in the
  // file.
  bool run() {
    buildDictionaryEntries();
    return writeBooks() && writeLessonHeaders() && writeBookLessons() && writeLessonTexts() && writeDiscussion() &&
           writeWordLists() && writeNotes() && writeExercises() && writeChoiceQuestions() && writeSoundPractice() &&
           writeWordTypes() && writeSpecialLetters() && writeGames() && writeDictionary() && writeSearchExamples() && writeOwnVocabulary() && writePictures() && writeRulesPages() &&
           writeSounds();
  }
  // Can be empty even after run() has answered false, so writeDemoCourse has a general message
  // ready for that case.
  QString error() const { return error_; }

 private:
  // ------------------------------------------------------------------------------------------
  // Writing records

  bool fail(const QString& text) {
    // The first message is kept, so that a failure which follows from it cannot hide the cause.
    // The answer is false in both cases, which lets callers write return fail(...).
    if (error_.isEmpty()) error_ = text;
    return false;
  }

  // Sets a field or memo; a text its field would cut is an error of the course.
  void put(FieldRef f, const QString& value, Record& r, const QString& name) {
    // The value is stored first and then read back, so the field itself decides what fits. The
    // comparison is with the clipped value, so blanks that clipping removes do not count as lost
    // text. The cut text stays in the buffer, but the error now recorded keeps add from inserting
    // it.
    f = value;
    if (f.str() != clipRight(value))
      fail(QStringLiteral("%1: the text \"%2\" does not fit %3").arg(r.decl().label, value, name));
  }
  void put(Record& r, const QString& name, const QString& value) { put(r.field(name), value, r, name); }
  void put(Record& r, const QString& name, const char* value) { put(r, name, QString::fromUtf8(value)); }
  // Numbers are assigned without reading them back, so the check for cut values covers texts
  // alone. A number has to be in its field's range when it gets here.
  void put(Record& r, const QString& name, std::int64_t value) { r.field(name) = value; }
  // Needed for plain numbers: a literal 0 would fit the pointer version and the 64-bit version
  // equally well, and the call would not compile. An int matches this one exactly.
  void put(Record& r, const QString& name, int value) { r.field(name) = std::int64_t(value); }
  // Callers pass the language number as the element, so elements count from 1. An error names the
  // element too, as in STC:AnswerCorrect[2].
  void putElement(Record& r, const QString& name, int element, const QString& value) {
    put(r.field(name)[element], value, r, QStringLiteral("%1[%2]").arg(name).arg(element));
  }

  // Opens the table on the file the program names by rest (under "C:\ZVQ_Main"), runs body in
  // one transaction and closes it.
  bool withTable(RelationManager& relation, const char* nameGlobal, const QString& rest,
                 const std::function<bool(FileManager&)>& body) {
    // The global has to name the file before the relation is opened. This is how one relation
    // serves many files in turn, as with PHRA1.tps, PHRA2.tps and the other word lists.
    if (!GLO.setFileNameValue(QLatin1String(nameGlobal), programPath(rest)))
      return fail(QStringLiteral("%1 names no table file").arg(QLatin1String(nameGlobal)));
    relation.Open();
    FileManager& access = relation.file();
    // When no transaction can be started, the body does not run and nothing is rolled back; the
    // relation is still closed below.
    bool ok = access.beginTransaction();
    if (!ok) {
      fail(QStringLiteral("%1 could not be written").arg(access.fileName()));
    } else if (body(access) && error_.isEmpty()) {
      // Reached when the body answered true and no error is recorded. Both are tested, since a put
      // inside a body can record an error while the body itself goes on.
      ok = access.commit();
      if (!ok) fail(QStringLiteral("%1 could not be written").arg(access.fileName()));
    } else {
      // Undoes what the body added, so a file gains either all the new records of a call or none
      // of them.
      access.rollback();
      ok = false;
    }
    // Closed on success and on failure alike, because the next call may open the same relation on
    // another file.
    relation.Close();
    return ok;
  }

  // Adds a record unless one with the same values in key is there.  setKey puts the key values
  // into the buffer; fill the rest, after priming.
  bool add(FileManager& access, const KeyDecl& key, const std::function<void(Record&)>& setKey,
           const std::function<void(Record&)>& fill) {
    // The table has one buffer, used for the look-up and for the new record alike. That is why the
    // key goes in through setKey twice: once to search, and again after priming has prepared the
    // buffer for a new record.
    Record& r = access.buffer();
    setKey(r);
    const Status found = access.fetch(key);
    // A record that is there counts as success and is left as it is. Running the tool again
    // therefore adds what is missing, but does not carry changed course texts into existing
    // records.
    if (found == Status::Ok) return true;
    // A failed look-up is kept apart from a missing record: treating it as missing could insert a
    // second record with the same key.
    if (found != Status::NotFound) return fail(QStringLiteral("%1: %2").arg(access.fileName(), statusText(found)));
    access.primeRecord();
    setKey(r);
    fill(r);
    // A text that did not fit was recorded while filling, and the record is dropped here before it
    // reaches the table.
    if (!error_.isEmpty()) return false;
    return insert(access);
  }

  // Inserts what is in the buffer and turns a refusal into a message that points to the course
  // text at fault: for a broken rule it adds the field, its value and the text of the rule.
  bool insert(FileManager& access) {
    const Status s = access.tryInsert();
    if (s == Status::Ok) return true;
    QString why = statusText(s);
    if (s == Status::RuleFailed) {
      // The failing rule is known by its number. If no rule is declared for it, the message shows
      // the number in place of the field and leaves the value and the rule text empty.
      const int number = access.firstFailingRule();
      const tables::RuleDecl* rule = access.decl().ruleForNumber(number);
      why += QStringLiteral(" (%1 = \"%2\", %3)")
                 .arg(rule ? rule->field : QString::number(number),
                      rule ? access.buffer().field(rule->field).str() : QString(), rule ? rule->ruleText : QString());
    }
    return fail(QStringLiteral("%1: a record was not written: %2").arg(access.fileName(), why));
  }

  // ------------------------------------------------------------------------------------------
  // Books and lessons

  bool writeBooks() {
    return withTable(d_.Relate.Lexo_BookTitle, "GLO:F_Lexo_BookTitle", QStringLiteral("\\LexoMain\\BookTit.tps"),
                     [this](FileManager& a) {
                       // The last argument is the active mark: the demo book is written active and
                       // the second one inactive.
                       return addBook(a, DemoBookNumber, BookTitleText, BookInfoText, 1) &&
                              addBook(a, InactiveBookNumber, InactiveBookText, InactiveBookInfo, 0);
                     });
  }

  bool addBook(FileManager& a, int number, const Text& title, const Text& info, int active) {
    return add(
        a, d_.MAIC.HeadNoKey, [&](Record& r) { put(r, QStringLiteral("MAIC:BookNo"), number); },
        [&](Record& r) {
          // English comes first here, then German: "Everyday life / Alltag". The fields in the
          // loop below hold the title in each language by itself.
          put(r, QStringLiteral("MAIC:BOOKTITLE"), title.in(2) + QStringLiteral(" / ") + title.in(1));
          put(r, QStringLiteral("MAIC:LECTURER"), "Demo Team");
          for (int l = 1; l <= Languages; ++l) {
            put(r, QStringLiteral("MAIC:SAY") + letterOf(l), title.in(l));
            put(r, QStringLiteral("MAIC:INFO") + letterOf(l), info.in(l));
            put(r, QStringLiteral("MAIC:LAN%1").arg(l), 1);
          }
          // Must match the file name that writePictures draws for the book, since the table stores
          // the path without looking for the file.
          put(r, QStringLiteral("MAIC:IMAGEIS"), storedPath(QStringLiteral("\\LexoImag\\Book%1.jpg").arg(number)));
          put(r, QStringLiteral("MAIC:LEARNLEVEL"), "B");
          put(r, QStringLiteral("MAIC:Active"), active);
        });
  }

  bool writeLessonHeaders() {
    return withTable(d_.Relate.Lexo_SubTheme, "GLO:F_Lexo_SubTheme", QStringLiteral("\\LexoMain\\LexoHead.tps"),
                     [this](FileManager& a) {
                       // All lessons share this one file, so a failure in one lesson takes back
                       // the headers of the others that were added in the same run.
                       for (const Lesson& l : lessons())
                         if (!addLessonHeader(a, l)) return false;
                       return true;
                     });
  }

  // Languages without a text are left out before joining, so there is no stray " / ". The order is
  // that of the language numbers, German first.
  QString combined(const Text& t) const {
    QStringList parts;
    for (int l = 1; l <= Languages; ++l)
      if (!t.in(l).isEmpty()) parts << t.in(l);
    return parts.join(QStringLiteral(" / "));
  }

  bool addLessonHeader(FileManager& a, const Lesson& lesson) {
    return add(
        a, d_.VOH.RefNO, [&](Record& r) { put(r, QStringLiteral("VOH:NUMBER"), lesson.number); },
        [&](Record& r) {
          put(r, QStringLiteral("VOH:THEMENO"), 1);
          put(r, QStringLiteral("VOH:SUBTHEMESORTORDER"), lesson.number);
          // The lesson number leads the combined title, as in "2 " followed by the four titles.
          // The line holds every language at once, so a long title in one of them can make the
          // whole text too long for the field.
          put(r, QStringLiteral("VOH:COMBINAME"), QString::number(lesson.number) + QLatin1Char(' ') + combined(lesson.title));
          put(r, QStringLiteral("VOH:COMBISUBHEADER"), combined(lesson.subtitle));
          for (int l = 1; l <= Languages; ++l) {
            // The header mixes two styles of field name: titles such as VOH:HEADERSTUSHOW1 end in
            // the digit, while others such as VOH:STORYTITLEA end in the letter.
            const QString x = letterOf(l);
            put(r, QStringLiteral("VOH:HEADERSTUSHOW%1").arg(l), lesson.title.in(l));
            put(r, QStringLiteral("VOH:SUBHEADERSTUSHOW%1").arg(l), lesson.subtitle.in(l));
            put(r, QStringLiteral("VOH:HOMEWORKTITLE") + x, lesson.homeworkTitle.in(l));
            // Joined from prefix and title, as "Picture book: " and the lesson's English title, so
            // the field must have room for both.
            put(r, QStringLiteral("VOH:PICTURETITLE") + x, PictureTitlePrefix.in(l) + lesson.title.in(l));
            put(r, QStringLiteral("VOH:PICTUREBOOKCOMPINST") + x, PictureCompInstruction.in(l));
            put(r, QStringLiteral("VOH:PICTUREBOOKPICINST") + x, PicturePicInstruction.in(l));
            put(r, QStringLiteral("VOH:STORYTITLE") + x, lesson.storyTitle.in(l));
            put(r, QStringLiteral("VOH:DIALOGUETITLE") + x, lesson.dialogueTitle.in(l));
            put(r, QStringLiteral("VOH:STORYSUBTITLE") + x, lesson.storySubtitle.in(l));
            put(r, QStringLiteral("VOH:DIASUBTITLE") + x, lesson.dialogueSubtitle.in(l));
            put(r, QStringLiteral("VOH:About%1").arg(l), lesson.about.in(l));
            put(r, QStringLiteral("VOH:Homework%1").arg(l), lesson.homework.in(l));
            put(r, QStringLiteral("VOH:StoryTeacherComment") + x, lesson.storyComment.in(l));
            put(r, QStringLiteral("VOH:DialogueTeacherComment") + x, lesson.dialogueComment.in(l));
            put(r, QStringLiteral("VOH:PicturebookPicComment") + x, PicturePicInstruction.in(l));
            put(r, QStringLiteral("VOH:PicturebookCompComment") + x, PictureCompInstruction.in(l));
          }
          put(r, QStringLiteral("VOH:AUTHOR"), "Demo Team");
          put(r, QStringLiteral("VOH:ARTIST"), "Noto pictograms");
          put(r, QStringLiteral("VOH:SOUNDS"), "Synthetic voices");
          // Lesson1.jpg and, below, Scene1.jpg are drawn by writePictures under the same names;
          // the two places have to change together.
          put(r, QStringLiteral("VOH:IMAGEMAIN"), storedPath(QStringLiteral("\\LexoImag\\Lesson%1.jpg").arg(lesson.number)));
          put(r, QStringLiteral("VOH:ImageDisplay"), "S");
          put(r, QStringLiteral("VOH:IMAGEPICTUREBOOK"), storedPath(QStringLiteral("\\LexoImag\\Scene%1.jpg").arg(lesson.number)));
          put(r, QStringLiteral("VOH:IMAGEPICTUREBOOKDISPLAY"), "S");
          put(r, QStringLiteral("VOH:LEARNLEVEL"), "B");
          put(r, QStringLiteral("VOH:CREATED"), tables::todayNumber());
          put(r, QStringLiteral("VOH:LASTUPDATE"), tables::todayNumber());
        });
  }

  // The lesson's copy for the demo learner (learn "1", home "2"), as the selection screen's
  // refresh makes it; the program makes it again for the languages the learner chooses.
  bool writeBookLessons() {
    return withTable(d_.Relate.Lexo_BookLesson, "GLO:F_Lexo_BookLesson", QStringLiteral("\\LexoMain\\BookLes.tps"),
                     [this](FileManager& a) {
                       for (const Lesson& l : lessons())
                         if (!addBookLesson(a, l)) return false;
                       return true;
                     });
  }

  bool addBookLesson(FileManager& a, const Lesson& lesson) {
    // Fixed to German as the learn language and English as the home language, matching the
    // language numbers 1 and 2 used elsewhere.
    constexpr int learn = 1;
    constexpr int home = 2;
    // Learn language first, then home language. Unlike combined, this keeps the separator even
    // when one of the texts is empty.
    auto joined = [](const Text& t) { return t.in(learn) + QStringLiteral(" / ") + t.in(home); };
    return add(
        a, d_.VOHC.BookToLesson,
        [&](Record& r) {
          // The key is made of both values, so both belong in this step: the same lesson position
          // can occur in another book without counting as there already.
          put(r, QStringLiteral("VOHC:BookNo"), DemoBookNumber);
          put(r, QStringLiteral("VOHC:BOOKLESSONSORTORDER"), lesson.number);
        },
        [&](Record& r) {
          put(r, QStringLiteral("VOHC:NUMBER"), lesson.number);
          put(r, QStringLiteral("VOHC:SUBTHEMENUMBER"), lesson.number);
          put(r, QStringLiteral("VOHC:COMBINAME"), QString::number(lesson.number) + QLatin1Char(' ') + combined(lesson.title));
          put(r, QStringLiteral("VOHC:COMBISUBHEADER"), combined(lesson.subtitle));
          put(r, QStringLiteral("VOHC:LESSONHEADER"), joined(lesson.title));
          put(r, QStringLiteral("VOHC:LESSONSUBHEADER"), joined(lesson.subtitle));
          put(r, QStringLiteral("VOHC:STORYTITLE"), joined(lesson.storyTitle));
          put(r, QStringLiteral("VOHC:DIALOGUETITLE"), joined(lesson.dialogueTitle));
          put(r, QStringLiteral("VOHC:STORYSUBTITLE"), joined(lesson.storySubtitle));
          put(r, QStringLiteral("VOHC:DIASUBTITLE"), joined(lesson.dialogueSubtitle));
          // The prefix is repeated for each language, which gives "Bilderbuch: ... / Picture book:
          // ..." with the lesson's title in both places.
          put(r, QStringLiteral("VOHC:PICTURETITLE"),
              PictureTitlePrefix.in(learn) + lesson.title.in(learn) + QStringLiteral(" / ") + PictureTitlePrefix.in(home) +
                  lesson.title.in(home));
          // From here on the long texts are taken in the learn language alone, not joined with the
          // home language as the titles are.
          put(r, QStringLiteral("VOHC:HOMEWORKTITLE"), lesson.homeworkTitle.in(learn));
          put(r, QStringLiteral("VOHC:About"), lesson.about.in(learn));
          put(r, QStringLiteral("VOHC:Homework"), lesson.homework.in(learn));
          put(r, QStringLiteral("VOHC:StoryTeacherComment"), lesson.storyComment.in(learn));
          put(r, QStringLiteral("VOHC:DialogueTeacherComment"), lesson.dialogueComment.in(learn));
          put(r, QStringLiteral("VOHC:COMPILEDBY"), "Demo Team / Noto pictograms / Synthetic voices");
          put(r, QStringLiteral("VOHC:IMAGEMAIN"), storedPath(QStringLiteral("\\LexoImag\\Lesson%1.jpg").arg(lesson.number)));
          put(r, QStringLiteral("VOHC:IMAGEDISPLAY"), "S");
          put(r, QStringLiteral("VOHC:IMAGEPICTUREBOOK"),
              storedPath(QStringLiteral("\\LexoImag\\Scene%1.jpg").arg(lesson.number)));
          put(r, QStringLiteral("VOHC:IMAGEPICTUREBOOKDISPLAY"), "S");
          put(r, QStringLiteral("VOHC:ACTIVE"), 1);
          put(r, QStringLiteral("VOHC:LEARNLEVEL"), "B");
          put(r, QStringLiteral("VOHC:DATELESSON"), tables::todayNumber());
          put(r, QStringLiteral("VOHC:CREATED"), tables::todayNumber());
          put(r, QStringLiteral("VOHC:LASTUPDATE"), tables::todayNumber());
        });
  }

  // ------------------------------------------------------------------------------------------
  // Dialogues, stories, comprehension questions, discussion topics

  bool writeLessonTexts() {
    // Each lesson has five files; lesson 2 gets DI2, ST2, COD2, COS2 and COP2. The last three use
    // the same relation one after the other, which works because withTable closes it each time.
    // They hold the questions on the dialogue, on the story and on the picture.
    for (const Lesson& l : lessons()) {
      const QString n = QString::number(l.number);
      if (!withTable(d_.Relate.Dialogues, "GLO:F_Dialogues", QStringLiteral("\\LexoMain\\DI%1.tps").arg(n),
                     [&](FileManager& a) { return writeDialogue(a, l); }) ||
          !withTable(d_.Relate.StoryBook, "GLO:F_StoryBook", QStringLiteral("\\LexoMain\\ST%1.tps").arg(n),
                     [&](FileManager& a) { return writeStory(a, l); }) ||
          !withTable(d_.Relate.StorybookComprehension, "GLO:F_StorybookComprehension",
                     QStringLiteral("\\LexoMain\\COD%1.tps").arg(n),
                     [&](FileManager& a) { return writeQuestions(a, l.dialogueQuestions); }) ||
          !withTable(d_.Relate.StorybookComprehension, "GLO:F_StorybookComprehension",
                     QStringLiteral("\\LexoMain\\COS%1.tps").arg(n),
                     [&](FileManager& a) { return writeQuestions(a, l.storyQuestions); }) ||
          !withTable(d_.Relate.StorybookComprehension, "GLO:F_StorybookComprehension",
                     QStringLiteral("\\LexoMain\\COP%1.tps").arg(n),
                     [&](FileManager& a) { return writePictureQuestions(a, l); }))
        return false;
    }
    return true;
  }

  bool writeDialogue(FileManager& a, const Lesson& lesson) {
    int number = 0;
    for (const Exchange& e : lesson.dialogue) {
      // Lines count from 1. speakDialogue and writePictures count the same list in the same way,
      // so this number also links a line to its sounds and its picture.
      const int line = ++number;
      if (!add(
              a, d_.DIA.NO, [&](Record& r) { put(r, QStringLiteral("DIA:Number"), line); },
              [&](Record& r) {
                put(r, QStringLiteral("DIA:PERSON1"), lesson.person1);
                put(r, QStringLiteral("DIA:PERSON2"), lesson.person2);
                put(r, QStringLiteral("DIA:ShowPerson"), "B");
                put(r, QStringLiteral("DIA:ImageDisplay"), "R");
                // The image is set just for lines that have a pictogram. writePictures makes the
                // same test before drawing, so a line does not name a picture that is not drawn.
                if (!linePictogram(lesson.number, line).isEmpty())
                  put(r, QStringLiteral("DIA:IMAGE"), storedPath(linePicturePath(lesson.number, line)));
                // The teacher speaks up on some lines only; the others hide the teacher's part.
                const Text* remark = teacherRemark(lesson.number, line);
                put(r, QStringLiteral("DIA:TEACHERON"), remark ? 1 : 0);
                // The test of remark sits in the loop condition, so a line without a remark skips
                // the loop and the null pointer is not followed.
                for (int l = 1; remark && l <= Languages; ++l)
                  put(r, QStringLiteral("DIA:TEACHER%1").arg(letterOf(l)), remark->in(l));
                for (int l = 1; l <= Languages; ++l) {
                  // The letter is the language and the digit the person: DIA:StoryB1 is the first
                  // person's English line and DIA:StoryB2 the answer to it.
                  put(r, QStringLiteral("DIA:Story%1%2").arg(letterOf(l)).arg(1), e.first.in(l));
                  put(r, QStringLiteral("DIA:Story%1%2").arg(letterOf(l)).arg(2), e.second.in(l));
                }
              }))
        return false;
    }
    return true;
  }

  bool writeStory(FileManager& a, const Lesson& lesson) {
    int number = 0;
    for (const Text& page : lesson.story) {
      // Pages count from 1 in the order of the course, so a page put in the middle shifts the
      // numbers after it. On a second run the old numbers are found and their texts stay as they
      // were.
      const int p = ++number;
      if (!add(
              a, d_.STO.NO, [&](Record& r) { put(r, QStringLiteral("STO:Number"), p); },
              [&](Record& r) {
                put(r, QStringLiteral("STO:ImageDisplay"), "S");
                for (int l = 1; l <= Languages; ++l) put(r, QStringLiteral("STO:Story") + letterOf(l), page.in(l));
              }))
        return false;
    }
    return true;
  }

  // Shared by the dialogue, story and picture questions. Each question has one right and two wrong
  // answers for every language, held as elements of a field rather than as separate fields, hence
  // putElement.
  bool addQuestion(FileManager& a, int number, const Question& q) {
    return add(
        a, d_.STC.NUMBERKEY, [&](Record& r) { put(r, QStringLiteral("STC:NUMBER"), number); },
        [&](Record& r) {
          for (int l = 1; l <= Languages; ++l) {
            put(r, QStringLiteral("STC:QUESTION") + letterOf(l), q.question.in(l));
            putElement(r, QStringLiteral("STC:AnswerCorrect"), l, q.correct.in(l));
            putElement(r, QStringLiteral("STC:AnswerDummy1"), l, q.wrong1.in(l));
            putElement(r, QStringLiteral("STC:ANSWERDUMMY2"), l, q.wrong2.in(l));
          }
          put(r, QStringLiteral("STC:Active"), 1);
        });
  }

  // Numbers start at 1 for each call, which is enough as each list goes into a file of its own.
  bool writeQuestions(FileManager& a, const std::vector<Question>& questions) {
    int number = 0;
    for (const Question& q : questions)
      if (!addQuestion(a, ++number, q)) return false;
    return true;
  }

  // "What is number n?" about the picture book's words: the right word and the two after it.
  bool writePictureQuestions(FileManager& a, const Lesson& lesson) {
    const std::vector<VocabRow> rows = pictureRows(lesson);
    for (int k = 0; k < 3 && k < int(rows.size()); ++k) {
      // Picks rows 0, 3 and 6. With 5 words, rows 0 and 3 give two questions and row 6 ends the
      // loop; three questions need at least 7 words.
      const int pick = k * 3;  // spread over the page
      if (pick >= int(rows.size())) break;
      Question q;
      // The questions hold plain character pointers, so these arrays own the UTF-8 bytes behind
      // them. They must live until addQuestion has put the texts into the record.
      QByteArray questions[Languages], right[Languages], wrong1[Languages], wrong2[Languages];
      for (int l = 1; l <= Languages; ++l) {
        // Uses the row's own number, not k: the second question picks row 3 and so asks about
        // number 4.
        questions[l - 1] = PictureQuestion.in(l).arg(rows[size_t(pick)].number).toUtf8();
        right[l - 1] = rows[size_t(pick)].word->text.in(l).toUtf8();
        // The remainder wraps round at the end of the list: with 7 words, row 6 takes rows 0 and 1
        // as its wrong answers.
        wrong1[l - 1] = rows[size_t(pick + 1) % rows.size()].word->text.in(l).toUtf8();
        wrong2[l - 1] = rows[size_t(pick + 2) % rows.size()].word->text.in(l).toUtf8();
      }
      q.question = {questions[0].constData(), questions[1].constData(), questions[2].constData(), questions[3].constData()};
      q.correct = {right[0].constData(), right[1].constData(), right[2].constData(), right[3].constData()};
      q.wrong1 = {wrong1[0].constData(), wrong1[1].constData(), wrong1[2].constData(), wrong1[3].constData()};
      q.wrong2 = {wrong2[0].constData(), wrong2[1].constData(), wrong2[2].constData(), wrong2[3].constData()};
      if (!addQuestion(a, k + 1, q)) return false;
    }
    return true;
  }

  bool writeDiscussion() {
    return withTable(d_.Relate.DiscussionTopics, "GLO:F_DiscussionTopics", QStringLiteral("\\LexoMain\\DiscuTop.tps"),
                     [this](FileManager& a) {
                       // Lesson 2 gets topic 21 for the dialogue ("D") and 22 for the story ("S").
                       // The factor of 10 keeps the lessons' numbers apart.
                       for (const Lesson& l : lessons()) {
                         if (!addTopic(a, l.number * 10 + 1, l.number, "D", l.dialogueTopic, l.dialogueTask) ||
                             !addTopic(a, l.number * 10 + 2, l.number, "S", l.storyTopic, l.storyTask))
                           return false;
                       }
                       return true;
                     });
  }

  bool addTopic(FileManager& a, int number, int lesson, const char* reference, const Text& point, const Text& task) {
    static const char* const topicMemos[] = {"DIS:TopicA", "DIS:TopicB", "DIS:TopicC", "DIS:TopicD"};
    return add(
        a, d_.DIS.NumberKey, [&](Record& r) { put(r, QStringLiteral("DIS:NUMBER"), number); },
        [&](Record& r) {
          put(r, QStringLiteral("DIS:SUBTHEMENO"), lesson);
          put(r, QStringLiteral("DIS:REFERENCE"), reference);
          for (int l = 1; l <= Languages; ++l) {
            put(r, QStringLiteral("DIS:POINT") + letterOf(l), point.in(l));
            // The memo for language l is at l - 1, so language 1 uses DIS:TopicA and language 4
            // DIS:TopicD.
            put(r, QLatin1String(topicMemos[l - 1]), task.in(l));
          }
        });
  }

  // ------------------------------------------------------------------------------------------
  // Word lists: the lesson's phrase list, the picture vocabulary, all phrases

  std::vector<VocabRow> phraseRows(const Lesson& lesson) const {
    // The number is worked out before the row is added, so the first row gets 1. Every word is
    // taken, phrases included, and its source comes from the course.
    std::vector<VocabRow> rows;
    for (const Word& w : lesson.words) rows.push_back({lesson.number, int(rows.size()) + 1, &w, QString::fromLatin1(w.source)});
    return rows;
  }

  // The picture book names things and doings, not phrases.
  std::vector<VocabRow> pictureRows(const Lesson& lesson) const {
    // Numbers count the words that are kept, without gaps where a phrase (type AAA) was left out.
    // The same word can therefore have another number here than in phraseRows.
    std::vector<VocabRow> rows;
    for (const Word& w : lesson.words)
      if (QLatin1String(w.type) != QLatin1String("AAA")) rows.push_back({lesson.number, int(rows.size()) + 1, &w, QStringLiteral("P")});
    return rows;
  }

  std::vector<VocabRow> allPhraseRows() const {
    // Rows are copied so that they can be numbered again across all lessons: after 20 words in
    // lesson 1, the first word of lesson 2 gets 21. The lesson in the row stays, as examples and
    // titles are taken from it.
    std::vector<VocabRow> rows;
    for (const Lesson& l : lessons())
      for (VocabRow row : phraseRows(l)) {
        row.number = int(rows.size()) + 1;
        rows.push_back(row);
      }
    return rows;
  }

  // An unknown number falls back to the first lesson, so a reference can be returned in any case.
  // This needs the list of lessons not to be empty.
  const Lesson& lessonOf(int number) const {
    for (const Lesson& l : lessons())
      if (l.number == number) return l;
    return lessons().front();
  }

  // An example for the word: the first line of the lesson's dialogue or story that holds it.
  QString exampleOf(const VocabRow& row, int language) const {
    const QString bare = bareOf(*row.word, language);
    // Words of one or two letters get no example. This also covers a language in which the word
    // has no text.
    if (bare.size() < 3) return {};
    // The word must stand alone: "Tee" is found in "Der Tee ist heiß" but not in "Teekanne". The
    // Unicode option makes letters such as "ü" count as part of a word, and escaping keeps a
    // question mark or dot in a phrase from acting as a pattern.
    const QRegularExpression word(QStringLiteral("(^|\\W)%1(\\W|$)").arg(QRegularExpression::escape(bare)),
                                  QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const Lesson& lesson = lessonOf(row.lesson);
    // Dialogue lines are tried before story pages, and within an exchange the first person's line
    // before the second's. The whole line or page is returned, so it has to fit the example field.
    for (const Exchange& e : lesson.dialogue)
      for (const Text* t : {&e.first, &e.second})
        if (word.match(t->in(language)).hasMatch()) return t->in(language);
    for (const Text& page : lesson.story)
      if (word.match(page.in(language)).hasMatch()) return page.in(language);
    return {};
  }

  // Fills what the three kinds of word list have in common; the key values were set by addWords.
  // placeOnPicture is set just for the picture vocabulary, whose words need a place on the large
  // picture.
  void fillWord(Record& r, const VocabRow& row, bool placeOnPicture) {
    const Word& w = *row.word;
    const Lesson& lesson = lessonOf(row.lesson);
    const QString type = QString::fromLatin1(w.type);
    // Links the word to its entry in the dictionary file. 0 means that no entry was kept, for
    // instance because the word was too long for its column.
    put(r, QStringLiteral("VOU:DICTNUMBER"), entryNumberOf(w));
    put(r, QStringLiteral("VOU:StoryDiaLexo"), row.source);
    put(r, QStringLiteral("VOU:WORDTYPE"), type);
    for (int l = 1; l <= Languages; ++l) {
      const QString text = w.text.in(l);
      // A language without a text is skipped as a whole, so its type, index line and example keep
      // the values from priming.
      if (text.isEmpty()) continue;
      put(r, QStringLiteral("VOU:SENTENCE%1").arg(l), text);
      put(r, QStringLiteral("VOU:WORDTYPE%1").arg(l), type);
      // The index line starts with the word without its article, so a list sorted by it is not
      // grouped by "der", "die" and "das". The type's name follows in brackets in the same
      // language.
      put(r, QStringLiteral("VOU:INDEXLINE%1").arg(l), bareOf(w, l) + QStringLiteral(" (") + wordTypeName(type, l) + QLatin1Char(')'));
      put(r, QStringLiteral("VOU:WHATABOUT%1").arg(l), lesson.title.in(l) + QStringLiteral(": ") + wordTypeName(type, l));
      put(r, QStringLiteral("VOU:BubbleExample%1").arg(l), exampleOf(row, l));
    }
    // The name comes from the English word in every list, so the word points to the same picture
    // wherever it appears.
    put(r, QStringLiteral("VOU:IMAGE"), storedPath(QStringLiteral("\\LexoImag\\%1.jpg").arg(pictureName(w))));
    put(r, QStringLiteral("VOU:IMAGENAME"), pictureName(w));
    if (placeOnPicture) {
      // Four labels a row over the large picture (581 x 436 from 8, 25).
      const int k = row.number - 1;
      // Number 1 is at (20, 45). Number 6 gives k = 5, so column 1 and row 1, which is (160, 100).
      r.field(QStringLiteral("VOU:XPOS")) = double(20 + (k % 4) * 140);
      r.field(QStringLiteral("VOU:YPOS")) = double(45 + (k / 4) * 55);
    }
    put(r, QStringLiteral("VOU:LASTUPDATE"), tables::todayNumber());
  }

  // Takes rows that are numbered already and adds them to the open file. Which numbering is used
  // depends on the caller, so addWords itself does not renumber anything.
  bool addWords(FileManager& a, const std::vector<VocabRow>& rows, bool placeOnPicture) {
    for (const VocabRow& row : rows) {
      if (!add(
              a, d_.VOU.PicturebookKey,
              [&](Record& r) {
                // Number and lesson together make the key. In VocPic.tps each lesson starts again
                // at 1, so the number alone would take the words of lesson 2 for those of lesson
                // 1.
                put(r, QStringLiteral("VOU:VOCABNO"), row.number);
                put(r, QStringLiteral("VOU:HeaderNO"), row.lesson);
              },
              [&](Record& r) { fillWord(r, row, placeOnPicture); }))
        return false;
    }
    return true;
  }

  // Writes the same words in three ways through one relation: a phrase file for each lesson, one
  // picture file for all lessons in which each lesson keeps its own numbers, and one file of all
  // words numbered straight through.
  bool writeWordLists() {
    for (const Lesson& l : lessons()) {
      if (!withTable(d_.Relate.Lexo_Unlimited, "GLO:F_LEXOUNLIMITED", QStringLiteral("\\LexoMain\\PHRA%1.tps").arg(l.number),
                     [&](FileManager& a) { return addWords(a, phraseRows(l), false); }))
        return false;
    }
    return withTable(d_.Relate.Lexo_Unlimited, "GLO:F_LEXOUNLIMITED", QStringLiteral("\\LexoMain\\VocPic.tps"),
                     [&](FileManager& a) {
                       for (const Lesson& l : lessons())
                         if (!addWords(a, pictureRows(l), true)) return false;
                       return true;
                     }) &&
           withTable(d_.Relate.Lexo_Unlimited, "GLO:F_LEXOUNLIMITED", QStringLiteral("\\LexoMain\\VocAll.tps"),
                     [&](FileManager& a) { return addWords(a, allPhraseRows(), false); });
  }

  // ------------------------------------------------------------------------------------------
  // Teacher notes: one file per lesson and learn language

  bool writeNotes() {
    for (const Lesson& lesson : lessons())
      for (int learn = 1; learn <= Languages; ++learn) {
        // The first number is the lesson and the second the learn language: T2N3.NOT holds the
        // notes of lesson 2 for learners of French.
        const QString rest = QStringLiteral("\\LexoBook\\T%1N%2.NOT").arg(lesson.number).arg(learn);
        if (!withTable(d_.Relate.Lexo_Teacher_Notes, "GLO:F_TeacherNotes", rest, [&](FileManager& a) {
              // Counted anew for each file, so a note has the same number in the files of all four
              // languages.
              int number = 0;
              for (const Note& note : lesson.notes) {
                const int no = ++number;
                if (!add(
                        a, d_.VOTN.NoKey, [&](Record& r) { put(r, QStringLiteral("VOTN:NO"), no); },
                        [&](Record& r) {
                          put(r, QStringLiteral("VOTN:HEADER"), note.header.in(learn));
                          put(r, QStringLiteral("VOTN:LANGUAGEIS"), LanguageNames[learn - 1]);
                          put(r, QStringLiteral("VOTN:Type"), note.type);
                          // All four versions go into every file; what differs between the files
                          // of a lesson is the header, the language name and the memo further
                          // down.
                          for (int l = 1; l <= Languages; ++l)
                            put(r, QStringLiteral("VOTN:TEACHER%1").arg(l), note.text.in(l));
                          put(r, QStringLiteral("VOTN:IMAGE"),
                              storedPath(QStringLiteral("\\LexoImag\\Lesson%1.jpg").arg(lesson.number)));
                          put(r, QStringLiteral("VOTN:IMAGEIS"), "L");
                          put(r, QStringLiteral("VOTN:Memo"), note.text.in(learn));
                        }))
                  return false;
              }
              return true;
            }))
          return false;
      }
    return true;
  }

  // ------------------------------------------------------------------------------------------
  // Exercises: headers, hybrid picture questions, structure drills

  static QString hybridFile(int lesson, int learn) { return QStringLiteral("\\LexoMain\\Hyb%1L%2.tps").arg(lesson).arg(learn); }
  // Drill2L3.tps is lesson 2 for language 3. The exercise header stores this path and
  // writeExercises writes the file, both through this function, so the two cannot drift apart.
  static QString drillFile(int lesson, int learn) { return QStringLiteral("\\LexoMain\\Drill%1L%2.tps").arg(lesson).arg(learn); }

  // The pointers lead into the lesson passed in, in the order of its words. Exercises number their
  // questions by this order, so moving a noun changes which question it belongs to.
  std::vector<const Word*> nounsOf(const Lesson& lesson) const {
    std::vector<const Word*> nouns;
    for (const Word& w : lesson.words)
      if (QLatin1String(w.type) == QLatin1String("NOU")) nouns.push_back(&w);
    return nouns;
  }

  // The headers go first, all into one file, then two question files for each lesson and learn
  // language. The steps are separate transactions, so a failure in a question file leaves the
  // headers in place.
  bool writeExercises() {
    if (!withTable(d_.Relate.ExerciseMasterHeader, "GLO:F_ExerciseMasterHeader", QStringLiteral("\\LexoMain\\EXHead.tps"),
                   [this](FileManager& a) {
                     for (const Lesson& l : lessons())
                       for (int learn = 1; learn <= ExerciseLanguages; ++learn)
                         if (!addExerciseHeader(a, l, learn, true) || !addExerciseHeader(a, l, learn, false)) return false;
                     return true;
                   }))
      return false;
    for (const Lesson& l : lessons())
      for (int learn = 1; learn <= ExerciseLanguages; ++learn) {
        if (!withTable(d_.Relate.Hybrid, "GLO:F_Hybrid", hybridFile(l.number, learn),
                       [&](FileManager& a) { return writeHybrid(a, l, learn); }) ||
            !withTable(d_.Relate.StrukturUbung, "GLO:F_StrukturUbung", drillFile(l.number, learn),
                       [&](FileManager& a) { return writeDrill(a, l, learn); }))
          return false;
      }
    return true;
  }

  bool addExerciseHeader(FileManager& a, const Lesson& lesson, int learn, bool hybrid) {
    // Lesson 2 for language 3 gives 231 for the picture exercise and 232 for the drill. The digits
    // stay distinct as long as the language is below 10.
    const int number = lesson.number * 100 + learn * 10 + (hybrid ? 1 : 2);
    return add(
        a, d_.HEAD.HEADNOKEY, [&](Record& r) { put(r, QStringLiteral("HEAD:NUMBER"), number); },
        [&](Record& r) {
          put(r, QStringLiteral("HEAD:LanguageLearn"), codeOf(learn));
          put(r, QStringLiteral("HEAD:TYPE"), hybrid ? "H" : "P");
          put(r, QStringLiteral("HEAD:LESSONTYPE"), hybrid ? 1 : 3);
          put(r, QStringLiteral("HEAD:StoryNumber"), lesson.number);
          put(r, QStringLiteral("HEAD:HEADER"), (hybrid ? HybridHeader : DrillHeader).in(learn));
          put(r, QStringLiteral("HEAD:TITLE"), lesson.title.in(learn));
          put(r, QStringLiteral("HEAD:LEARNREFERENCETO"), lesson.subtitle.in(learn));
          // The two kinds keep their file in different fields; the one that does not apply is left
          // as priming set it.
          if (hybrid) put(r, QStringLiteral("HEAD:FileNameF"), storedPath(hybridFile(lesson.number, learn)));
          else put(r, QStringLiteral("HEAD:FileNameStrukturen"), storedPath(drillFile(lesson.number, learn)));
          put(r, QStringLiteral("HEAD:COMPREHENSIONSOUNDTEXT"), "R");
          put(r, QStringLiteral("HEAD:IMAGEIS"), storedPath(QStringLiteral("\\LexoImag\\Lesson%1.jpg").arg(lesson.number)));
          put(r, QStringLiteral("HEAD:USEHEADIMAGE"), 1);
          put(r, QStringLiteral("HEAD:Active"), 1);
          // Bound to one of the two constants without a copy. The learner's language goes into the
          // plain field and all four versions into the numbered ones.
          const Text& instruction = hybrid ? HybridInstruction : DrillInstruction;
          put(r, QStringLiteral("HEAD:Instruction"), instruction.in(learn));
          for (int l = 1; l <= Languages; ++l) put(r, QStringLiteral("HEAD:Instruction%1").arg(l), instruction.in(l));
          // No spoken questions or answers come with the demo exercises.
          for (const char* mark : {"HEAD:QUESTIONSHOWSOUNDON", "HEAD:ANSWEROK1SOUNDON", "HEAD:ANSWEROK2SOUNDON",
                                   "HEAD:ANSWERDUMMY1SOUNDON", "HEAD:ANSWERDUMMY2SOUNDON", "HEAD:ANSWERDUMMY3SOUNDON"})
            put(r, QLatin1String(mark), 0);
        });
  }

  // One question a noun: its picture; the noun with or without its article is right; three other
  // nouns of the lesson are the wrong choices.
  bool writeHybrid(FileManager& a, const Lesson& lesson, int learn) {
    const std::vector<const Word*> nouns = nounsOf(lesson);
    // At most eight questions, fewer when the lesson has fewer nouns. With no nouns the loop does
    // not run and the file stays without records.
    const int count = std::min<int>(8, int(nouns.size()));
    for (int k = 0; k < count; ++k) {
      const Word& w = *nouns[size_t(k)];
      if (!add(
              a, d_.HYB.NUMBERKEY, [&](Record& r) { put(r, QStringLiteral("HYB:NUMBER"), k + 1); },
              [&](Record& r) {
                put(r, QStringLiteral("HYB:QUESTIONIMAGE1"), storedPath(QStringLiteral("\\LexoImag\\%1.jpg").arg(pictureName(w))));
                put(r, QStringLiteral("HYB:IMAGENAME1"), pictureName(w));
                put(r, QStringLiteral("HYB:QUESTIONSHOW"), HybridQuestion.in(learn));
                for (int l = 1; l <= Languages; ++l) put(r, QStringLiteral("HYB:QUESTION") + letterOf(l), HybridQuestion.in(l));
                // Both forms are right: for "die Küche" the second answer is "Küche". If the text
                // has no article in this language, the two are the same.
                put(r, QStringLiteral("HYB:ANSWERCORRECT1"), w.text.in(learn));
                put(r, QStringLiteral("HYB:ANSWERCORRECT2"), bareOf(w, learn));
                // The wrong answers are the next three nouns, going round at the end: with 8
                // nouns, k = 6 takes nouns 7, 0 and 1. A lesson needs at least four nouns, or the
                // third step comes back to the right answer.
                for (int j = 1; j <= 3; ++j)
                  put(r, QStringLiteral("HYB:ANSWERDUMMY%1").arg(j), nouns[size_t(k + j) % nouns.size()]->text.in(learn));
                for (const char* mark : {"HYB:QUESTIONSHOWSOUNDON", "HYB:ANSWEROK1SOUNDON", "HYB:ANSWEROK2SOUNDON",
                                         "HYB:ANSWERDUMMY1SOUNDON", "HYB:ANSWERDUMMY2SOUNDON", "HYB:ANSWERDUMMY3SOUNDON"})
                  put(r, QLatin1String(mark), 0);
                put(r, QStringLiteral("HYB:Active"), 1);
              }))
        return false;
    }
    return true;
  }

  // One drill of four lines: a name, the line's verb, a thing of the lesson and a time word.
  bool writeDrill(FileManager& a, const Lesson& lesson, int learn) {
    // The frame supplies everything that depends on the language: subjects, verbs, time words,
    // instruction and word order. The lesson adds just the things, so a new lesson needs no drill
    // texts of its own.
    const DrillFrame& frame = drillFrame(learn);
    const std::vector<const Word*> nouns = nounsOf(lesson);
    QStringList things;
    for (size_t k = 0; k < 8 && k < nouns.size(); ++k) {
      const QString noun = nouns[k]->text.in(learn);
      // The thing is the object of the sentence, so German needs "den Tisch" where the word list
      // says "der Tisch". The other languages take the noun as it is.
      things << (learn == 1 ? germanObject(noun) : noun);
    }
    // The frame's text has a place for the lesson number. The result is the key of the record, so
    // it also decides whether the drill is there already.
    const QString reference = QString::fromUtf8(frame.reference).arg(lesson.number);
    return add(
        a, d_.STR.ReferenceKey, [&](Record& r) { put(r, QStringLiteral("STR:REFERENCE"), reference); },
        [&](Record& r) {
          put(r, QStringLiteral("STR:LessonFrom"), lesson.number);
          for (int k = 0; k < 8; ++k) {
            put(r, QStringLiteral("STR:FIELDA%1").arg(k + 1), frame.subjects[k]);
            // A dot fills a slot that has no word, here when the lesson has fewer than eight
            // nouns, and in the whole of columns D and E.
            put(r, QStringLiteral("STR:FIELDB%1").arg(k + 1), k < things.size() ? things[k] : QStringLiteral("."));
            put(r, QStringLiteral("STR:FIELDC%1").arg(k + 1), frame.times[k]);
            put(r, QStringLiteral("STR:FIELDD%1").arg(k + 1), ".");
            put(r, QStringLiteral("STR:FIELDE%1").arg(k + 1), ".");
          }
          for (int line = 1; line <= 4; ++line) {
            const QString verb = QString::fromUtf8(frame.verbs[line - 1]);
            // The verb is filled into the instruction and also stored by itself below, so the two
            // always name the same verb.
            put(r, QStringLiteral("STR:LINE%1INSTRUCTION").arg(line), QString::fromUtf8(frame.instruction).arg(verb));
            put(r, QStringLiteral("STR:INSTRUCTIONWORD%1").arg(line), verb);
            put(r, QStringLiteral("STR:WORDORDER%1").arg(line), frame.wordOrder);
            put(r, QStringLiteral("STR:USEPUNCTUATION%1").arg(line), ".");
            // A model answer: the words of the line's row in the drill's word order.
            QStringList sentence;
            // Each digit of the word order names a part: 0 the verb, 1 the subject, 2 the thing, 3
            // the time word. An order of "1023" gives subject, verb, thing, time; other characters
            // add nothing.
            for (const QChar slot : QString::fromLatin1(frame.wordOrder)) {
              switch (slot.unicode()) {
                case '0': sentence << verb; break;
                case '1': sentence << QString::fromUtf8(frame.subjects[line - 1]); break;
                // value() gives an empty string when the lesson has too few nouns, where an index
                // past the end would not be allowed.
                case '2': sentence << things.value(line - 1); break;
                case '3': sentence << QString::fromUtf8(frame.times[line - 1]); break;
              }
            }
            put(r, QStringLiteral("STR:SHOWLINE%1").arg(line), sentence.join(QLatin1Char(' ')) + QLatin1Char('.'));
          }
          put(r, QStringLiteral("STR:Instruction"), DrillInstruction.in(learn));
          for (int l = 1; l <= Languages; ++l) put(r, QStringLiteral("STR:Instruction%1").arg(l), DrillInstruction.in(l));
        });
  }

  // ------------------------------------------------------------------------------------------
  // Multiple choice: one file per learn language

  bool writeChoiceQuestions() {
    // Files are numbered by learn language, BooBoo1.tps to BooBoo3.tps. writeChoiceQuestionSounds
    // opens the same names later and reads the short question lines stored here.
    for (int learn = 1; learn <= ExerciseLanguages; ++learn) {
      if (!withTable(d_.Relate.ExerciseMultiChoice_Lexo, "GLO:F_ExerciseMultiChoice_Lexo",
                     QStringLiteral("\\LexoMain\\BooBoo%1.tps").arg(learn), [&](FileManager& a) {
                       int number = 0;
                       for (const ChoiceQuestion& q : choiceQuestions(learn)) {
                         // The number is also part of the question's sound file name, so moving a
                         // question within the course would separate it from a sound spoken
                         // earlier.
                         const int no = ++number;
                         if (!add(
                                 a, d_.MUC1.NUMBERKEY, [&](Record& r) { put(r, QStringLiteral("MUC1:NUMBER"), no); },
                                 [&](Record& r) {
                                   put(r, QStringLiteral("MUC1:QUESTIONIS"), q.topic);
                                   for (int l = 1; l <= Languages; ++l)
                                     put(r, QStringLiteral("MUC1:QUESTION") + letterOf(l), q.line.in(l));
                                   put(r, QStringLiteral("MUC1:Question"), q.question);
                                   // Fields count answers from 1 and the course from 0. Each
                                   // answer has a mark of its own, so the table can hold more than
                                   // one right answer to a question.
                                   for (int k = 1; k <= 4; ++k) {
                                     put(r, QStringLiteral("MUC1:Answer%1").arg(k), q.answers[k - 1]);
                                     put(r, QStringLiteral("MUC1:ANSWER%1CORRECT").arg(k), q.correct[k - 1]);
                                   }
                                   put(r, QStringLiteral("MUC1:Teacher"), q.teacher);
                                   put(r, QStringLiteral("MUC1:LEVEL"), "B");
                                   // Puts the main picture and the four extra ones in one row so
                                   // that they can be stored as MUC1:IMAGE1 to MUC1:IMAGE5. A null
                                   // pointer means no picture and leaves the field untouched.
                                   const char* pictures[5] = {q.picture, q.morePictures[0], q.morePictures[1],
                                                              q.morePictures[2], q.morePictures[3]};
                                   for (int k = 1; k <= 5; ++k)
                                     if (pictures[k - 1])
                                       put(r, QStringLiteral("MUC1:IMAGE%1").arg(k),
                                           storedPath(QStringLiteral("\\LexoImag\\%1.jpg").arg(QLatin1String(pictures[k - 1]))));
                                   put(r, QStringLiteral("MUC1:PLUSSI"), q.plus);
                                 }))
                           return false;
                       }
                       return true;
                     }))
        return false;
    }
    return true;
  }

  // ------------------------------------------------------------------------------------------
  // Sound practice: the sounds and their sentences, one pair of files per learn language

  bool writeSoundPractice() {
    for (int learn = 1; learn <= ExerciseLanguages; ++learn) {
      // Both files of a language are written from this one list, so the positions used to link
      // them agree.
      const std::vector<PracticeSound>& sounds = practiceSounds(learn);
      if (!withTable(d_.Relate.LexoSoundPractise, "GLO:F_LexoSoundPractise", QStringLiteral("\\LexoMain\\SS.%1").arg(learn),
                     [&](FileManager& a) {
                       int number = 0;
                       for (const PracticeSound& s : sounds) {
                         // This number comes back in the sound files: sound 3 of language 1 is
                         // spoken into Snd1A3.wav and Snd1B3.wav by writeSounds.
                         const int no = ++number;
                         if (!add(
                                 a, d_.VOCS.NOKEY, [&](Record& r) { put(r, QStringLiteral("VOCS:NO"), no); },
                                 [&](Record& r) {
                                   put(r, QStringLiteral("VOCS:SOUNDIS"), s.sound);
                                   put(r, QStringLiteral("VOCS:INFO"), s.info);
                                   put(r, QStringLiteral("VOCS:SOUNDEXAMPLE"), s.example.in(learn));
                                   for (int l = 1; l <= Languages; ++l) {
                                     put(r, QStringLiteral("VOCS:SOUNDEXAMPLELAN%1").arg(l), s.example.in(l));
                                     put(r, QStringLiteral("VOCS:TEACHER%1").arg(l), s.teacher.in(l));
                                   }
                                   put(r, QStringLiteral("VOCS:Comment"), s.comment);
                                 }))
                           return false;
                       }
                       return true;
                     }) ||
          !withTable(d_.Relate.LexoSoundLearn, "GLO:F_LexoSoundLearn", QStringLiteral("\\LexoMain\\SSM.%1").arg(learn),
                     [&](FileManager& a) {
                       // Runs on through all sounds of the language: if the first sound has 4
                       // sentences, the second sound starts at 5. writeSounds counts in the same
                       // way when it names the SndL files.
                       int sentence = 0;
                       for (size_t s = 0; s < sounds.size(); ++s)
                         for (const Text& t : sounds[s].sentences) {
                           const int no = ++sentence;
                           if (!add(
                                   a, d_.VOCL.NoKey, [&](Record& r) { put(r, QStringLiteral("VOCL:NO"), no); },
                                   [&](Record& r) {
                                     // Ties the sentence to its sound in the other file, whose
                                     // numbers start at 1 while s starts at 0.
                                     put(r, QStringLiteral("VOCL:RefNO"), int(s) + 1);
                                     // The test recording reads the sentence three times, all right.
                                     put(r, QStringLiteral("VOCL:CORRECTANSWERNO"), 9);
                                     put(r, QStringLiteral("VOCL:LEARNEXAMPLE"), t.in(learn));
                                     for (int l = 1; l <= Languages; ++l)
                                       put(r, QStringLiteral("VOCL:TRANSLATEEXAMPLE%1").arg(l), t.in(l));
                                     put(r, QStringLiteral("VOCL:SOUNDSHOW"), sounds[s].sound);
                                   }))
                             return false;
                         }
                       return true;
                     }))
        return false;
    }
    return true;
  }

  // ------------------------------------------------------------------------------------------
  // Word types, special letters, games

  bool writeWordTypes() {
    return withTable(d_.Relate.Lexo_WordType, "GLO:F_Lexo_WordType", QStringLiteral("\\LexoMain\\WordType.tps"),
                     [this](FileManager& a) {
                       for (const char* code : wordTypeCodes()) {
                         // The code is the key, and it is the same one that word records store as
                         // their type; the names in the four languages hang on it.
                         const QString c = QString::fromLatin1(code);
                         if (!add(
                                 a, d_.VOW.RefKey, [&](Record& r) { put(r, QStringLiteral("VOW:REFERENCE"), c); },
                                 [&](Record& r) {
                                   for (int l = 1; l <= Languages; ++l)
                                     put(r, QStringLiteral("VOW:WORDSAY%1").arg(l), wordTypeName(c, l));
                                   put(r, QStringLiteral("VOW:WORDDETAIL"), wordTypeDetail(c));
                                 }))
                           return false;
                       }
                       return true;
                     });
  }

  bool writeSpecialLetters() {
    return withTable(d_.Relate.Askews, "GLO:F_Askews", QStringLiteral("\\LexoMain\\Askew.tps"), [this](FileManager& a) {
      for (const SpecialLetter& s : specialLetters()) {
        const QString letter = QString::fromUtf8(s.letter);
        // The key code is stored as text, so the number is turned into a string for the key field.
        if (!add(
                a, d_.HIL.KBCODEKEY, [&](Record& r) { put(r, QStringLiteral("HIL:KBKEYCODE"), QString::number(s.keyCode)); },
                [&](Record& r) {
                  put(r, QStringLiteral("HIL:LETTER"), letter);
                  put(r, QStringLiteral("HIL:COMBICODE"), s.combination);
                  // Takes the first UTF-16 unit of the letter, which for "ä" is 228, so values
                  // above 127 are normal here in spite of the field's name. The letter must not be
                  // empty.
                  put(r, QStringLiteral("HIL:ASCIIKEYCODE"), int(letter.at(0).unicode()));
                  put(r, QStringLiteral("HIL:Active"), 1);
                }))
          return false;
      }
      return true;
    });
  }

  // The rules of the games and the comments shown in them go into two files, each in its own
  // transaction. The second is written only when the first has been committed.
  bool writeGames() {
    return withTable(d_.Relate.GamesConfigDefaults, "GLO:F_GamesConfigDefaults", QStringLiteral("\\LexoMain\\GameDefl.tps"),
                     [this](FileManager& a) {
                       for (const GameRules& g : gameRules()) {
                         if (!add(
                                 a, d_.GAMC.GAMENOKEY, [&](Record& r) { put(r, QStringLiteral("GAMC:GAMENUMBER"), g.number); },
                                 [&](Record& r) {
                                   put(r, QStringLiteral("GAMC:GAMENAME"), g.name);
                                   // Icons are named but not drawn by this tool; the path points
                                   // into the program's own Icons folder.
                                   put(r, QStringLiteral("GAMC:GAMEICON"),
                                       storedPath(QStringLiteral("\\Icons\\%1").arg(QLatin1String(g.icon))));
                                   put(r, QStringLiteral("GAMC:Active"), g.active);
                                   put(r, QStringLiteral("GAMC:FIREOPTION"), g.fireOption);
                                   put(r, QStringLiteral("GAMC:WORDSINSESSION"), g.wordsInSession);
                                   put(r, QStringLiteral("GAMC:ANSWERSPEED"), g.speed);
                                   put(r, QStringLiteral("GAMC:FLASHSPEED"), g.speed);
                                   put(r, QStringLiteral("GAMC:USELANGUAGEMESSAGES"), "H");
                                   // Just this game gets the six speeds: k = 1 gives 60 and k = 6
                                   // gives 10, in steps of 10.
                                   if (g.number == 18) {
                                     // Countdowns of the question windows, longest first.
                                     for (int k = 1; k <= 6; ++k) put(r, QStringLiteral("GAMC:SPEED%1").arg(k), 70 - 10 * k);
                                   }
                                   put(r, QStringLiteral("GAMC:AboutGame"), g.about);
                                   for (int l = 1; l <= Languages; ++l)
                                     put(r, QStringLiteral("GAMC:HowToPlay%1").arg(l), g.howToPlay.in(l));
                                   put(r, QStringLiteral("GAMC:LASTUPDATE"), tables::todayNumber());
                                 }))
                           return false;
                       }
                       return true;
                     }) &&
           withTable(d_.Relate.GameMessage, "GLO:F_GameMessage", QStringLiteral("\\LexoMain\\GameMes.tps"),
                     [this](FileManager& a) {
                       for (const GameComment& c : gameComments()) {
                         // The German text is the key. Of two comments with the same German text
                         // the first is written and the second passes as there already, even if
                         // their marks differ.
                         if (!add(
                                 a, d_.SAYSO.MESSAGEKEY, [&](Record& r) { put(r, QStringLiteral("SAYSO:MESSAGE1"), c.text.in(1)); },
                                 [&](Record& r) {
                                   for (int l = 1; l <= Languages; ++l)
                                     put(r, QStringLiteral("SAYSO:MESSAGE%1").arg(l), c.text.in(l));
                                   put(r, QStringLiteral("SAYSO:POSITIVE"), c.positive);
                                   put(r, QStringLiteral("SAYSO:NEGATIVE"), c.negative);
                                   put(r, QStringLiteral("SAYSO:PLUSPLUS"), c.strong);
                                   put(r, QStringLiteral("SAYSO:NEUTRAL"), c.neutral);
                                   put(r, QStringLiteral("SAYSO:ACTIVE"), 1);
                                 }))
                           return false;
                       }
                       return true;
                     });
  }

  // ------------------------------------------------------------------------------------------
  // The dictionary

  static QString entryKey(const QString& type, const QString& german, const QString& english) {
    // "NOU|bank|bank" and "NOU|bank|bench" are different entries, while a change of capitals makes
    // no difference. addEntry and entryNumberOf must build the key alike, or words lose their link
    // to the dictionary.
    return type + QLatin1Char('|') + german.toLower() + QLatin1Char('|') + english.toLower();
  }

  void addEntry(Entry e) {
    const QString key = entryKey(e.type, e.word[0], e.word[1]);
    // The first entry wins, so the order in buildDictionaryEntries decides which topic, article
    // and picture a repeated word keeps.
    if (entryIndex_.contains(key)) return;
    for (int l = 1; l <= Languages; ++l)
      if (e.word[l - 1].size() > wordCapacity_[l - 1]) return;  // a word its column would cut
    // The position is taken just before the entry is added at the end, so it is the index the
    // entry will have.
    entryIndex_.insert(key, int(entries_.size()));
    entries_.push_back(std::move(e));
  }

  // The lesson words first (they link to their entries), then the written lists, then numbers.
  void buildDictionaryEntries() {
    // The widths of the word columns come first, as addEntry measures against them. A column that
    // is not found counts as width 0, and then words with a text in that language are refused.
    for (int l = 1; l <= Languages; ++l) {
      const tables::FieldDecl* word = d_.DIC.decl().fieldOf(QStringLiteral("DIC:LANG%1").arg(l));
      wordCapacity_[l - 1] = word ? word->type.capacity() : 0;
    }
    // Lessons 1, 2 and 3 take topics 15, 16 and 17; the remainder below sends a fourth lesson back
    // to 15. Phrases go to topic 18 whatever their lesson.
    static const int lessonTopic[] = {15, 16, 17};
    for (const Lesson& lesson : lessons())
      for (const Word& w : lesson.words) {
        Entry e;
        e.type = QString::fromLatin1(w.type);
        e.topic = e.type == QLatin1String("AAA") ? 18 : lessonTopic[(lesson.number - 1) % 3];
        for (int l = 1; l <= Languages; ++l) {
          e.word[l - 1] = bareOf(w, l);
          // Verbs are left out here: articleOf would give "to" for an English verb, which is no
          // article for the grammar field.
          if (e.type == QLatin1String("NOU")) e.article[l - 1] = articleOf(w.text.in(l), l);
        }
        e.picture = pictureName(w);
        addEntry(std::move(e));
      }
    for (const DictionaryWord& w : dictionaryWords()) {
      Entry e;
      e.type = QString::fromLatin1(w.type);
      e.topic = w.topic;
      // These texts are taken as written, without cutting an article, so the list itself has to
      // hold bare words for the duplicate test to match them with lesson words.
      for (int l = 1; l <= Languages; ++l) e.word[l - 1] = w.text.in(l);
      addEntry(std::move(e));
    }
    {
      // a second entry of the core word "Bank", so a search finds two
      Entry e;
      // It gets past the duplicate test because the English word is part of the key, and "bench"
      // differs from "bank".
      e.type = QStringLiteral("NOU");
      e.topic = 7;
      for (int l = 1; l <= Languages; ++l) e.word[l - 1] = QString::fromUtf8(benchEntry().words[l - 1]);
      e.picture = QString::fromLatin1(benchEntry().picture);
      addEntry(std::move(e));
    }
    // Gives 101 entries, from 0 up to and including 100. Their own type ZZZ keeps them apart from
    // lesson words with the same spelling.
    for (int n = 0; n <= 100; ++n) {
      Entry e;
      e.type = QStringLiteral("ZZZ");
      e.topic = 0;
      for (int l = 1; l <= Languages; ++l) e.word[l - 1] = numberWord(n, l);
      addEntry(std::move(e));
    }
  }

  // Builds the key from the bare German and English words, as the entry was built. A missing key
  // gives -1 + 1 = 0; position 0 gives number 1, the same number that writeEntries stores.
  int entryNumberOf(const Word& w) const {
    const QString key = entryKey(QString::fromLatin1(w.type), bareOf(w, 1), bareOf(w, 2));
    return entryIndex_.value(key, -1) + 1;
  }

  // Entry i (0-based): a written one, or beyond them a numbered practice entry made of one whose
  // words leave room for the number.
  bool entryAt(int i, Entry& e) const {
    if (i < int(entries_.size())) {
      e = entries_[size_t(i)];
      return true;
    }
    // Without a word short enough to carry a number there is nothing to make more entries from,
    // and false tells the caller to stop early.
    if (generators_.empty()) return false;
    // Goes round the usable words in turn. The number added below is the entry's own, so a word
    // used twice still gives two different texts.
    const Entry& source = entries_[size_t(generators_[size_t(i - int(entries_.size())) % generators_.size()])];
    // The caller uses the same object for all entries, so the article and picture of the one
    // before must be cleared.
    e = Entry{};
    e.type = source.type;
    e.topic = 19;
    // With 500 written entries, i = 500 gives the first usable word followed by " 501", in all
    // four languages.
    for (int l = 1; l <= Languages; ++l) e.word[l - 1] = source.word[l - 1] + QLatin1Char(' ') + QString::number(i + 1);
    return true;
  }

  bool writeDictionary() {
    // The wanted size is a lower bound: if the written entries are more than the option asks for,
    // they are all written and no practice entries are made.
    const int wanted = std::max(options_.dictionaryEntries, int(entries_.size()));
    // Room for a blank and the largest number: 5000 entries need 4 digits and the blank, so 5
    // characters.
    const int suffix = int(QString::number(wanted).size()) + 1;
    for (size_t k = 0; k < entries_.size(); ++k) {
      bool fits = true;
      for (int l = 1; l <= Languages; ++l) fits = fits && entries_[k].word[l - 1].size() + suffix <= wordCapacity_[l - 1];
      // A word has to fit in all four languages, since a practice entry carries its number in each
      // of them. The list is complete before either file is written, because entryAt relies on it
      // for both.
      if (fits) generators_.push_back(int(k));
    }
    // Both files are written from the same count through entryAt, so line n of the index and entry
    // n of the dictionary hold the same words.
    return withTable(d_.Relate.DictionaryA, "GLO:F_DictionaryA", QStringLiteral("\\LexoMain\\TestDic.tps"),
                     [&](FileManager& a) { return writeEntries(a, wanted); }) &&
           withTable(d_.Relate.DictioIndex, "GLO:F_DictioIndex", QStringLiteral("\\LexoMain\\DicIndx.tps"),
                     [&](FileManager& a) { return writeIndexLines(a, wanted); });
  }

  // Field references are bound once, so a large dictionary is written without looking names up.
  bool writeEntries(FileManager& a, int wanted) {
    Record& r = a.buffer();
    // An empty file needs no look-up before each entry.
    const bool check = a.records() > 0;
    FieldRef number = r.field(QStringLiteral("DIC:WORDNO"));
    FieldRef type = r.field(QStringLiteral("DIC:WORDTYPE"));
    FieldRef picture = r.field(QStringLiteral("DIC:IMAGENAME"));
    FieldRef updated = r.field(QStringLiteral("DIC:LASTUPDATE"));
    FieldRef word[Languages], wordType[Languages], bracket[Languages], info[Languages];
    for (int l = 1; l <= Languages; ++l) {
      // Assigning a field reference binds the element to its field; the plain values assigned in
      // the loop further down go into the record.
      word[l - 1] = r.field(QStringLiteral("DIC:LANG%1").arg(l));
      wordType[l - 1] = r.field(QStringLiteral("DIC:WORDTYPE%1").arg(l));
      bracket[l - 1] = r.field(QStringLiteral("DIC:GRAMMARBRACKET%1").arg(l));
      info[l - 1] = r.field(QStringLiteral("DIC:INFO%1").arg(l));
    }
    const std::vector<Text>& topics = dictionaryTopics();
    // The texts are converted once instead of for each entry. Topics missing from the list leave
    // their row empty.
    QString topicText[20][Languages];
    for (size_t t = 0; t < topics.size() && t < 20; ++t)
      for (int l = 1; l <= Languages; ++l) topicText[t][l - 1] = topics[t].in(l);
    const int today = tables::todayNumber();
    Entry e;
    for (int i = 0; i < wanted; ++i) {
      if (!entryAt(i, e)) break;
      // Entry 32767 is the last with a number; the one after it gets 0.
      const int no = i + 1 <= HighestEntryNumber ? i + 1 : 0;
      if (check) {
        // Cleared so that nothing of the previous entry is left in the buffer when the key is
        // searched.
        r.clear();
        Status found = Status::NotFound;
        if (no != 0) {
          number = no;
          found = a.fetch(d_.DIC.NUMBER);
        } else {
          // Unnumbered entries cannot be told apart by their number, as it is 0 for all of them,
          // so the English word is used. The number within a practice entry's text makes that word
          // distinct.
          word[1] = e.word[1];
          found = a.fetch(d_.DIC.LANGUAGE2);
        }
        if (found == Status::Ok) continue;
        if (found != Status::NotFound) return fail(QStringLiteral("%1: %2").arg(a.fileName(), statusText(found)));
      }
      a.primeRecord();
      number = no;
      type = e.type;
      for (int l = 1; l <= Languages; ++l) {
        // Written without the check in put. The words were measured before: written ones in
        // addEntry, practice ones by the room left for the number.
        word[l - 1] = e.word[l - 1];
        wordType[l - 1] = e.type;
        bracket[l - 1] = e.article[l - 1];
        // The topic is used as an index without a test, so it relies on the entries keeping to the
        // 20 rows.
        info[l - 1] = topicText[e.topic][l - 1];
      }
      picture = e.picture;
      updated = today;
      if (!insert(a)) return false;
    }
    return true;
  }

  // Follows the same path as writeEntries for the index file, with the same numbers and the same
  // limit. A change to how entries are numbered or skipped belongs in both methods, or index lines
  // point to the wrong entry.
  bool writeIndexLines(FileManager& a, int wanted) {
    Record& r = a.buffer();
    const bool check = a.records() > 0;
    FieldRef number = r.field(QStringLiteral("DICI:IDXNO"));
    FieldRef entry = r.field(QStringLiteral("DICI:DICWORDNO"));
    FieldRef type = r.field(QStringLiteral("DICI:WORDTYPE"));
    FieldRef picture = r.field(QStringLiteral("DICI:IMAGENAME"));
    FieldRef created = r.field(QStringLiteral("DICI:CREATED"));
    FieldRef word[Languages], core[Languages], wordType[Languages];
    for (int l = 1; l <= Languages; ++l) {
      word[l - 1] = r.field(QStringLiteral("DICI:WORD%1").arg(l));
      core[l - 1] = r.field(QStringLiteral("DICI:COREWORD%1").arg(l));
      wordType[l - 1] = r.field(QStringLiteral("DICI:WORDTYPE%1").arg(l));
    }
    const int today = tables::todayNumber();
    Entry e;
    for (int i = 0; i < wanted; ++i) {
      if (!entryAt(i, e)) break;
      const int no = i + 1 <= HighestEntryNumber ? i + 1 : 0;
      if (check) {
        r.clear();
        Status found = Status::NotFound;
        if (no != 0) {
          // Searched by the number of the dictionary entry, not by the line's own number, so the
          // test asks whether this entry has a line already.
          entry = no;
          found = a.fetch(d_.DICI.DCTLINKKEY);
        } else {
          word[1] = e.word[1];
          found = a.fetch(d_.DICI.LANGUAGE2);
        }
        if (found == Status::Ok) continue;
        if (found != Status::NotFound) return fail(QStringLiteral("%1: %2").arg(a.fileName(), statusText(found)));
      }
      a.primeRecord();
      // The line's own number and the number of its entry are the same here, and both are 0 beyond
      // the limit.
      number = no;
      entry = no;
      type = e.type;
      for (int l = 1; l <= Languages; ++l) {
        word[l - 1] = e.word[l - 1];
        // The core word equals the word in these lines, since the entries carry no article at this
        // point.
        core[l - 1] = e.word[l - 1];
        wordType[l - 1] = e.type;
      }
      picture = e.picture;
      created = today;
      if (!insert(a)) return false;
    }
    return true;
  }

  // The words that show every outcome of the dictionary search: a second entry of the core word
  // "Bank" (the bench), the verb "gehen" with its alternative form (the past participle), and a
  // word the index knows without a dictionary entry.  Every other word ("Drache") is in no table.
  struct SearchExample {
    const char* words[Languages];
    // File name without folder and ".jpg"; the picture itself is drawn at the end of
    // writeSearchExamples.
    const char* picture;
  };
  // Built at the first call and kept, so the references and character pointers taken from it stay
  // good for the whole run.
  static const SearchExample& benchEntry() {
    static const SearchExample e{{"Bank", "bench", "banc", "banco"}, "Bench"};
    return e;
  }
  static const SearchExample& unicornLine() {
    static const SearchExample e{{"Einhorn", "unicorn", "licorne", "unicornio"}, "Unicorn"};
    return e;
  }
  // Returns the four forms of one language, counted from 1. For English, index 1 is "gone", which
  // goes into the field ending in B.
  static const char* const* goneForms(int l) {
    // forms A to D of "gehen" in each language; B is the alternative word
    static const char* const forms[Languages][4] = {{"ging", "gegangen", "geht", "gehe"},
                                                   {"went", "gone", "goes", "going"},
                                                   {"allait", "allé", "va", "allant"},
                                                   {"iba", "ido", "va", "yendo"}};
    return forms[l - 1];
  }

  bool writeSearchExamples() {
    return withTable(d_.Relate.DictionaryA, "GLO:F_DictionaryA", QStringLiteral("\\LexoMain\\TestDic.tps"),
                     [&](FileManager& a) {
                       Record& r = a.buffer();
                       // "gehen" gets its alternative form once.
                       r.clear();
                       // Found by the German word alone, so the entry must have come in through
                       // writeDictionary before; without it the step fails with a message rather
                       // than adding one.
                       r.field(QStringLiteral("DIC:LANG1")) = "gehen";
                       const Status found = a.fetch(d_.DIC.LANGUAGE1);
                       if (found != Status::Ok) return fail(QStringLiteral("%1: the entry \"gehen\" is missing").arg(a.fileName()));
                       // The mark is set together with the forms, so finding it means that an
                       // earlier run did this work. True leads to a commit with nothing changed.
                       if (r.field(QStringLiteral("DIC:ISALIVE")).toInt() == 1) return true;
                       r.field(QStringLiteral("DIC:ISALIVE")) = 1;
                       r.field(QStringLiteral("DIC:IMAGENAMEX")) = "Gone";
                       for (int l = 1; l <= Languages; ++l) {
                         // Each language gets its type and its four forms in one pass; language 2
                         // with letter B is DIC:GRAMMAR2B and receives "gone".
                         r.field(QStringLiteral("DIC:WORDTYPEX%1").arg(l)) = "PP";
                         static const char* const letters[] = {"A", "B", "C", "D"};
                         for (int f = 0; f < 4; ++f)
                           r.field(QStringLiteral("DIC:GRAMMAR%1%2").arg(l).arg(QLatin1String(letters[f]))) =
                               QString::fromUtf8(goneForms(l)[f]);
                       }
                       // Changes the record that the search brought into the buffer, so no other
                       // look-up may come between the two.
                       const Status updated = a.tryUpdate();
                       return updated == Status::Ok || fail(QStringLiteral("%1: %2").arg(a.fileName(), statusText(updated)));
                     }) &&
           withTable(d_.Relate.DictioIndex, "GLO:F_DictioIndex", QStringLiteral("\\LexoMain\\DicIndx.tps"),
                     [&](FileManager& a) {
                       for (const SearchExample* line : {&unicornLine()}) {
                         // The search goes by the English word, and clearing first keeps values of
                         // an earlier record out of the key.
                         a.buffer().clear();
                         if (!add(a, d_.DICI.LANGUAGE2,
                                  [&](Record& rec) {
                                    rec.field(QStringLiteral("DICI:WORD2")) = QString::fromUtf8(line->words[1]);
                                  },
                                  [&](Record& rec) {
                                    rec.field(QStringLiteral("DICI:WORDTYPE")) = "NOU";
                                    // Below the limit the line keeps the number from priming. Once
                                    // the file holds 32767 lines it is set to 0, like the other
                                    // lines beyond that limit.
                                    if (a.records() >= HighestEntryNumber) rec.field(QStringLiteral("DICI:IDXNO")) = 0;
                                    rec.field(QStringLiteral("DICI:IMAGENAME")) = QString::fromLatin1(line->picture);
                                    for (int l = 1; l <= Languages; ++l) {
                                      const QString w = QString::fromUtf8(line->words[l - 1]);
                                      rec.field(QStringLiteral("DICI:WORD%1").arg(l)) = w;
                                      rec.field(QStringLiteral("DICI:COREWORD%1").arg(l)) = w;
                                      rec.field(QStringLiteral("DICI:WORDTYPE%1").arg(l)) = "NOU";
                                    }
                                  }))
                           return false;
                       }
                       return true;
                     }) &&
           drawIfMissing(QStringLiteral("\\LexoImag\\Bench.jpg"), QStringLiteral("bench"), 5) &&
           drawIfMissing(QStringLiteral("\\LexoImag\\Gone.jpg"), QStringLiteral("gone"), 6) &&
           drawIfMissing(QStringLiteral("\\LexoImag\\Unicorn.jpg"), QStringLiteral("unicorn"), 7);
  }

  // The demo learner's own words (home English, learning Deutsch), one or more of every source.
  bool writeOwnVocabulary() {
    // home is English and learn is German for every row, which is why the language fields below
    // are constants.
    struct OwnWord {
      const char* home;
      const char* learn;
      const char* type;
      const char* filter;
      const char* from;
      int direct;
      const char* picture;
    };
    // Each row stands for one way a word gets into the list. New rows belong at the end, since the
    // position becomes the exercise number.
    static const OwnWord words[] = {
        {"kitchen table", "Küchentisch", "NOU", "O", "own", 0, ""},
        {"to whistle", "pfeifen", "VER", "O", "own", 0, ""},
        {"bench", "Bank", "NOU", "D", "Dictionary", 1, "Bench"},
        {"unicorn", "Einhorn", "NOU", "U", "U-Dictionary", 1, "Unicorn"},
        {"Monday", "Montag", "NOU", "F", "Flashcards", 1, ""},
        {"red", "rot", "ADJ", "T", "Test", 1, ""},
    };
    // Learner 7 with home language 2 and learn language 1 gives STU7H2L1V.tps. The numbers in the
    // name have to agree with the language fields written below.
    const QString file = QStringLiteral("\\MyLexo\\STU%1H2L1V.tps").arg(OwnVocabularyLearner);
    return withTable(d_.Relate.Lexo_Own, "GLO:F_LexoOwn", file, [&](FileManager& a) {
      int number = 0;
      for (const OwnWord& w : words) {
        // Counted before the look-up, so a word keeps its number even when earlier ones are in the
        // file already.
        ++number;
        a.buffer().clear();
        if (!add(a, d_.VMEIN.LANKEY,
                 [&](Record& r) {
                   // The two words together are the key, so the same English word could be kept
                   // with two different translations.
                   r.field(QStringLiteral("VMEIN:Sentence1")) = QString::fromUtf8(w.home);
                   r.field(QStringLiteral("VMEIN:Sentence2")) = QString::fromUtf8(w.learn);
                 },
                 [&](Record& r) {
                   r.field(QStringLiteral("VMEIN:ExerciseNO")) = number;
                   r.field(QStringLiteral("VMEIN:HEADERNO")) = QLatin1String(w.filter) == QLatin1String("O") ? 1 : 0;
                   r.field(QStringLiteral("VMEIN:WORDTYPE")) = w.type;
                   r.field(QStringLiteral("VMEIN:DIRECT")) = w.direct;
                   r.field(QStringLiteral("VMEIN:LANA")) = "2";
                   r.field(QStringLiteral("VMEIN:LANB")) = "1";
                   r.field(QStringLiteral("VMEIN:FROM")) = w.from;
                   r.field(QStringLiteral("VMEIN:Filter")) = w.filter;
                   const QString picture = QString::fromLatin1(w.picture);
                   r.field(QStringLiteral("VMEIN:IMAGENAME")) = picture;
                   // A word without a picture gets an empty path; joining the parts regardless
                   // would store the name of a file called just ".jpg".
                   r.field(QStringLiteral("VMEIN:IMAGE")) =
                       picture.isEmpty() ? QString() : storedPath(QStringLiteral("\\LexoImag\\") + picture + QStringLiteral(".jpg"));
                 }))
          return false;
      }
      return true;
    });
  }

  // ------------------------------------------------------------------------------------------
  // Pictures and sounds

  // The local file of a program path; empty (and an error) when it cannot be named.
  QString localFile(const QString& rest) {
    const paths::Resolved resolved = paths::resolve(programPath(rest));
    if (!resolved.ok()) fail(resolved.error);
    return resolved.localPath;
  }

  bool copyIfMissing(const QString& from, const QString& to) {
    // A file that is there counts as done, whatever its content. QFile::copy would refuse to
    // replace it in any case.
    if (QFileInfo::exists(to)) return true;
    // The folder is made first, because copying does not create it, and mkpath also succeeds when
    // the folder exists.
    if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QFile::copy(from, to))
      return fail(QStringLiteral("%1 could not be written").arg(QDir::toNativeSeparators(to)));
    return true;
  }

  static QString linePicturePath(int lesson, int line) {
    return QStringLiteral("\\LexoImag\\Dia%1_%2.jpg").arg(lesson).arg(line);
  }

  bool drawPictogramIfMissing(const QString& rest, const QString& symbols, int colour) {
    const QString path = localFile(rest);
    if (path.isEmpty()) return false;
    // An existing picture stays, so one drawn by hand survives another run, and a changed
    // pictogram shows only after the old file is removed.
    if (QFileInfo::exists(path)) return true;
    QString why;
    if (!drawPictogram(path, symbols, colour, &why)) return fail(why);
    return true;
  }

  bool writeRulesPages() {
    // Goes on to 8, past the four course languages, so there is a page for each of these home
    // language numbers.
    for (int home = 1; home <= 8; ++home) {
      const QString path = localFile(QStringLiteral("\\LexoHelp\\LexoL_%1.html").arg(home));
      if (path.isEmpty()) return false;
      if (QFileInfo::exists(path)) continue;
      QFile file(path);
      // The order of the tests matters: the folder must exist before the file can be opened, and
      // the file must be open before it is written.
      if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly) ||
          file.write(trainerRulesPage(home).toUtf8()) < 0)
        return fail(QStringLiteral("%1 could not be written").arg(QDir::toNativeSeparators(path)));
    }
    return true;
  }

  // The counterpart of drawPictogramIfMissing for pictures made from a text: it draws a word card,
  // as used for the books and the search examples.
  bool drawIfMissing(const QString& rest, const QString& text, int colour) {
    const QString path = localFile(rest);
    if (path.isEmpty()) return false;
    if (QFileInfo::exists(path)) return true;
    QString why;
    if (!drawWordCard(path, text, colour, &why)) return fail(why);
    return true;
  }

  bool writePictures() {
    for (const Lesson& lesson : lessons()) {
      // The lesson number also serves as the colour, moved on by 3 for the scene so that the two
      // pictures of a lesson are given different ones.
      if (!drawPictogramIfMissing(QStringLiteral("\\LexoImag\\Lesson%1.jpg").arg(lesson.number),
                                  lessonPictogram(lesson.number), lesson.number) ||
          !drawPictogramIfMissing(QStringLiteral("\\LexoImag\\Scene%1.jpg").arg(lesson.number),
                                  scenePictogram(lesson.number), lesson.number + 3))
        return false;
      for (int line = 1; line <= int(lesson.dialogue.size()); ++line)
        if (!linePictogram(lesson.number, line).isEmpty() &&
            !drawPictogramIfMissing(linePicturePath(lesson.number, line), linePictogram(lesson.number, line),
                                    lesson.number + line))
          return false;
      for (const Word& w : lesson.words) {
        const QString name = pictureName(w);
        // The name is built from a course text and becomes part of a path, so it is tested before
        // any file is touched. A word without letters or digits in English would leave just
        // ".jpg".
        if (!paths::isPlainFileName(name + QStringLiteral(".jpg")))
          return fail(QStringLiteral("the picture name \"%1\" is not a file name").arg(name));
        const QString rest = QStringLiteral("\\%1.jpg").arg(name);
        const QString pictogram = wordPictogram(name);
        // Every lesson word needs a pictogram under its picture name, or the whole course fails
        // here. Someone who adds a word has to add its pictogram too.
        if (pictogram.isEmpty()) return fail(QStringLiteral("the word \"%1\" has no picture").arg(bareOf(w, 2)));
        if (!drawPictogramIfMissing(QStringLiteral("\\LexoImag") + rest, pictogram, lesson.number)) return false;
        const QString drawn = localFile(QStringLiteral("\\LexoImag") + rest);
        const QString copy = localFile(QStringLiteral("\\LexoPhrase") + rest);
        // The second folder gets a copy of the drawn file, so the two are alike. An empty path
        // means that localFile has recorded the reason already, and false is enough.
        if (drawn.isEmpty() || copy.isEmpty() || !copyIfMissing(drawn, copy)) return false;
      }
    }
    // The books get cards with their English titles, under the names that addBook stored.
    return drawIfMissing(QStringLiteral("\\LexoImag\\Book%1.jpg").arg(DemoBookNumber), BookTitleText.in(2), 7) &&
           drawIfMissing(QStringLiteral("\\LexoImag\\Book%1.jpg").arg(InactiveBookNumber), InactiveBookText.in(2), 8);
  }

  // A sound to speak unless its file is there.
  void speakIfMissing(std::vector<SpeechJob>& jobs, QSet<QString>& planned, const QString& rest, const QString& text,
                      int language, bool slow = false) {
    const QString path = localFile(rest);
    // Four reasons to plan nothing: no path, no text, a file that exists, and a file that is
    // planned already. The last is needed because a word can occur in two lessons and its file
    // does not exist until the jobs are spoken. A path that cannot be named leaves an error
    // behind, which writeSounds tests later.
    if (path.isEmpty() || text.isEmpty() || QFileInfo::exists(path) || planned.contains(path)) return;
    planned.insert(path);
    // The language goes along as its digit, so 2 becomes the character "2"; this works for numbers
    // below 10.
    jobs.push_back({path, text, QChar(u'0' + language), slow});
  }

  // The dialogue's lines as the reader plays them: each person's part in every language the line
  // is written in, at normal and slow speed, under the reader's names (the lesson is the story
  // number, the language's tab letter, "A" or "B" for the person).
  void speakDialogue(std::vector<SpeechJob>& jobs, QSet<QString>& planned, const Lesson& lesson) {
    // Counted as in writeDialogue, so the reader finds the sound under the line's number. One
    // exchange gives up to 16 files: four languages, two persons, two speeds. Parts without a text
    // drop out in speakIfMissing.
    int line = 0;
    for (const Exchange& e : lesson.dialogue) {
      ++line;
      for (int l = 1; l <= Languages; ++l)
        for (const auto& [person, text] : {std::pair{u'A', e.first.in(l)}, std::pair{u'B', e.second.in(l)}})
          for (const QChar speed : {QChar(u'N'), QChar(u'S')})
            speakIfMissing(jobs, planned,
                           books::dialogueLineSound(QString(), lesson.number, letterOf(l).at(0), QChar(person), line, speed),
                           text, l, speed == QChar(u'S'));
    }
  }

  // The full text is used, article included: "die Küche" in language 1 is "\LexoPhrase\die
  // Küche1.wav".
  static QString wordSound(const QString& folder, const QString& word, int language) {
    return QStringLiteral("\\%1\\%2%3.wav").arg(folder, word).arg(language);
  }

  bool writeSounds() {
    // A course without sounds is complete in itself, so this counts as success.
    if (!options_.sounds) return true;
    std::vector<SpeechJob> jobs;
    QSet<QString> planned;
    std::vector<std::pair<QString, QString>> copies;  // picture-book sounds are the phrase sounds
    for (const Lesson& lesson : lessons()) {
      // 0 stands for all lessons; another number limits dialogues and words to that lesson. The
      // practice sounds further down are spoken in both cases.
      if (options_.soundsOfLessonOnly != 0 && options_.soundsOfLessonOnly != lesson.number) continue;
      speakDialogue(jobs, planned, lesson);
      for (const Word& w : lesson.words)
        for (int l = 1; l <= Languages; ++l) {
          const QString text = w.text.in(l);
          if (text.isEmpty()) continue;
          // The word itself becomes the file name, so a text that is no plain file name ends the
          // step with a message that shows the word.
          if (!paths::isPlainFileName(text + QStringLiteral("1.wav")))
            return fail(QStringLiteral("the word \"%1\" cannot name a sound file").arg(text));
          speakIfMissing(jobs, planned, wordSound(QStringLiteral("LexoPhrase"), text, l), text, l);
          // Just noted for now, because the source files do not exist until the jobs have been
          // spoken. Phrases are left out, as they are in the picture vocabulary.
          if (QLatin1String(w.type) != QLatin1String("AAA"))
            copies.emplace_back(localFile(wordSound(QStringLiteral("LexoPhrase"), text, l)),
                                localFile(wordSound(QStringLiteral("LexoSays"), text, l)));
        }
    }
    // The dictionary search's example words, heard from the own vocabulary's dictionary panel.
    if (options_.soundsOfLessonOnly == 0) {
      static const std::pair<const char*, int> searchWords[] = {{"Bank", 1},    {"bench", 2},   {"bank", 2},
                                                                {"gehen", 1},   {"go", 2},      {"gegangen", 1},
                                                                {"gone", 2},    {"Einhorn", 1}, {"unicorn", 2}};
      // These go straight into the LexoSays folder, without a phrase sound to copy from. Words
      // that a lesson copy would also provide can be there twice in the plan; copyIfMissing then
      // leaves the spoken file in place.
      for (const auto& [word, l] : searchWords) {
        const QString text = QString::fromUtf8(word);
        speakIfMissing(jobs, planned, wordSound(QStringLiteral("LexoSays"), text, l), text, l);
      }
    }
    for (int learn = 1; learn <= ExerciseLanguages; ++learn) {
      const std::vector<PracticeSound>& sounds = practiceSounds(learn);
      int sentence = 0;
      for (size_t s = 0; s < sounds.size(); ++s) {
        // Matches the number of the sound in its table. The A file holds the recording text and
        // the B file the example word.
        const QString n = QString::number(s + 1);
        speakIfMissing(jobs, planned, QStringLiteral("\\LexoData\\Snd%1A%2.wav").arg(learn).arg(n),
                       QString::fromUtf8(sounds[s].recording), learn);
        speakIfMissing(jobs, planned, QStringLiteral("\\LexoData\\Snd%1B%2.wav").arg(learn).arg(n),
                       sounds[s].example.in(learn), learn);
        for (const Text& t : sounds[s].sentences) {
          // Runs on across the sounds of a language, as VOCL:NO does, so sentence and file find
          // each other.
          const QString no = QString::number(++sentence);
          const QString said = t.in(learn);
          speakIfMissing(jobs, planned, QStringLiteral("\\LexoData\\SndL%1L%2.wav").arg(learn).arg(no), said, learn);
          // Speaks the sentence three times with its number before it: "1. ... 2. ... 3. ...". All
          // three places are marked %1, so one arg call fills them.
          speakIfMissing(jobs, planned, QStringLiteral("\\LexoData\\SndL%1T%2.wav").arg(learn).arg(no),
                         QStringLiteral("1. %1 2. %1 3. %1").arg(said), learn);
        }
      }
    }
    // speakIfMissing cannot answer with a failure, so names that could not be resolved are noticed
    // here, before the long work of speaking begins.
    if (!error_.isEmpty()) return false;
    QString why;
    // With all files in place there are no jobs, and the speech part is not called at all. That
    // matters for a second run, which may then do without it.
    if (!jobs.empty() && !speakAll(jobs, &why)) return fail(why);
    // Has to follow the speaking, which creates the source files. On a later run the sources are
    // there already, and copies that are still missing are made up.
    for (const auto& [from, to] : copies)
      if (from.isEmpty() || to.isEmpty() || !copyIfMissing(from, to)) return false;
    return true;
  }

  dictionary::Dictionary& d_;
  // A reference, not a copy: the options must outlive this object, as they do in writeDemoCourse.
  const CourseOptions& options_;
  QString error_;
  // The position plus one is the entry's number in the tables, so entries may be added at the end
  // but not moved or removed once numbers have been given out.
  std::vector<Entry> entries_;
  // From the key of type, German and English word to the position in entries_.
  QHash<QString, int> entryIndex_;
  // Positions in entries_ of the words that can carry a number. Filled by writeDictionary, so
  // entryAt can make practice entries only after that.
  std::vector<int> generators_;
  // Measured in characters as the columns declare them, and set at the start of
  // buildDictionaryEntries.
  int wordCapacity_[Languages] = {};
};

}  // namespace

// Runs one course and puts the borrowed globals back whether it worked or not. The tables are
// closed by then, since withTable closes each one before it returns. error may be null and is left
// untouched on success.
bool writeDemoCourse(dictionary::Dictionary& d, const CourseOptions& options, QString* error) {
  // The file-name values are the program's; the course borrows them while it writes.
  const dictionary::Globals saved = GLO;
  Course course(d, options);
  const bool ok = course.run();
  GLO = saved;
  // Some steps can answer false without a message of their own, and the general text makes sure
  // the caller does not show an empty one.
  if (!ok && error) *error = course.error().isEmpty() ? QStringLiteral("the demo course could not be written") : course.error();
  return ok;
}

}  // namespace lexo::demo
