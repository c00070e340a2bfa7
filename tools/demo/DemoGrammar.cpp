// The grammar tutor's demo data (see the header).
#include "DemoGrammar.h"

#include "DemoCourse.h"
#include "DemoMedia.h"

#include "dictionary/Dictionary.h"
#include "grammar/Hybrido_Stu.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"

#include <QFileInfo>
#include <functional>
#include <vector>

namespace lexo::demo {

namespace {

using dictionary::GLO;
using tables::FileManager;
using tables::KeyDecl;
using tables::Record;
using tables::RelationManager;
using tables::Status;

// Languages are numbered from 1 and kept at index learn - 1, so language 4 reads index 3. Raising
// this number needs a further entry in words, drills, the title, grammar and note arrays of Topic
// and the instructions in writeDrills, or the loops read past their ends.
constexpr int Languages = 4;

// The texts of one learn language. Positions 0 to 2 are food and position 3 is the animal, which
// is why the right answer to the listen question is word[3] in writeSounds.
struct Words {
  const char* word[4];  // the four things, with their articles
  // Offered as the second right answer in questions 1 and 3, so that "apple" counts beside "the
  // apple".
  const char* bare[4];  // without
  const char* question;
  const char* listen;  // the question of the spoken-only question
};
// German, English, French, Spanish.
const Words words[] = {
    {{"der Apfel", "die Banane", "das Brot", "die Katze"}, {"Apfel", "Banane", "Brot", "Katze"}, "Was ist das?",
     "Hör zu: Welches Wort ist das Tier?"},
    {{"the apple", "the banana", "the bread", "the cat"}, {"apple", "banana", "bread", "cat"}, "What is this?",
     "Listen: which word is the animal?"},
    {{"la pomme", "la banane", "le pain", "le chat"}, {"pomme", "banane", "pain", "chat"}, "Qu'est-ce que c'est ?",
     "Écoute : quel mot est l'animal ?"},
    {{"la manzana", "el plátano", "el pan", "el gato"}, {"manzana", "plátano", "pan", "gato"}, "¿Qué es esto?",
     "Escucha: ¿qué palabra es el animal?"},
};
// Same order as Words::word: writePictures draws entry k into the file named by pictureNames[k],
// and the questions pair that picture with word[k]. Reordering one list alone would show the wrong
// thing for an answer.
const char* const pictograms[] = {"\U0001F34E", "\U0001F34C", "\U0001F35E", "\U0001F408"};
// Base names without folder or extension. writePictures creates the files and writeHybrid stores
// their paths from this one list, so the two agree.
const char* const pictureNames[] = {"GramApple", "GramBanana", "GramBread", "GramCat"};

// One grammar topic in four languages. Title and grammar are picked by the learn language, so a
// topic file holds one of each, while the four notes go into every topic file side by side.
struct Topic {
  const char* reference;
  const char* wordType;
  int number;
  const char* title[4];
  const char* grammar[4];
  const char* note[4];
};
// Other code leans on these values: the exercises link to "N01" and "V01" by text, writeDrills
// takes the number of topics[1], and the sounds of the hybrid exercise are filed under topic
// number 1, which is N01 here.
const Topic topics[] = {
    {"N01", "NOU", 1,
     {"Nomen und ihre Artikel", "Nouns and their articles", "Les noms et leurs articles", "Los sustantivos y sus artículos"},
     {"<p><b>Der Artikel</b> zeigt das Geschlecht: <i>der</i> (maskulin), <i>die</i> (feminin), <i>das</i> (neutral).</p>"
      "<p>Lerne jedes Nomen mit seinem Artikel: der Apfel, die Banane, das Brot.</p>",
      "<p><b>The article</b> comes before the noun: <i>the</i> for every noun, <i>a</i> or <i>an</i> for one thing.</p>"
      "<p>Learn each noun with its article: the apple, the banana, the bread.</p>",
      "<p><b>L'article</b> montre le genre : <i>le</i> (masculin), <i>la</i> (féminin), <i>les</i> (pluriel).</p>"
      "<p>Apprends chaque nom avec son article : la pomme, le pain.</p>",
      "<p><b>El artículo</b> muestra el género: <i>el</i> (masculino), <i>la</i> (femenino).</p>"
      "<p>Aprende cada sustantivo con su artículo: la manzana, el pan.</p>"},
     {"Nomen schreibt man groß.", "Nouns take an article.", "Les noms ont un genre.", "Los sustantivos tienen género."}},
    {"V01", "VER", 2,
     {"Verben im Präsens", "Verbs in the present tense", "Les verbes au présent", "Los verbos en presente"},
     {"<p>Das Verb hat im Präsens eine Endung für jede Person: ich kauf<b>e</b>, du kauf<b>st</b>, sie kauf<b>t</b>.</p>",
      "<p>In the present tense only the third person singular takes an ending: I buy, she buy<b>s</b>.</p>",
      "<p>Au présent, le verbe change avec la personne : je mang<b>e</b>, tu mang<b>es</b>, nous mange<b>ons</b>.</p>",
      "<p>En presente, el verbo cambia con la persona: compr<b>o</b>, compr<b>as</b>, compr<b>a</b>.</p>"},
     {"Das Verb steht an zweiter Stelle.", "The verb follows the subject.", "Le verbe suit le sujet.",
      "El verbo sigue al sujeto."}},
    // Two topics of one title, under two word types.
    {"W01", "ADV", 3, {"Die Satzstellung", "Word order", "L'ordre des mots", "El orden de las palabras"},
     {"<p>Zeitangaben wie <i>heute</i> stehen nach dem Verb oder am Anfang.</p>",
      "<p>Time words like <i>today</i> go at the end or at the start.</p>",
      "<p>Les mots de temps comme <i>aujourd'hui</i> vont au début ou à la fin.</p>",
      "<p>Las palabras de tiempo como <i>hoy</i> van al principio o al final.</p>"},
     {"", "", "", ""}},
    {"W02", "ADJ", 4, {"Die Satzstellung", "Word order", "L'ordre des mots", "El orden de las palabras"},
     {"<p>Das Adjektiv steht vor dem Nomen: das <i>frische</i> Brot.</p>",
      "<p>The adjective goes before the noun: the <i>fresh</i> bread.</p>",
      "<p>L'adjectif suit souvent le nom : le pain <i>frais</i>.</p>",
      "<p>El adjetivo suele ir después del sustantivo: el pan <i>fresco</i>.</p>"},
     {"", "", "", ""}},
};

// One language's material for the drills. In orders, the digits 1 to 4 pick from a, b, c and d, 0
// is instructionWord and 9 is inSentence. German "1093" therefore reads ich, esse, gern, das Brot,
// and Spanish "1903" reads yo, siempre, como, el pan. The third order differs by language: German
// "2143" puts the verb first, the others use "4123" and begin with the time word.
struct Drill {
  const char* a[4];  // subjects
  const char* b[4];  // verb forms
  const char* c[3];  // things
  const char* d[2];  // time words
  const char* task[3];
  const char* instructionWord;  // line 2
  // The additional word that the digit 9 stands for; its place in the order depends on the
  // language.
  const char* inSentence;       // line 2
  const char* model[3];
  const char* orders[3];
  const char* endings[3];
  // A single hint, repeated for each line that is written.
  const char* hint;
};
// One row per learn language in the order of words, read as drills[learn - 1].
const Drill drills[] = {
    {{"ich", "du", "Anna", "wir"}, {"kaufe", "kaufst", "kauft", "kaufen"}, {"einen Apfel", "das Brot", "eine Banane"},
     {"heute", "morgen"},
     {"Anna / kaufen / das Brot / heute", "ich / essen / gern / das Brot", "du / kaufen / heute / das Brot ?"}, "esse",
     "gern", {"Anna kauft das Brot heute.", "Ich esse gern das Brot.", "Kaufst du heute das Brot?"},
     {"1234", "1093", "2143"}, {".", ".", "?"}, "Achte auf die Endung des Verbs."},
    {{"I", "you", "Anna", "we"}, {"buy", "buys", "eat", "eats"}, {"an apple", "the bread", "a banana"},
     {"today", "tomorrow"}, {"Anna / buy / the bread / today", "I / like / the bread / very much", "today / you / buy / the bread"},
     "like", "very much", {"Anna buys the bread today.", "I like the bread very much.", "Today you buy the bread."},
     {"1234", "1039", "4123"}, {".", ".", "."}, "Mind the ending of the verb."},
    {{"je", "tu", "Anna", "nous"}, {"achète", "achètes", "mange", "manges"}, {"une pomme", "le pain", "une banane"},
     {"aujourd'hui", "demain"}, {"Anna / acheter / le pain / aujourd'hui", "je / manger / souvent / le pain",
      "demain / tu / acheter / le pain"},
     "mange", "souvent", {"Anna achète le pain aujourd'hui.", "Je mange souvent le pain.", "Demain tu achètes le pain."},
     {"1234", "1093", "4123"}, {".", ".", "."}, "Attention à la terminaison du verbe."},
    {{"yo", "tú", "Ana", "nosotros"}, {"compro", "compras", "compra", "como"}, {"una manzana", "el pan", "un plátano"},
     {"hoy", "mañana"}, {"Ana / comprar / el pan / hoy", "yo / siempre / comer / el pan", "mañana / tú / comprar / el pan"},
     "como", "siempre", {"Ana compra el pan hoy.", "Yo siempre como el pan.", "Mañana tú compras el pan."},
     {"1234", "1903", "4123"}, {".", ".", "."}, "Fíjate en la terminación del verbo."},
};

// Writes the grammar data in a single run: four tables for each learn language, then the pictures
// and sounds they refer to. The table methods share one path: withTable opens the file and wraps a
// transaction round the work, add inserts the records whose key is missing, and put fills the
// fields. Since put returns nothing, error_ carries its failures up to add and withTable.
class GrammarWriter {
 public:
  // Both arguments are kept as references, so they must outlive the writer.
  GrammarWriter(dictionary::Dictionary& d, const CourseOptions& options) : d_(d), options_(options) {}

