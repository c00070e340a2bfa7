/*
 * Logic behind the note windows, mostly free functions over strings, settings and table buffers.
 * What one window leaves for another lies in an extension of the Context, made on first use, while
 * the date and picture dialogs sit behind function objects that can be replaced. The note copy
 * works directly in the dictionary's buffers, so the order of its lookups and assignments matters.
 */
#include "NoteRules.h"

#include "platform/clock/ProgramClock.h"

#include "common/CopyTopicToNotes.h"
#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "platform/tables/DayNumber.h"
#include "platform/window/RichTextControl.h"
#include "platform/window/RichTextFormat.h"
#include "platform/text/Text.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include "platform/paths/DataPaths.h"
#include <QVBoxLayout>

namespace lexo::grammar {

using dictionary::GLO;
using dictionary::SMTP;

// The S between the two parts keeps names apart: note 1 of user 23 ends in S1S23.pdf, note 12 of
// user 3 in S12S3.pdf.
QString ownNotePdfFileName(int noteNumber, const QString& userId) {
  return dictionary::dataRoot() + QStringLiteral("\\MyLexo\\S") + QString::number(noteNumber) + QLatin1Char('S') +
         text::clipped(userId) + QStringLiteral(".pdf");
}

// The context owns the object, so the reference must not outlive it. Where nothing was selected
// yet, the number is 0 and the path empty.
SelectedNote& selectedNote(Context& context) {
  if (!context.extension<SelectedNote>()) context.setExtension(std::make_unique<SelectedNote>());
  return *context.extension<SelectedNote>();
}

// Made on first use as in selectedNote; both paths start empty.
LargePicture& largePicture(Context& context) {
  if (!context.extension<LargePicture>()) context.setExtension(std::make_unique<LargePicture>());
  return *context.extension<LargePicture>();
}

// The comparison is exact and at most one path is set; with any other kind both stay empty and
// shown() is false.
NotePicture notePicture(const QString& imageIs, const QString& image, const QString& dataDrive) {
  NotePicture p;
  const QString path = dataDrive + text::clipped(image);
  if (imageIs == QLatin1String("P"))
    p.portrait = path;
  else if (imageIs == QLatin1String("L"))
    p.landscape = path;
  return p;
}

// One flag serves all the buttons: from the start, press(3) returns 3, a following press(5)
// returns 0, and only the next press(5) returns 5.
int LanguageToggle::press(int language) {
  if (showLanguageNext) {
    showLanguageNext = false;
    return language;
  }
  showLanguageNext = true;
  return 0;
}

// The width counts the markup too. With width 500, a stored text of 620 characters whose words
// take 90 comes back as those 90 plain characters; one of 480 keeps its formatting.
QString storedTextWithin(const QString& stored, int width) {
  const QString whole = text::clipped(stored);
  if (whole.size() <= width) return whole;
  // Cutting rich text would cut through its markup: the words go, without their formatting.
  return text::clipped(plainTextOfStored(whole).left(width));
}

// VOTN and VOH must hold the teacher note and its theme on entry; the own-notes buffer VOTNS is
// overwritten.
NoteCopy copyTeacherNoteToOwn(dictionary::Dictionary& d) {
  NoteCopy result;
  // Each exit goes through here, so the returned message and GLO.Message2 agree, and the number
  // stays 0 unless the insert succeeded.
  const auto finish = [&](const QString& message, int number = 0) {
    result.message = message;
    result.number = number;
    GLO.Message2 = message;
    return result;
  };
  auto& notes = d.Access.Lexo_Student_Notes;
  auto& s = d.VOTNS;
  auto& t = d.VOTN;
  const QString header = text::clipped(t.HEADER.str());
  common::useOwnNotesFile();
  // The Closer below is declared only after a successful open, so a failed open is not closed and
  // each later return closes once.
  if (d.Relate.Lexo_Student_Notes.Open() != 0) return finish(QStringLiteral("Copy failed: the notes could not be opened"));
  struct Closer {
    dictionary::Dictionary& d;
    ~Closer() { d.Relate.Lexo_Student_Notes.Close(); }
  } closer{d};

  // "Duplicate" only for a note of the same reference and header, as the readers' copy tells it.
  s.clear();
  // The fetch takes its key values from the buffer, so reference and header must be in place
  // before it.
  s.REFERENCE = "T";
  s.HEADER = header;
  const tables::Status found = notes.fetch(s.UniqueReferKey);
  if (found == tables::Status::Ok) return finish(QStringLiteral("Duplicate"));
  // Only a clear "not found" lets the copy go on; a read error must not pass for "no duplicate".
  if (found != tables::Status::NotFound) return finish(QStringLiteral("Copy failed: ") + tables::statusText(found));

  // The shared rule: a clean record numbered one above the highest note.
  common::primeNewOwnNote(d);
  const int number = int(s.NO.toInt());
  // Priming left a clean record, so the header and reference set for the lookup have to be set
  // again.
  s.HEADER = header;
  s.TRANSFERHEADER = header;
  s.REFERENCE = "T";
  s.SUBTHEMENO = int(d.VOH.NUMBER.toInt());
  s.HAVEMAILED = 0;
  const QString learn = GLO.LanguageLearn.str();
  // Only a single character 1 to 8 counts. Learn language "3" gives the letter C, so the title
  // comes from VOH:HOMEWORKTITLEC and the topic from VOTN:TEACHER3; with any other value both
  // fields stay as primed.
  const int n = learn.size() == 1 ? learn.toInt() : 0;
  if (n >= 1 && n <= 8) {
    const QString letter = QString(QChar(u'A' + (n - 1)));
    s.TITLEHEADER = text::clipped(d.VOH.field(QStringLiteral("VOH:HOMEWORKTITLE") + letter).str());
    s.TOPICAZ = storedTextWithin(t.field(QStringLiteral("VOTN:TEACHER%1").arg(n)).str(), 500);
  }
  s.LANGUAGEIS = text::clipped(t.LANGUAGEIS.str().left(12));
  s.IMAGE = t.IMAGE.str();
  s.Memo = storedTextWithin(t.MyNotes.str(), 2000);
  const tables::Status added = notes.tryInsert();
  if (added == tables::Status::Ok) return finish(QStringLiteral("Copy OK"), number);
  // The insert can still meet a duplicate after the first lookup found none. Looking up reference
  // and header again tells whether this very note exists now; if not, the insert's own status is
  // reported.
  if (added == tables::Status::DuplicateKey) {
    s.REFERENCE = "T";
    s.HEADER = header;
    if (notes.fetch(s.UniqueReferKey) == tables::Status::Ok) return finish(QStringLiteral("Duplicate"));
  }
  return finish(QStringLiteral("Copy failed: ") + tables::statusText(added));
}

// Each INI entry falls back to the value already held in SMTP or GLO, so an INI file may override
// just some of them.
NoteMailSettings noteMailSettings() {
  NoteMailSettings m;
  const IniFile& ini = INIMgr();
  const QString section = QStringLiteral("Global");
  const auto value = [&](const char* key, const QString& fallback) {
    return ini.fetch(section, QLatin1String(key), fallback);
  };
  m.smtp.server = value("Server", SMTP.Server.str());
  // The port is held in a SHORT; read as unsigned so every port up to 65535 is kept.
  m.smtp.port = ini.fetchInt(section, QStringLiteral("Port"), int(quint16(SMTP.Port)));
  m.smtp.user = value("User", SMTP.User.str());
  m.smtp.password = value("Password", SMTP.Password.str());
  m.smtp.domain = value("Domain", SMTP.Domain.str());
  m.teacherAddress = value("MailTo", GLO.MailTo.str());
  m.teacherName = value("MailToName", GLO.MailToName.str());
  m.subject = value("Subject", GLO.MailSubject.str());
  // The sender's name and address have no INI entry and come from the SMTP group alone.
  m.fromName = SMTP.FromHeaderName.str();
  m.fromAddress = SMTP.FromHeaderAddress.str();
  return m;
}

// The static is returned by reference, so a picker assigned to it serves all later callers.
DatePicker& datePicker() {
  static DatePicker picker = [](const QDate& current, QWidget* parent) -> std::optional<QDate> {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SelectDate"));
    dialog.setWindowTitle(QStringLiteral("Select a Date"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setSelectedDate(current.isValid() ? current : ProgramClock::instance().today());
    layout->addWidget(calendar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Double-clicking a day or pressing Enter on it accepts the dialog just as OK does.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return calendar->selectedDate();
  };
  return picker;
}

PictureFileDialog& pictureFileDialog() {
  static PictureFileDialog dialog = [](const QString& folder, QWidget* parent) -> QString {
    // If the folder cannot be resolved, the dialog opens without a start folder instead of
    // failing.
    const paths::Resolved start = paths::resolve(folder);
    const QString local = QFileDialog::getOpenFileName(parent, QStringLiteral("Picture"),
                                                       start.ok() ? start.localPath : QString(),
                                                       QStringLiteral("All Files (*.JPG *.jpg);;Bitmap (*.bmp)"));
    if (local.isEmpty()) return {};
    // The chosen file as the program names it: the drive whose folder holds it.
    const QString clean = QDir::cleanPath(local);
    // With drive D on /data/d, the file /data/d/Pics/a.jpg becomes D:\Pics\a.jpg. The slash added
    // to the root keeps /data/d2 from matching, and the first matching letter wins.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const QString root = QDir::cleanPath(paths::driveFolder(QLatin1Char(letter)));
      if (!root.isEmpty() && clean.startsWith(root + QLatin1Char('/')))
        return QString(QLatin1Char(letter)) + QLatin1Char(':') + clean.mid(root.size()).replace(QLatin1Char('/'), QLatin1Char('\\'));
    }
    // A file under none of the drive folders keeps its full local path, with backslashes.
    return QString(clean).replace(QLatin1Char('/'), QLatin1Char('\\'));
  };
  return dialog;
}

bool editorTextFits(Context& context, const RichTextControl& editor, const QString& fieldName) {
  if (editor.fitsStoredLimit()) return true;
  constexpr int TextTooLong = 150;
  // The static initialiser runs once per process, so the message is defined before its first use
  // and not again.
  static const bool defined = [] {
    GlobalErrors().define(TextTooLong, QStringLiteral("Text Too Long"),
                          QStringLiteral("%Field holds at most %Message characters with its formatting.  "
                                         "Please shorten the text or remove some formatting; nothing was saved."),
                          LevelNotify);
    return true;
  }();
  Q_UNUSED(defined);
  // A copy is filled in, which leaves the context's own error status untouched.
  ErrorStatus status = context.GlobalErrorStatus;
  status.field = fieldName;
  status.message = QString::number(editor.storedLimit());
  GlobalErrors().throwMessage(TextTooLong, status);
  return false;
}

// 5 March 2009 reads 05/03/09.
QString noteDateText(qint64 dayNumber) {
  if (dayNumber == 0) return {};
  return tables::dateOfDayNumber(dayNumber).toString(QStringLiteral("dd/MM/yy"));
}

}  // namespace lexo::grammar
