/*
 * Runs the learner's logon: a user ID and a password are checked against the student register, and
 * the result is left in the shared GLO and SMTP data, where the caller reads GLO.LogonOK. Leaving
 * an entry, or pressing Enter in it, goes through eventFilter to acceptUserId or acceptPassword;
 * these ask LogonCheck for an outcome and show, hide or clear the controls to match. The ID comes
 * first, since the password entry stays hidden until an ID is accepted. Refused IDs and refused
 * passwords add to one count, and the fourth refusal ends the process.
 */
#include "Pass_Logon.h"
#include "common/ProcedureNames.h"

#include "common/Pictures.h"
#include "dictionary/Dictionary.h"
#include "platform/window/WindowKeys.h"
#include "platform/window/ScreenFit.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"
#include "platform/window/AfterFirstPaint.h"
#include "platform/window/Procedures.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <cstdlib>

namespace lexo::shell {

using dictionary::GLO;
using dictionary::SMTP;

namespace {
const QString MasterId = QStringLiteral("KWZ");
const QString MasterPassword = QStringLiteral("TuvWem");
const QString MasterName = QStringLiteral("Ruvo Tolvane");
// The sender of a learner who has no e-mail address of his own.
const QString NoReplyAddress = QStringLiteral("no-reply@lexo-school.example.org");

// An empty text is no number here, because the pattern asks for at least one digit; a sign or an
// inner space fails too.
bool isDigits(const QString& s) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  return digits.match(s).hasMatch();
}

// The JPEG header is tried first; an invalid size from it, as for a GIF or a damaged file, hands
// the question to QImageReader, which may also answer with an invalid size.
QSize pictureSize(const QString& path) {
  const QSize jpeg = jpegFrameSize(path);
  return jpeg.isValid() ? jpeg : QImageReader(path).size();
}

[[noreturn]] void quitNow(int exitCode) {
  // _Exit runs no destructors and no atexit handlers and need not flush open streams, so buffered
  // output is written out here first.
  std::fflush(nullptr);
  std::_Exit(exitCode);
}
}  // namespace

// Walks the JPEG segments from the start of the file to the first frame header and takes the size
// from there, without decoding the picture. An invalid QSize means that no frame header was found,
// also when it lies beyond the 64 KB read; pictureSize then falls back on QImageReader.
QSize jpegFrameSize(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray head = file.read(64 * 1024);
  const auto* p = reinterpret_cast<const uchar*>(head.constData());
  const qsizetype n = head.size();
  if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return {};
  qsizetype i = 2;
  // Four bytes must remain: the 0xFF, the marker code and the two length bytes read below.
  while (i + 4 <= n) {
    if (p[i] != 0xFF) return {};
    const uchar marker = p[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
      i += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return {};  // the end, or the scan, before any frame
    // The length is big-endian and counts its own two bytes but not the marker, so a value below 2
    // can only come from a damaged file.
    const int length = (p[i + 2] << 8) | p[i + 3];
    if (length < 2) return {};
    // C0 to CF are frame headers except for three codes: C4 holds Huffman tables, C8 is reserved
    // and CC holds arithmetic coding settings. Reading a size from one of those would give
    // nonsense.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // After the length come one byte of precision, then height, then width, so the last byte
      // needed is at i + 8. The bytes 01 E0 02 80 from i + 5 on give height 480 and width 640.
      if (i + 9 > n) return {};
      const int height = (p[i + 5] << 8) | p[i + 6];
      const int width = (p[i + 7] << 8) | p[i + 8];
      return width > 0 && height > 0 ? QSize(width, height) : QSize();
    }
    // Two marker bytes plus the length lead to the next marker: a first segment at 2 with length
    // 16 is followed by one at 20.
    i += 2 + length;
  }
  return {};
}

// fail ends the program through this pointer, so the ending can be exchanged. Should a replacement
// return, the accept methods carry on as after an ordinary refusal.
void (*Pass_Logon::endProgram)(int) = quitNow;

