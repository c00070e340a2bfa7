// The browse and form bases on a small table on disk, with real windows and real input: what the
// form writes for each request, what it refuses, and what the browse lists, in which order, where
// its locator lands and how its buttons reach the form.
#include "TestSupport.h"
#include "WindowDriving.h"
#include "platform/ini/IniManager.h"
#include "platform/tables/DayNumber.h"
#include "platform/tables/Record.h"
#include "platform/window/BrowseBase.h"
#include "platform/window/FieldBindings.h"
#include "platform/window/FormBase.h"
#include "platform/window/Procedures.h"
#include "platform/window/RichTextControl.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <optional>
#include <set>

// The suites are named after the classes they test, so those two names stay qualified here.
using lexo::BrowseColumn;
using lexo::BrowseList;
using lexo::BrowseOrder;
using lexo::ChangeRecord;
using lexo::Context;
using lexo::ContextExtension;
using lexo::DeleteRecord;
using lexo::ErrorStatus;
using lexo::InsertRecord;
using lexo::RequestCancelled;
using lexo::RequestCompleted;
using lexo::ViewRecord;
namespace msg = lexo::msg;
namespace procedures = lexo::procedures;
namespace test = lexo::test;
using namespace lexo::tables;
using namespace lexo::tables::type;

namespace {

// Links from a name to a program, grouped; the path is unique, the level has a range rule.
const TableDecl& linkDecl() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = "Link";
    t.prefix = "LNK";
    t.fields = {{"LNK:Name", CSTRING(20)}, {"LNK:Path", CSTRING(40)}, {"LNK:Group", SHORT}, {"LNK:Level", BYTE}};
    t.keys = {
        KeyDecl{.name = "LNK:NameKey", .components = {{"LNK:Name"}}, .unique = false, .nocase = true},
        KeyDecl{.name = "LNK:PathKey", .components = {{"LNK:Path"}}, .unique = true, .nocase = true, .optional = true},
        KeyDecl{.name = "LNK:GroupKey", .components = {{"LNK:Group"}, {"LNK:Name"}}, .unique = false, .nocase = true},
    };
    t.initialValues = {{"LNK:Level", 1}};
    t.rules = {RuleDecl{.fieldNumber = 4, .field = "LNK:Level", .kind = RuleKind::Range, .low = 1, .high = 5,
                        .fieldText = "LNK:Level", .ruleText = "1 .. 5"}};
    t.finish();
    return t;
  }();
  return decl;
}

// The context's buffer and managers of the link table, as the dictionary would give them.
struct Links : ContextExtension {
  explicit Links(ErrorStatus& status)
      : buffer(linkDecl()), file(linkDecl(), buffer, status, [] { return QStringLiteral("C:\\ZVQ_Main\\Links.tps"); }),
        relate(file) {}
  Record buffer;
  FileManager file;
  RelationManager relate;
  FieldRef f(const char* name) { return buffer.field(QString::fromUtf8(name)); }
};
Links& links(Context& c) {
  if (!c.extension<Links>()) c.setExtension(std::make_unique<Links>(c.GlobalErrorStatus));
  return *c.extension<Links>();
}

struct LinkValues {
  QString name;
  QString path;
  int group = 1;
  int level = 1;
};

// The stored links in file order.
std::vector<LinkValues> stored(Context& c) {
  Links& l = links(c);
  std::vector<LinkValues> out;
  l.file.open();
  l.file.setOrder(nullptr);
  while (l.file.next() == Status::Ok)
    out.push_back({l.f("LNK:Name").str(), l.f("LNK:Path").str(), int(l.f("LNK:Group").toInt()), int(l.f("LNK:Level").toInt())});
  l.file.close();
  return out;
}

void seed(Context& c, const std::vector<LinkValues>& values) {
  Links& l = links(c);
  l.file.open();
  for (const LinkValues& v : values) {
    l.file.primeRecord();
    l.f("LNK:Name") = v.name;
    l.f("LNK:Path") = v.path;
    l.f("LNK:Group") = v.group;
    l.f("LNK:Level") = v.level;
    ASSERT_EQ(l.file.tryInsert(), Status::Ok) << v.name.toStdString();
  }
  l.file.close();
}

// Makes the link with this path the current record, as a browse leaves it before a call.
void makeCurrent(Context& c, const QString& path) {
  Links& l = links(c);
  l.f("LNK:Path") = path;
  ASSERT_EQ(l.file.fetch("LNK:PathKey"), Status::Ok);
}

int formsOpened = 0;

class LinkForm : public lexo::FormBase {
 public:
  LinkForm(Context& c, std::set<int> refused = {}, bool ownCaption = false)
      : lexo::FormBase(c, QStringLiteral("UpdateLink"), links(c).relate), refused_(std::move(refused)), ownCaption_(ownCaption) {}

 protected:
  QWidget* createWindow() override {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("UpdateLink"));
    auto* layout = new QVBoxLayout(w);
    for (QLineEdit** e : {&name_, &path_, &level_}) {
      *e = new QLineEdit(w);
      layout->addWidget(*e);
    }
    name_->setObjectName(QStringLiteral("LNK:Name"));
    path_->setObjectName(QStringLiteral("LNK:Path"));
    level_->setObjectName(QStringLiteral("LNK:Level"));
    auto* ok = new QPushButton(QStringLiteral("&OK"), w);
    ok->setObjectName(QStringLiteral("OK"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), w);
    cancel->setObjectName(QStringLiteral("Cancel"));
    layout->addWidget(ok);
    layout->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &lexo::FormBase::takeOk);
    connect(cancel, &QPushButton::clicked, this, &lexo::FormBase::takeCancel);
    Links& l = links(context());
    bindField(name_, l.f("LNK:Name"));
    bindField(path_, l.f("LNK:Path"));
    bindField(level_, l.f("LNK:Level"));
    return w;
  }
  // The raw buffer text, trailing blanks and all: the caption is to drop them.
  QString nameField() override { return links(context()).buffer.slot(linkDecl().slotOf("LNK:Name")).text; }
  bool allowsRequest(int request) const override { return !refused_.contains(request); }
  QString captionFor(int request) override {
    if (ownCaption_ && request == ChangeRecord) return QStringLiteral("Record Will Be Changed");
    return lexo::FormBase::captionFor(request);
  }
  void takeOpened() override { ++formsOpened; }

 private:
  std::set<int> refused_;
  bool ownCaption_;
  QLineEdit* name_ = nullptr;
  QLineEdit* path_ = nullptr;
  QLineEdit* level_ = nullptr;
};