  // Stops at the first failure. Each table is committed on its own, so tables finished before the
  // failure stay written, and a later run finds their keys and goes on from there.
  bool run() {
    for (int learn = 1; learn <= Languages; ++learn)
      if (!writeTopics(learn) || !writeExercises(learn) || !writeHybrid(learn) || !writeDrills(learn)) return false;
    // The pictures are shared by the four languages and so are written once, outside the loop.
    return writePictures() && writeSounds();
  }
  QString error() const { return error_; }

 private:
  // Keeps the first text and ignores later ones, because the first is closest to the cause: when
  // put reports a text that does not fit, the "could not be written" that withTable adds
  // afterwards must not replace it. The false result lets callers write return fail(...).
  bool fail(const QString& text) {
    if (error_.isEmpty()) error_ = text;
    return false;
  }
  // The full form with a drive letter, used for opening files: as a table's file name and as input
  // to paths::resolve.
  static QString programPath(const QString& rest) { return QStringLiteral("C:\\ZVQ_Main") + rest; }
  // The form kept inside records, which begins at the colon without a drive letter:
  // ":\ZVQ_Main\LexoImag\GramCat.jpg" where programPath gives "C:\ZVQ_Main\LexoImag\GramCat.jpg".
  // Both must name the same tree.
  static QString storedPath(const QString& rest) { return QStringLiteral(":\\ZVQ_Main") + rest; }
  // The literals hold umlauts and accents as UTF-8, so text from the tables above goes through
  // here and not through a Latin-1 conversion.
  static QString u(const char* s) { return QString::fromUtf8(s); }