// Looks the number up by the REGISMASTER key and leaves the record in the shared RegN buffer, from
// which both checks then read. The caller must have made sure of digits; leading zeros do not
// matter, so "0042" finds 42.
bool LogonCheck::readStudent(const QString& passId, QString& errorText) {
  auto& d = dictionary::dict(context_);
  d.RegN.clear();
  d.RegN.RegNumber = std::int64_t(passId.toLongLong());
  const tables::Status status = d.Access.RegistrationNeu.fetch(d.RegN.REGISMASTER);
  errorText = status == tables::Status::Ok ? QString() : QStringLiteral("Record Not Found");
  return status == tables::Status::Ok;
}

// passId is changed in place to its clipped, upper-case form, which the window shows and
// remembers. A missing ID leaves userShow_ as it was, so the name is meaningful only after the
// other outcomes.
LogonCheck::IdOutcome LogonCheck::checkUserId(QString& passId) {
  passId = text::clipped(passId.toUpper());
  if (passId == MasterId) {
    userShow_ = MasterName;
    GLO.StudentPhoto = text::clipped(GLO.PhotoFolder) + QStringLiteral("IchBinEs") + GLO.PictureExtension.str();
    return IdOutcome::Master;
  }
  // Set beforehand because a text that is not all digits never reaches readStudent, which would
  // otherwise fill it.
  QString errorText = QStringLiteral("Record Not Found");
  // Only digits are a student number: any other text would end up in the learner's file names.
  if (!isDigits(text::leftTrimmed(passId)) || !readStudent(text::leftTrimmed(passId), errorText)) {
    GLO.Message1 = "User ID not on file";
    GLO.Message2 = QStringLiteral("User : ") + passId;
    GLO.Message3 = errorText;
    return IdOutcome::NotOnFile;
  }
  auto& RegN = dictionary::dict(context_).RegN;
  userShow_ = RegN.FIRSTNAMESTUDENT.str() + QLatin1Char(' ') + RegN.SURNAMESTUDENT.str();
  // The photo is named after the number on the record, not the typed text: "0042" leads to 42 plus
  // the picture extension.
  GLO.StudentPhoto = text::clipped(GLO.PhotoFolder) + QString::number(RegN.RegNumber.toInt()) + GLO.PictureExtension.str();
  // Name and photo are already set at this point, so the window can show who is being refused.
  if (RegN.STATUS.toInt() == 0) {
    GLO.Message1 = "Access Denied";
    GLO.Message2 = QStringLiteral("User : ") + passId;
    GLO.Message3 = QString();
    return IdOutcome::Archived;
  }
  return IdOutcome::Found;
}