struct BrowseSetup {
  std::vector<BrowseOrder> orders{{"By Name", "LNK:NameKey"}};
  std::function<bool(Links&)> filter;
  std::vector<QVariant> range;
  QString form = QStringLiteral("UpdateLink");
};

class LinkBrowse : public lexo::BrowseBase {
 public:
  LinkBrowse(Context& c, BrowseSetup setup)
      : lexo::BrowseBase(c, QStringLiteral("BrowseLinks"), links(c).relate), setup_(std::move(setup)) {
    list().setRange(setup_.range);
  }

 protected:
  std::vector<BrowseColumn> columns() const override {
    return {{"LNK:Name", "Name", 120}, {"LNK:Path", "Path", 200}, {"LNK:Group", "Group", 50}};
  }
  std::vector<BrowseOrder> orders() const override { return setup_.orders; }
  bool acceptRecord() override { return !setup_.filter || setup_.filter(links(context())); }
  QString updateProcedure() const override { return setup_.form; }

 private:
  BrowseSetup setup_;
};

// One column as the list shows it, top to bottom.
QStringList shownColumn(const lexo::BrowseBase& browse, int column = 0) {
  QStringList out;
  const QAbstractItemModel* m = browse.listView()->model();
  for (int r = 0; r < m->rowCount(); ++r) out << m->data(m->index(r, column)).toString();
  return out;
}

QString highlighted(const lexo::BrowseBase& browse, int column = 0) {
  const QModelIndex at = browse.listView()->currentIndex();
  return at.isValid() ? browse.listView()->model()->data(at.sibling(at.row(), column)).toString() : QString();
}

void clickRow(const lexo::BrowseBase& browse, int row, bool twice = false) {
  test::clickRow(browse.listView(), row, 0, twice);
}

// The form's steps run once the form's loop is running.
void inForm(std::function<void(QWidget*)> step) { test::whenShown(QStringLiteral("UpdateLink"), std::move(step)); }

void type(QWidget* form, const char* field, const QString& text) { test::typeInto(form, QLatin1String(field), text); }

void press(QWidget* form, const char* button) { test::click(form, QLatin1String(button)); }

class BrowseFormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    lexo::openIniManager(tree.path("Test.INI"));
    formsOpened = 0;
    procedures::define("UpdateLink", [](Context& c) { return std::make_unique<LinkForm>(c); });
  }
  void TearDown() override { lexo::closeIniManager(); }
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
  // A stuck step must not hang the suite: whatever is still open is closed.
  test::Watchdog watchdog;
};

class FormBase : public BrowseFormFixture {};
class BrowseBase : public BrowseFormFixture {};

// ------------------------------------------------------------------------------------------------

TEST_F(FormBase, CaptionTellsTheRequestAndCancelAnswersCancelled) {
  seed(ctx, {{"Alpha   ", "A:\\alpha.exe"}});
  const struct {
    int request;
    QString caption;
  } cases[] = {
      {ViewRecord, "View Record"},
      {InsertRecord, "Record Will Be Added  (New)"},
      {ChangeRecord, "Record Will Be Changed  (Alpha)"},
      {DeleteRecord, "  (Alpha)"},
  };
  links(ctx).relate.Open();
  for (const auto& c : cases) {
    makeCurrent(ctx, "A:\\alpha.exe");
    QString seen;
    inForm([&](QWidget* w) {
      seen = w->windowTitle();
      press(w, "Cancel");
    });
    ctx.GlobalRequest = c.request;
    EXPECT_EQ(procedures::call(ctx, "UpdateLink"), RequestCancelled) << c.request;
    EXPECT_EQ(ctx.GlobalResponse, RequestCancelled);
    EXPECT_EQ(seen, c.caption) << c.request;
  }
  links(ctx).relate.Close();
  ASSERT_EQ(stored(ctx).size(), 1u) << "Cancel writes nothing, whatever the request";
  EXPECT_EQ(stored(ctx)[0].name, QStringLiteral("Alpha"));

  // A form may write its own caption for a request.
  procedures::define("UpdateLink", [](Context& c) { return std::make_unique<LinkForm>(c, std::set<int>{}, true); });
  links(ctx).relate.Open();
  makeCurrent(ctx, "A:\\alpha.exe");
  QString seen;
  inForm([&](QWidget* w) {
    seen = w->windowTitle();
    press(w, "Cancel");
  });
  ctx.GlobalRequest = ChangeRecord;
  procedures::call(ctx, "UpdateLink");
  links(ctx).relate.Close();
  EXPECT_EQ(seen, QStringLiteral("Record Will Be Changed"));
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(FormBase, OkWritesAsRequestedOnTheCallersCurrentRecord) {
  seed(ctx, {{"Alpha", "A:\\alpha.exe"}, {"Bravo", "B:\\bravo.exe"}});
  links(ctx).relate.Open();

  // Insert: a primed buffer (level 1 from the initial values) with what was typed.
  links(ctx).f("LNK:Level") = 4;  // left over from an earlier record: priming clears it
  inForm([](QWidget* w) {
    EXPECT_EQ(w->findChild<QLineEdit*>("LNK:Level")->text(), QStringLiteral("1"));
    type(w, "LNK:Name", "Charlie");
    type(w, "LNK:Path", "C:\\charlie.exe");
    press(w, "OK");
  });
  ctx.GlobalRequest = InsertRecord;
  EXPECT_EQ(procedures::call(ctx, "UpdateLink"), RequestCompleted);

  // Change: the record the caller left current, not the first one.
  makeCurrent(ctx, "B:\\bravo.exe");
  inForm([](QWidget* w) {
    EXPECT_EQ(w->findChild<QLineEdit*>("LNK:Name")->text(), QStringLiteral("Bravo"));
    type(w, "LNK:Path", "B:\\bravo2.exe");
    press(w, "OK");
  });
  ctx.GlobalRequest = ChangeRecord;
  EXPECT_EQ(procedures::call(ctx, "UpdateLink"), RequestCompleted);

  // Delete.
  makeCurrent(ctx, "A:\\alpha.exe");
  inForm([](QWidget* w) { press(w, "OK"); });
  ctx.GlobalRequest = DeleteRecord;
  EXPECT_EQ(procedures::call(ctx, "UpdateLink"), RequestCompleted);
  links(ctx).relate.Close();

  const auto now = stored(ctx);
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[0].name, QStringLiteral("Bravo"));
  EXPECT_EQ(now[0].path, QStringLiteral("B:\\bravo2.exe"));
  EXPECT_EQ(now[1].name, QStringLiteral("Charlie"));
  EXPECT_EQ(now[1].level, 1);
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(FormBase, ARefusedWriteKeepsTheFormOpenForACorrection) {
  seed(ctx, {{"Alpha", "A:\\alpha.exe"}});
  links(ctx).relate.Open();
  bool openAfterDuplicate = false;
  bool openAfterRule = false;
  inForm([&](QWidget* w) {
    type(w, "LNK:Name", "Again");
    type(w, "LNK:Path", "a:\\ALPHA.exe");  // the path key ignores letter case
    press(w, "OK");
    openAfterDuplicate = w->isVisible();
    // Each correction from a fresh timer, as a learner's next keystrokes would come.
    QTimer::singleShot(0, [&, w] {
      type(w, "LNK:Path", "A:\\again.exe");
      type(w, "LNK:Level", "9");
      press(w, "OK");
      openAfterRule = w->isVisible();
      QTimer::singleShot(0, [w] {
        type(w, "LNK:Level", "5");
        press(w, "OK");
      });
    });
  });
  ctx.GlobalRequest = InsertRecord;
  EXPECT_EQ(procedures::call(ctx, "UpdateLink"), RequestCompleted);
  links(ctx).relate.Close();
  EXPECT_TRUE(openAfterDuplicate);
  EXPECT_TRUE(openAfterRule);
  EXPECT_EQ(boxes.ids(), (std::vector<int>{msg::DuplicateKey, msg::RangeError}));
  EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("The value of LNK:Level must be in range 1 .. 5."));
  const auto now = stored(ctx);
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[1].path, QStringLiteral("A:\\again.exe"));
  EXPECT_EQ(now[1].level, 5);
}