  // Writes a text and reads it back to notice one that the field cut short. A failure only sets
  // error_, and the calling lambdas go on filling the record; add and withTable look at error_
  // before anything is inserted or committed.
  void put(Record& r, const QString& name, const QString& value) {
    tables::FieldRef f = r.field(name);
    f = value;
    // The comparison is with the clipped form of the value, so whatever text::clipped takes off
    // does not count as lost text.
    if (f.str() != text::clipped(value))
      fail(QStringLiteral("%1: the text \"%2\" does not fit %3").arg(r.decl().label, value, name));
  }
  // Numbers are widened to 64 bits before the assignment and are not read back, unlike texts.
  void put(Record& r, const QString& name, int value) { r.field(name) = std::int64_t(value); }

  // Runs body on one file inside a transaction, so the file receives the records of that body
  // together or not at all. The relation is closed on success and on failure alike.
  bool withTable(RelationManager& relation, const char* nameGlobal, const QString& rest,
                 const std::function<bool(FileManager&)>& body) {
    // Must come before Open: the same relation serves four files in turn, and this name selects
    // the one for the current language. The change outlasts the call, and writeDemoGrammar puts
    // the old name back.
    GLO.setFileNameValue(QLatin1String(nameGlobal), programPath(rest));
    relation.Open();
    FileManager& access = relation.file();
    bool ok = access.beginTransaction();
    // error_ is tested as well as the result of body, because a put that failed while a key was
    // being set does not make add return false when the record is then found.
    if (ok && body(access) && error_.isEmpty()) ok = access.commit();
    else {
      // ok still holds the result of beginTransaction here, so a transaction that never began is
      // not rolled back.
      if (ok) access.rollback();
      ok = false;
    }
    relation.Close();
    // Leaves an earlier, more exact message in place, since fail keeps the first one.
    if (!ok) fail(QStringLiteral("%1 could not be written").arg(access.fileName()));
    return ok;
  }

