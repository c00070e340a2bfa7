// Writes the demo exchange packet through the tool's own table managers, reading the demo course
// through the learner's declarations.
#include "DemoExchange.h"

#include "DemoCourse.h"
#include "dictionary/LessonTextTables.h"
#include "dictionary/SubThemeTable.h"
#include "dictionary/VocabularyTables.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/tables/FileManager.h"
#include "platform/text/Text.h"
#include "translater/TranslaterTables.h"

#include <functional>
#include <vector>

namespace lexo::demo {

namespace {

using tables::FileManager;
using tables::Record;
using tables::Status;

const QString CourseFolder = QStringLiteral("C:\\ZVQ_Main\\LexoMain\\");
const QString ExchangeFolder = QStringLiteral("C:\\LexoTrans\\");

// One planned line of the header file and the exchange files it names. An empty combiName means
// that name, theme and sort order come from the lesson's own header; an empty storyFile means that
// the sub-theme has no story.
struct Row {
  int number;
  int lesson;
  QString combiName;
  QString dialogueFile, storyFile, lexoFile;
  bool blankDisplay;
};

// Themes the thirty further sub-themes are listed under, in the letter case packets arrive in.
const char* const Themes[] = {"Everyday Life", "at home", "TRAVEL", "Food and drink", "school days", "Nature"};

// The plan follows from the index alone, so a second run finds the files of the first under the
// same names. Each entry of DemoLessons serves 11 rows. Row i = 3 gets number 2 * 3 + 3 = 9 and i
// = 4 gets 12, but i = 5 gets 10, so the numbers do not rise steadily; the largest is 66, at i =
// 32.
std::vector<Row> rows() {
  std::vector<Row> out;
  for (int i = 0; i < ExchangeHeaderRows; ++i) {
    Row r;
    r.lesson = DemoLessons[i % 3];
    // The lessons keep their numbers; the rest are numbered with gaps (unique: 2i + i mod 5).
    r.number = i < 3 ? i + 1 : 2 * i + i % 5;
    r.combiName = i < 3 ? QString() : QStringLiteral("%1 - part %2").arg(QLatin1String(Themes[i % 6])).arg(i);
    const bool mixed = i % 4 == 3;
    r.dialogueFile = (mixed ? QStringLiteral("DiX%1.Tps") : QStringLiteral("DIX%1.tps")).arg(r.number);
    // No story for i = 5, 12, 19 and 26. The patterns overlap on purpose-free arithmetic, so
    // special cases also meet: i = 19 has mixed-case names as well.
    r.storyFile = i % 7 == 5 ? QString() : (mixed ? QStringLiteral("StX%1.Tps") : QStringLiteral("STX%1.tps")).arg(r.number);
    r.lexoFile = (mixed ? QStringLiteral("VoX%1.Tps") : QStringLiteral("VOX%1.tps")).arg(r.number);
    r.blankDisplay = i % 6 == 4;
    out.push_back(r);
  }
  return out;
}

// Opens, reads and fills tables and reports errors for them. The body of a fill may call readAll,
// so two managers can be open at once; each has its own record buffer, but both are handed the
// same status_, so results are judged by return values and not by that member.
class Writer {
 public:
  explicit Writer(QString* error) : error_(error) {}

  // Keeps the first reason. A refused insert is reported by insert and then again by fill in more
  // general words, and the test for an empty string preserves the more exact text. A new reason
  // therefore shows only if the caller's string is empty at the start.
  bool fail(const QString& text) {
    if (error_ && error_->isEmpty()) *error_ = text;
    return false;
  }

  // Reads every record of a course table in key order (nullptr: file order).
  bool readAll(const tables::TableDecl& decl, const QString& file, const char* keyName,
               const std::function<void(Record&)>& each) {
    Record buffer(decl);
    FileManager manager(decl, buffer, status_, [file] { return file; });
    if (manager.open() != 0) return fail(QStringLiteral("%1 could not be opened").arg(file));
    manager.setOrder(keyName ? decl.keyOf(QLatin1String(keyName)) : nullptr);
    while (manager.next() == Status::Ok) each(buffer);
    manager.close();
    return true;
  }

  // Fills an exchange file unless it holds records already.
  bool fill(const tables::TableDecl& decl, const QString& file, const std::function<bool(FileManager&, Record&)>& body) {
    Record buffer(decl);
    FileManager manager(decl, buffer, status_, [file] { return file; });
    if (manager.open() != 0) return fail(QStringLiteral("%1 could not be opened").arg(file));
    bool ok = true;
    if (manager.records() == 0) {
      // A body that returns false leads to a rollback, so a half-filled file does not stay behind.
      // This matters because the test above looks at nothing but the record count, and a few
      // leftover records would make the next run skip the file.
      ok = manager.beginTransaction() && body(manager, buffer);
      if (ok) ok = manager.commit();
      else manager.rollback();
      if (!ok) fail(QStringLiteral("%1 could not be written").arg(file));
    }
    manager.close();
    return ok;
  }

