// Every form of the learner's program, found by walking the procedure registry (not a list kept by
// hand, which misses the form nobody named), opened on the demo session with each request it
// allows, as its list would call it: the focus starts where the learner types, what he types lands
// there, and Enter on a new record left blank never stores a record that no list can show.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "apps/LexoStudent2012_GOLD/StudentProgram.h"
#include "common/ProcedureNames.h"
#include "dictionary/Dictionary.h"
#include "platform/window/FormBase.h"
#include "platform/window/OpeningFocus.h"
#include "platform/window/Procedures.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

namespace lexo {
namespace {

using dictionary::GLO;
using tables::Status;

// What a control that takes typing shows.
QString typedText(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* e = qobject_cast<const QTextEdit*>(w)) return e->toPlainText();
  if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->toPlainText();
  if (auto* e = qobject_cast<const QAbstractSpinBox*>(w)) return e->text();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  return {};
}

// Whether the window has a control the learner could type into, reached by Tab.
bool hasTypingControl(QWidget* window) {
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
    if (window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && window::takesTyping(w))
      return true;
  return false;
}

QString describe(const QWidget* w) {
  return w ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() : QStringLiteral("nothing");
}

// A record that every key of its table leaves out (optional keys skip all-blank values): no list
// in key order ever shows it, so the learner can neither see nor delete it.
bool inNoKey(const tables::Record& r) {
  const auto& keys = r.decl().keys;
  if (keys.empty()) return false;
  for (const tables::KeyDecl& k : keys) {
    if (!k.optional) return false;
    for (const tables::KeyComponent& c : k.components)
      if (!r.slotIsBlank(c.slot)) return false;
  }
  return true;
}

class FormOpening : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::BookSelected));
    for (const char* name : common::procedure::all)
      if (!procedures::isDefined(QLatin1String(name))) added.push_back(QLatin1String(name));
    student::registerProcedures();
    // The files the lesson menu and the hub's doors name before their windows call a form.
    test::chooseLesson(1);
    GLO.F_StoryBook = dictionary::storyBookFileName(1);
    GLO.F_Dialogues = dictionary::dialoguesFileName(1);
    GLO.F_Lexo_WordType1 = dictionary::wordType1FileName(GLO.LanguageLearn.str());
    GLO.F_TeacherNotes = dictionary::lessonTeacherNotesFileName(1, GLO.LanguageLearn);
    GLO.F_StudentNotes = dictionary::studentNotesFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
  }
  void TearDown() override {
    // The suites after this one in the same run find the registry as they left it.
    for (const QString& name : added) procedures::undefine(name);
    test::endLearnerSession();
  }

  struct Opened {
    bool shown = false;
    QString focus;          // the control the focus started in
    bool typingControl = false;  // the window has one
    bool focusTakesTyping = false;
    bool onTabBar = false;
    QString typed;          // what that control shows after the typing
    std::int64_t recordsAdded = 0;
    bool storedOutOfEveryKey = false;
  };

  // Calls the form with the request as its list does (a change on the first record in file
  // order), then on its open window either types "abc" or presses Enter.
  Opened open(const QString& name, int request, bool pressEnter) {
    Opened result;
    std::unique_ptr<WindowManager> manager = procedures::make(ctx, name);
    auto* form = qobject_cast<FormBase*>(manager.get());
    if (!form) return result;
    tables::FileManager& file = form->primary();
    file.open();
    const std::int64_t before = file.records();
    if (request == ChangeRecord) {
      file.setOrder(nullptr);
      if (file.next() != Status::Ok) {
        file.close();
        return result;
      }
    }
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* w = form->window();
      if (!w || !w->isVisible()) return;
      poll.stop();
      test::runQueuedEvents();  // the window's own opening has run
      result.shown = true;
      QWidget* focus = w->focusWidget();
      result.focus = describe(focus);
      result.typingControl = hasTypingControl(w);
      result.focusTakesTyping = window::takesTyping(focus);
      result.onTabBar = qobject_cast<QTabBar*>(focus) != nullptr;
      if (pressEnter) {
        QTest::keyClick(w->windowHandle(), Qt::Key_Return);
      } else {
        for (char c : {'a', 'b', 'c'}) QTest::keyClick(w->windowHandle(), c);
        result.typed = typedText(focus);
      }
      test::runQueuedEvents();
      if (w->isVisible()) form->takeCancel();
    });
    poll.start();
    ctx.GlobalRequest = request;
    form->Run();
    result.recordsAdded = file.records() - before;
    if (result.recordsAdded > 0) {
      file.setOrderFromEnd(nullptr);
      if (file.previous() == Status::Ok) result.storedOutOfEveryKey = inNoKey(file.buffer());
    }
    file.close();
    return result;
  }

  std::vector<QString> added;  // the procedures this test defined
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
  test::Watchdog watchdog{120000};
};

TEST_F(FormOpening, EveryFormStartsWhereTheLearnerTypesAndStoresNoRecordNoListShows) {
  std::set<QString> forms, opened;
  for (const char* procedure : common::procedure::all) {
    const QString name = QLatin1String(procedure);
    std::unique_ptr<WindowManager> probe = procedures::make(ctx, name);
    if (!qobject_cast<FormBase*>(probe.get())) continue;
    probe.reset();
    forms.insert(name);
    for (int request : {InsertRecord, ChangeRecord}) {
      SCOPED_TRACE(QStringLiteral("%1, request %2").arg(name).arg(request).toStdString());
      const Opened typed = open(name, request, false);
      if (!typed.shown) continue;  // a request the form refuses, or nothing to change
      opened.insert(name);
      EXPECT_FALSE(typed.onTabBar) << "the focus starts on the tab bar";
      if (typed.typingControl) {
        EXPECT_TRUE(typed.focusTakesTyping) << "the focus starts in " << typed.focus.toStdString();
        EXPECT_TRUE(typed.typed.contains(QStringLiteral("abc")))
            << "typed into " << typed.focus.toStdString() << ", which shows \"" << typed.typed.toStdString() << '"';
      }
      if (request != InsertRecord) continue;
      const Opened entered = open(name, request, true);
      EXPECT_FALSE(entered.storedOutOfEveryKey) << "Enter on a blank new record stored one that no list shows";
    }
  }
  EXPECT_TRUE(forms.contains(QStringLiteral("Update_Default_FilesDirs"))) << "the walk finds the forms";
  for (const QString& name : forms) EXPECT_TRUE(opened.contains(name)) << name.toStdString() << " never opened";
}

}  // namespace
}  // namespace lexo
