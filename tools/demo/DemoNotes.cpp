// Writes the demo notes through the table managers; a record is only added when its key is not
// in the file yet, so a second run leaves every file as it was.
#include "DemoNotes.h"

#include "DemoTree.h"

#include "dictionary/Dictionary.h"
#include "platform/paths/DataPaths.h"
#include "platform/tables/DayNumber.h"
#include "platform/window/RichTextFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <functional>

namespace lexo::demo {

namespace {

using dictionary::GLO;
using tables::FileManager;
using tables::Record;
using tables::Status;

// Three lessons times eight languages give 24 teacher note files with two records each; each
// lesson also gets one upright picture.
constexpr int Lessons = 3;
constexpr int Languages = 8;
// Indexed by language number less one, so number 6 is Türkçe. The names are UTF-8 and must be read
// with fromUtf8, because some hold letters outside ASCII.
const char* const LanguageNames[Languages] = {"Deutsch", "English", "French", "Español", "Italiano", "Türkçe", "Português", "Hankukeo"};

// Returns false so that a caller can report and leave in one statement. A null error is allowed;
// an earlier reason is overwritten, so callers stop at the first failure.
bool fail(QString* error, const QString& why) {
  if (error) *error = why;
  return false;
}

QString programPath(const QString& rest) { return QStringLiteral("C:\\ZVQ_Main") + rest; }

// A drawn picture: an upright one shows a standing figure beside a board, a landscape one a
// table with books; each carries its lesson's number as dots, never a written word.
bool drawPicture(const QString& rest, bool upright, int lesson, QString* error) {
  const QString local = paths::resolve(programPath(rest)).localPath;
  if (local.isEmpty()) return fail(error, rest + QStringLiteral(" cannot be resolved"));
  // A picture already there is kept unread, so a change to the drawing only shows once the old
  // file has been removed.
  if (QFileInfo::exists(local)) return true;
  QImage image(upright ? QSize(300, 420) : QSize(480, 320), QImage::Format_RGB32);
  image.fill(QColor(250, 246, 232));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  if (upright) {
    p.setBrush(QColor(40, 90, 60));
    p.drawRect(20, 30, 260, 170);  // the board
    p.setPen(QPen(Qt::white, 4));
    p.drawLine(50, 80, 200, 80);
    p.drawLine(50, 120, 240, 120);
    p.drawLine(50, 160, 150, 160);
    p.setPen(QPen(QColor(60, 60, 60), 6));
    p.setBrush(QColor(230, 190, 150));
    p.drawEllipse(QPoint(150, 250), 30, 30);  // the teacher
    p.drawLine(150, 280, 150, 360);
    p.drawLine(150, 300, 210, 200);
    p.drawLine(150, 300, 100, 330);
    p.drawLine(150, 360, 120, 410);
    p.drawLine(150, 360, 180, 410);
  } else {
    p.setBrush(QColor(150, 100, 60));
    p.drawRect(40, 200, 400, 30);  // the table
    p.drawRect(70, 230, 20, 80);
    p.drawRect(390, 230, 20, 80);
    const QColor books[] = {QColor(200, 50, 50), QColor(50, 90, 200), QColor(60, 160, 80)};
    // The books step right by 70 and down by 10 while they lose 10 in height, so each stands on
    // the table: 120 + 80, 130 + 70 and 140 + 60 all end at 200, the table's top.
    for (int i = 0; i < 3; ++i) {
      p.setBrush(books[i]);
      p.drawRect(120 + i * 70, 120 + i * 10, 50, 80 - i * 10);
    }
  }
  // Without this the dots would get the outline pen left over from the shapes above.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 80, 40));
  // Dots run leftwards from the top right corner: on the 300 wide picture lesson 3 gets them at x
  // 270, 246 and 222.
  for (int i = 0; i < lesson; ++i) p.drawEllipse(QPoint(image.width() - 30 - i * 24, 20), 8, 8);
  p.end();
  QDir().mkpath(QFileInfo(local).absolutePath());
  if (!image.save(local, "JPG")) return fail(error, local + QStringLiteral(" could not be written"));
  return true;
}

// A worksheet text with a bold line and bullets, in the stored rich-text form.
QString worksheetText(const QString& title, const QStringList& items) {
  QTextDocument document;
  QTextCursor c(&document);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  c.insertText(title, bold);
  // Plain formats are passed so that the title's bold does not run on into the list.
  c.insertBlock(QTextBlockFormat(), QTextCharFormat());
  // createList turns the block the cursor stands in into the first bullet, which is why the loop
  // opens a new block only from the second item on.
  c.createList(QTextListFormat::ListDisc);
  for (int i = 0; i < items.size(); ++i) {
    if (i) c.insertBlock();
    c.insertText(items.at(i), QTextCharFormat());
  }
  return storedRichText(document);
}

struct ExtraNote {
  int number;
  const char* type;
  const char* imageIs;  // "P", "L" or "" (none)
  QString header[4];
  QString text[4];
};

// Builds the notes afresh with the lesson's number in their texts. The numbers 3 and 4 become the
// record keys, so changing one makes a later run add a record beside the old one.
std::vector<ExtraNote> extraNotes(int lesson) {
  std::vector<ExtraNote> notes;
  notes.push_back({3, "E", "P",
                   {QStringLiteral("Beispiele"), QStringLiteral("Examples"), QStringLiteral("Exemples"), QStringLiteral("Ejemplos")},
                   {QStringLiteral("Lies die Sätze der Lektion %1 laut.").arg(lesson),
                    QStringLiteral("Read the sentences of lesson %1 aloud.").arg(lesson),
                    QStringLiteral("Lis à haute voix les phrases de la leçon %1.").arg(lesson),
                    QStringLiteral("Lee en voz alta las frases de la lección %1.").arg(lesson)}});
  notes.push_back({4, "W", "",
                   {QStringLiteral("Arbeitsblatt"), QStringLiteral("Worksheet"), QStringLiteral("Fiche de travail"), QStringLiteral("Hoja de trabajo")},
                   {worksheetText(QStringLiteral("Arbeitsblatt %1").arg(lesson), {QStringLiteral("Schreibe fünf Wörter."), QStringLiteral("Bilde zwei Sätze.")}),
                    worksheetText(QStringLiteral("Worksheet %1").arg(lesson), {QStringLiteral("Write five words."), QStringLiteral("Make two sentences.")}),
                    worksheetText(QStringLiteral("Fiche %1").arg(lesson), {QStringLiteral("Écris cinq mots."), QStringLiteral("Fais deux phrases.")}),
                    worksheetText(QStringLiteral("Hoja %1").arg(lesson), {QStringLiteral("Escribe cinco palabras."), QStringLiteral("Haz dos frases.")})}});
  return notes;
}

class Writer {
 public:
  Writer(dictionary::Dictionary& d, QString* error) : d_(d), error_(error) {}

