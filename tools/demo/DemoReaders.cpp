/*
 * Completes one lesson's tables with extra questions, topics and a teacher part in three
 * languages, then has the texts in them spoken. A ReadersWriter does this in one run, and each
 * table step goes through withTable, which points a file name global at the file, opens it and
 * commits or undoes the work. The first failure is kept in error_ and stops the steps after it.
 * Sounds come last because they are planned from the stored rows, so they cover the course's own
 * rows as well as those added here.
 */
#include "DemoReaders.h"

#include "DemoMedia.h"
#include "books/BookSoundNames.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"

#include <QFileInfo>
#include <QSet>
#include <functional>
#include <vector>

namespace lexo::demo {

namespace {

using dictionary::GLO;
using tables::FileManager;
using tables::Record;
using tables::RelationManager;
using tables::Status;

// Languages are numbered from 1 in this order. Words::in and the memos array in addTopics hold
// exactly three entries, so raising this number needs a fourth entry in both.
constexpr int Languages = 3;  // the readers' additions are written in German, English and French

// One text in each language, held as UTF-8. The empty defaults matter: an answer left out or
// written as {} reaches the record as an empty string, which is how the tables below express a
// blank answer. A language outside 1 .. 3 gives an empty string too.
struct Words {
  const char* de = "";
  const char* en = "";
  const char* fr = "";
  QString in(int language) const {
    const char* t = language == 1 ? de : language == 2 ? en : language == 3 ? fr : "";
    return QString::fromUtf8(t);
  }
};

// Members left out of an initialiser keep their defaults, so a question with only a correct answer
// gets three blank wrong ones and stays active. An inactive question has to spell out its blank
// answers as {} to reach the last member.
struct ShapedQuestion {
  int number;
  Words question, correct, wrong1, wrong2, wrong3;
  int active = 1;
};

// Numbers after the course's own questions of the lesson.
const ShapedQuestion dialogueQuestions[] = {
    {3,  // three wrong answers
     {"Wo ist das Schlafzimmer?", "Where is the bedroom?", "Où est la chambre ?"},
     {"Oben.", "Upstairs.", "En haut."},
     {"Unten.", "Downstairs.", "En bas."},
     {"Im Garten.", "In the garden.", "Dans le jardin."},
     {"Neben der Küche.", "Next to the kitchen.", "À côté de la cuisine."}},
    {4,  // the correct answer only
     {"Wie ist das Fenster?", "What is the window like?", "Comment est la fenêtre ?"},
     {"Groß.", "Big.", "Grande."}},
    {5,  // a blank first wrong answer beside a filled second one
     {"Worauf setzt sich Tom?", "What does Tom sit on?", "Sur quoi Tom s'assied-il ?"},
     {"Auf den Stuhl.", "On the chair.", "Sur la chaise."},
     {},
     {"Auf das Sofa.", "On the sofa.", "Sur le canapé."}},
    {6,  // inactive: the dialogue reader leaves it out, the story reader would list it
     {"Wer sagt: Bis morgen?", "Who says: see you tomorrow?", "Qui dit : à demain ?"},
     {"Tom.", "Tom.", "Tom."},
     {"Anna.", "Anna.", "Anna."},
     {},
     {},
     0},
};

// These go into a different file from the dialogue questions, so the numbers 3 .. 6 can be used
// again.
const ShapedQuestion storyQuestions[] = {
    {3,
     {"Was trinkt Anna morgens?", "What does Anna drink in the morning?", "Que boit Anna le matin ?"},
     {"Tee.", "Tea.", "Du thé."},
     {"Kaffee.", "Coffee.", "Du café."},
     {"Milch.", "Milk.", "Du lait."},
     {"Saft.", "Juice.", "Du jus."}},
    {4,
     {"Wann geht Anna ins Bett?", "When does Anna go to bed?", "Quand Anna va-t-elle au lit ?"},
     {"Um zehn Uhr.", "At ten o'clock.", "À dix heures."}},
    {5,
     {"Wo kocht Anna?", "Where does Anna cook?", "Où Anna cuisine-t-elle ?"},
     {"In der Küche.", "In the kitchen.", "Dans la cuisine."},
     {},
     {"Im Garten.", "In the garden.", "Dans le jardin."}},
    {6,
     {"Was hat das Haus?", "What does the house have?", "Qu'est-ce que la maison a ?"},
     {"Einen Garten.", "A garden.", "Un jardin."},
     {"Einen Keller.", "A cellar.", "Une cave."},
     {},
     {},
     0},
};

// The number is the key a topic is looked up by: with lesson 1 the entries below get 1 * 10 + 3 =
// 13 and 14. The point fills the DIS:POINT fields, the task the DIS:Topic memos.
struct Topic {
  int number;
  const char* reference;
  Words point, task;
};

const Topic topics[] = {
    {ReadersDemoLesson * 10 + 3, "D",
     {"Besuch bei Freunden", "Visiting friends", "Visite chez des amis"},
     {"Was sagst du, wenn du Freunde besuchst?", "What do you say when you visit friends?",
      "Que dis-tu quand tu rends visite à des amis ?"}},
    {ReadersDemoLesson * 10 + 4, "S",
     {"Dein Abend", "Your evening", "Ta soirée"},
     {"Was machst du abends? Erzähle in drei Sätzen.", "What do you do in the evening? Tell it in three sentences.",
      "Que fais-tu le soir ? Raconte en trois phrases."}},
};

// The teacher's part of one story page.
constexpr int TeacherPage = 2;
// The quoted example sentence stays German in all three versions; only the advice around it is
// translated.
const Words teacherPart = {"Achte auf die Wortstellung: Morgens kocht Anna.",
                           "Mind the word order: Morgens kocht Anna.",
                           "Attention à l'ordre des mots : Morgens kocht Anna."};

// Gives the letter that ends the per-language field names: 1 is "A", 2 is "B", 3 is "C".
QString letterOf(int language) { return QString(QChar(u'A' + language - 1)); }
QString programPath(const QString& rest) { return QStringLiteral("C:\\ZVQ_Main") + rest; }

// Good for a single run: error_, jobs_ and planned_ are never reset. The dictionary and the
// options are held by reference and must outlive the object.
class ReadersWriter {
 public:
  ReadersWriter(dictionary::Dictionary& d, const CourseOptions& options) : d_(d), options_(options) {}

