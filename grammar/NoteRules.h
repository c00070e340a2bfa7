// The rules the note windows share, apart from any widget: the PDF file of an own note, the
// note handed from the own-notes list to the mailer, the teacher note's picture, the language
// toggle of the teacher-notes window, the copy of a teacher note into the own notes, and the
// mail settings.
//
// What must stay true:
// - The mailer and its report take the note number and PDF path that My_Own_Notes hands them on
//   its own context (SelectedNote), never the shared globals, which the teacher-notes window on
//   another context rewrites for every row it loads.
// - Picture paths are held whole (no 50-character global cuts them).
// - A copied note is numbered one above the highest number (never count + 1).
#pragma once

#include "platform/context/Context.h"
#include "platform/mail/SmtpSender.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace lexo {
class RichTextControl;
}

namespace lexo::dictionary {
class Dictionary;
}

namespace lexo::grammar {

// The PDF of an own note: data drive + CLIP(GLO:UserDir) + "\MyLexo\S" + number + "S" +
// CLIP(user ID) + ".pdf" (a program path).
QString ownNotePdfFileName(int noteNumber, const QString& userId);

// The note selected in My_Own_Notes, handed to Mailbox and Print_StudentMailNote on its context.
struct SelectedNote : ContextExtension {
  int number = 0;
  QString pdfFileName;
};
SelectedNote& selectedNote(Context& context);

// The pictures for the large-picture popup of the teacher notes, whole.
struct LargePicture : ContextExtension {
  QString landscape;
  QString portrait;
};
LargePicture& largePicture(Context& context);

// What a teacher note's picture shows: "P" portrait, "L" landscape, else none; the paths are
// the data drive followed by the stored path.
struct NotePicture {
  QString landscape;
  QString portrait;
  bool shown() const { return !landscape.isEmpty() || !portrait.isEmpty(); }
};
NotePicture notePicture(const QString& imageIs, const QString& image, const QString& dataDrive);


// The shared toggle of the eight language buttons: the tab the sheet shows after a press of the
// button of language 1..8 (0 = the tab "G"), and the toggle after it.
struct LanguageToggle {
  bool showLanguageNext = true;
  int press(int language);
};

// The copy of the teacher note in the thread's buffers (VOTN, VOH) into the own notes, numbered
// and cleaned by the shared own-note rule (common/CopyTopicToNotes.h): "Copy OK", "Duplicate"
// for a note of the same reference and header, any other failure in words (also into
// GLO:Message2); the number it got, 0 when none.
struct NoteCopy {
  QString message;
  int number = 0;
};
NoteCopy copyTeacherNoteToOwn(dictionary::Dictionary& d);
// A stored rich text for a narrower field: as it stands when it fits, else its words without
// the formatting, cut to the width (rich text cut through its markup would be garbage).
QString storedTextWithin(const QString& stored, int width);

// The mail settings: the SMTP group and the teacher's address as the frame set them, overridden
// by the INI file's mail section "Global" (Server, Port, User, Password, Domain, MailTo,
// MailToName, Subject), where a school or a test sets its own server.
struct NoteMailSettings {
  mail::SmtpSettings smtp;
  QString teacherAddress;
  QString teacherName;
  QString subject;
  QString fromName;
  QString fromAddress;
};
NoteMailSettings noteMailSettings();

// The date picker "Select a Date" on a date (invalid: today); none when the learner cancels.
// Tests put a stand-in here.
using DatePicker = std::function<std::optional<QDate>(const QDate& current, QWidget* parent)>;
DatePicker& datePicker();
// The picture file dialog of the teacher note's form: the chosen file's program path (with its
// drive letter), empty when cancelled.
using PictureFileDialog = std::function<QString(const QString& folder, QWidget* parent)>;
PictureFileDialog& pictureFileDialog();

// True when the editor's text fits its field; otherwise tells the learner how much is too long
// (message "Text Too Long") and answers false, so nothing is stored cut.
bool editorTextFits(Context& context, const RichTextControl& editor, const QString& fieldName);

// A note date as the lists show it: day/month/two-digit year, blank for 0.
QString noteDateText(qint64 dayNumber);

}  // namespace lexo::grammar
