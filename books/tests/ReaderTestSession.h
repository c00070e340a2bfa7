// What the reader tests (the dialogue reader's and the story reader's with its pages and forms)
// set up alike: the demo tree copied with the book procedures registered and the demo learner's
// languages, the globals the lesson menu sets before it calls a reader, and the log of sounds
// played.
#pragma once

#include "DemoTrees.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "books/BookProcedures.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "dictionary/LessonTextTables.h"
#include "dictionary/VocabularyTables.h"
#include "platform/ini/IniManager.h"
#include "platform/sound/Sound.h"
#include "shell/Main.h"

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace lexo::test {

// A fresh program on a copy of the demo tree in tree, with the book procedures registered; the
// demo learner: home English, learning Deutsch, third language French.  Call it as
// ASSERT_NO_FATAL_FAILURE(openReaderTree(...)).
inline void openReaderTree(const DataTree& tree, DemoTreeKind kind) {
  using dictionary::GLO;
  dictionary::installContextHooks();
  ASSERT_TRUE(copyDemoTree(tree.root(), kind));
  dictionary::resetGlobals();
  openIniManager(tree.path("LexoStudent2012_GOLD.INI"));
  books::registerBookProcedures();
  GLO.D_DataPath = "C";
  GLO.UserDir = ":\\ZVQ_Main";
  shell::setTableFileNames();
  GLO.LanguageHome = "2";
  GLO.LanguageLearn = "1";
  GLO.LanguageThird = "3";
  const char* names[] = {"Deutsch", "English", "Français", "Español", "Italiano", "Nederlands", "Polski", "Türkçe"};
  String<12>* lan[] = {&GLO.Lan1, &GLO.Lan2, &GLO.Lan3, &GLO.Lan4, &GLO.Lan5, &GLO.Lan6, &GLO.Lan7, &GLO.Lan8};
  for (int i = 0; i < 8; ++i) *lan[i] = names[i];
}

// What the lesson menu sets before it calls a reader: select "D" for the dialogue, "S" for the story.
inline void setReaderLesson(int lesson, const char* select) {
  using dictionary::GLO;
  GLO.HeadNumber = std::int16_t(lesson);
  GLO.StoryNumber = std::int16_t(lesson);
  GLO.StoryTitle = QStringLiteral("Lesson %1").arg(lesson);
  GLO.LexolistSelect = select;
  GLO.LexoView = "P";
  GLO.F_Dialogues = dictionary::dialoguesFileName(lesson);
  GLO.F_StoryBook = dictionary::storyBookFileName(lesson);
  GLO.F_StorybookComprehension = dictionary::storybookComprehensionFileName(QLatin1String(select), lesson);
  GLO.F_PhraseFile = dictionary::wordListFileName(dictionary::WordListFile::LessonPhrases, lesson);
  GLO.F_LEXOUNLIMITED = GLO.F_PhraseFile.str();
}

// Every sound the player starts while it lives, in order.
struct PlayedLog {
  PlayedLog() {
    watch = QObject::connect(&sound::playReporter(), &sound::PlayReporter::started,
                             [this](const QString& file) { files << file; });
  }
  ~PlayedLog() { QObject::disconnect(watch); }
  PlayedLog(const PlayedLog&) = delete;
  PlayedLog& operator=(const PlayedLog&) = delete;
  QStringList files;
  QMetaObject::Connection watch;
};

// While it lives, answers a report's choice of target as the learner would: the print preview
// (closed with its own Close button once it shows), or a text or PDF file of the given name.
class ReportTargetAnswer {
 public:
  enum Target { Preview, Text, Pdf };
  ReportTargetAnswer(Target target, const QString& file) {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this, target, file] {
      if (QWidget* preview = shownWindow(QStringLiteral("PrintPreview")); preview && previewAwaited_) {
        previewAwaited_ = false;
        QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("Close")), Qt::LeftButton);
        return;
      }
      QWidget* dialog = shownWindow(QStringLiteral("ReportTarget"));
      if (!dialog || dialog == last_) return;
      last_ = dialog;
      ++answered_;
      const char* radioName = target == Preview ? "TargetPreview" : target == Text ? "TargetText" : "TargetPdf";
      auto* radio = dialog->findChild<QRadioButton*>(QLatin1String(radioName));
      QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
      if (target != Preview) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("FileName"));
        name->clear();
        QTest::keyClicks(name, file);
      }
      previewAwaited_ = target == Preview;
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    });
    poll_.start();
  }
  int answered() const { return answered_; }

 private:
  QTimer poll_;
  QPointer<QWidget> last_;
  bool previewAwaited_ = false;
  int answered_ = 0;
};

}  // namespace lexo::test