  bool run(QString* error) {
    const QString n = QString::number(ReadersDemoLesson);
    // The chain stops at the first step that fails. Each step has its own transaction, so files
    // committed before the failure keep their new rows. writeSounds must stay last, or the rows
    // added by the steps above it would get no sounds.
    const bool ok =
        withTable(d_.Relate.StorybookComprehension, "GLO:F_StorybookComprehension",
                  QStringLiteral("\\LexoMain\\COD%1.tps").arg(n), [&](FileManager& a) { return addQuestions(a, dialogueQuestions); }) &&
        withTable(d_.Relate.StorybookComprehension, "GLO:F_StorybookComprehension",
                  QStringLiteral("\\LexoMain\\COS%1.tps").arg(n), [&](FileManager& a) { return addQuestions(a, storyQuestions); }) &&
        withTable(d_.Relate.DiscussionTopics, "GLO:F_DiscussionTopics", QStringLiteral("\\LexoMain\\DiscuTop.tps"),
                  [&](FileManager& a) { return addTopics(a); }) &&
        withTable(d_.Relate.StoryBook, "GLO:F_StoryBook", QStringLiteral("\\LexoMain\\ST%1.tps").arg(n),
                  [&](FileManager& a) { return addTeacherPart(a); }) &&
        writeSounds();
    if (!ok && error) *error = error_;
    return ok;
  }

 private:
  // Keeps only the first message, so a follow-on failure cannot hide the cause. The constant false
  // lets callers report and return in one expression.
  bool fail(const QString& text) {
    if (error_.isEmpty()) error_ = text;
    return false;
  }

  // Reads the field back after writing it: a value the field had to cut no longer equals its
  // clipped form. Nothing is returned, so callers must look at error_ before they insert or
  // update.
  void put(Record& r, const QString& name, const QString& value) {
    tables::FieldRef f = r.field(name);
    f = value;
    if (f.str() != text::clipped(value)) fail(QStringLiteral("%1: \"%2\" does not fit %3").arg(r.decl().label, value, name));
  }
  // The same check for one element of an array field. Callers pass the language number, 1 .. 3, as
  // the element.
  void putElement(Record& r, const QString& name, int element, const QString& value) {
    tables::FieldRef f = r.field(name)[element];
    f = value;
    if (f.str() != text::clipped(value)) fail(QStringLiteral("\"%1\" does not fit %2").arg(value, name));
  }

  bool withTable(RelationManager& relation, const char* nameGlobal, const QString& rest,
                 const std::function<bool(FileManager&)>& body) {
    // The name must be set before Open, because one relation serves both the COD and the COS file
    // and only this global tells them apart.
    if (!GLO.setFileNameValue(QLatin1String(nameGlobal), programPath(rest)))
      return fail(QStringLiteral("%1 names no table file").arg(QLatin1String(nameGlobal)));
    relation.Open();
    FileManager& access = relation.file();
    bool ok = access.beginTransaction();
    if (!ok) {
      fail(QStringLiteral("%1 could not be written").arg(access.fileName()));
    } else if (body(access) && error_.isEmpty()) {
      ok = access.commit();
      if (!ok) fail(QStringLiteral("%1 could not be written").arg(access.fileName()));
    } else {
      // Also reached when the body returned true but left a message in error_, as speak does when
      // a path cannot be resolved.
      access.rollback();
      ok = false;
    }
    // Runs after a failed begin, a commit and a rollback alike, so each Open has its Close.
    relation.Close();
    return ok;
  }

