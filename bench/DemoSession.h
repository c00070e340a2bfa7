// The learner's program on a fresh demo tree (no sounds), set up as after the demo learner's
// logon with the demo book and its languages chosen: where the benches that drive one window of
// it start.
#pragma once

#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "platform/paths/DataPaths.h"
#include "shell/DriveSetup.h"
#include "shell/Main.h"
#include "shell/ShellProcedures.h"
#include "tools/demo/DemoTree.h"
#include "vocabulary/VocabularyProcedures.h"

#include <QString>

namespace lexo::bench {

// False when the demo tree could not be made in root.
inline bool beginDemoSession(const QString& root) {
  using namespace lexo::dictionary;
  paths::setStartFolder(root);
  for (char c = 'A'; c <= 'Z'; ++c) paths::setDriveFolder(QLatin1Char(c), root);
  installContextHooks();
  resetGlobals();
  shell::registerShellProcedures();
  vocabulary::registerVocabularyProcedures();
  demo::CourseOptions course;
  course.sounds = false;
  if (!demo::createDemoTree(root, course, nullptr)) return false;
  openIniManager(root + QStringLiteral("/LexoStudent2012_GOLD.INI"));
  Context& ctx = Context::mainContext();
  DctInit(ctx);
  shell::setFixedTexts();
  shell::loadDriveSetup(ctx);
  GLO.UserDir = ":\\ZVQ_Main";
  GLO.PictureExtension = ".jpg";
  shell::setTableFileNames();
  GLO.UserID = QString::number(demo::DemoLearnerNumber);
  shell::setLearnerFilesAndMail();
  GLO.LanguageHome = "2";
  GLO.LanguageLearn = "1";
  GLO.LanguageThird = "3";
  GLO.ProgLanguage = "2";
  GLO.BookNo = demo::DemoBookNumber;
  return true;
}

}  // namespace lexo::bench