  // Inserts one record unless its key exists. setKey runs twice: once to look the record up, and
  // again after primeRecord, so that the new record carries the key whatever priming did to the
  // buffer.
  bool add(FileManager& access, const KeyDecl& key, const std::function<void(Record&)>& setKey,
           const std::function<void(Record&)>& fill) {
    Record& r = access.buffer();
    setKey(r);
    const Status found = access.fetch(key);
    // A record that is found counts as success and is not compared or updated, so changed demo
    // texts do not reach a file that already has the key.
    if (found == Status::Ok) return true;
    // Any status other than NotFound is an error. Taking it for a missing record would lead to an
    // insert after a failed read.
    if (found != Status::NotFound) return fail(QStringLiteral("%1: %2").arg(access.fileName(), statusText(found)));
    access.primeRecord();
    setKey(r);
    fill(r);
    // fill cannot report a failure itself, so error_ is checked before the insert and a record
    // with a shortened text is not added.
    if (!error_.isEmpty()) return false;
    const Status s = access.tryInsert();
    return s == Status::Ok || fail(QStringLiteral("%1: a record was not written: %2").arg(access.fileName(), statusText(s)));
  }

  // Fills the topic file of one learn language, for example WordTyp2.tps for English. The lookup
  // key is made of reference and word type, so the two topics titled "Word order" remain separate
  // records.
  bool writeTopics(int learn) {
    return withTable(d_.Relate.Lexo_WordType1, "GLO:F_Lexo_WordType1", QStringLiteral("\\LexoMain\\WordTyp%1.tps").arg(learn),
                     [&](FileManager& a) {
                       for (const Topic& t : topics)
                         if (!add(
                                 a, d_.VOW1.RefKey,
                                 [&](Record& r) {
                                   put(r, QStringLiteral("VOW1:Reference"), u(t.reference));
                                   put(r, QStringLiteral("VOW1:WordType"), u(t.wordType));
                                 },
                                 [&](Record& r) {
                                   // Title and grammar text are in the learn language only.
                                   put(r, QStringLiteral("VOW1:WORDDETAIL"), u(t.title[learn - 1]));
                                   put(r, QStringLiteral("VOW1:NUMBER"), t.number);
                                   put(r, QStringLiteral("VOW1:ACTIVE"), 1);
                                   // Repeats the number, so both fields run from 1 to 4 in table
                                   // order.
                                   put(r, QStringLiteral("VOW1:ORDER"), t.number);
                                   put(r, QStringLiteral("VOW1:Grammar"), u(t.grammar[learn - 1]));
                                   // Notes1 to Notes4 hold the note in German, English, French and
                                   // Spanish whatever the learn language; W01 and W02 have empty
                                   // notes.
                                   for (int l = 1; l <= Languages; ++l)
                                     put(r, QStringLiteral("VOW1:Notes%1").arg(l), u(t.note[l - 1]));
                                 }))
                           return false;
                       return true;
                     });
  }