TEST_F(FormBase, EscapeIsCancelAndWritesNothing) {
  seed(ctx, {{"Alpha", "A:\\alpha.exe"}});
  links(ctx).relate.Open();
  for (int request : {ChangeRecord, InsertRecord}) {
    makeCurrent(ctx, "A:\\alpha.exe");
    inForm([](QWidget* w) {
      type(w, "LNK:Name", "Typed");
      QTest::keyClick(w->findChild<QLineEdit*>("LNK:Name"), Qt::Key_Escape);
    });
    ctx.GlobalRequest = request;
    EXPECT_EQ(procedures::call(ctx, "UpdateLink"), RequestCancelled) << request;
  }
  links(ctx).relate.Close();
  ASSERT_EQ(stored(ctx).size(), 1u);
  EXPECT_EQ(stored(ctx)[0].name, QStringLiteral("Alpha"));
}

TEST_F(FormBase, ARefusedRequestSaysSoAndNeverOpens) {
  seed(ctx, {{"Alpha", "A:\\alpha.exe"}});
  procedures::define("UpdateLink", [](Context& c) {
    return std::make_unique<LinkForm>(c, std::set<int>{InsertRecord, DeleteRecord});
  });
  const struct {
    int request;
    int message;
    QString text;
  } cases[] = {
      {InsertRecord, msg::InsertRefused, "This form cannot be used to insert a record"},
      {DeleteRecord, msg::DeleteRefused, "This form cannot be used to delete a record"},
  };
  ctx.GlobalErrorStatus.procedure = QStringLiteral("Caller");
  for (const auto& c : cases) {
    test::MessageBoxWatcher seen;
    links(ctx).relate.Open();
    makeCurrent(ctx, "A:\\alpha.exe");
    ctx.GlobalRequest = c.request;
    EXPECT_EQ(procedures::call(ctx, "UpdateLink"), RequestCancelled);
    links(ctx).relate.Close();
    ASSERT_EQ(seen.ids(), std::vector<int>{c.message});
    EXPECT_EQ(seen.shown()[0].title, QStringLiteral("Invalid Request"));
    EXPECT_EQ(seen.shown()[0].text, c.text);
    EXPECT_EQ(seen.shown()[0].procedure, QStringLiteral("UpdateLink"));
    EXPECT_EQ(ctx.GlobalErrorStatus.procedure, QStringLiteral("Caller")) << "the caller's name comes back";
  }
  EXPECT_EQ(formsOpened, 0);
  EXPECT_EQ(stored(ctx).size(), 1u);
}

TEST_F(FormBase, ViewModeShowsReadOnlyWritesNothingAndAnswersCancelled) {
  seed(ctx, {{"Alpha", "A:\\alpha.exe"}});
  links(ctx).relate.Open();
  makeCurrent(ctx, "A:\\alpha.exe");
  bool readOnly = false;
  inForm([&](QWidget* w) {
    readOnly = w->findChild<QLineEdit*>("LNK:Name")->isReadOnly();
    QTest::keyClicks(w->findChild<QLineEdit*>("LNK:Name"), "Zulu");
    press(w, "OK");
  });
  ctx.GlobalRequest = ViewRecord;
  EXPECT_EQ(procedures::call(ctx, "UpdateLink"), RequestCancelled);
  links(ctx).relate.Close();
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(formsOpened, 1);
  ASSERT_EQ(stored(ctx).size(), 1u);
  EXPECT_EQ(stored(ctx)[0].name, QStringLiteral("Alpha"));
}

