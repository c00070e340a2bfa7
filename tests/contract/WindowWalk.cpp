#include "WindowWalk.h"

#include "LearnerSession.h"
#include "TranslatorSession.h"
#include "WindowDriving.h"
#include "apps/LexoStudent2012_GOLD/StudentProgram.h"
#include "common/ProcedureNames.h"
#include "dictionary/Dictionary.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/window/FormBase.h"
#include "platform/window/Procedures.h"
#include "translater/Build.h"
#include "translater/Globals.h"
#include "translater/Main.h"
#include "translater/TranslaterProcedures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <set>

namespace lexo::test::contract {

namespace {

// Procedures their callers start (a window beside the caller's) rather than call; the rest are
// called, forms with each request their lists send.
const std::set<QString> startedByTheirCallers = {
    QStringLiteral("SelectionScreen"),      QStringLiteral("Askew"),
    QStringLiteral("PasswordChangeSTU"),    QStringLiteral("About_Ruvo_Didedovo"),
    QStringLiteral("My_Own_Vocab"),         QStringLiteral("My_Own_Notes"),
    QStringLiteral("Dictio"),               QStringLiteral("TranslaterDic"),
    QStringLiteral("Do_Test_New"),          QStringLiteral("LexoTutor_Student_New"),
    QStringLiteral("FlashCardsViewLexo"),   QStringLiteral("HELP_SelectionScreen"),
    QStringLiteral("ShowLexoImages"),       QStringLiteral("Default_FileDirs"),
    QStringLiteral("PreviewDiaImport"),     QStringLiteral("PreviewStoryImport"),
    QStringLiteral("PreviewLexoImport"),    QStringLiteral("Print_Vocabulary_List_OWN"),
    QStringLiteral("Print_Vocabulary_List_Three"), QStringLiteral("Print_StudentNote"),
    QStringLiteral("Print_Note"),
};

// Procedures the walk leaves out, each with its reason.
const std::map<QString, QString> notWalked = {
    // The learner's frame runs the whole program (logon first); its hub and the logon window are
    // procedures of their own, walked as such.
    {QStringLiteral("Main/learner"), QStringLiteral("the program's frame")},
};

// A window the walk looks at: a procedure's window, a dialog of the program; not a message box
// (the messages are the error manager's, noted as such), a menu or a tool tip.
bool isWalkedWindow(const QWidget* w) {
  if (!w->isWindow() || qobject_cast<const QMessageBox*>(w)) return false;
  const Qt::WindowType type = w->windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

bool exposed(const QWidget* w) {
  const QWindow* handle = w->windowHandle();
  return handle && handle->isExposed();
}

// Watches the application for the windows a procedure shows and hands each over, innermost
// first, once the window system has exposed it and its opening has run; then closes it (a
// report's output choice is answered with the preview, so the preview is walked too).
class Walker : public QObject {
 public:
  explicit Walker(const std::function<void(const QString&, QWidget*)>& onShown) : onShown_(onShown) {
    qApp->installEventFilter(this);
  }
  ~Walker() override { qApp->removeEventFilter(this); }

  void begin(const QString& procedure, const QString& label) {
    procedure_ = procedure;
    label_ = label;
    handed_ = 0;
    messages_.clear();
    std::erase_if(known_, [](const QPointer<QWidget>& w) { return !w; });
    firstMessage_ = ErrorManager::instance().history().size();
  }
  int handed() const { return handed_; }
  QStringList messages() const {
    QStringList out = messages_;
    const auto& history = ErrorManager::instance().history();
    for (size_t n = firstMessage_; n < history.size(); ++n) out << history[n].text;
    return out;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isWindow()) {
        boxes_.push_back(box);
        schedule();
      } else if (isWalkedWindow(w) && std::find(known_.begin(), known_.end(), w) == known_.end()) {
        known_.push_back(w);
        pending_.push_back(w);
        schedule();
      }
    } else if (event->type() == QEvent::Expose && !pending_.empty()) {
      schedule();
    }
    return false;
  }