  // Fills the list of exercises for one learn language. The rows differ in type, topic link, title
  // and active mark; the remaining fields are the same for each row of the file.
  bool writeExercises(int learn) {
    const Words& w = words[learn - 1];
    return withTable(
        d_.Relate.ExerciseMasterHeader, "GLO:F_ExerciseMasterHeader", QStringLiteral("\\LexoMain\\GramExe%1.tps").arg(learn),
        [&](FileManager& a) {
          // The part of an exercise that varies from row to row.
          struct Row {
            // learn * 100 plus the position, so English has 201 to 205. The first must equal
            // demoGrammarHybridExercise(learn), because the sound files of the hybrid exercise are
            // named with that number.
            int number;
            const char* type;
            int lessonType;
            // The reference of a topic written by writeTopics; it has to match one of those texts.
            const char* link;
            const char* title;
            // 0 only for the last row, which gives the demo an exercise that is present but
            // switched off.
            int active;
          } rows[] = {
              {learn * 100 + 1, "H", 1, "N01", "Articles: name the picture", 1},
              {learn * 100 + 2, "P", 3, "V01", "Building sentences", 1},
              {learn * 100 + 3, "P", 7, "N01", "Teacher's notes on nouns", 1},
              {learn * 100 + 4, "P", 5, "V01", "A short film on verbs", 1},
              {learn * 100 + 5, "H", 1, "N01", "Articles: more pictures (in preparation)", 0},
          };
          for (const Row& row : rows)
            if (!add(
                    a, d_.HEAD.HEADNOKEY, [&](Record& r) { put(r, QStringLiteral("HEAD:NUMBER"), row.number); },
                    [&](Record& r) {
                      // The language goes in as text, through the put that checks the fit, while
                      // the other numbers of this record use the integer one.
                      put(r, QStringLiteral("HEAD:LanguageLearn"), QString::number(learn));
                      put(r, QStringLiteral("HEAD:TYPE"), u(row.type));
                      put(r, QStringLiteral("HEAD:LESSONTYPE"), row.lessonType);
                      put(r, QStringLiteral("HEAD:GramLink"), u(row.link));
                      put(r, QStringLiteral("HEAD:TITLE"), u(row.title));
                      put(r, QStringLiteral("HEAD:HEADER"), u(row.title));
                      put(r, QStringLiteral("HEAD:Active"), row.active);
                      // Each row carries the file names whatever its type. GHyb and GStru are the
                      // very files that writeHybrid and writeDrills fill for this language, so a
                      // renamed file must change in both places.
                      put(r, QStringLiteral("HEAD:FileNameF"), storedPath(QStringLiteral("\\LexoMain\\GHyb%1.tps").arg(learn)));
                      put(r, QStringLiteral("HEAD:FileNameStrukturen"),
                          storedPath(QStringLiteral("\\LexoMain\\GStru%1.tps").arg(learn)));
                      put(r, QStringLiteral("HEAD:FileNameNotes"), storedPath(QStringLiteral("\\LexoBook\\T1N%1.NOT").arg(learn)));
                      put(r, QStringLiteral("HEAD:VIDEOFILE"), storedPath(QStringLiteral("\\LexoData\\Verbs.mp4")));
                      put(r, QStringLiteral("HEAD:DOALL"), 0);
                      put(r, QStringLiteral("HEAD:ONLYDO"), 3);
                      put(r, QStringLiteral("HEAD:TIMETODOEXERCISE"), 120);
                      put(r, QStringLiteral("HEAD:TIMETODOMULTI"), 90);
                      put(r, QStringLiteral("HEAD:TIMETODOMULTISOUND"), 90);
                      put(r, QStringLiteral("HEAD:TIMEPERQUESTIONMULTI"), 30);
                      put(r, QStringLiteral("HEAD:TIMEPERQUESTIONMULTISOUND"), 30);
                      put(r, QStringLiteral("HEAD:TIMEEXERCISEOVER"), 10);
                      put(r, QStringLiteral("HEAD:DELAYTIME"), 2);
                      put(r, QStringLiteral("HEAD:USEHEADIMAGE"), 0);
                      put(r, QStringLiteral("HEAD:COMPREHENSIONSOUNDTEXT"), QStringLiteral("R"));
                      // Indexed by the language of the instruction, not by the learn language.
                      // INSTRUCTION2 is "What is this? the apple ..." in each of the four files.
                      for (int l = 1; l <= Languages; ++l)
                        put(r, QStringLiteral("HEAD:INSTRUCTION%1").arg(l),
                            u(words[l - 1].question) + QStringLiteral(" ") + u(words[l - 1].word[0]) + QStringLiteral(" ..."));
                      Q_UNUSED(w);
                    }))
              return false;
          return true;
        });
  }

