// The remark form of a teacher note; see LessonThemeNotes_Update.h.
#include "LessonThemeNotes_Update.h"

#include "NoteRules.h"
#include "common/Pictures.h"
#include "dictionary/Dictionary.h"
#include "platform/window/FormButtons.h"
#include "platform/window/Procedures.h"
#include "platform/window/RichTextControl.h"

#include <QBoxLayout>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lexo::grammar {

using dictionary::GLO;

// The teacher-notes relation handed to FormBase is the form's primary table, the one writeChange
// later reaches through primary().
LessonThemeNotes_Update::LessonThemeNotes_Update(Context& context)
    : FormBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.Lexo_Teacher_Notes) {}

// The two requests that allowsRequest admits get their own captions; any other number is left to
// FormBase.
QString LessonThemeNotes_Update::captionFor(int request) {
  if (request == ChangeRecord) return QStringLiteral("Record Will Be Changed");
  if (request == ViewRecord) return QStringLiteral("View Record");
  return FormBase::captionFor(request);
}

QWidget* LessonThemeNotes_Update::createWindow() {
  auto& t = dictionary::dict(context()).VOTN;
  auto* w = new QWidget;
  w->setObjectName(QLatin1String(Procedure));
  auto* layout = new QVBoxLayout(w);
  auto* top = new QGridLayout;
  // These three fields are filled once from the record buffer and are not bound afterwards, so
  // nothing shown in them goes back to the record.
  auto readOnly = [&](const char* name, const QString& value) {
    auto* e = new QLineEdit(value, w);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
  };
  top->addWidget(readOnly("VOTN:LanguageIs", t.LANGUAGEIS.str()), 0, 0);
  top->addWidget(readOnly("VOTN:Header", t.HEADER.str()), 0, 1);
  top->addWidget(readOnly("VOTN:No", t.NO.str()), 0, 2);
  layout->addLayout(top);

  auto* middle = new QHBoxLayout;
  myNotes_ = new RichTextControl(w);
  myNotes_->setAccessibleName(QStringLiteral("My Notes"));  // no label stands beside it
  myNotes_->setObjectName(QStringLiteral("VOTN:MyNotes"));
  myNotes_->setStoredLimit(5000);
  myNotes_->showEditorTools();
  middle->addWidget(myNotes_, 3);
  auto* pictures = new QVBoxLayout;
  imageP_ = new QLabel(w);
  imageP_->setObjectName(QStringLiteral("IMAGEP"));
  // showPicture scales to label->size(), so the fixed sizes set how large a picture is drawn and
  // keep a big file from stretching the form.
  imageP_->setFixedSize(120, 160);
  imageL_ = new QLabel(w);
  imageL_->setObjectName(QStringLiteral("IMAGEL"));
  imageL_->setFixedSize(180, 130);
  pictures->addWidget(imageP_);
  pictures->addWidget(imageL_);
  pictures->addStretch(1);
  middle->addLayout(pictures, 1);
  layout->addLayout(middle, 1);

  auto* pictureRow = new QHBoxLayout;
  image_ = new QLineEdit(w);
  image_->setObjectName(QStringLiteral("VOTN:Image"));
  image_->setToolTip(QStringLiteral("Image attached"));
  image_->setMaxLength(50);
  lookup_ = new QPushButton(QStringLiteral("..."), w);
  lookup_->setObjectName(QStringLiteral("LOOKUPFILE"));
  lookup_->setToolTip(QStringLiteral("Choose a picture"));
  pictureRow->addWidget(image_, 1);
  pictureRow->addWidget(lookup_);
  layout->addLayout(pictureRow);
  connect(lookup_, &QPushButton::clicked, this, [this] { lookupFile(); });

  const auto [ok, cancel] = window::addOkCancelRow(layout, w);
  connect(ok, &QPushButton::clicked, this, [this] { takeOkChecked(); });
  connect(cancel, &QPushButton::clicked, this, &FormBase::takeCancel);
  // The picture shows once OK takes the focus (and after a look-up).
  ok->installEventFilter(this);
  // eventFilter tests this property instead of comparing pointers; without it the focus event
  // would pass by and no picture would be loaded.
  ok->setProperty("showsPicture", true);
  bindField(myNotes_, t.MyNotes, Bound::Edited, History::Unlisted);
  // Shown here; updateRecord stores it without its drive letter.
  bindField(image_, t.IMAGE, Bound::Shown);
  w->resize(820, 560);
  return w;
}