// The record is read again here instead of relying on what the ID check left in RegN, so the
// answer belongs to the ID passed in. GLO.LogonOK is set on every way out.
LogonCheck::PasswordOutcome LogonCheck::checkPassword(const QString& passId, const QString& password) {
  if (password == MasterPassword && text::clipped(passId.toUpper()) == MasterId) {
    GLO.LogonOK = 1;
    GLO.UserID = "Master";
    return PasswordOutcome::Master;
  }
  QString errorText;
  const QString id = text::leftTrimmed(text::clipped(passId));
  auto& RegN = dictionary::dict(context_).RegN;
  // The order counts: the lookup must succeed before STATUS and PASSWORD are read from RegN. Both
  // passwords are put in upper case, so letter case makes no difference.
  const bool match = isDigits(id) && readStudent(id, errorText) && RegN.STATUS.toInt() != 0 &&
                     text::fixedEqual(RegN.PASSWORD.str().toUpper(), text::truncated(password, 6).toUpper());
  if (!match) {
    GLO.Message1 = "Invalid Password";
    GLO.LogonOK = 0;
    return PasswordOutcome::Invalid;
  }
  GLO.LanguageThird = RegN.THIRDLANGUAGE.str();
  GLO.LanguageLearn = RegN.LANGUAGELEARN.str();
  GLO.LanguageHome = RegN.LANGUAGEHOME.str();
  GLO.LogonOK = 1;
  // After the logon, setLearnerFilesAndMail builds the names of the learner's own files from this
  // ID.
  GLO.UserID = text::clipped(passId.toUpper());
  // This name was stored by checkUserId, which must therefore have run for the same ID before.
  GLO.UserName = userShow_;
  // One byte carries both the choice and the book: ONLYSELECTED 1 with DEFAULTBOOKNO 12 gives 12,
  // and any other ONLYSELECTED gives 0. Book numbers have to fit in 0 to 255.
  GLO.OnlySelected = RegN.ONLYSELECTED.toInt() == 1 ? std::uint8_t(RegN.DEFAULTBOOKNO.toInt()) : std::uint8_t(0);
  // Only the header name and address are set here; setLearnerFilesAndMail later fills the other
  // SMTP fields and leaves these two alone.
  const QString address = RegN.EMAIL.str();
  if (address.isEmpty()) {
    SMTP.FromHeaderName = "Anonymous Student";
    SMTP.FromHeaderAddress = NoReplyAddress;
  } else {
    SMTP.FromHeaderAddress = address;
    SMTP.FromHeaderName = RegN.FIRSTNAMESTUDENT.str() + QLatin1Char(' ') + RegN.SURNAMESTUDENT.str();
  }
  return PasswordOutcome::Accepted;
}

// The first three refusals return false; the fourth returns true and replaces the message texts
// with the final ones. A successful check does not set the count back.
bool LogonCheck::countFailure() {
  ++count_;
  if (count_ <= 3) return false;
  GLO.Message1 = "Access Denied";
  GLO.Message2 = "Access D e n i e d";
  GLO.Message3 = "A c c e s s  D e n i e d";
  return true;
}

Pass_Logon::Pass_Logon(Context& context) : WindowManager(context, QLatin1String(common::procedure::Pass_Logon)), check_(context) {}

// readStudent and explainEmptyRegister both need the register open.
void Pass_Logon::openTables() { addTable(dictionary::dict(context()).Relate.RegistrationNeu); }