  // The five questions: full; only a second wrong answer; a second right answer; spoken only;
  // unusable.
  bool writeHybrid(int learn) {
    // The answers are in the learn language, so each GHyb file has the same five questions with
    // other words.
    const Words& w = words[learn - 1];
    return withTable(d_.Relate.Hybrid, "GLO:F_Hybrid", QStringLiteral("\\LexoMain\\GHyb%1.tps").arg(learn), [&](FileManager& a) {
      // Turns a position in the word list into the stored path of its picture: 3 gives
      // ":\ZVQ_Main\LexoImag\GramCat.jpg".
      const auto picture = [](int thing) { return storedPath(QStringLiteral("\\LexoImag\\%1.jpg").arg(QLatin1String(pictureNames[thing]))); };
      for (int q = 1; q <= 5; ++q) {
        if (!add(
                a, d_.HYB.NUMBERKEY, [&](Record& r) { put(r, QStringLiteral("HYB:NUMBER"), q); },
                [&](Record& r) {
                  // The sound marks start at 0, so the cases below name only those they turn on.
                  // This has to stay ahead of the switch, or it would wipe the marks set there.
                  for (const char* mark : {"HYB:QUESTIONSHOWSOUNDON", "HYB:ANSWEROK1SOUNDON", "HYB:ANSWEROK2SOUNDON",
                                           "HYB:ANSWERDUMMY1SOUNDON", "HYB:ANSWERDUMMY2SOUNDON", "HYB:ANSWERDUMMY3SOUNDON"})
                    put(r, QLatin1String(mark), 0);
                  // Question 4 asks for the animal and the others ask what the picture shows. This
                  // field is in the learn language.
                  put(r, QStringLiteral("HYB:QUESTIONSHOW"), u(q == 4 ? w.listen : w.question));
                  // The same question in the four languages: l = 1 gives QUESTIONA in German and l
                  // = 4 gives QUESTIOND in Spanish.
                  for (int l = 1; l <= Languages; ++l)
                    put(r, QStringLiteral("HYB:QUESTION%1").arg(QChar(u'A' + l - 1)), u(q == 4 ? words[l - 1].listen : words[l - 1].question));
                  switch (q) {
                    case 1:
                      put(r, QStringLiteral("HYB:QUESTIONIMAGE1"), picture(0));
                      put(r, QStringLiteral("HYB:ANSWERCORRECT1"), u(w.word[0]));
                      put(r, QStringLiteral("HYB:ANSWERCORRECT2"), u(w.bare[0]));
                      // The wrong answers are the other three things, word[1] to word[3], so none
                      // of them equals the right one.
                      for (int k = 1; k <= 3; ++k) put(r, QStringLiteral("HYB:ANSWERDUMMY%1").arg(k), u(w.word[k]));
                      // These six marks match the six sounds that writeSounds makes for question
                      // 1. ANSWEROK2 stays off because no sound is made for the bare word.
                      for (const char* mark : {"HYB:QUESTIONSHOWSOUNDON", "HYB:ANSWEROK1SOUNDON", "HYB:ANSWERDUMMY1SOUNDON",
                                               "HYB:ANSWERDUMMY2SOUNDON", "HYB:ANSWERDUMMY3SOUNDON", "HYB:QUESTIONSOUND1"})
                        put(r, QLatin1String(mark), 1);
                      break;
                    // ANSWERDUMMY1 is left blank on purpose while the second is filled, so a
                    // reader of the record must not stop at the first empty answer. It is also the
                    // one question with two pictures and IMAGEPLUS set.
                    case 2:
                      put(r, QStringLiteral("HYB:QUESTIONIMAGE1"), picture(1));
                      put(r, QStringLiteral("HYB:QUESTIONIMAGE2"), picture(3));
                      put(r, QStringLiteral("HYB:IMAGEPLUS"), 1);
                      put(r, QStringLiteral("HYB:ANSWERCORRECT1"), u(w.word[1]));
                      put(r, QStringLiteral("HYB:ANSWERDUMMY2"), u(w.word[2]));
                      break;
                    case 3:
                      // The first picture blank, the second filled.
                      put(r, QStringLiteral("HYB:QUESTIONIMAGE2"), picture(2));
                      put(r, QStringLiteral("HYB:ANSWERCORRECT1"), u(w.word[2]));
                      put(r, QStringLiteral("HYB:ANSWERCORRECT2"), u(w.bare[2]));
                      put(r, QStringLiteral("HYB:ANSWERDUMMY1"), u(w.word[0]));
                      break;
                    // No answer text is stored. The answers exist only as the four sounds made for
                    // question 4 in writeSounds, and these marks must agree with that list.
                    case 4:
                      put(r, QStringLiteral("HYB:QUESTIONIMAGE1"), picture(3));
                      for (const char* mark : {"HYB:QUESTIONSHOWSOUNDON", "HYB:ANSWEROK1SOUNDON", "HYB:ANSWERDUMMY1SOUNDON",
                                               "HYB:ANSWERDUMMY2SOUNDON"})
                        put(r, QLatin1String(mark), 1);
                      break;
                    // Question 5 has a wrong answer but no right one, as text or as sound, which
                    // is what makes it unusable.
                    default:
                      put(r, QStringLiteral("HYB:ANSWERDUMMY1"), u(w.word[1]));
                      break;
                  }
                  // Set for question 5 too, so what rules that question out is its missing right
                  // answer and not this mark.
                  put(r, QStringLiteral("HYB:Active"), 1);
                }))
          return false;
      }
      return true;
    });
  }