// Another window changes or removes the record while the form is open on it.  The form writes
// only the fields it changed onto the record as stored at OK, and asks (once) only when the other
// changed one of those fields to something else; a delete asks whenever the record changed.
TEST_F(FormBase, AChangeMeanwhileIsKeptAndOnlyTheSameFieldIsAskedAbout) {
  using Other = std::function<void(Links&)>;
  const Other nothing;
  const struct {
    const char* what;
    int request;
    const char* typedName;  // into the form; nullptr types nothing
    Other other;
    std::vector<int> toldOnFirstOk;
    bool cancelAfter;  // else a second OK
    int response;
    std::optional<LinkValues> stored;  // nullopt: the record is gone
  } cases[] = {
      {"nobody else wrote", ChangeRecord, "Mine", nothing, {}, false, RequestCompleted,
       LinkValues{"Mine", "", 1, 1}},
      {"another field, one the form shows but left alone", ChangeRecord, "Mine",
       [](Links& l) {
         l.f("LNK:Level") = 3;
         l.f("LNK:Group") = 7;
       },
       {}, false, RequestCompleted, LinkValues{"Mine", "", 7, 3}},
      {"the same field to the same value", ChangeRecord, "Mine", [](Links& l) { l.f("LNK:Name") = "Mine"; }, {},
       false, RequestCompleted, LinkValues{"Mine", "", 1, 1}},
      {"the same field: asked, and the second OK writes over it", ChangeRecord, "Mine",
       [](Links& l) {
         l.f("LNK:Name") = "Theirs";
         l.f("LNK:Level") = 3;
       },
       {msg::RecordChanged}, false, RequestCompleted, LinkValues{"Mine", "", 1, 3}},
      {"the same field: asked, and Cancel keeps theirs", ChangeRecord, "Mine",
       [](Links& l) { l.f("LNK:Name") = "Theirs"; }, {msg::RecordChanged}, true, RequestCancelled,
       LinkValues{"Theirs", "", 1, 1}},
      {"a delete of a record changed meanwhile", DeleteRecord, nullptr, [](Links& l) { l.f("LNK:Level") = 3; },
       {msg::RecordChanged}, false, RequestCompleted, std::nullopt},
      {"a delete of a record nobody changed", DeleteRecord, nullptr, nothing, {}, false, RequestCompleted,
       std::nullopt},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = QStringLiteral("C:\\case%1.exe").arg(++n);
    seed(ctx, {{"Alpha", path}});
    const size_t before = boxes.ids().size();
    const auto toldSince = [&] {
      const std::vector<int> all = boxes.ids();
      return std::vector<int>(all.begin() + std::ptrdiff_t(before), all.end());
    };
    links(ctx).relate.Open();
    makeCurrent(ctx, path);
    std::vector<int> told;
    bool openAfterFirstOk = false;
    inForm([&](QWidget* w) {
      if (c.typedName) type(w, "LNK:Name", QLatin1String(c.typedName));
      if (c.other) {
        Context elsewhere;
        Links& l = links(elsewhere);
        l.file.open();
        makeCurrent(elsewhere, path);
        c.other(l);
        EXPECT_EQ(l.file.update(), Status::Ok);
        l.file.close();
      }
      press(w, "OK");
      told = toldSince();
      openAfterFirstOk = w->isVisible();
      if (openAfterFirstOk) QTimer::singleShot(0, [w, &c] { press(w, c.cancelAfter ? "Cancel" : "OK"); });
    });
    ctx.GlobalRequest = c.request;
    EXPECT_EQ(procedures::call(ctx, "UpdateLink"), c.response);
    links(ctx).relate.Close();
    EXPECT_EQ(told, c.toldOnFirstOk);
    EXPECT_EQ(openAfterFirstOk, !c.toldOnFirstOk.empty());
    EXPECT_EQ(toldSince(), c.toldOnFirstOk) << "told once at most";
    std::optional<LinkValues> now;
    for (const LinkValues& v : stored(ctx))
      if (v.path == path) now = v;
    ASSERT_EQ(now.has_value(), c.stored.has_value());
    if (!now) continue;
    EXPECT_EQ(now->name, c.stored->name);
    EXPECT_EQ(now->group, c.stored->group);
    EXPECT_EQ(now->level, c.stored->level);
  }
}

// A record removed by another window is never written back: OK says so each time and the form
// stays open until Cancel.
TEST_F(FormBase, ARecordRemovedMeanwhileIsNeverWrittenBack) {
  seed(ctx, {{"Alpha", "A:\\alpha.exe"}, {"Bravo", "B:\\bravo.exe"}});
  links(ctx).relate.Open();
  makeCurrent(ctx, "A:\\alpha.exe");
  std::vector<int> told;
  inForm([&](QWidget* w) {
    type(w, "LNK:Name", "Mine");
    {
      Context elsewhere;
      Links& l = links(elsewhere);
      l.file.open();
      makeCurrent(elsewhere, "A:\\alpha.exe");
      EXPECT_EQ(l.file.deleteRecord(), Status::Ok);
      l.file.close();
    }
    press(w, "OK");
    QTimer::singleShot(0, [&, w] {
      press(w, "OK");
      told = boxes.ids();
      EXPECT_TRUE(w->isVisible());
      QTimer::singleShot(0, [w] { press(w, "Cancel"); });
    });
  });
  ctx.GlobalRequest = ChangeRecord;
  EXPECT_EQ(procedures::call(ctx, "UpdateLink"), RequestCancelled);
  links(ctx).relate.Close();
  EXPECT_EQ(told, (std::vector<int>{lexo::msg::RecordRemoved, lexo::msg::RecordRemoved}));
  const auto now = stored(ctx);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0].name, QStringLiteral("Bravo"));
}

