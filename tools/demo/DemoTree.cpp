// Writes the demo data tree through the dictionary's table managers.
//
// What must stay true: nothing here writes a table file by hand; a record is only added when its
// key is not in the file yet, so a second run leaves every file as it was.
#include "DemoTree.h"
#include "DemoChoiceSounds.h"
#include "DemoExchange.h"
#include "DemoGrammar.h"
#include "DemoGames.h"
#include "DemoMedia.h"
#include "DemoMessages.h"
#include "DemoPictureBook.h"
#include "DemoFlash.h"
#include "DemoReaders.h"
#include "DemoNotes.h"
#include "DemoSnakes.h"

#include "platform/tables/DayNumber.h"

#include "dictionary/Dictionary.h"
#include "platform/context/Context.h"
#include "platform/paths/DataPaths.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <iterator>

namespace lexo::demo {

namespace {

using tables::Status;

// Where the program looks for the tables the tree holds.
constexpr const char* RegisterFile = "C:\\ZVQ_Main\\UStu.dat";
constexpr const char* MasterFilesFile = "C:\\ZVQ_Main\\WaloMain.fil";
constexpr const char* MultiMessageFile = "C:\\ZVQ_Main\\LexoMain\\MultiMes.tps";

struct Learner {
  int number;
  const char* firstName;
  const char* surname;
  const char* password;  // at most 6 characters: the field is STRING(6)
  const char* email;
  int status;  // 1 active, 0 archived
  const char* languageHome;
  const char* languageLearn;
  const char* languageThird;
};

// The demo learner first, so file order starts with the one people log on as.
const Learner learners[] = {
    {DemoLearnerNumber, "Anna", "Demo", DemoLearnerPassword, "anna.demo@example.org", 1, "2", "1", "3"},
    {3, "Bernd", "Archiv", "old333", "", 0, "1", "2", "3"},
    {12, "Carla", "Muster", "pass12", "carla.muster@example.org", 1, "1", "2", "3"},
};

struct ProgramLink {
  const char* globalName;
  const char* fileName;  // unique in the table
  const char* detail;
};

const ProgramLink programLinks[] = {
    {"GLO:MovieRunner", "/usr/bin/xdg-open", "Plays a movie file with the desktop's own player."},
    {"GLO:ProgramRunner", "/usr/bin/env", "Starts the program named in its arguments."},
};


// Points the start folder, drive C and the table file names at the tree while it lives, and puts
// back what was there before.
class TreeScope {
 public:
  explicit TreeScope(const QString& root) {
    previousStart_ = paths::startFolder();
    previousDriveC_ = paths::driveFolder(QLatin1Char('C'));
    // A drive C that resolved to the start folder without its own setting keeps following it.
    driveCFollowedStart_ = previousDriveC_ == previousStart_ && qEnvironmentVariableIsEmpty("LEXO_DRIVE_C");
    for (const char* global : globals) previousNames_ << dictionary::GLO.fileNameValue(QLatin1String(global));
    paths::setStartFolder(root);
    paths::setDriveFolder(QLatin1Char('C'), root);
    dictionary::GLO.F_RegistrationNeu = RegisterFile;
    dictionary::GLO.F_MasterFiles = MasterFilesFile;
    dictionary::GLO.F_MultiMessage = MultiMessageFile;
  }
  ~TreeScope() {
    for (size_t i = 0; i < std::size(globals); ++i)
      dictionary::GLO.setFileNameValue(QLatin1String(globals[i]), previousNames_.at(qsizetype(i)));
    paths::setStartFolder(previousStart_);
    paths::setDriveFolder(QLatin1Char('C'), driveCFollowedStart_ ? QString() : previousDriveC_);
  }
  TreeScope(const TreeScope&) = delete;
  TreeScope& operator=(const TreeScope&) = delete;