// Builds all the controls at once and hides those that belong to later steps, so the layout is
// complete before the window is sized and centred.
QWidget* Pass_Logon::createWindow() {
  auto* w = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
  w->setObjectName(QStringLiteral("Pass_Logon"));
  w->setWindowTitle(QStringLiteral("ZVQ Language Tutor - STUDENT"));
  w->setStatusTip(QStringLiteral("Log on to School Setup Unit."));
  auto* grid = new QGridLayout(w);
  auto named = [](QWidget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
  };
  auto* unit = static_cast<QLineEdit*>(named(new QLineEdit(GLO.UnitName, w), "GLO:UnitName"));
  unit->setReadOnly(true);
  QFont big = unit->font();
  big.setPointSize(26);
  unit->setFont(big);
  grid->addWidget(unit, 0, 0, 1, 3);
  image_ = static_cast<QLabel*>(named(new QLabel(w), "Image1"));
  image_->setMinimumSize(120, 140);
  image_->setScaledContents(true);
  grid->addWidget(image_, 1, 2, 5, 1);
  grid->addWidget(named(new QLabel(QStringLiteral("User ID:"), w), "Prompt1"), 1, 0);
  passId_ = static_cast<QLineEdit*>(named(new QLineEdit(w), "LOC:Pass_ID"));
  passId_->setMaxLength(6);
  passId_->setToolTip(QStringLiteral("Enter your staff number. and press TAB-key."));
  grid->addWidget(passId_, 1, 1);
  string1_ = static_cast<QLabel*>(named(new QLabel(QStringLiteral("Welcome -"), w), "String1"));
  grid->addWidget(string1_, 2, 0);
  userShow_ = static_cast<QLineEdit*>(named(new QLineEdit(w), "LOC:UserShow"));
  userShow_->setReadOnly(true);
  userShow_->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(userShow_, 2, 1);
  string2_ = static_cast<QLabel*>(named(new QLabel(QStringLiteral("Please enter your password -"), w), "String2"));
  grid->addWidget(string2_, 3, 0, 1, 2);
  prompt2_ = static_cast<QLabel*>(named(new QLabel(QStringLiteral("Password >>"), w), "Prompt2"));
  grid->addWidget(prompt2_, 4, 0);
  password_ = static_cast<QLineEdit*>(named(new QLineEdit(w), "LOC:Password"));
  password_->setEchoMode(QLineEdit::Password);
  // The same six characters to which checkPassword cuts the typed password.
  password_->setMaxLength(6);
  password_->setToolTip(QStringLiteral("Enter your password."));
  grid->addWidget(password_, 4, 1);
  ok_ = static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("Logon!"), w), "OkButton"));
  ok_->setToolTip(QStringLiteral("Logon to Program."));
  auto* cancel = static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("Cancel"), w), "CancelButton"));
  cancel->setToolTip(QStringLiteral("Exit"));
  window::setButtonRole(cancel, window::ButtonRole::Cancel);
  auto* ruvo = static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("Tolvane Software Solutions"), w), "ButtonRuvo"));
  grid->addWidget(ok_, 5, 0);
  grid->addWidget(cancel, 5, 1);
  grid->addWidget(ruvo, 6, 0, 1, 3);
  // Tab reaches them after OK; a click leaves the focus in the entries.
  ruvo->setFocusPolicy(Qt::TabFocus);
  cancel->setFocusPolicy(Qt::TabFocus);
  QWidget::setTabOrder(passId_, password_);
  QWidget::setTabOrder(password_, ok_);

  // The entries are accepted when the learner leaves them (Enter, Tab, a click elsewhere in this
  // window; see eventFilter), not when another window takes the focus.
  connect(ok_, &QPushButton::clicked, this, [this] { post(); });
  connect(cancel, &QPushButton::clicked, this, [this] {
    // Cancel always ends the program, whatever was checked before.
    GLO.LogonOK = 0;
    post();
  });
  connect(ruvo, &QPushButton::clicked, this, [this] {
    procedures::call(context(), QLatin1String(common::procedure::About_Ruvo_Didedovo));
    if (window()) window()->update();
  });
  // The filter goes on the window and on the children that exist now; a control created after this
  // loop would miss the Enter and focus handling.
  w->installEventFilter(this);
  for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(this);
  window::declareKeyGroup(w, QStringLiteral("Enter, until logged on"), QStringLiteral("moves on as Tab does"));
  showUser(false);
  ok_->hide();
  // Must come before adjustSize and centreOn, since it reserves the picture's space that both of
  // them reckon with.
  showPictureAfterFirstPaint(GLO.LogonPicture);
  w->adjustSize();
  screenfit::centreOn(w);
  return w;
}

void Pass_Logon::takeOpened() {
  showUser(false);
  ok_->hide();
  image_->show();
  // A picture still waiting for the first paint is shown by its fill.
  if (!window::fillPending(window())) showPicture(GLO.LogonPicture);
  enterActsAsTab_ = true;
  passId_->setFocus();
}

