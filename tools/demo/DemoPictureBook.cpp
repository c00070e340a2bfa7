#include "DemoPictureBook.h"

#include "DemoMedia.h"

#include "dictionary/Dictionary.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <vector>

namespace lexo::demo {

namespace {

using dictionary::GLO;
using tables::Status;

// The picture's size and place in the picture book's window (large display).
constexpr int PictureX = 8, PictureY = 25, PictureWidth = 581, PictureHeight = 436;
constexpr int Columns = 4;
constexpr int LearnCode = 1;  // German: the demo learner's learn language

bool fail(QString* error, const QString& why) {
  if (error && error->isEmpty()) *error = why;
  return false;
}

QString localFile(const QString& rest) {
  const paths::Resolved r = paths::resolve(QStringLiteral("C:\\ZVQ_Main") + rest);
  return r.ok() ? r.localPath : QString();
}

struct PlacedWord {
  int number = 0;
  QString picture;  // the word's own picture, drawn into the scene
  QRect cell;       // where it stands on the picture
};

// Sky, lawn and a house whose wall holds the things of the lesson, one per cell.
QImage drawScene(const std::vector<PlacedWord>& words) {
  QImage scene(PictureWidth, PictureHeight, QImage::Format_RGB32);
  QPainter p(&scene);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, PictureHeight);
  sky.setColorAt(0, QColor(150, 200, 245));
  sky.setColorAt(1, QColor(215, 235, 250));
  p.fillRect(scene.rect(), sky);
  p.setBrush(QColor(250, 215, 60));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPoint(548, 26), 18, 18);
  p.setBrush(QColor(110, 170, 80));
  p.drawRect(0, PictureHeight - 30, PictureWidth, 30);
  // The house: a wall with a roof over it.
  const QRect wall = DemoPictureBookWall;
  p.setBrush(QColor(245, 235, 215));
  p.setPen(QPen(QColor(120, 90, 60), 3));
  p.drawRect(wall);
  QPainterPath roof;
  roof.moveTo(wall.left() - 6, wall.top());
  roof.lineTo(PictureWidth / 2, 6);
  roof.lineTo(wall.right() + 6, wall.top());
  roof.closeSubpath();
  p.setBrush(QColor(180, 70, 50));
  p.drawPath(roof);
  for (const PlacedWord& w : words) {
    QImage thing(w.picture);
    if (thing.isNull()) continue;
    p.drawImage(w.cell, thing.scaled(w.cell.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  p.end();
  return scene;
}

// Puts the two file-name values back when the writing ends, as the course does.
class KeptNames {
 public:
  KeptNames() : words_(GLO.F_LEXOUNLIMITED.str()), questions_(GLO.F_StorybookComprehension.str()) {}
  ~KeptNames() {
    GLO.F_LEXOUNLIMITED = words_;
    GLO.F_StorybookComprehension = questions_;
  }

 private:
  QString words_, questions_;
};

}  // namespace

bool writeDemoPictureBook(dictionary::Dictionary& d, const CourseOptions& options, QString* error) {
  const KeptNames kept;
  const int lesson = DemoPictureBookLesson;
  // The files by their names on drive C, where the tree is written (the data drive is not set here).
  GLO.F_LEXOUNLIMITED = QStringLiteral("C:\\ZVQ_Main\\LexoMain\\VocPic.tps");
  tables::FileManager& words = d.Access.Lexo_Unlimited;
  d.Relate.Lexo_Unlimited.Open();
  std::vector<std::int64_t> rows;
  std::vector<PlacedWord> placed;
  words.setOrder(&d.VOU.NO);
  while (words.next() == Status::Ok) {
    if (d.VOU.HeaderNO.toInt() != lesson) continue;
    PlacedWord w;
    w.number = int(d.VOU.VOCABNO.toInt());
    w.picture = localFile(QStringLiteral("\\LexoImag\\") + text::clipped(d.VOU.IMAGENAME.str()) + QStringLiteral(".jpg"));
    placed.push_back(w);
  }
  // The wall holds the things in rows of four; each label goes under its thing.
  const int rowsNeeded = int(placed.size() + Columns - 1) / Columns;
  const int cellWidth = (PictureWidth - 40) / Columns;
  const int rowHeight = rowsNeeded > 0 ? (PictureHeight - 110) / rowsNeeded : 0;
  for (size_t k = 0; k < placed.size(); ++k) {
    const int column = int(k) % Columns, row = int(k) / Columns;
    // Rows stagger so that neighbouring labels do not run into each other.
    const int x = 20 + column * cellWidth + (row % 2) * (cellWidth / 3);
    placed[k].cell = QRect(x, 70 + row * rowHeight, std::max(rowHeight - 24, 16), std::max(rowHeight - 24, 16));
  }

  bool ok = words.beginTransaction();
  size_t k = 0;
  words.setOrder(&d.VOU.NO);
  while (ok && words.next() == Status::Ok) {
    if (d.VOU.HeaderNO.toInt() != lesson) continue;
    if (k >= placed.size()) break;
    const QRect cell = placed[k].cell;
    // One label stands at a fraction of a unit: the window draws it at the whole unit below.
    d.VOU.XPOS = double(PictureX + cell.left()) + (k == 0 ? 0.75 : 0.0);
    d.VOU.YPOS = double(PictureY + cell.bottom() + 2);
    // Labels name the kind of word shortly: "n" a noun, "x" a verb (left out of the label in
    // languages 2 to 8), none for the others.
    const QString type = d.VOU.WORDTYPE.str();
    const QString shownType = type == QLatin1String("NOU") ? QStringLiteral("n")
                              : type == QLatin1String("VER") ? QStringLiteral("x")
                                                             : QString();
    for (int l = 1; l <= 8; ++l) d.VOU.field(QStringLiteral("VOU:WORDTYPE%1").arg(l)) = shownType;
    ok = words.tryUpdate() == Status::Ok;
    ++k;
  }
  ok = ok && words.commit();
  if (!ok) words.rollback();
  d.Relate.Lexo_Unlimited.Close();
  if (!ok) return fail(error, QStringLiteral("the picture book's words could not be placed"));

  const QString picture = localFile(QStringLiteral("\\LexoImag\\Scene%1.jpg").arg(lesson));
  if (picture.isEmpty() || !QDir().mkpath(QFileInfo(picture).absolutePath()) || !drawScene(placed).save(picture, "JPG", 92))
    return fail(error, QStringLiteral("the picture book's picture could not be written"));

  GLO.F_StorybookComprehension = QStringLiteral("C:\\ZVQ_Main\\LexoMain\\COP%1.tps").arg(lesson);
  d.Relate.StorybookComprehension.Open();
  tables::FileManager& questions = d.Access.StorybookComprehension;

  // The spoken questions and answers in the learn language: "\LexoBook\P" + lesson + letter +
  // question + part ("Q" the question, "A" the right answer, "T", "U", "V" the wrong ones).
  std::vector<SpeechJob> jobs;
  if (options.sounds && (options.soundsOfLessonOnly == 0 || options.soundsOfLessonOnly == lesson)) {
    const int n = LearnCode;
    questions.setOrder(nullptr);
    while (questions.next() == Status::Ok) {
      const QString base = QStringLiteral("\\LexoBook\\P%1A%2").arg(lesson).arg(d.STC.NUMBER.toInt());
      const std::pair<QChar, QString> parts[] = {{u'Q', d.STC.QUESTIONA.str()},
                                                 {u'A', d.STC.AnswerCorrect[n].str()},
                                                 {u'T', d.STC.AnswerDummy1[n].str()},
                                                 {u'U', d.STC.ANSWERDUMMY2[n].str()},
                                                 {u'V', d.STC.ANSWERDUMMY3[n].str()}};
      for (const auto& [part, said] : parts) {
        const QString file = localFile(base + part + QStringLiteral(".wav"));
        if (text::clipped(said).isEmpty() || file.isEmpty() || QFileInfo::exists(file)) continue;
        jobs.push_back({file, text::clipped(said), QChar(u'0' + n), false});
      }
    }
  }
  d.Relate.StorybookComprehension.Close();
  return jobs.empty() || speakAll(jobs, error);
}

}  // namespace lexo::demo