  // Writes two drills from the same material. Drill A has three lines and drill B leaves out the
  // third, so the files hold both a full and a shorter record.
  bool writeDrills(int learn) {
    const Drill& dr = drills[learn - 1];
    return withTable(d_.Relate.StrukturUbung, "GLO:F_StrukturUbung", QStringLiteral("\\LexoMain\\GStru%1.tps").arg(learn),
                     [&](FileManager& a) {
                       // Two drills whose references agree in their first 20 characters.
                       for (const char* reference : {"Present tense practice A", "Present tense practice B"}) {
                         // The references are 24 characters long and differ only in the last one,
                         // so the drill is told apart by its ending.
                         const bool second = QLatin1String(reference).endsWith(QLatin1Char('B'));
                         if (!add(
                                 a, d_.STR.ReferenceKey, [&](Record& r) { put(r, QStringLiteral("STR:REFERENCE"), u(reference)); },
                                 [&](Record& r) {
                                   // Ties both drills to the verb topic, number 2, by its position
                                   // in topics.
                                   put(r, QStringLiteral("STR:LessonFrom"), topics[1].number);
                                   // The bounds 4, 4, 3 and 2 are the sizes of a, b, c and d in
                                   // Drill, and the field names count from 1. The word orders
                                   // refer to these groups by digit, so moving words between
                                   // groups changes the sentences.
                                   for (int k = 0; k < 4; ++k) put(r, QStringLiteral("STR:FIELDA%1").arg(k + 1), u(dr.a[k]));
                                   for (int k = 0; k < 4; ++k) put(r, QStringLiteral("STR:FIELDB%1").arg(k + 1), u(dr.b[k]));
                                   for (int k = 0; k < 3; ++k) put(r, QStringLiteral("STR:FIELDC%1").arg(k + 1), u(dr.c[k]));
                                   for (int k = 0; k < 2; ++k) put(r, QStringLiteral("STR:FIELDD%1").arg(k + 1), u(dr.d[k]));
                                   // Line 1: subject, verb, thing, time.  Line 2: subject, the given
                                   // verb, the extra word, thing.  Line 3 (the first drill only): a
                                   // question with the verb first.
                                   const int lines = second ? 2 : 3;
                                   // n counts from 1 in the field names and from 0 in the arrays.
                                   // For German, n = 1 stores order "1234" with ending ".", and n
                                   // = 3 stores "2143" with "?".
                                   for (int n = 1; n <= lines; ++n) {
                                     put(r, QStringLiteral("STR:LINE%1INSTRUCTION").arg(n), u(dr.task[n - 1]));
                                     put(r, QStringLiteral("STR:WORDORDER%1").arg(n), u(dr.orders[n - 1]));
                                     put(r, QStringLiteral("STR:USEPUNCTUATION%1").arg(n), u(dr.endings[n - 1]));
                                     put(r, QStringLiteral("STR:SHOWLINE%1").arg(n), u(dr.hint));
                                   }
                                   put(r, QStringLiteral("STR:INSTRUCTIONWORD2"), u(dr.instructionWord));
                                   static const char* const instructions[] = {
                                       "Setze die Wörter zu Sätzen zusammen.", "Put the words together into sentences.",
                                       "Assemble les mots en phrases.", "Junta las palabras para formar frases."};
                                   // Once in the learn language, then in the four languages under
                                   // numbered names.
                                   put(r, QStringLiteral("STR:Instruction"), u(instructions[learn - 1]));
                                   for (int l = 1; l <= Languages; ++l)
                                     put(r, QStringLiteral("STR:Instruction%1").arg(l), u(instructions[l - 1]));
                                   put(r, QStringLiteral("STR:INSENTENCE2"), u(dr.inSentence));
                                 }))
                           return false;
                       }
                       return true;
                     });
  }