// Each kind of text control shows its field as it stands, and only an edited one gives it back.
TEST(FieldBindings, EachTextControlShowsItsFieldAndOnlyAnEditedOneTakesItBack) {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = "Bound";
    t.prefix = "BND";
    t.fields = {{"BND:Line", CSTRING(20)}};
    t.memos = {{"BND:Text", 400}};
    t.finish();
    return t;
  }();
  using Bound = lexo::FieldBindings::Bound;
  const QString markup = QStringLiteral("1 < 2 <b>not bold</b>\nline two");
  struct Case {
    const char* what;
    const char* field;
    QString value;
    std::function<QWidget*()> make;
    Bound bound;
    std::function<QString(QWidget*)> shown;
    bool takesBack;
  };
  const Case cases[] = {
      {"line entry", "BND:Line", "Alpha", [] { return new QLineEdit; }, Bound::Edited,
       [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }, true},
      {"line entry shown only", "BND:Line", "Alpha", [] { return new QLineEdit; }, Bound::Shown,
       [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }, false},
      {"label (shown even when bound as edited)", "BND:Line", "Alpha", [] { return new QLabel; }, Bound::Edited,
       [](QWidget* w) { return static_cast<QLabel*>(w)->text(); }, false},
      {"plain text box: the markup stays text", "BND:Text", markup, [] { return new QPlainTextEdit; }, Bound::Edited,
       [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }, true},
      {"text box: the markup stays text", "BND:Text", markup,
       [] {
         auto* e = new QTextEdit;
         e->setAcceptRichText(false);
         return e;
       },
       Bound::Edited, [](QWidget* w) { return static_cast<QTextEdit*>(w)->toPlainText(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Record record(decl);
    FieldRef field = record.field(QLatin1String(c.field));
    field = c.value;
    std::unique_ptr<QWidget> control(c.make());
    lexo::FieldBindings bindings;
    bindings.text(control.get(), field, c.bound);
    bindings.show();
    EXPECT_EQ(c.shown(control.get()), c.value);
    bindings.take();
    EXPECT_EQ(field.str(), c.value) << "taken back unchanged";
    field = QStringLiteral("Other");
    bindings.take();
    EXPECT_EQ(field.str(), c.takesBack ? c.value : QStringLiteral("Other"));
  }

  // The rich-text control gives back its stored form, formatting and all; a destroyed control is
  // skipped.
  Record record(decl);
  FieldRef text = record.field(QStringLiteral("BND:Text"));
  auto rich = std::make_unique<lexo::RichTextControl>();
  lexo::FieldBindings bindings;
  bindings.text(rich.get(), text);
  text = QStringLiteral("plain");
  bindings.show();
  EXPECT_EQ(rich->plainText(), QStringLiteral("plain"));
  QTextCursor cursor(rich->editor()->document());
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.insertText(QStringLiteral(" bold"), bold);
  bindings.take();
  EXPECT_EQ(text.str(), rich->storedText());
  lexo::RichTextControl again;
  again.setStoredText(text.str());
  EXPECT_EQ(again.plainText(), QStringLiteral("plain bold"));
  QTextCursor at(again.editor()->document());
  at.setPosition(again.plainText().size());
  EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold) << "the formatting was stored";
  rich.reset();
  text = QStringLiteral("kept");
  bindings.show();
  bindings.take();
  EXPECT_EQ(text.str(), QStringLiteral("kept"));
}

// An option group shows the first radio that stands for the value (two may save the same letter),
// takes back the letter of the one checked, and checks none for a value no radio stands for; a
// date shows in a label as in an entry, the way the program shows every date.
TEST(FieldBindings, OptionsShowTheFirstRadioOfTheirValueAndDatesShowInLabelsAndEntries) {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = "Bound";
    t.prefix = "BND";
    t.fields = {{"BND:Kind", STRING(1)}, {"BND:Day", LONG}};
    t.finish();
    return t;
  }();
  Record record(decl);
  FieldRef kind = record.field(QStringLiteral("BND:Kind"));
  QWidget box;
  QButtonGroup group;
  const char* letters[] = {"A", "X", "E", "A"};  // "Abstract" and "Animal" both save A
  for (int i = 0; i < 4; ++i) group.addButton(new QRadioButton(QLatin1String(letters[i]), &box), i);
  lexo::FieldBindings options;
  options.options(&group, kind, {{0, "A"}, {1, "X"}, {2, "E"}, {3, "A"}});
  const struct {
    const char* stored;
    int shown;  // the checked radio, -1 for none
  } cases[] = {{"A", 0}, {"E", 2}, {"Q", -1}, {"X", 1}};
  for (const auto& c : cases) {
    kind = QLatin1String(c.stored);
    options.show();
    EXPECT_EQ(group.checkedId(), c.shown) << c.stored;
  }
  group.button(3)->setChecked(true);
  options.take();
  EXPECT_EQ(kind.str(), QStringLiteral("A")) << "the last radio saves its own letter";

  FieldRef day = record.field(QStringLiteral("BND:Day"));
  QLabel label;
  QLineEdit entry;
  lexo::FieldBindings dates;
  dates.date(&label, day);
  dates.date(&entry, day);
  for (const std::int64_t shown : {std::int64_t(0), lexo::tables::dayNumber(QDate(2026, 3, 14))}) {
    day = shown;
    dates.show();
    EXPECT_EQ(label.text(), lexo::tables::shortDateOfDayNumber(shown));
    EXPECT_EQ(entry.text(), lexo::tables::shortDateOfDayNumber(shown));
  }
  EXPECT_TRUE(lexo::tables::shortDateOfDayNumber(0).isEmpty()) << "no date shows blank";
}

// ------------------------------------------------------------------------------------------------