// Reads the line edit itself, so a path typed by hand loses its drive letter here even if
// showPicture has not run since.
void LessonThemeNotes_Update::updateRecord() { dictionary::dict(context()).VOTN.IMAGE = common::pathWithoutDrive(image_->text()); }

// The look-up button has to be disabled as well: lookupFile fills the field with setText, which a
// read-only line edit still accepts.
void LessonThemeNotes_Update::takeViewMode() {
  FormBase::takeViewMode();
  image_->setReadOnly(true);
  myNotes_->setReadOnly(true);
  lookup_->setEnabled(false);
}

// Brings the field, the record buffer and the two labels into step. The path is first stripped of
// its drive and written back to both, then notePicture combines it with the picture type and the
// data drive into one path for each label.
void LessonThemeNotes_Update::showPicture() {
  auto& t = dictionary::dict(context()).VOTN;
  image_->setText(common::pathWithoutDrive(image_->text()));
  t.IMAGE = image_->text();
  const NotePicture p = notePicture(t.IMAGEIS.str(), image_->text(), GLO.D_DataPath.str());
  const auto show = [](QLabel* label, const QString& path) {
    const QPixmap pixmap = common::loadPicture(path);
    // The path is kept on the label even when the file could not be loaded, so the property tells
    // what was tried, not what is visible.
    label->setProperty("picture", path);
    // An empty pixmap clears the label, so an earlier picture does not stay beside a new path.
    // Otherwise the picture is fitted inside the label with its proportions kept: 600 x 400 in the
    // 180 x 130 label becomes 180 x 120.
    label->setPixmap(pixmap.isNull() ? QPixmap() : pixmap.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  };
  show(imageP_, p.portrait);
  show(imageL_, p.landscape);
}

void LessonThemeNotes_Update::lookupFile() {
  const QString chosen = pictureFileDialog()(QStringLiteral("c:\\ZVQ_Eu\\LexoTeach"), window());
  // An empty answer means no file was chosen; the field and the pictures then stay as they were.
  if (chosen.isEmpty()) return;
  image_->setText(chosen);
  showPicture();
}

bool LessonThemeNotes_Update::eventFilter(QObject* watched, QEvent* event) {
  // An object without the property gives an invalid QVariant, which reads as false. The event is
  // still passed to FormBase, so showing the picture does not swallow the focus change.
  if (event->type() == QEvent::FocusIn && watched->property("showsPicture").toBool()) showPicture();
  return FormBase::eventFilter(watched, event);
}

// Stands in front of FormBase's takeOk. When the remark does not fit, takeOk is not reached and
// the text stays in the editor to be shortened; a note that is only viewed skips the check.
void LessonThemeNotes_Update::takeOkChecked() {
  if (request() != ViewRecord && !editorTextFits(context(), *myNotes_, QStringLiteral("My Notes"))) return;
  takeOk();
}

// Picks the way of writing by the stored picture type: "P" and "L" go through the ordinary write
// of FormBase, any other value through updateDirect. Both return a status for the caller to judge.
tables::Status LessonThemeNotes_Update::writeChange() {
  const QString pictureType = dictionary::dict(context()).VOTN.IMAGEIS.str();
  if (pictureType == QLatin1String("P") || pictureType == QLatin1String("L")) return FormBase::writeChange();
  // A note without a picture keeps the teachers' blank picture type, which the field's rule does
  // not list; a rule on a field the learner cannot change must not keep his remark from being
  // stored, so the record is written without the rules.
  return primary().updateDirect();
}

// Ties the procedure name to a factory, so callers open the form by name and need no knowledge of
// the class. It has to run before the first such call.
void registerLessonThemeNotes_Update() {
  procedures::define(QLatin1String(LessonThemeNotes_Update::Procedure),
                     [](Context& c) { return std::make_unique<LessonThemeNotes_Update>(c); });
}

}  // namespace lexo::grammar