  // Opens the file for the time of the body only. The body's result is kept until Close has run,
  // so the table is closed after a failed write too.
  bool withTable(tables::RelationManager& relation, const char* nameGlobal, const QString& rest,
                 const std::function<bool(FileManager&)>& body) {
    // The name has to be set before Open, as one relation serves all the note files in turn.
    if (!GLO.setFileNameValue(QLatin1String(nameGlobal), programPath(rest)))
      return fail(error_, QStringLiteral("%1 names no table file").arg(QLatin1String(nameGlobal)));
    relation.Open();
    FileManager& access = relation.file();
    const bool ok = body(access);
    relation.Close();
    return ok;
  }

  // Adds a record unless its key is there already.
  bool add(FileManager& access, const tables::KeyDecl& key, const std::function<void()>& setKey,
           const std::function<void()>& fill) {
    setKey();
    const Status found = access.fetch(key);
    if (found == Status::Ok) return true;
    // primeRecord begins a new record, so the key is set a second time before the other fields are
    // filled.
    access.primeRecord();
    setKey();
    fill();
    // Written as the teachers' tool writes: a note without a picture has a blank picture type,
    // which this program's rule for the field does not list.
    if (access.tryInsertDirect() != Status::Ok) return fail(error_, access.fileName() + QStringLiteral(": a note was not written"));
    return true;
  }