TEST_F(BrowseBase, ButtonsReachTheFormAndTheListFollows) {
  seed(ctx, {{"Delta", "D:\\delta.exe"}, {"Alpha", "A:\\alpha.exe"}, {"Echo", "E:\\echo.exe"}});
  LinkBrowse browse(ctx, {});
  ASSERT_TRUE(browse.runStarted());
  EXPECT_EQ(shownColumn(browse), (QStringList{"Alpha", "Delta", "Echo"}));
  EXPECT_EQ(highlighted(browse), QStringLiteral("Alpha"));

  // Insert: the new record shows, highlighted, in its place in the order.
  inForm([](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Record Will Be Added  (New)"));
    type(w, "LNK:Name", "Bravo");
    type(w, "LNK:Path", "B:\\bravo.exe");
    press(w, "OK");
  });
  test::click(browse.insertButton());
  EXPECT_EQ(shownColumn(browse), (QStringList{"Alpha", "Bravo", "Delta", "Echo"}));
  EXPECT_EQ(highlighted(browse), QStringLiteral("Bravo"));
  EXPECT_EQ(ctx.GlobalResponse, RequestCompleted);

  // Change by a double-click on a row: the form gets that row's record.
  inForm([](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Record Will Be Changed  (Echo)"));
    type(w, "LNK:Name", "Charlie");
    press(w, "OK");
  });
  clickRow(browse, 3, true);
  EXPECT_EQ(shownColumn(browse), (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));
  EXPECT_EQ(highlighted(browse), QStringLiteral("Charlie")) << "the highlight follows the changed record";
  EXPECT_EQ(highlighted(browse, 1), QStringLiteral("E:\\echo.exe"));

  // Cancel changes nothing and answers cancelled.
  clickRow(browse, 0);
  inForm([](QWidget* w) {
    type(w, "LNK:Name", "Zulu");
    press(w, "Cancel");
  });
  test::click(browse.changeButton());
  EXPECT_EQ(ctx.GlobalResponse, RequestCancelled);
  EXPECT_EQ(shownColumn(browse), (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));
  EXPECT_EQ(links(ctx).f("LNK:Name").str(), QStringLiteral("Alpha")) << "the buffer holds the highlighted record again";

  // Delete: the record goes and the highlight stays at its place.
  clickRow(browse, 1);
  inForm([](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("  (Bravo)"));
    press(w, "OK");
  });
  test::click(browse.deleteButton());
  EXPECT_EQ(shownColumn(browse), (QStringList{"Alpha", "Charlie", "Delta"}));
  EXPECT_EQ(highlighted(browse), QStringLiteral("Charlie"));

  browse.window()->close();
  QTRY_VERIFY_WITH_TIMEOUT(!browse.window()->isVisible(), 2000);
  std::vector<QString> names;
  for (const LinkValues& v : stored(ctx)) names.push_back(v.name);
  EXPECT_EQ(names, (std::vector<QString>{"Delta", "Alpha", "Charlie"}));
  EXPECT_EQ(formsOpened, 4);
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(BrowseBase, ViewModeNeverCallsTheFormAndAnswersCancelled) {
  seed(ctx, {{"Alpha", "A:\\alpha.exe"}});
  ctx.GlobalRequest = ViewRecord;
  LinkBrowse browse(ctx, {});
  ASSERT_TRUE(browse.runStarted());
  EXPECT_FALSE(browse.insertButton()->isEnabled());
  EXPECT_FALSE(browse.changeButton()->isEnabled());
  EXPECT_FALSE(browse.deleteButton()->isEnabled());
  clickRow(browse, 0, true);
  QTest::keyClick(browse.listView(), Qt::Key_Return);
  EXPECT_EQ(browse.callUpdate(DeleteRecord), RequestCancelled);
  EXPECT_EQ(ctx.GlobalResponse, RequestCancelled);
  EXPECT_EQ(formsOpened, 0);
  browse.window()->close();
  QTRY_VERIFY_WITH_TIMEOUT(!browse.window()->isVisible(), 2000);
  EXPECT_EQ(stored(ctx).size(), 1u);
}

TEST_F(BrowseBase, SortTabsSwitchTheOrderAndKeepTheHighlight) {
  // An OPT key leaves out blank paths, so the path tab lists one record fewer.
  seed(ctx, {{"Charlie", "A:\\zed.exe"}, {"alpha", "C:\\mid.exe"}, {"Bravo", "B:\\bee.exe"}, {"Delta", ""}});
  BrowseSetup setup;
  setup.orders = {{"By Name", "LNK:NameKey"}, {"By Path", "LNK:PathKey"}, {"As Stored", ""}};
  LinkBrowse browse(ctx, setup);
  ASSERT_TRUE(browse.runStarted());
  ASSERT_TRUE(browse.tabBar()->isVisible());
  EXPECT_EQ(shownColumn(browse), (QStringList{"alpha", "Bravo", "Charlie", "Delta"})) << "the name key ignores case";
  clickRow(browse, 2);
  ASSERT_EQ(highlighted(browse), QStringLiteral("Charlie"));

  QTabBar* tabs = browse.tabBar();
  test::clickTab(tabs, 1);
  EXPECT_EQ(browse.sortOrder(), 1);
  EXPECT_EQ(shownColumn(browse), (QStringList{"Charlie", "Bravo", "alpha"}));
  EXPECT_EQ(highlighted(browse), QStringLiteral("Charlie"));

  test::clickTab(tabs, 2);
  EXPECT_EQ(shownColumn(browse), (QStringList{"Charlie", "alpha", "Bravo", "Delta"}));
  EXPECT_FALSE(browse.locatorEntry()->isEnabled()) << "file order has nothing to locate by";
  browse.window()->close();
  QTRY_VERIFY_WITH_TIMEOUT(!browse.window()->isVisible(), 2000);

  // One order: no tabs, not even hidden ones.
  LinkBrowse single(ctx, {});
  ASSERT_TRUE(single.runStarted());
  EXPECT_EQ(single.tabBar(), nullptr);
  EXPECT_EQ(single.window()->findChild<QTabBar*>(), nullptr);
  single.window()->close();
  QTRY_VERIFY_WITH_TIMEOUT(!single.window()->isVisible(), 2000);
}

