// A learner's session on a copy of the demo tree, brought to the stage a window test starts
// from, as the program gets there: started (the frame's file names set before the logon), the
// demo learner logged on, his languages chosen, the demo book selected.
//
// What must stay true: each stage does only what the program has done by then, so a test of a
// window sees the globals that window sees in the program.
#pragma once

#include "DemoTrees.h"
#include "TestSupport.h"
#include "platform/context/Context.h"

#include <QString>
#include <vector>

namespace lexo::test {

enum class SessionStage {
  TreeCopied,       // a fresh program (globals reset, procedures registered) on a copied tree, its INI open
  ProgramStarted,   // the frame's start: fixed texts, drive set-up, the table file names
  LoggedOn,         // the demo learner (7) logged on: his own files and the teacher's mail
  LanguagesChosen,  // home English (2), learning Deutsch (1), third French (3), program English
  BookSelected,     // the demo book selected, with its exercise header file
};

// Brings the program to the stage on a copy of the demo tree in tree; ctx is the caller's
// context (the frame's).  Call it as ASSERT_NO_FATAL_FAILURE(beginLearnerSession(...)).
void beginLearnerSession(const DataTree& tree, Context& ctx, SessionStage stage,
                         DemoTreeKind kind = DemoTreeKind::Quiet);
// The globals the lesson menu sets when that lesson of the demo book is chosen: its number and
// its word-list files, and the learner's own vocabulary.
void chooseLesson(int lesson);
// A fresh program without the demo tree, for a test that writes just the rows it needs into its
// DataTree: the context hooks installed, the globals reset, the data folder on drive C
// (GLO:D_DataPath "C", GLO:UserDir ":\ZVQ_Main").
void beginBareSession();
// One row of a word list (Lexo_Unlimited) with just the fields a test needs: the learn word in
// language "1" (VOU:SENTENCE1), the home word in language "2" (VOU:SENTENCE2).
struct WordRow {
  int number = 0;  // VOU:VOCABNO
  int lesson = 0;  // VOU:HeaderNO
  QString learn;
  QString home;
  int select = 1;
  QString source;     // VOU:StoryDiaLexo
  QString type;       // VOU:WORDTYPE
  QString imageName;  // VOU:IMAGENAME
  QString image;      // VOU:IMAGE
};
// Writes the rows into the word-list file (a program path), which becomes GLO:F_LEXOUNLIMITED.
// Call it as ASSERT_NO_FATAL_FAILURE(writeWordRows(...)).
void writeWordRows(Context& ctx, const QString& file, const std::vector<WordRow>& rows);
// Closes what beginLearnerSession opened (the INI file).
void endLearnerSession();

// Empties the message table, so a window fills it with its own wording again on first use.
void emptyMessageTable(Context& ctx);
// Whether the message table holds an entry for the key text (read with the table opened and
// closed again here, beside whatever a window has open).
bool hasMessageEntry(Context& ctx, const QString& key);
// Adds a row to the special-letter table (the letters the alert keys type).
void addSpecialLetterRow(Context& ctx, const QString& letter, const QString& keys, const QString& keyCode, bool active);

}  // namespace lexo::test