  // Draws a lesson's picture before the notes that name it, then fills that lesson's eight files,
  // T1N1.NOT to T1N8.NOT for lesson 1. The first failure ends the whole run; what was written
  // until then stays.
  bool teacherNotes() {
    for (int lesson = 1; lesson <= Lessons; ++lesson) {
      if (!drawPicture(QStringLiteral("\\LexoImag\\NoteUpright%1.jpg").arg(lesson), true, lesson, error_)) return false;
      for (int learn = 1; learn <= Languages; ++learn) {
        const QString rest = QStringLiteral("\\LexoBook\\T%1N%2.NOT").arg(lesson).arg(learn);
        const bool ok = withTable(d_.Relate.Lexo_Teacher_Notes, "GLO:F_TeacherNotes", rest, [&](FileManager& a) {
          for (const ExtraNote& note : extraNotes(lesson)) {
            // Texts exist for languages 1 to 4 only, the others show the English ones: language 6
            // gets the header "Examples", while LANGUAGEIS still says Türkçe.
            const int shown = learn <= 4 ? learn : 2;
            if (!add(a, d_.VOTN.NoKey, [&] { d_.VOTN.NO = note.number; },
                     [&] {
                       d_.VOTN.HEADER = note.header[shown - 1];
                       d_.VOTN.LANGUAGEIS = QString::fromUtf8(LanguageNames[learn - 1]);
                       d_.VOTN.Type = note.type;
                       // All four texts go into every record, whatever the learn language; Memo
                       // repeats the one that matches the header.
                       for (int l = 1; l <= 4; ++l) d_.VOTN.field(QStringLiteral("VOTN:TEACHER%1").arg(l)) = note.text[l - 1];
                       d_.VOTN.Memo = note.text[shown - 1];
                       // The stored name starts at the colon, without a drive letter, but
                       // otherwise has to match the path given to drawPicture above.
                       if (QLatin1String(note.imageIs) == QLatin1String("P"))
                         d_.VOTN.IMAGE = QStringLiteral(":\\ZVQ_Main\\LexoImag\\NoteUpright%1.jpg").arg(lesson);
                       else
                         d_.VOTN.IMAGE = QString();
                       d_.VOTN.IMAGEIS = note.imageIs;
                     }))
              return false;
          }
          return true;
        });
        if (!ok) return false;
      }
    }
    return true;
  }

  bool ownNotes() {
    // The demo learner's notes for home English and learning German.
    const QString rest = QStringLiteral("\\MyLexo\\STU%1H2L1N.tps").arg(DemoLearnerNumber);
    return withTable(d_.Relate.Lexo_Student_Notes, "GLO:F_StudentNotes", rest, [&](FileManager& a) {
      // This must be a reference: the lambdas fill the table's own record, and a copy would never
      // reach the file.
      auto& s = d_.VOTNS;
      // The second note is tried only when the first was written or was already there, since add
      // returns true for both.
      return add(a, s.NoKey, [&] { s.NO = 1; },
                 [&] {
                   s.HEADER = QStringLiteral("Meine Wohnung");
                   s.Memo = worksheetText(QStringLiteral("Meine Wohnung"),
                                          {QStringLiteral("Die Küche ist hell."), QStringLiteral("Das Bad ist klein.")});
                   s.HAVEMAILED = 1;
                   s.MYMAILNOTE = QStringLiteral("Here is my text about my flat.");
                   // A fixed date instead of today's keeps the note the same whenever the demo
                   // tree is built.
                   s.NOTEDATE = std::int64_t(tables::dayNumber(QDate(2026, 11, 20)));
                   s.LANGUAGEIS = QStringLiteral("Deutsch");
                 }) &&
             add(a, s.NoKey, [&] { s.NO = 2; },
                 [&] {
                   s.HEADER = QStringLiteral("Wer kocht heute?");
                   s.TRANSFERHEADER = QStringLiteral("Wer kocht heute?");
                   s.TOPICAZ = QStringLiteral("Sprich mit deinem Partner: Wer kocht bei euch zu Hause?");
                   s.REFERENCE = "D";
                   s.SUBTHEMENO = 1;
                   s.TITLEHEADER = QStringLiteral("Zu Hause");
                   s.LANGUAGEIS = QStringLiteral("Deutsch");
                   s.HAVEMAILED = 0;
                 });
    });
  }

 private:
  dictionary::Dictionary& d_;
  QString* error_;
};

}  // namespace

// The learner's notes are not tried when the teacher notes fail. A later run can go on from there,
// because pictures and records already present count as done.
bool writeDemoNotes(dictionary::Dictionary& d, QString* error) {
  Writer w(d, error);
  return w.teacherNotes() && w.ownNotes();
}

}  // namespace lexo::demo
