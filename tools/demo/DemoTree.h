// The demo data tree: every folder and table file the program needs to start on a fresh machine,
// with a few learners to log on as.
//
// What must stay true: the tree is written as the program will read it when started in that
// folder (drive C is the folder, "C:\ZVQ_Main" its ZVQ_Main), every table is written through its
// own manager (so the student register is sealed like any other), and running the generator again
// on an existing tree adds nothing twice: a record whose key is already there is left as it is.
#pragma once

#include "DemoCourse.h"

#include <QString>
#include <QStringList>

namespace lexo::demo {

// The demo learner the program can be tried with.
inline constexpr int DemoLearnerNumber = 7;
inline constexpr const char* DemoLearnerPassword = "abc123";

// The folders under ZVQ_Main, as the program names them.
const QStringList& dataFolders();

// Creates (or completes) the demo tree in dir, creating dir when needed.  False with a reason in
// *error when a folder or table could not be written.  The start folder, drive C and the table
// file names are pointed at the tree while it is written and put back afterwards.
bool createDemoTree(const QString& dir, QString* error);
// The same with the demo course written as options say (dictionary size, sounds).
bool createDemoTree(const QString& dir, const CourseOptions& course, QString* error);

}  // namespace lexo::demo
