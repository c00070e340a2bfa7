// The program-wide values every window shares: the learner, the languages, the drives, the
// lesson context, the table file names, the message texts and the mail settings.
//
// One instance for the whole run (GLO and SMTP); nothing saves them between runs.  Each value
// keeps its declared width: a text longer than its width is cut on assignment, because file
// names, filters and stored records depend on the exact values.  The table file names live here
// with the rest, and every table manager reads its name from here when it opens its file.
#pragma once

#include "platform/text/FixedText.h"

#include <cstdint>

namespace lexo::dictionary {

struct Globals {
  // Learner and logon.
  String<8> UserID;
  String<30> UserName;
  String<20> UnitName;
  String<40> Programmer;
  std::uint8_t LogonOK = 0;
  std::uint8_t OnlySelected = 0;
  String<4> PictureExtension;
  CString<100> LogonPicture;
  CString<100> PhotoFolder;
  CString<40> StudentPhoto;

  // Languages.
  String<1> LanguageHome;
  String<1> LanguageLearn;
  String<1> LanguageThird;
  String<1> ProgLanguage = "2";
  String<12> LanguageHomeShow;
  String<12> LanguageLearnShow;
  String<12> LanguageThirdShow;
  String<12> Lan1, Lan2, Lan3, Lan4, Lan5, Lan6, Lan7, Lan8;

  // Drives and the data root.
  String<1> D_DataPath;
  String<1> D_MasterDrive;
  String<1> D_PhotoLibrary;
  String<1> D_TestData;
  String<1> D_MakeDisk;
  String<1> D_MyDisk;
  String<1> D_GamePath;
  String<1> D_HelpPath;
  CString<50> UserDir;

  // Table file names.
  CString<100> F_Lexo_SubTheme;
  CString<80> F_DiscussionTopics;
  CString<100> F_RegistrationNeu;
  CString<100> F_MasterFiles;
  CString<100> F_MultiMessage;
  CString<100> F_DictioIndex;
  CString<100> F_DictionaryA;
  CString<100> F_Lexo_BookTitle;
  CString<100> F_Lexo_BookLesson;
  CString<100> F_Lexo_StuDontKnow;
  CString<100> F_GamesConfigDefaults;
  CString<100> F_Askews;
  CString<100> F_Lexo_WordType;
  CString<100> F_GameMessage;
  CString<100> F_ExerciseMasterHeader;
  CString<100> F_LexoSoundPractise;
  CString<100> F_LexoSoundLearn;
  CString<100> F_Lexo_WordType1;
  CString<100> F_StoryBook;
  CString<100> F_Dialogues;
  CString<100> F_TeacherNotes;
  CString<100> F_StorybookComprehension;
  CString<100> F_LEXOUNLIMITED;
  CString<100> F_ExerciseMultiChoice_Lexo;
  CString<100> F_Hybrid;
  CString<100> F_StrukturUbung;
  CString<100> F_LexoOwn;
  CString<100> F_StudentNotes;
  CString<100> F_Lexo_Unlimited_Transfer;
  CString<100> F_PhraseFile;
  CString<100> F_VocabFile;

  // Book and lesson context.
  std::int16_t BookNo = 0;
  CString<120> BookIs;
  CString<100> BookImage;
  String<60> Book;
  std::int16_t HeadNumber = 0;
  std::int16_t StoryNumber = 0;
  String<80> StoryTitle;
  String<40> StorySubtitle;
  String<1> ImageDisplay;
  std::int16_t PrintLessonNumber = 0;
  std::int16_t ExerciseNumber = 0;
  String<1> LexolistSelect;
  String<1> LexoView = "P";
  String<3> WT_Filter;
  std::uint8_t FilterOn = 1;
  std::int16_t SoundNumber = 0;
  std::uint8_t GameNumber = 0;
  std::uint8_t ReaderMode = 1;
  std::int32_t ReportPageNo = 0;

  // Messages, translation and answers.
  String<50> Message1, Message2, Message3;
  String<20> SmileyMessage1, SmileyMessage2;
  String<50> MessageGetter;
  String<1> MessageType;
  CString<30> MessageField;
  String<50> MessageText;
  String<200> MessageTip;
  String<40> GuessWord;
  String<1> GuessLetter;

  // Sound and pictures.
  CString<120> SoundFile;
  std::uint8_t OnOffSwitch = 0;
  String<1> SoundSelect;
  // The large-picture hand-over: a drive-qualified landscape or upright picture, held whole.
  String<260> ImageFile;
  CString<260> ImageFilePortrait;
  String<34> ImagePath;
  CString<100> RulesPage;

  // External programs.
  CString<100> MovieRunner;
  CString<100> ProgramRunner;

  // Mail to the teacher.
  CString<80> MailSubject;
  CString<80> MailTo;
  CString<60> MailToName;

  // Values used inside one subsystem each.
  std::int16_t NoteNumber = 0;
  CString<80> PDF_FileName;
  std::uint8_t NotPrinted = 0;
  String<3> WT_More;
  String<40> LearnRefTo;
  String<3> Languages;
  String<40> GameMessage;
  String<40> StudentAnswer;
  std::uint8_t FlashTime = 0;
  std::uint8_t HasTime = 0;
  std::uint8_t IncludeWordType = 0;

  // The file-name value a table's manager opens, by its global's name ("GLO:F_Dialogues");
  // nullptr for an unknown name.
  QString fileNameValue(const QString& globalName) const;
  bool setFileNameValue(const QString& globalName, const QString& value);
};

struct SmtpSettings {
  CString<80> Server;
  std::int16_t Port = 0;
  CString<80> User;
  CString<25> Password;
  CString<80> From;
  CString<80> FromHeaderName;
  CString<80> FromHeaderAddress;
  CString<80> Domain;
};

extern Globals GLO;
extern SmtpSettings SMTP;

// Puts every value back to its initial value (a new run; tests).
void resetGlobals();

// The data tree's root on a drive: the drive letter and CLIP(GLO:UserDir) (":\ZVQ_Main").  Every
// program path under the data tree starts with one of these.
QString rootOnDrive(const QString& driveLetter);
// The root on the data drive: GLO:D_DataPath & CLIP(GLO:UserDir).
// The name of language 1..8 as the logon set it (GLO:Lan1 .. GLO:Lan8); empty for any other number.
QString languageName(int code);
QString dataRoot();

}  // namespace lexo::dictionary