// Turns leaving an entry, or Enter in it, into a check. The focus part does not consume its event,
// while a handled Enter goes no further.
bool Pass_Logon::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && (watched == passId_ || watched == password_)) {
    // A window opening above this one (the about box, a popup) is not the learner leaving the
    // entry: half a password is not checked then.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      if (watched == passId_) acceptUserId();
      else acceptPassword();
    }
  }
  if (event->type() == QEvent::KeyPress && enterActsAsTab_) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Enter is handled for any control of this window, so before the logon it moves on from
      // Cancel instead of pressing it.
      if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == window()) {
        // Enter moves on like Tab until the learner is logged on.
        focusPlaced_ = false;
        if (w == passId_) acceptUserId();
        else if (w == password_) acceptPassword();
        // A check that ran has placed the focus itself, perhaps back in the same entry after a
        // refusal, and a Tab would then carry it away. Only when nothing was placed, as with an
        // empty entry, is the Tab sent; it passes through this filter again but is no Enter, so it
        // does not loop.
        if (window() && window()->focusWidget() == w && !focusPlaced_) {
          QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
          QApplication::sendEvent(w, &tab);
        }
        return true;
      }
    }
  }
  return WindowManager::eventFilter(watched, event);
}

// The visibility set here is also a condition: acceptPassword does nothing while password_ is
// hidden.
void Pass_Logon::showUser(bool visible) {
  for (QWidget* w : std::initializer_list<QWidget*>{string1_, string2_, password_, prompt2_, userShow_}) w->setVisible(visible);
}

void Pass_Logon::showPicture(const QString& programPath) {
  image_->setPixmap(common::loadPicture(programPath));
}

void Pass_Logon::showPictureAfterFirstPaint(const QString& programPath) {
  // Decoding the picture is most of the window's own start-up work: the window is painted first
  // and the picture comes in the next idle turn.  Its place is kept from the file's header, so
  // the window has its final size and position from the first paint on.
  const QSize least = image_->minimumSize();
  if (!text::clipped(programPath).isEmpty()) {
    if (const paths::Resolved r = paths::resolve(programPath); r.ok() && QFileInfo(r.localPath).isFile()) {
      const QSize size = pictureSize(r.localPath);
      // Each side takes the larger value: the least size of 120 by 140 with a picture of 100 by
      // 200 reserves 120 by 200.
      if (size.isValid()) image_->setMinimumSize(least.expandedTo(size));
    }
  }
  QWidget* w = image_->window();
  window::afterFirstPaint(w, [this, least, programPath] {
    showPicture(programPath);
    // The reserved size is given back once the picture is in, so it does not bind the photos shown
    // later.
    image_->setMinimumSize(least);
  });
}

void Pass_Logon::warn() {
  procedures::call(context(), QLatin1String(common::procedure::ShowLogonWarning));
  // The learner types on into this window, not into the one the popup left active.
  if (window()) window()->activateWindow();
}

// The flag tells eventFilter that the focus has found its place and no Tab is to follow.
void Pass_Logon::placeFocus(QWidget* control) {
  control->setFocus();
  focusPlaced_ = true;
}

// Called after the refusal's own warning, so the fourth refusal brings a second warning with the
// final texts before the program ends.
void Pass_Logon::fail() {
  if (check_.countFailure()) {
    warn();
    endProgram(LogonRefusedExitCode);
  }
}

// Tells a learner whose ID was not found that the register holds nobody at all, at most once for
// this window.
void Pass_Logon::explainEmptyRegister() {
  auto& registration = dictionary::dict(context()).Access.RegistrationNeu;
  if (emptyRegisterExplained_ || registration.records() != 0) return;
  emptyRegisterExplained_ = true;
  const QString programName = registration.programFileName();
  // The letter before the colon names the drive: a file name starting with "d:" gives D and the
  // variable LEXO_DRIVE_D. A name without a drive counts as C.
  const QChar drive = programName.size() > 1 && programName.at(1) == QLatin1Char(':') ? programName.at(0).toUpper() : QLatin1Char('C');
  const QString variable = QStringLiteral("LEXO_DRIVE_") + drive;
  // Defined at this point because the text depends on the variable's name. arg replaces both
  // places of %1 and leaves %File and %Message standing, as they are not numbered.
  GlobalErrors().define(NoLearnerOnFileMessage, QStringLiteral("No Learner On File"),
                        QStringLiteral("The student register %File holds no learner, so no user ID is on file.  "
                                       "The data tree (the folder ZVQ_Main) is looked for in %Message: the folder "
                                       "named by %1, or else the folder the program was started in.  To use a data "
                                       "tree, start the program in the folder that holds its ZVQ_Main, or set %1 to "
                                       "that folder.  To try the demo tree, run \"lexo-demo-tree ~/LexoDemo\" and "
                                       "start the program in ~/LexoDemo.")
                            .arg(variable),
                        LevelNotify);
  ErrorStatus status;
  status.procedure = procedureName();
  status.file = programName;
  status.message = QDir::toNativeSeparators(paths::driveFolder(drive));
  GlobalErrors().throwMessage(NoLearnerOnFileMessage, status);
}