  bool insert(FileManager& a) {
    const Status s = a.tryInsert();
    return s == Status::Ok || fail(QStringLiteral("%1: %2").arg(a.fileName(), tables::statusText(s)));
  }

  // The array comes by reference so that its length is deduced. A number already in the file is
  // skipped without comparing texts; changing a text above therefore does not reach a file that
  // has the question.
  template <size_t N>
  bool addQuestions(FileManager& a, const ShapedQuestion (&questions)[N]) {
    auto& q = d_.STC;
    for (const ShapedQuestion& s : questions) {
      q.clear();
      q.NUMBER = s.number;
      const Status found = a.fetch(q.NUMBERKEY);
      if (found == Status::Ok) continue;
      if (found != Status::NotFound) return fail(QStringLiteral("%1: %2").arg(a.fileName(), tables::statusText(found)));
      // The number is set again after priming, so the key is right whatever priming puts into the
      // record.
      a.primeRecord();
      q.NUMBER = s.number;
      for (int l = 1; l <= Languages; ++l) {
        // The question has a separate field for each language, while each answer is an array with
        // the language as its index.
        put(q, QStringLiteral("STC:QUESTION") + letterOf(l), s.question.in(l));
        putElement(q, QStringLiteral("STC:AnswerCorrect"), l, s.correct.in(l));
        putElement(q, QStringLiteral("STC:AnswerDummy1"), l, s.wrong1.in(l));
        putElement(q, QStringLiteral("STC:ANSWERDUMMY2"), l, s.wrong2.in(l));
        putElement(q, QStringLiteral("STC:ANSWERDUMMY3"), l, s.wrong3.in(l));
      }
      q.Active = s.active;
      // The put calls cannot stop the loop themselves; their message is checked here, before a cut
      // text gets into the file.
      if (!error_.isEmpty() || !insert(a)) return false;
    }
    return true;
  }

  bool addTopics(FileManager& a) {
    auto& t = d_.DIS;
    for (const Topic& topic : topics) {
      t.clear();
      t.NUMBER = topic.number;
      const Status found = a.fetch(t.NumberKey);
      if (found == Status::Ok) continue;
      // Only NotFound means the topic may be added. Any other status is a read failure and ends
      // the step.
      if (found != Status::NotFound) return fail(QStringLiteral("%1: %2").arg(a.fileName(), tables::statusText(found)));
      a.primeRecord();
      t.NUMBER = topic.number;
      t.SUBTHEMENO = ReadersDemoLesson;
      t.REFERENCE = topic.reference;
      static const char* const memos[] = {"DIS:TopicA", "DIS:TopicB", "DIS:TopicC"};
      for (int l = 1; l <= Languages; ++l) {
        put(t, QStringLiteral("DIS:POINT") + letterOf(l), topic.point.in(l));
        put(t, QLatin1String(memos[l - 1]), topic.task.in(l));
      }
      if (!error_.isEmpty() || !insert(a)) return false;
    }
    return true;
  }

  bool addTeacherPart(FileManager& a) {
    auto& s = d_.STO;
    s.clear();
    s.Number = TeacherPage;
    // The page has to exist already, so here NotFound is an error too, unlike in the two methods
    // above.
    if (a.fetch(s.NO) != Status::Ok) return fail(QStringLiteral("%1: no page %2").arg(a.fileName()).arg(TeacherPage));
    // Either sign counts as a teacher part: the switch being on, or a German text being there.
    // Such a page is left alone and the step still succeeds.
    if (s.TEACHERON.toInt() == 1 || !s.TeacherA.isBlank()) return true;
    s.TEACHERON = 1;
    for (int l = 1; l <= Languages; ++l) put(s, QStringLiteral("STO:Teacher") + letterOf(l), teacherPart.in(l));
    if (!error_.isEmpty()) return false;
    const Status u = a.tryUpdate();
    return u == Status::Ok || fail(QStringLiteral("%1: %2").arg(a.fileName(), tables::statusText(u)));
  }

  // ---- Sounds ----------------------------------------------------------------------------------

  QString localFile(const QString& rest) {
    // On failure the reason goes to error_ and speak sees the path as returned; withTable then
    // ends the step because error_ is filled.
    const paths::Resolved resolved = paths::resolve(programPath(rest));
    if (!resolved.ok()) fail(resolved.error);
    return resolved.localPath;
  }