TEST_F(BrowseBase, LocatorLandsOnTheFirstRowAtOrAfterTheText) {
  seed(ctx, {{"Cherry", "1", 2},
             {"apple", "2", 1},
             {"Banana", "3", 2},
             {"date", "4", 1},
             {"banana", "5", 1},
             {"zulu", "6", 3},
             {"ant", "7", 3}});
  Links& l = links(ctx);
  l.relate.Open();
  BrowseList list(l.file);
  list.setColumns({{"LNK:Name", "Name"}});
  const struct {
    const char* key;
    std::vector<QVariant> range;
    const char* typed;
    const char* lands;  // the name of the row, by its path (names repeat in another case)
  } cases[] = {
      {"LNK:NameKey", {}, "b", "3"},        // Banana and banana are equal: the first listed
      {"LNK:NameKey", {}, "BAN", "3"},
      {"LNK:NameKey", {}, "bz", "1"},       // past every b: Cherry
      {"LNK:NameKey", {}, "zzz", "6"},      // past everything: the last row
      {"LNK:NameKey", {}, "", "7"},         // nothing typed: the first row
      {"LNK:GroupKey", {}, "3", "7"},       // group 3 read in file order gives zulu first; the list starts with ant
      {"LNK:GroupKey", {}, "2", "3"},
      {"LNK:GroupKey", {2}, "c", "1"},      // within group 2 the locator works on the name
      {"LNK:GroupKey", {1}, "b", "5"},
      {"LNK:GroupKey", {1}, "e", "4"},      // nothing at or after "e" in group 1: its last row
  };
  // Read whole, and in pages of two rows (the page read from where the locator lands).
  for (const int pageRows : {0, 2}) {
    list.setPageRows(pageRows);
    for (const auto& c : cases) {
      list.setOrders({{"", c.key}});
      list.setRange(c.range);
      list.load();
      const int at = list.locate(QString::fromLatin1(c.typed));
      ASSERT_TRUE(list.fetch(at)) << c.key << " " << c.typed << " pages of " << pageRows;
      EXPECT_EQ(l.f("LNK:Path").str(), QString::fromLatin1(c.lands)) << c.key << " " << c.typed << " pages of " << pageRows;
    }
  }
  l.relate.Close();

  // Typed into the window's locator entry, one key at a time.
  LinkBrowse browse(ctx, {});
  ASSERT_TRUE(browse.runStarted());
  QLineEdit* locator = browse.locatorEntry();
  const struct {
    QString keys;  // empty: one backspace
    const char* shows;
  } typing[] = {{"d", "date"}, {"a", "date"}, {"x", "zulu"}, {"", "date"}, {"", "date"}, {"", "ant"}, {"B", "Banana"}};
  for (const auto& t : typing) {
    if (t.keys.isEmpty()) QTest::keyClick(locator, Qt::Key_Backspace);
    else QTest::keyClicks(locator, t.keys);
    EXPECT_EQ(highlighted(browse), QString::fromLatin1(t.shows)) << "after \"" << locator->text().toStdString() << '"';
  }
  EXPECT_EQ(links(ctx).f("LNK:Name").str(), QStringLiteral("Banana")) << "the buffer follows the highlight";
  browse.window()->close();
  QTRY_VERIFY_WITH_TIMEOUT(!browse.window()->isVisible(), 2000);
}