void Pass_Logon::acceptUserId() {
  // Placing the focus below makes the entries lose it, which leads back here through eventFilter;
  // without this guard one entry could be checked twice.
  if (busy_) return;
  QString id = passId_->text();
  // Passing through an unchanged ID must not check it again, since that would clear the password
  // and withdraw a logon already accepted.
  if (text::clipped(id.toUpper()) == lastId_ && !id.isEmpty()) return;  // nothing new to check
  if (id.trimmed().isEmpty()) return;
  busy_ = true;
  // A new user ID takes back an earlier password check.
  GLO.LogonOK = 0;
  ok_->hide();
  enterActsAsTab_ = true;
  password_->clear();
  const LogonCheck::IdOutcome outcome = check_.checkUserId(id);
  passId_->setText(id);
  // Holds the form returned by checkUserId, so the comparison above is between two clipped,
  // upper-case texts.
  lastId_ = id;
  switch (outcome) {
    case LogonCheck::IdOutcome::Master:
    case LogonCheck::IdOutcome::Found:
      showUser(true);
      image_->show();
      userShow_->setText(check_.userShow());
      showPicture(GLO.StudentPhoto);
      placeFocus(password_);
      break;
    // The name and photo stay in view while the warning is up; the shared refusal steps then take
    // them away.
    case LogonCheck::IdOutcome::Archived:
      showUser(true);
      image_->show();
      userShow_->setText(check_.userShow());
      showPicture(GLO.StudentPhoto);
      [[fallthrough]];
    case LogonCheck::IdOutcome::NotOnFile:
      warn();
      // An archived learner proves that the register is not empty, so the explanation is for
      // unknown IDs only.
      if (outcome == LogonCheck::IdOutcome::NotOnFile) explainEmptyRegister();
      passId_->clear();
      // Forgotten so that the same ID, typed once more, is checked and counted again.
      lastId_.clear();
      showUser(false);
      image_->hide();
      showPicture(GLO.LogonPicture);
      fail();
      placeFocus(passId_);
      break;
  }
  busy_ = false;
}

// A visible password entry means that an ID was accepted. After a refusal that ID stays, so only
// the password has to be typed again.
void Pass_Logon::acceptPassword() {
  if (busy_ || password_->text().isEmpty() || !password_->isVisible()) return;
  busy_ = true;
  const LogonCheck::PasswordOutcome outcome = check_.checkPassword(passId_->text(), password_->text());
  if (outcome == LogonCheck::PasswordOutcome::Invalid) {
    warn();
    password_->clear();
    fail();
    placeFocus(password_);
  } else {
    // From here on Enter is no longer turned into Tab. The button has to be shown before it can
    // take the focus.
    enterActsAsTab_ = false;
    ok_->show();
    ok_->setDefault(true);
    placeFocus(ok_);
  }
  busy_ = false;
}

// Main::Init calls the logon by this name, so the registration must have run before the frame
// starts.
void registerPassLogon() {
  procedures::define(QLatin1String(common::procedure::Pass_Logon), [](Context& c) { return std::make_unique<Pass_Logon>(c); });
}

}  // namespace lexo::shell