  // Plans a sound without making it. Blank texts are passed over, and so are files that exist.
  // planned_ catches a path asked for twice in one run, which the file check would miss because
  // nothing is written until speakAll.
  void speak(const QString& rest, const QString& text, int language, bool slow = false) {
    const QString path = localFile(rest);
    if (path.isEmpty() || text::clipped(text).isEmpty() || QFileInfo::exists(path) || planned_.contains(path)) return;
    planned_.insert(path);
    // The language travels as a digit character, so 2 becomes '2'.
    jobs_.push_back({path, text::clipped(text), QChar(u'0' + language), slow});
  }

  // Every question of a set as its reader names them: the question and each filled answer.
  bool speakQuestions(QChar reader, const QString& file) {
    return withTable(d_.Relate.StorybookComprehension, "GLO:F_StorybookComprehension", file, [&](FileManager& a) {
      auto& q = d_.STC;
      // Walks all rows in file order without looking at Active, so the inactive question 6 gets
      // sounds as well.
      a.setOrder(nullptr);
      while (a.next() == Status::Ok) {
        const int number = int(q.NUMBER.toInt());
        for (int l = 1; l <= Languages; ++l) {
          const QString letter = letterOf(l);
          auto name = [&](QChar part) {
            return books::questionSound(QString(), reader, reader, ReadersDemoLesson, letter, number, part);
          };
          // Blank answers drop out in speak. Question 5 has no first and no third wrong answer, so
          // it gets Q, A and U in each language but no T or V.
          speak(name(u'Q'), q.field(QStringLiteral("STC:QUESTION") + letter).str(), l);
          speak(name(u'A'), q.AnswerCorrect[l].str(), l);
          speak(name(u'T'), q.AnswerDummy1[l].str(), l);
          speak(name(u'U'), q.ANSWERDUMMY2[l].str(), l);
          speak(name(u'V'), q.ANSWERDUMMY3[l].str(), l);
        }
      }
      return true;
    });
  }

  bool speakStory() {
    return withTable(d_.Relate.StoryBook, "GLO:F_StoryBook",
                     QStringLiteral("\\LexoMain\\ST%1.tps").arg(ReadersDemoLesson), [&](FileManager& a) {
                       auto& s = d_.STO;
                       a.setOrder(&s.NO);
                       while (a.next() == Status::Ok) {
                         const int page = int(s.Number.toInt());
                         for (int l = 1; l <= Languages; ++l) {
                           const QChar letter = letterOf(l).at(0);
                           // Each text is planned at two speeds, N and the slow S. A page with a
                           // story text in all three languages needs 3 * 2 = 6 sounds, or 12 with
                           // a full teacher part.
                           for (const QChar speed : {QChar(u'N'), QChar(u'S')}) {
                             const bool slow = speed == QChar(u'S');
                             speak(books::storyPageSound(QString(), ReadersDemoLesson, letter, page, speed),
                                   s.field(QStringLiteral("STO:Story") + letter).str(), l, slow);
                             if (s.TEACHERON.toInt() == 1)
                               speak(books::storyTeacherSound(QString(), ReadersDemoLesson, letter, page, speed),
                                     s.field(QStringLiteral("STO:Teacher") + letter).str(), l, slow);
                           }
                         }
                       }
                       return true;
                     });
  }

  bool writeSounds() {
    if (!options_.sounds) return true;
    // 0 sets no limit to one lesson; another lesson's number means there is nothing to do here,
    // which counts as success.
    if (options_.soundsOfLessonOnly != 0 && options_.soundsOfLessonOnly != ReadersDemoLesson) return true;
    const QString n = QString::number(ReadersDemoLesson);
    if (!speakStory() || !speakQuestions(u'D', QStringLiteral("\\LexoMain\\COD%1.tps").arg(n)) ||
        !speakQuestions(u'S', QStringLiteral("\\LexoMain\\COS%1.tps").arg(n)))
      return false;
    if (!error_.isEmpty()) return false;
    QString why;
    // All three tables are closed again before the speaking starts, and it gets the whole list in
    // one call. With no job left, as when each file exists, it is not called.
    if (!jobs_.empty() && !speakAll(jobs_, &why)) return fail(why);
    return true;
  }

  dictionary::Dictionary& d_;
  const CourseOptions& options_;
  QString error_;
  std::vector<SpeechJob> jobs_;
  QSet<QString> planned_;
};

}  // namespace

bool writeDemoReaders(dictionary::Dictionary& d, const CourseOptions& options, QString* error) {
  return ReadersWriter(d, options).run(error);
}

}  // namespace lexo::demo