 private:
  void schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
      scheduled_ = false;
      examine();
    });
  }

  void examine() {
    answerBoxes();
    while (!pending_.empty()) {
      QPointer<QWidget> w = pending_.back();
      if (!w || !w->isVisible()) {
        pending_.pop_back();
        continue;
      }
      if (!exposed(w)) return;  // the expose event schedules the next look
      pending_.pop_back();
      runQueuedEvents();  // the window's opening (a window it calls in turn is handed over inside)
      if (!w || !w->isVisible()) continue;
      const QString name = w->objectName();
      const QString label = handed_ == 0 || name == procedure_ ? label_ : label_ + QStringLiteral(" > ") + name;
      ++handed_;
      onShown_(label, w);
      if (!w || !w->isVisible()) continue;
      if (name == QLatin1String("ReportTarget")) {
        chooseThePreview(w);
      } else {
        w->close();
      }
      runQueuedEvents();
    }
  }

  // A message box that is not the error manager's (which its presenter answers) is answered with
  // its Escape button, as a learner who declines it; its text is noted.
  void answerBoxes() {
    while (!boxes_.empty()) {
      QPointer<QMessageBox> box = boxes_.back();
      boxes_.pop_back();
      if (!box || !box->isVisible()) continue;
      messages_ << box->text();
      QTimer::singleShot(0, box, [box] {
        if (!box || !box->isVisible()) return;
        QAbstractButton* button = box->escapeButton() ? box->escapeButton() : box->defaultButton();
        if (!button && !box->buttons().isEmpty()) button = box->buttons().first();
        if (button) button->click();
      });
    }
  }

  static void chooseThePreview(QWidget* dialog) {
    if (auto* preview = dialog->findChild<QRadioButton*>(QStringLiteral("TargetPreview")); preview && preview->isVisible())
      QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(6, preview->height() / 2));
    if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OK"))) QTest::mouseClick(ok, Qt::LeftButton);
    if (dialog->isVisible()) dialog->close();
  }

  std::function<void(const QString&, QWidget*)> onShown_;
  QString procedure_, label_;
  int handed_ = 0;
  size_t firstMessage_ = 0;
  QStringList messages_;
  std::vector<QPointer<QWidget>> pending_;
  std::vector<QPointer<QMessageBox>> boxes_;
  std::vector<QPointer<QWidget>> known_;  // (a freed window's address may come again)
  bool scheduled_ = false;
};

// Runs the procedure as its caller does; answers once every window it opened has closed.
void open(Context& ctx, const QString& name) {
  if (!startedByTheirCallers.contains(name)) {
    procedures::call(ctx, name);
    return;
  }
  QPointer<WindowManager> started = procedures::start(name);
  if (!started) return;
  QEventLoop loop;
  QObject::connect(started, &WindowManager::closed, &loop, &QEventLoop::quit);
  QObject::connect(started, &QObject::destroyed, &loop, &QEventLoop::quit);
  if (started->window() && started->window()->isVisible()) loop.exec();
  runQueuedEvents();  // its Kill and its freeing
}

// Calls the form with the request as its list does (a change on the first record in file order).
// False when there is no record to change.
bool openForm(Context& ctx, const QString& name, int request) {
  std::unique_ptr<WindowManager> manager = procedures::make(ctx, name);
  auto* form = qobject_cast<FormBase*>(manager.get());
  tables::FileManager& file = form->primary();
  file.open();
  if (request == ChangeRecord) {
    file.setOrder(nullptr);
    if (file.next() != tables::Status::Ok) {
      file.close();
      return false;
    }
  }
  ctx.GlobalRequest = request;
  form->Run();
  file.close();
  return true;
}

std::vector<QString> definedNames() {
  std::vector<QString> out;
  for (const char* name : common::procedure::all)
    if (procedures::isDefined(QLatin1String(name))) out.push_back(QLatin1String(name));
  return out;
}

void undefineAll() {
  for (const char* name : common::procedure::all) procedures::undefine(QLatin1String(name));
}