  // With checkRules false the record goes through tryInsertDirect, which the header rows with a
  // blank frame letter need. fail returns false, so the result is true just when the insert
  // succeeded.
  bool insert(FileManager& manager, bool checkRules = true) {
    const Status s = checkRules ? manager.tryInsert() : manager.tryInsertDirect();
    return s == Status::Ok || fail(QStringLiteral("a record of %1 was refused: %2").arg(manager.fileName(), tables::statusText(s)));
  }

  ErrorStatus status_;
  QString* error_;
};

// Text is stored as text, and any other value is turned into a 64-bit integer. toLongLong gives 0
// for a value it cannot convert, so an unsuitable type would store 0 without a message.
void put(Record& r, const char* name, const QVariant& value) {
  tables::FieldRef f = r.field(QLatin1String(name));
  if (value.typeId() == QMetaType::QString) f = value.toString();
  else f = std::int64_t(value.toLongLong());
}

QString text(Record& r, const char* name) { return r.field(QLatin1String(name)).str(); }

struct DictionaryFile {
  const char* name;
  const char* letter;
  const char* language;
  int lesson;
  bool translated;  // the first words already carry a translation
};

// Dictionary and picture-book exchange files for two languages being added, one for another
// letter and a hidden one: the list shows only the four of the chosen letter.
const DictionaryFile DictionaryFiles[] = {
    {"WDEMODICFAAXXX01C.tps", "C", "French", 1, false},   {"BDEMOPICAAAXXX01C.tps", "C", "French", 2, false},
    {"WDEMODICBFBNOU0KD.tps", "D", "Spanish", 1, true},   {"BDEMOPICAAAXXX01D.tps", "D", "Spanish", 3, true},
    {"WDEMODICAAAXXX01E.tps", "E", "Italian", 2, false},  {".WDEMODICAAAXXX01C.tps", "C", "French", 3, false},
};

// The kinds the words are given in turn: both readings of "A" among them.
const char* const Kinds[] = {"A", "X", "N", "P", "E"};

}  // namespace

// The header file comes last, after the files it names, so a failure before that point leaves no
// new header behind. Files finished before a failure stay, and the next run passes over them and
// goes on with the rest.
bool writeExchangePacket(QString* error) {
  Writer w(error);
  const QString letter = QLatin1String(ExchangeLetter);

  struct LessonHeader {
    QString combiName, storyA, storyB, dialogueA, dialogueB, image, display;
    int themeNo = 0, sortOrder = 0;
  };
  QHash<int, LessonHeader> headers;
  if (!w.readAll(dictionary::Lexo_SubThemeTable(), CourseFolder + QStringLiteral("LexoHead.tps"), nullptr, [&](Record& r) {
        LessonHeader h;
        h.combiName = text(r, "VOH:COMBINAME");
        h.storyA = text(r, "VOH:STORYTITLEA");
        h.storyB = text(r, "VOH:STORYTITLEB");
        h.dialogueA = text(r, "VOH:DIALOGUETITLEA");
        h.dialogueB = text(r, "VOH:DIALOGUETITLEB");
        h.image = text(r, "VOH:ImageMain");
        h.display = text(r, "VOH:ImageDisplay");
        h.themeNo = int(r.field(QStringLiteral("VOH:THEMENO")).toInt());
        h.sortOrder = int(r.field(QStringLiteral("VOH:SUBTHEMESORTORDER")).toInt());
        headers.insert(int(r.field(QStringLiteral("VOH:NUMBER")).toInt()), h);
      }))
    return false;

  const std::vector<Row> packet = rows();
  for (const Row& row : packet) {
    const QString n = QString::number(row.lesson);
    const bool dialogueOk = w.fill(translater::DialoguesXTable(), ExchangeFolder + row.dialogueFile, [&](FileManager& m, Record& x) {
      // readAll cannot be stopped from its callback. After a refused insert this flag makes the
      // callback return at once for the remaining records, and it then becomes the body's result,
      // which decides between commit and rollback.
      bool ok = true;
      w.readAll(dictionary::DialoguesTable(), CourseFolder + QStringLiteral("DI%1.tps").arg(n), "DIA:NO", [&](Record& r) {
        if (!ok) return;
        m.primeRecord();
        put(x, "DIAX:Number", qlonglong(r.field(QStringLiteral("DIA:Number")).toInt()));
        for (const char* f : {"Person1", "Person2", "TeacherA", "TeacherB", "Image", "ImageDirect", "ShowPerson", "ImageDisplay",
                              "StoryA1", "StoryA2", "StoryB1", "StoryB2", "VisioComment"})
          put(x, qPrintable(QStringLiteral("DIAX:") + QLatin1String(f)), r.field(QStringLiteral("DIA:") + QLatin1String(f)).str());
        put(x, "DIAX:TeacherOn", qlonglong(r.field(QStringLiteral("DIA:TeacherOn")).toInt()));
        put(x, "DIAX:TranslatorIs", letter);
        ok = w.insert(m);
      });
      return ok;
    });
    // Without a story file name the left side is already true, so no file is created or opened for
    // this row.
    const bool storyOk = row.storyFile.isEmpty() ||
                         w.fill(translater::StoryBookXTable(), ExchangeFolder + row.storyFile, [&](FileManager& m, Record& x) {
                           bool ok = true;
                           w.readAll(dictionary::StoryBookTable(), CourseFolder + QStringLiteral("ST%1.tps").arg(n), "STO:NO",
                                     [&](Record& r) {
                                       if (!ok) return;
                                       m.primeRecord();
                                       put(x, "STOX:Number", qlonglong(r.field(QStringLiteral("STO:Number")).toInt()));
                                       put(x, "STOX:TeacherOn", qlonglong(r.field(QStringLiteral("STO:TeacherOn")).toInt()));
                                       for (const char* f : {"Image", "ImageDirect", "ImageDisplay", "StoryA", "StoryB", "VisioComment",
                                                             "TeacherA", "TeacherB"})
                                         put(x, qPrintable(QStringLiteral("STOX:") + QLatin1String(f)),
                                             r.field(QStringLiteral("STO:") + QLatin1String(f)).str());
                                       put(x, "STOX:TranslatorIs", letter);
                                       ok = w.insert(m);
                                     });
                           return ok;
                         });
    const bool lexoOk = w.fill(translater::Lexo_UnlimitedXTable(), ExchangeFolder + row.lexoFile, [&](FileManager& m, Record& x) {
      bool ok = true;
      w.readAll(dictionary::Lexo_UnlimitedTable(), CourseFolder + QStringLiteral("PHRA%1.tps").arg(n), "VOU:NO", [&](Record& r) {
        if (!ok) return;
        m.primeRecord();
        put(x, "VOUX:VocabNo", qlonglong(r.field(QStringLiteral("VOU:VocabNo")).toInt()));
        put(x, "VOUX:DictNumber", qlonglong(r.field(QStringLiteral("VOU:DictNumber")).toInt()));
        // The words are filed under the packet's sub-theme number, not the lesson they were read
        // from, so copies of one lesson stay apart: the row for i = 3 writes 9 here.
        put(x, "VOUX:HeaderNo", row.number);
        for (const char* f : {"StoryDiaLexo", "Image", "ImageName"})
          put(x, qPrintable(QStringLiteral("VOUX:") + QLatin1String(f)), r.field(QStringLiteral("VOU:") + QLatin1String(f)).str());
        for (const char* f : {"Sentence", "WhatAbout", "IndexLine"})
          for (int l : {1, 2})
            put(x, qPrintable(QStringLiteral("VOUX:%1%2").arg(QLatin1String(f)).arg(l)),
                r.field(QStringLiteral("VOU:%1%2").arg(QLatin1String(f)).arg(l)).str());
        put(x, "VOUX:WordType", r.field(QStringLiteral("VOU:WordType")).str());
        put(x, "VOUX:WordType1", r.field(QStringLiteral("VOU:WordType1")).str());
        put(x, "VOUX:WordType2", r.field(QStringLiteral("VOU:WordType2")).str());
        put(x, "VOUX:TranslatorIs", letter);
        ok = w.insert(m);
      });
      return ok;
    });
    // All three fills have run by now, even if an earlier one failed, because each result is held
    // in its own variable; the message is that of the first failure.
    if (!dialogueOk || !storyOk || !lexoOk) return false;
  }

  for (const DictionaryFile& file : DictionaryFiles) {
    const bool ok = w.fill(translater::DictionaryXTable(), ExchangeFolder + QLatin1String(file.name), [&](FileManager& m, Record& x) {
      bool inserted = true;
      // Counts the words of this file from 1 and becomes DICX:WordNo; the course's own word number
      // is not carried over. The values of DICX:IsType and DICX:IsAlive and the ready translations
      // depend on it too.
      int number = 0;
      w.readAll(dictionary::Lexo_UnlimitedTable(), CourseFolder + QStringLiteral("PHRA%1.tps").arg(file.lesson), "VOU:NO",
                [&](Record& r) {
                  if (!inserted) return;
                  ++number;
                  m.primeRecord();
                  put(x, "DICX:WordNo", number);
                  const QString type = r.field(QStringLiteral("VOU:WordType")).str();
                  put(x, "DICX:WordType", type);
                  put(x, "DICX:WordType1", type);
                  put(x, "DICX:WordType2", type);
                  put(x, "DICX:Lang1", r.field(QStringLiteral("VOU:Sentence1")).str());
                  put(x, "DICX:Lang2", r.field(QStringLiteral("VOU:Sentence2")).str());
                  put(x, "DICX:Grammar1A", r.field(QStringLiteral("VOU:Sentence1")).str());
                  put(x, "DICX:Grammar2A", r.field(QStringLiteral("VOU:Sentence2")).str());
                  put(x, "DICX:HeadA", QStringLiteral("Singular"));
                  put(x, "DICX:HeadB", QStringLiteral("Plural"));
                  put(x, "DICX:Info1", r.field(QStringLiteral("VOU:WhatAbout1")).str());
                  put(x, "DICX:Info2", r.field(QStringLiteral("VOU:WhatAbout2")).str());
                  put(x, "DICX:ImageName", r.field(QStringLiteral("VOU:ImageName")).str());
                  // As number starts at 1, the first words get "X", "N", "P" and "E", and "A"
                  // arrives with word 5. DICX:IsAlive is 1 for each third word, so "A" appears
                  // with 0 at words 5 and 10 and with 1 first at word 15; a shorter lesson lacks
                  // that second combination.
                  put(x, "DICX:IsType", QLatin1String(Kinds[number % 5]));
                  put(x, "DICX:IsAlive", number % 3 == 0 ? 1 : 0);
                  put(x, "DICX:LangAddedName", QLatin1String(file.language));
                  put(x, "DICX:Language", QLatin1String(file.letter));
                  // Some words come translated already; the rest wait with a blank translation.
                  if (file.translated && number <= 2)
                    put(x, "DICX:LangTrans", QStringLiteral("(%1)").arg(r.field(QStringLiteral("VOU:Sentence2")).str()));
                  inserted = w.insert(m);
                });
      // A list without words counts as a failure, whether the lesson is empty or could not be
      // opened; in the second case readAll has already left its reason.
      return inserted && number > 0;
    });
    if (!ok) return false;
  }

  return w.fill(translater::TranslateHeaderTable(), ExchangeFolder + QStringLiteral("Transdata") + letter + QStringLiteral(".tps"),
                [&](FileManager& m, Record& x) {
                  for (const Row& row : packet) {
                    // For a lesson not found in LexoHead.tps, value returns a default
                    // LessonHeader: empty texts and zero for both numbers.
                    const LessonHeader h = headers.value(row.lesson);
                    m.primeRecord();
                    put(x, "TRA:Number", row.number);
                    // The further rows split their number: 12 gives theme 12 / 10 + 2 = 3 and sort
                    // order 2, and 66 gives theme 8 and sort order 6. As the numbers differ, no
                    // two of these rows share both values.
                    put(x, "TRA:ThemeNo", row.lesson <= 3 && row.combiName.isEmpty() ? h.themeNo : row.number / 10 + 2);
                    put(x, "TRA:SubThemeSortOrder", row.combiName.isEmpty() ? h.sortOrder : row.number % 10);
                    put(x, "TRA:CombiName", row.combiName.isEmpty() ? h.combiName : row.combiName);
                    put(x, "TRA:StoryTitleA", row.storyFile.isEmpty() ? QString() : h.storyA);
                    put(x, "TRA:StoryTitleB", row.storyFile.isEmpty() ? QString() : h.storyB);
                    put(x, "TRA:DialogueTitleA", h.dialogueA);
                    put(x, "TRA:DialogueTitleB", h.dialogueB);
                    put(x, "TRA:StoryFile", row.storyFile);
                    put(x, "TRA:DialogueFile", row.dialogueFile);
                    put(x, "TRA:LexoFile", row.lexoFile);
                    put(x, "TRA:ImageMain", h.image);
                    // A row chosen to be blank stays blank; otherwise a lesson without a display
                    // letter gets "S", so that the checked insert below has a value to accept.
                    put(x, "TRA:ImageDisplay", row.blankDisplay ? QString() : (h.display.isEmpty() ? QStringLiteral("S") : h.display));
                    put(x, "TRA:ToDoLanguage", QStringLiteral("French"));
                    put(x, "TRA:TranslatorIs", letter);
                    // A blank frame letter is what some prepared packets hold; the rule would refuse it.
                    if (!w.insert(m, !row.blankDisplay)) return false;
                  }
                  return true;
                });
}

}  // namespace lexo::demo