TEST_F(BrowseBase, AListReadInPagesLocatesAndScrollsOnPastItsFirstBatch) {
  // More records than a batch of the table layer, stored out of key order; the filter leaves out
  // every fourth, the one the locator's text names among them.
  std::vector<LinkValues> values;
  for (int i = 0; i < 400; ++i) {
    const int n = (i * 7) % 400;
    values.push_back({QStringLiteral("w%1").arg(n, 3, 10, QLatin1Char('0')), QStringLiteral("P%1").arg(n), 1, n % 4 == 0 ? 3 : 1});
  }
  seed(ctx, values);
  QStringList listed;  // what the whole list holds, in key order
  for (int n = 0; n < 400; ++n)
    if (n % 4 != 0) listed << QStringLiteral("w%1").arg(n, 3, 10, QLatin1Char('0'));
  BrowseSetup setup;
  setup.filter = [](Links& l) { return l.f("LNK:Level").toInt() != 3; };
  LinkBrowse browse(ctx, setup);
  ASSERT_TRUE(browse.runStarted());
  ASSERT_TRUE(browse.list().paged());
  EXPECT_LT(browse.list().rows().size(), 400u) << "the list opens with a page, not the whole file";
  EXPECT_EQ(shownColumn(browse), listed.mid(0, shownColumn(browse).size()));

  // The shown rows are always one unbroken run of the list.
  auto shownRun = [&] {
    const QStringList shown = shownColumn(browse);
    const qsizetype from = listed.indexOf(shown.value(0));
    return from >= 0 && shown == listed.mid(from, shown.size());
  };
  QTest::keyClicks(browse.locatorEntry(), QStringLiteral("W1"));
  EXPECT_EQ(highlighted(browse), QStringLiteral("w101")) << "w100 is left out";
  EXPECT_EQ(shownColumn(browse).value(0), QStringLiteral("w101"));
  EXPECT_TRUE(shownRun());
  EXPECT_EQ(links(ctx).f("LNK:Path").str(), QStringLiteral("P101")) << "the buffer holds the highlighted record";

  // Down through more rows than a batch holds: the list reads on page by page.
  const qsizetype landed = listed.indexOf(QStringLiteral("w101"));
  browse.listView()->setFocus();
  for (int i = 0; i < 200; ++i) QTest::keyClick(browse.listView(), Qt::Key_Down);
  EXPECT_EQ(highlighted(browse), listed[landed + 200]);
  EXPECT_EQ(links(ctx).f("LNK:Name").str(), listed[landed + 200]);
  EXPECT_TRUE(shownRun());

  // Up past the row the locator landed on: the rows before it are read as well.
  for (int i = 0; i < 230; ++i) QTest::keyClick(browse.listView(), Qt::Key_Up);
  EXPECT_EQ(highlighted(browse), listed[landed - 30]);
  EXPECT_TRUE(shownRun());

  QTest::keyClick(browse.listView(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(highlighted(browse), listed.back());
  EXPECT_TRUE(shownRun());
  QTest::keyClick(browse.listView(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(highlighted(browse), listed.front());
  EXPECT_TRUE(shownRun());

  // Past every name: the last page, the last row highlighted.
  browse.locatorEntry()->clear();
  QTest::keyClicks(browse.locatorEntry(), QStringLiteral("x"));
  EXPECT_EQ(highlighted(browse), listed.back());
  EXPECT_TRUE(shownRun());
  EXPECT_TRUE(boxes.ids().empty());
  browse.window()->close();
  QTRY_VERIFY_WITH_TIMEOUT(!browse.window()->isVisible(), 2000);
}

TEST_F(BrowseBase, FilterAndRangeHideRows) {
  seed(ctx, {{"Alpha", "1", 1, 1}, {"Bravo", "2", 2, 3}, {"Charlie", "3", 2, 1}, {"Delta", "4", 1, 3},
             {"Echo", "5", 2, 2}});
  BrowseSetup setup;
  setup.orders = {{"By Group", "LNK:GroupKey"}};
  setup.filter = [](Links& l) { return l.f("LNK:Level").toInt() != 3; };
  LinkBrowse filtered(ctx, setup);
  ASSERT_TRUE(filtered.runStarted());
  EXPECT_EQ(shownColumn(filtered), (QStringList{"Alpha", "Charlie", "Echo"}));
  filtered.window()->close();
  QTRY_VERIFY_WITH_TIMEOUT(!filtered.window()->isVisible(), 2000);

  setup.range = {2};
  LinkBrowse ranged(ctx, setup);
  ASSERT_TRUE(ranged.runStarted());
  EXPECT_EQ(shownColumn(ranged), (QStringList{"Charlie", "Echo"}));
  EXPECT_EQ(shownColumn(ranged, 2), (QStringList{"2", "2"}));

  // A record changed so that the filter drops it leaves the list; the highlight stays in place.
  clickRow(ranged, 0);
  inForm([](QWidget* w) {
    type(w, "LNK:Level", "3");
    press(w, "OK");
  });
  test::click(ranged.changeButton());
  EXPECT_EQ(shownColumn(ranged), (QStringList{"Echo"}));
  EXPECT_EQ(highlighted(ranged), QStringLiteral("Echo"));
  ranged.window()->close();
  QTRY_VERIFY_WITH_TIMEOUT(!ranged.window()->isVisible(), 2000);
}

// What the learner has on screen (the window's surface) against the window drawn afresh now.
bool screenIsCurrent(QWidget* window) {
  const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage fresh = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  return !shown.isNull() && shown == fresh;
}

TEST_F(BrowseBase, TheListRepaintsOnlyWhatChangesWhenTheFocusOrTheWindowGoes) {
  std::vector<LinkValues> many;
  for (int i = 0; i < 20; ++i)
    many.push_back({QStringLiteral("Name%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("P:\\%1.exe").arg(i)});
  seed(ctx, many);
  LinkBrowse browse(ctx, {});
  ASSERT_TRUE(browse.runStarted());
  QWidget* w = browse.window();
  QTableView* view = browse.listView();
  QTRY_VERIFY_WITH_TIMEOUT(w->windowHandle() && w->windowHandle()->isExposed() && w->isActiveWindow(), 2000);
  clickRow(browse, 3);
  test::runQueuedEvents();
  ASSERT_TRUE(view->hasFocus());
  test::PaintRecord list;
  view->viewport()->installEventFilter(&list);
  const QRect row(0, view->rowViewportPosition(3), view->viewport()->width(), view->rowHeight(3));

  // The focus goes to a button (as a click on "Change" takes it): the highlighted row's focus
  // frame goes, and only that row is painted again.
  browse.closeButton()->setFocus(Qt::MouseFocusReason);
  test::runQueuedEvents();
  EXPECT_FALSE(list.region.isEmpty());
  EXPECT_TRUE(list.region.subtracted(row).isEmpty())
      << "painted " << list.region.boundingRect().height() << " pixels high, the row is " << row.height();
  EXPECT_TRUE(screenIsCurrent(w));

  // Another window comes in front (the form the list calls): the list's colours are the same in
  // an inactive window, so nothing of it is painted again, its column header included.
  test::PaintRecord header;
  view->horizontalHeader()->viewport()->installEventFilter(&header);
  QWidget other;
  other.resize(200, 100);
  other.show();
  other.activateWindow();
  QTRY_VERIFY_WITH_TIMEOUT(other.isActiveWindow(), 2000);
  list.clear();
  test::runQueuedEvents();
  EXPECT_TRUE(list.region.isEmpty());
  EXPECT_TRUE(header.region.isEmpty()) << "header painted " << header.region.boundingRect().width() << " pixels wide";
  EXPECT_TRUE(screenIsCurrent(w));

  // Where the palette draws an inactive window's highlight otherwise, the list is painted again
  // when its window goes inactive, and shows it.
  other.hide();
  w->activateWindow();
  QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow(), 2000);
  QPalette palette = view->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight).darker(150));
  view->setPalette(palette);
  test::runQueuedEvents();
  list.clear();
  other.show();
  other.activateWindow();
  QTRY_VERIFY_WITH_TIMEOUT(other.isActiveWindow(), 2000);
  test::runQueuedEvents();
  EXPECT_TRUE(QRegion(row).subtracted(list.region).isEmpty());
  EXPECT_TRUE(screenIsCurrent(w));
  w->close();
  QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 2000);
}

TEST_F(BrowseBase, ABrowseCalledModallyDrivesItsFormInNestedLoops) {
  // The browse itself is called, as a list called from another window would be: every step
  // runs from its own timer inside the loop of the window it drives.
  seed(ctx, {{"Alpha", "A:\\alpha.exe"}});
  procedures::define("BrowseLinks", [](Context& c) { return std::make_unique<LinkBrowse>(c, BrowseSetup{}); });
  procedures::define("UpdateLink", [](Context& c) {
    return std::make_unique<LinkForm>(c, std::set<int>{InsertRecord, DeleteRecord});
  });
  QStringList afterRefusal;
  QTimer::singleShot(30, [&] {
    QWidget* w = test::shownWindow("BrowseLinks");
    if (!w) {
      ADD_FAILURE() << "the browse is not open";
      return;
    }
    test::click(w, "Insert");  // refused: a message, no form
    QTimer::singleShot(0, [&, w] {
      auto* view = w->findChild<QTableView*>("Browse");
      for (int r = 0; r < view->model()->rowCount(); ++r) afterRefusal << view->model()->index(r, 0).data().toString();
      test::click(w, "Close");
    });
  });
  EXPECT_EQ(procedures::call(ctx, "BrowseLinks"), RequestCancelled);
  EXPECT_EQ(afterRefusal, QStringList{"Alpha"});
  EXPECT_EQ(boxes.ids(), std::vector<int>{msg::InsertRefused});
  EXPECT_EQ(formsOpened, 0);
}

}  // namespace