 private:
  static constexpr const char* globals[] = {"GLO:F_RegistrationNeu", "GLO:F_MasterFiles", "GLO:F_MultiMessage"};
  QString previousStart_;
  QString previousDriveC_;
  bool driveCFollowedStart_ = false;
  QStringList previousNames_;
};

// Open for the lifetime of the scope, as a procedure opens its tables.
class OpenedTable {
 public:
  explicit OpenedTable(tables::RelationManager& relation) : relation_(relation) { relation_.Open(); }
  ~OpenedTable() { relation_.Close(); }
  OpenedTable(const OpenedTable&) = delete;
  OpenedTable& operator=(const OpenedTable&) = delete;

 private:
  tables::RelationManager& relation_;
};

bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

bool makeFolders(const QString& dir, QString* error) {
  if (!QDir().mkpath(dir) || !QFileInfo(dir).isDir())
    return fail(error, QStringLiteral("the folder %1 could not be created").arg(QDir::toNativeSeparators(dir)));
  QStringList programPaths{QStringLiteral("C:\\ZVQ_Main")};
  for (const QString& folder : dataFolders()) programPaths << QStringLiteral("C:\\ZVQ_Main\\") + folder;
  for (const QString& programPath : programPaths) {
    const paths::Resolved resolved = paths::resolve(programPath);
    if (!resolved.ok()) return fail(error, resolved.error);
    if (!QDir().mkpath(resolved.localPath) || !QFileInfo(resolved.localPath).isDir())
      return fail(error, QStringLiteral("the folder %1 could not be created").arg(resolved.localPath));
  }
  return true;
}

// The installation's pictures, the learners' photos among them.
bool writePictures(QString* error) {
  const paths::Resolved dataRoot = paths::resolve(QStringLiteral("C:\\ZVQ_Main"));
  const paths::Resolved icons = paths::resolve(QStringLiteral("C:\\ZVQ_Main\\Icons"));
  if (!dataRoot.ok()) return fail(error, dataRoot.error);
  if (!icons.ok()) return fail(error, icons.error);
  std::vector<StudentPhoto> photos;
  for (const Learner& l : learners)
    photos.push_back({l.number, QString::fromUtf8(l.firstName) + QLatin1Char(' ') + QString::fromUtf8(l.surname)});
  return writeInstallationPictures(icons.localPath, dataRoot.localPath, photos, error);
}

bool writePathSetup(dictionary::Dictionary& d, QString* error) {
  OpenedTable opened(d.Relate.PathSetup);
  tables::FileManager& access = d.Access.PathSetup;
  d.Pat.PathCounter = 1;
  const Status found = access.fetch(d.Pat.PathCounterLimit);
  if (found == Status::Ok) return true;
  if (found != Status::NotFound) return fail(error, QStringLiteral("%1: %2").arg(access.fileName(), statusText(found)));
  access.primeRecord();
  d.Pat.PathCounter = 1;
  // Priming sets every drive but the help drive; the demo keeps all of them on C.
  d.Pat.HELPPATH = "C";
  const Status s = access.insert();
  if (s != Status::Ok) return fail(error, QStringLiteral("%1: the drive set-up was not written: %2").arg(access.fileName(), statusText(s)));
  return true;
}

bool writeLearners(dictionary::Dictionary& d, QString* error) {
  OpenedTable opened(d.Relate.RegistrationNeu);
  tables::FileManager& access = d.Access.RegistrationNeu;
  auto& r = d.RegN;
  for (const Learner& l : learners) {
    r.RegNumber = l.number;
    const Status found = access.fetch(r.REGISMASTER);
    if (found == Status::Ok) continue;
    if (found != Status::NotFound) return fail(error, QStringLiteral("%1: %2").arg(access.fileName(), statusText(found)));
    access.primeRecord();
    r.RegNumber = l.number;
    r.ADMISSIONNO = QStringLiteral("D%1").arg(l.number, 4, 10, QLatin1Char('0'));
    r.FIRSTNAMESTUDENT = l.firstName;
    r.SURNAMESTUDENT = l.surname;
    r.PASSWORD = l.password;
    r.EMAIL = l.email;
    r.STATUS = l.status;
    r.SCHOOLIN = "Demo School";
    r.LANGUAGEHOME = l.languageHome;
    r.LANGUAGELEARN = l.languageLearn;
    r.THIRDLANGUAGE = l.languageThird;
    r.ONLYSELECTED = 0;
    r.DEFAULTBOOKNO = 1;
    r.DATEARRIVED = tables::todayNumber();
    const Status s = access.insert();
    if (s != Status::Ok)
      return fail(error, QStringLiteral("%1: learner %2 was not written: %3").arg(access.fileName()).arg(l.number).arg(statusText(s)));
  }
  return true;
}

bool writeProgramLinks(dictionary::Dictionary& d, QString* error) {
  OpenedTable opened(d.Relate.MasterFiles);
  tables::FileManager& access = d.Access.MasterFiles;
  auto& r = d.MAF;
  for (const ProgramLink& link : programLinks) {
    r.GlobalName = link.globalName;
    const Status found = access.fetch(r.GlobalNameKey);
    if (found == Status::Ok) continue;
    if (found != Status::NotFound) return fail(error, QStringLiteral("%1: %2").arg(access.fileName(), statusText(found)));
    access.primeRecord();
    r.GlobalName = link.globalName;
    r.FILENAME = link.fileName;
    r.Detail = link.detail;
    const Status s = access.insert();
    if (s != Status::Ok)
      return fail(error, QStringLiteral("%1: %2 was not written: %3").arg(access.fileName(), QLatin1String(link.globalName), statusText(s)));
  }
  return true;
}

bool writeMessages(dictionary::Dictionary& d, QString* error) {
  OpenedTable opened(d.Relate.MultiMessage);
  d.Access.MultiMessage.records();
  if (!d.Access.MultiMessage.isPhysicallyOpen())
    return fail(error, QStringLiteral("%1 could not be created").arg(d.Access.MultiMessage.fileName()));
  // The windows a demo learner tries show their texts in the course's languages; any other
  // text the program asks for is added by the program itself, untranslated.
  return writeDemoMessages(d, error);
}

}  // namespace

const QStringList& dataFolders() {
  static const QStringList folders{
      QStringLiteral("LexoMain"), QStringLiteral("MyLexo"),   QStringLiteral("LexoBook"),   QStringLiteral("LexoSays"),
      QStringLiteral("LexoImag"), QStringLiteral("LexoPhrase"), QStringLiteral("Lexowave"), QStringLiteral("LexoData"),
      QStringLiteral("StuData"),  QStringLiteral("Icons"),    QStringLiteral("LexoHelp"),   QStringLiteral("LexoTrans"),
  };
  return folders;
}

bool createDemoTree(const QString& dir, QString* error) { return createDemoTree(dir, CourseOptions{}, error); }

bool createDemoTree(const QString& dir, const CourseOptions& course, QString* error) {
  if (dir.trimmed().isEmpty()) return fail(error, QStringLiteral("no folder was given"));
  const QString root = QFileInfo(dir).absoluteFilePath();
  TreeScope scope(root);
  if (!makeFolders(root, error) || !writePictures(error)) return false;

  dictionary::registerTables();
  Context context;
  dictionary::DctInit(context);
  dictionary::Dictionary& d = dictionary::dict(context);
  return writePathSetup(d, error) && writeLearners(d, error) && writeProgramLinks(d, error) && writeMessages(d, error) &&
         writeDemoCourse(d, course, error) &&
         writeDemoPictureBook(d, course, error) &&
         writeDemoFlash(d, course, error) &&
         writeDemoGrammar(d, course, error) &&
         writeDemoGames(d, error) &&
         writeDemoReaders(d, course, error) &&
         writeChoiceQuestionSounds(d, course, error) &&
         writeExchangePacket(error) &&
         writeSnakesDemo(error) &&
         writeDemoNotes(d, error);
}

}  // namespace lexo::demo
