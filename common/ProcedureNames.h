// The names of the window procedures, written once: each class's `Procedure` constant and every
// call of a procedure in another subsystem (which may not include that class's header) take the
// name from here, so a renamed procedure cannot leave a caller calling a name nobody defines.
// The names are also the INI file's sections for the windows' places: never rename one lightly.
//
// What must stay true:
// 1. Each name is written once, below; a name is the identifier's own spelling.
// 2. Every name is defined by the learner's program or the translator's tool (ProcedureNamesTest).
#pragma once

#define LEXO_PROCEDURE_NAMES(X) \
  X(About_Ruvo_Didedovo) \
  X(Askew) \
  X(Champion) \
  X(Chance) \
  X(ComputerOuch) \
  X(Default_FileDirs) \
  X(Dictio) \
  X(Do_Test_New) \
  X(FlashCardsViewLexo) \
  X(FlashLost) \
  X(FlashOK) \
  X(FlashSaved) \
  X(FlashTimesUp) \
  X(FlashWon) \
  X(Funnels) \
  X(HELP_SelectionScreen) \
  X(Hangman) \
  X(Hybrido_Stu) \
  X(LessonThemeNotes) \
  X(LessonThemeNotes_Update) \
  X(LexoTutor_Student_New) \
  X(MNU_Grammar) \
  X(MNU_SoundMake) \
  X(MNU_Storybook) \
  X(MNU_Storybook_Games) \
  X(Mailbox) \
  X(Main) \
  X(Make_MultiChoiceExercise) \
  X(My_Own_Notes) \
  X(My_Own_Vocab) \
  X(NO) \
  X(Ouch) \
  X(Pass_Logon) \
  X(PasswordChangeSTU) \
  X(Pickword) \
  X(PreviewDiaImport) \
  X(PreviewLexoImport) \
  X(PreviewStoryImport) \
  X(PrintGrammar) \
  X(PrintWithExample) \
  X(Print_Note) \
  X(Print_SelectedDialogue) \
  X(Print_SelectedPicturebook) \
  X(Print_SelectedStorybook) \
  X(Print_StudentMailNote) \
  X(Print_StudentNote) \
  X(Print_Vocabulary_List_OWN) \
  X(Print_Vocabulary_List_Three) \
  X(SayShort) \
  X(SelectionScreen) \
  X(ShowLexoImages) \
  X(ShowLogonWarning) \
  X(ShowNoRecords) \
  X(ShowNoTime) \
  X(ShowWarning) \
  X(Smiley) \
  X(Snakes) \
  X(SoundLearnExercises) \
  X(SoundLearnExercisesTest) \
  X(SoundLearnExercisesWrite) \
  X(StrukturUbungenStudent) \
  X(StudentDialogueRead) \
  X(StudentLexoPictureBook) \
  X(StudentStoryRead) \
  X(TimeSpeed) \
  X(TranslaterDic) \
  X(TranslaterDo) \
  X(UpdateDiaImport) \
  X(UpdateDictionaryTransDic) \
  X(UpdateLexo_UnlimitedX) \
  X(UpdateMyNotes) \
  X(UpdatePasswordSTU) \
  X(UpdateStoryImport) \
  X(UpdateTranslateHeader) \
  X(Update_Default_FilesDirs) \
  X(Update_Dialog_Student) \
  X(Update_Notes_Own) \
  X(Update_Stories_Student) \
  X(ViewImageLarge2) \
  X(View_ImageLarge) \
  X(View_MultiChoiceImage) \
  X(Vocab_Own_Update) \
  X(Yes)

namespace lexo::common::procedure {

#define LEXO_PROCEDURE_NAME(name) inline constexpr const char* name = #name;
LEXO_PROCEDURE_NAMES(LEXO_PROCEDURE_NAME)
#undef LEXO_PROCEDURE_NAME

// Every name above.
#define LEXO_PROCEDURE_NAME(name) name,
inline constexpr const char* all[] = {LEXO_PROCEDURE_NAMES(LEXO_PROCEDURE_NAME)};
#undef LEXO_PROCEDURE_NAME

}  // namespace lexo::common::procedure