  // Draws the pictures that the hybrid questions name. A file that exists is kept, and the first
  // path or drawing that fails ends the method with its reason.
  bool writePictures() {
    for (int k = 0; k < 4; ++k) {
      const paths::Resolved file =
          paths::resolve(programPath(QStringLiteral("\\LexoImag\\%1.jpg").arg(QLatin1String(pictureNames[k]))));
      if (!file.ok()) return fail(file.error);
      if (QFileInfo::exists(file.localPath)) continue;
      QString why;
      // k + 3 gives the cards different colours: red, violet and orange, then index 6, which wraps
      // round to yellow for the cat.
      if (!drawPictogram(file.localPath, QString::fromUtf8(pictograms[k]), k + 3, &why)) return fail(why);
    }
    return true;
  }

  // The spoken question, answers and picture sound of the hybrid questions, under the names the
  // exercise window builds (lesson = the topic's number).
  bool writeSounds() {
    // Sounds that were not asked for count as success, so the course carries on without them.
    if (!options_.sounds) return true;
    // The jobs are gathered for the four languages first, at most 40 of them, so that speakAll can
    // spread them over several threads.
    std::vector<SpeechJob> jobs;
    for (int learn = 1; learn <= Languages; ++learn) {
      const Words& w = words[learn - 1];
      // The digit '1' to '4', which is both part of the sound's name and the code that selects the
      // voice.
      const QChar code = QChar(u'0' + learn);
      // The letter tells what is spoken: Q the question, A the right answer, X, Y and Z the first
      // to third wrong answer, F the picture.
      const auto job = [&](QChar letter, int question, const QString& said) {
        const paths::Resolved file = paths::resolve(programPath(grammar::exerciseSoundPath(
            letter, DemoGrammarHybridTopic, demoGrammarHybridExercise(learn), QString(code), question)));
        // Sounds already on disk get no job, so a second run starts no speech for them. The last
        // value asks for normal speed.
        if (file.ok() && !QFileInfo::exists(file.localPath)) jobs.push_back({file.localPath, said, code, false});
      };
      job(QLatin1Char('Q'), 1, u(w.question));
      job(QLatin1Char('A'), 1, u(w.word[0]));
      job(QLatin1Char('X'), 1, u(w.word[1]));
      job(QLatin1Char('Y'), 1, u(w.word[2]));
      job(QLatin1Char('Z'), 1, u(w.word[3]));
      job(QLatin1Char('F'), 1, u(w.word[0]));
      // Question 4 has no answer texts in its record, so these lines alone decide its answers: the
      // cat is right, the apple and the bread are wrong.
      job(QLatin1Char('Q'), 4, u(w.listen));
      job(QLatin1Char('A'), 4, u(w.word[3]));
      job(QLatin1Char('X'), 4, u(w.word[0]));
      job(QLatin1Char('Y'), 4, u(w.word[2]));
    }
    QString why;
    // speakAll returns after its jobs have ended, so the references it holds to this local list
    // stay valid.
    if (!jobs.empty() && !speakAll(jobs, &why)) return fail(why);
    return true;
  }

  dictionary::Dictionary& d_;
  // A reference to the caller's options, read only for the sounds switch.
  const CourseOptions& options_;
  // Empty until the first failure and not cleared afterwards; from then on withTable commits
  // nothing more.
  QString error_;
};

}  // namespace

// Runs the writer and hands back its first error. The four file name globals are restored after
// success and failure alike, so no early return may be put between saving and restoring them.
// error may be null and is left untouched on success.
bool writeDemoGrammar(dictionary::Dictionary& d, const CourseOptions& options, QString* error) {
  // The file names are the program's to set; the course leaves them as it found them.
  const QStringList globals{QStringLiteral("GLO:F_Lexo_WordType1"), QStringLiteral("GLO:F_ExerciseMasterHeader"),
                            QStringLiteral("GLO:F_Hybrid"), QStringLiteral("GLO:F_StrukturUbung")};
  QStringList previous;
  // Saved in the order of globals, because the loop that restores them pairs the two lists by
  // index.
  for (const QString& g : globals) previous << GLO.fileNameValue(g);
  GrammarWriter writer(d, options);
  const bool ok = writer.run();
  for (qsizetype i = 0; i < globals.size(); ++i) GLO.setFileNameValue(globals[i], previous[i]);
  if (!ok && error) *error = writer.error();
  return ok;
}

}  // namespace lexo::demo