void walkProcedures(Context& ctx, Walker& walker, const std::vector<QString>& names, const QString& program,
                    std::vector<NotOpened>& notOpened) {
  for (const QString& name : names) {
    if (notWalked.contains(name + QLatin1Char('/') + program)) continue;
    std::unique_ptr<WindowManager> probe = procedures::make(ctx, name);
    const bool isForm = qobject_cast<FormBase*>(probe.get()) != nullptr;
    probe.reset();
    if (isForm) {
      // A request its lists never send is refused with a message: only a form that opens for
      // neither request is reported.
      const int before = int(notOpened.size());
      bool shown = false;
      for (auto [request, word] : {std::pair{int(InsertRecord), "insert"}, {int(ChangeRecord), "change"}}) {
        walker.begin(name, QStringLiteral("%1 (%2)").arg(name, QLatin1String(word)));
        Watchdog guard(30000);
        const bool called = openForm(ctx, name, request);
        shown = shown || walker.handed() > 0;
        if (called && walker.handed() == 0) notOpened.push_back({name, walker.messages()});
      }
      if (shown) notOpened.resize(size_t(before));
      continue;
    }
    walker.begin(name, name);
    Watchdog guard(30000);
    open(ctx, name);
    if (walker.handed() == 0) notOpened.push_back({name, walker.messages()});
  }
}

// The translator's frame as it starts, on the first lesson head, with the dictionary file the
// list of dictionary files names.
void beginTranslatorSession() {
  test::beginTranslatorSession(1);
  translater::GLO.F_DictionaryX = "E:\\LexoTrans\\WDEMODICFAAXXX01C.tps";
}

}  // namespace

std::vector<NotOpened> walkEveryWindow(Context& ctx,
                                       const std::function<void(const QString& procedure, QWidget* window)>& onShown) {
  using dictionary::GLO;
  std::vector<NotOpened> notOpened;
  Walker walker(onShown);
  // A procedure that fails fatally on the demo session is reported with its message; the walk goes on.
  GlobalErrors().setFatalEnd([](int) {});
  const bool learnerRegistered = !definedNames().empty();

  // The learner's program, on the demo book's first lesson, with the files the lesson menu and
  // the hub's doors name before their windows call a form.
  undefineAll();
  student::registerProcedures();
  const std::vector<QString> learner = definedNames();
  chooseLesson(1);
  GLO.F_StoryBook = dictionary::storyBookFileName(1);
  GLO.F_Dialogues = dictionary::dialoguesFileName(1);
  GLO.F_Lexo_WordType1 = dictionary::wordType1FileName(GLO.LanguageLearn.str());
  GLO.F_TeacherNotes = dictionary::lessonTeacherNotesFileName(1, GLO.LanguageLearn);
  GLO.F_StudentNotes = dictionary::studentNotesFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
  // What the menus name before they call an exercise: the sound files, the multiple choice of
  // the learned language, the first drill.
  GLO.F_LexoSoundPractise = dictionary::soundPractiseFileName(GLO.LanguageLearn.str());
  GLO.F_LexoSoundLearn = dictionary::soundLearnFileName(GLO.LanguageLearn.str());
  GLO.F_ExerciseMultiChoice_Lexo = dictionary::multiChoiceFileName(GLO.LanguageLearn);
  GLO.F_StrukturUbung = dictionary::strukturUbungFileName(QStringLiteral(":\\ZVQ_Main\\LexoMain\\GStru1.tps"));
  walkProcedures(ctx, walker, learner, QStringLiteral("learner"), notOpened);

  // The translator's tool.
  undefineAll();
  translater::registerTranslaterProcedures();
  const std::vector<QString> translator = definedNames();
  beginTranslatorSession();
  Context translatorContext;
  walkProcedures(translatorContext, walker, translator, QStringLiteral("translator"), notOpened);

  undefineAll();
  if (learnerRegistered) student::registerProcedures();
  GlobalErrors().setFatalEnd({});
  return notOpened;
}

}  // namespace lexo::test::contract
