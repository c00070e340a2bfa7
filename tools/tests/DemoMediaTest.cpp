// The demo pictures and sounds as the program and libsndfile read them: cards load at their size
// with the word on them whatever the extension; spoken words and the tone that replaces a missing
// or failing synthesiser are valid 16-bit PCM mono wavs, slow ones longer; every installation
// picture the windows name loads through the windows' own path building, and pictures already in
// a tree are kept.
#include "TestSupport.h"

#include "common/Pictures.h"
#include "dictionary/Globals.h"
#include "platform/paths/DataPaths.h"
#include "shell/Main.h"
#include "shell/TimedPopup.h"
#include "tools/demo/DemoMedia.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sndfile.h>

using namespace lexo;
using dictionary::GLO;

namespace {

struct WavFacts {
  bool opened = false;
  int majorFormat = 0;
  int subFormat = 0;
  int channels = 0;
  sf_count_t frames = 0;
};

WavFacts readWav(const QString& path) {
  WavFacts facts;
  SF_INFO info{};
  SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
  if (!file) return facts;
  facts.opened = true;
  facts.majorFormat = info.format & SF_FORMAT_TYPEMASK;
  facts.subFormat = info.format & SF_FORMAT_SUBMASK;
  facts.channels = info.channels;
  facts.frames = info.frames;
  sf_close(file);
  return facts;
}

// Frames of a valid 16-bit PCM mono wav at path; 0 (with a test failure) for anything else.
sf_count_t validWavFrames(const QString& path) {
  const WavFacts w = readWav(path);
  EXPECT_TRUE(w.opened) << path.toStdString() << " is not readable by libsndfile";
  EXPECT_EQ(w.majorFormat, SF_FORMAT_WAV) << path.toStdString();
  EXPECT_EQ(w.subFormat, SF_FORMAT_PCM_16) << path.toStdString();
  EXPECT_EQ(w.channels, 1) << path.toStdString();
  EXPECT_GT(w.frames, 0) << path.toStdString();
  return w.opened ? w.frames : 0;
}

// Points the synthesiser elsewhere for the test's lifetime.
class SpeechProgramScope {
 public:
  explicit SpeechProgramScope(const QString& program) { demo::setSpeechProgram(program); }
  ~SpeechProgramScope() { demo::setSpeechProgram({}); }
};

bool synthesiserInstalled() { return !QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty(); }

int colourDistance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Pixels inside rect that differ clearly from the colour at (x, y).
int pixelsUnlike(const QImage& image, QPoint reference, const QRect& rect) {
  const QRgb background = image.pixel(reference);
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (colourDistance(image.pixel(x, y), background) > 60) ++count;
  return count;
}

// The smallest rectangle inside rect holding every pixel that differs clearly from the colour at
// reference.
QRect extentUnlike(const QImage& image, QPoint reference, const QRect& rect) {
  const QRgb background = image.pixel(reference);
  QRect extent;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (colourDistance(image.pixel(x, y), background) > 60) extent |= QRect(x, y, 1, 1);
  return extent;
}

// ---------------------------------------------------------------------------------------------

TEST(DemoMedia, WordCardLoadsAtItsSizeWithTheWordOnItInEveryExtension) {
  QTemporaryDir dir;
  // A ".gif" holds PNG data (Qt writes no GIF): the program's pictures load by their content.
  for (const char* name : {"card.jpg", "card.JPEG", "card.png", "card.bmp", "card.gif", "new/folder/card.jpg"}) {
    SCOPED_TRACE(name);
    const QString path = dir.filePath(QString::fromLatin1(name));
    QString error;
    ASSERT_TRUE(demo::drawWordCard(path, QStringLiteral("Haus"), 2, &error)) << error.toStdString();
    const QPixmap loaded(path);
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded.size(), QSize(demo::CardWidth, demo::CardHeight));
    const QImage image = loaded.toImage();
    // The middle of the card, where the word is, has plenty of text pixels.
    const QRect middle(demo::CardWidth / 4, demo::CardHeight / 3, demo::CardWidth / 2, demo::CardHeight / 3);
    EXPECT_GT(pixelsUnlike(image, {demo::CardWidth / 2, 14}, middle), 300);
  }
}

TEST(DemoMedia, WordCardShrinksALongWordToStayInsideItsMargins) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("long.png"));
  // No blank to wrap at: only a smaller font keeps it on the card.
  ASSERT_TRUE(demo::drawWordCard(path, QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitän"), 0, nullptr));
  const QImage image(path);
  ASSERT_FALSE(image.isNull());
  const QPoint background(demo::CardWidth / 2, 14);
  // Between the border and the text box (12 to 21 pixels in from each edge, away from the
  // rounded corners) nothing but the background.
  const int w = demo::CardWidth, h = demo::CardHeight;
  for (const QRect& band : {QRect(12, 40, 10, h - 80), QRect(w - 22, 40, 10, h - 80), QRect(40, 12, w - 80, 10), QRect(40, h - 22, w - 80, 10)})
    EXPECT_EQ(pixelsUnlike(image, background, band), 0) << band.x() << "," << band.y();
  // The whole word, unbroken: one low line across most of the card, not big letters cut off.
  const QRect text = extentUnlike(image, background, QRect(24, 24, w - 48, h - 48));
  EXPECT_GT(text.width(), (w - 48) * 3 / 4);
  EXPECT_LT(text.height(), 30);
}

TEST(DemoMedia, WordCardColoursDifferByIndexAndRepeat) {
  QTemporaryDir dir;
  auto background = [&](int index) {
    const QString path = dir.filePath(QStringLiteral("c%1.png").arg(index));
    EXPECT_TRUE(demo::drawWordCard(path, QStringLiteral("x"), index, nullptr));
    return QImage(path).pixel(demo::CardWidth / 2, 14);
  };
  QList<QRgb> seen;
  for (int i = 0; i < 4; ++i) {
    const QRgb c = background(i);
    EXPECT_FALSE(seen.contains(c)) << "colour " << i << " repeats an earlier one";
    seen << c;
  }
  // Any int is a colour, negative ones included, so a word's number can be passed as it is.
  const QRgb negative = background(-1);
  EXPECT_NE(qAlpha(negative), 0);
}

TEST(DemoMedia, WordCardRefusesAnExtensionWithoutAPictureType) {
  QTemporaryDir dir;
  QString error;
  EXPECT_FALSE(demo::drawWordCard(dir.filePath(QStringLiteral("card.tif")), QStringLiteral("Haus"), 0, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("card.tif"))) << error.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("card.tif"))));
}

// ---------------------------------------------------------------------------------------------

TEST(DemoMedia, SpokenWordsAreValidWavsAndSlowIsLonger) {
  if (!synthesiserInstalled()) GTEST_SKIP() << "espeak-ng is not installed; the tone tests cover this machine";
  QTemporaryDir dir;
  struct Case {
    QChar code;
    QString text;
  };
  const Case cases[] = {{u'1', QStringLiteral("Guten Morgen")}, {u'8', QStringLiteral("안녕하세요")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const QString normal = dir.filePath(QStringLiteral("Lexowave/%1n.wav").arg(c.code));
    const QString slow = dir.filePath(QStringLiteral("Lexowave/%1s.wav").arg(c.code));
    QString error;
    ASSERT_TRUE(demo::speakToWav(normal, c.text, c.code, false, &error)) << error.toStdString();
    ASSERT_TRUE(demo::speakToWav(slow, c.text, c.code, true, &error)) << error.toStdString();
    const sf_count_t normalFrames = validWavFrames(normal);
    EXPECT_GT(validWavFrames(slow), normalFrames + normalFrames / 5);
  }
}

TEST(DemoMedia, AToneReplacesAMissingOrFailingSynthesiser) {
  QTemporaryDir dir;
  // Missing, failing, and one that ends well but writes nothing.
  for (const char* program : {"/nonexistent/espeak-ng", "/bin/false", "/bin/true"}) {
    SCOPED_TRACE(program);
    SpeechProgramScope scope(QString::fromLatin1(program));
    const QString normal = dir.filePath(QStringLiteral("tone-n.wav"));
    const QString slow = dir.filePath(QStringLiteral("tone-s.wav"));
    QString error;
    ASSERT_TRUE(demo::speakToWav(normal, QStringLiteral("Guten Morgen"), u'1', false, &error)) << error.toStdString();
    ASSERT_TRUE(demo::speakToWav(slow, QStringLiteral("Guten Morgen"), u'1', true, &error)) << error.toStdString();
    EXPECT_GT(validWavFrames(slow), validWavFrames(normal));
  }
}

TEST(DemoMedia, AnEarlierSoundIsNotTakenForTheSynthesisersResult) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("word.wav"));
  ASSERT_TRUE(demo::speakToWav(path, QStringLiteral("Ein langer Satz, den man eine ganze Weile hört."), u'1', true, nullptr));
  const sf_count_t longFrames = validWavFrames(path);
  // The synthesiser ends well but writes nothing: the short word's tone, not the old sentence.
  SpeechProgramScope scope(QStringLiteral("/bin/true"));
  ASSERT_TRUE(demo::speakToWav(path, QStringLiteral("Ja"), u'1', false, nullptr));
  EXPECT_LT(validWavFrames(path), longFrames / 2);
}

TEST(DemoMedia, SpeechRefusesAnUnknownLanguageAndAnEmptyText) {
  QTemporaryDir dir;
  struct Case {
    QChar code;
    QString text;
    const char* says;
  };
  const Case cases[] = {
      {u'9', QStringLiteral("Hallo"), "language code"},
      {u'0', QStringLiteral("Hallo"), "language code"},
      {u'1', QStringLiteral("   "), "no text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const QString path = dir.filePath(QStringLiteral("refused.wav"));
    QString error;
    EXPECT_FALSE(demo::speakToWav(path, c.text, c.code, false, &error));
    EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
  }
}

TEST(DemoMedia, SpeakAllWritesEveryJobAndReportsTheOnesThatFailed) {
  QTemporaryDir dir;
  std::vector<demo::SpeechJob> jobs;
  const QString words[] = {QStringLiteral("Haus"), QStringLiteral("house"), QStringLiteral("maison"), QStringLiteral("casa"),
                           QStringLiteral("casa"), QStringLiteral("ev"),    QStringLiteral("casa"),   QStringLiteral("집")};
  for (int i = 0; i < 24; ++i) {
    const QChar code(u'1' + i % 8);
    jobs.push_back({dir.filePath(QStringLiteral("LexoSays/%1/%2.wav").arg(code).arg(i)), words[i % 8], code, i % 2 == 1});
  }
  QString error;
  ASSERT_TRUE(demo::speakAll(jobs, &error)) << error.toStdString();
  for (const demo::SpeechJob& job : jobs) validWavFrames(job.path);

  // One bad job among good ones: the others are still written, and the failure is counted.
  jobs.push_back({dir.filePath(QStringLiteral("bad.wav")), QStringLiteral("x"), u'0', false});
  for (const demo::SpeechJob& job : jobs) QFile::remove(job.path);
  EXPECT_FALSE(demo::speakAll(jobs, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("1 of 25"))) << error.toStdString();
  for (size_t i = 0; i + 1 < jobs.size(); ++i) validWavFrames(jobs[i].path);
}

// ---------------------------------------------------------------------------------------------

class DemoMediaInstallation : public ::testing::Test {
 protected:
  void SetUp() override {
    dictionary::resetGlobals();
    GLO.D_DataPath = "C";
    GLO.D_PhotoLibrary = "C";
    GLO.UserDir = ":\\ZVQ_Main";
    GLO.PictureExtension = ".jpg";
    shell::setTableFileNames();
  }
  void TearDown() override { dictionary::resetGlobals(); }

  bool write(QString* error) {
    return demo::writeInstallationPictures(tree.path(QStringLiteral("ZVQ_Main/Icons")), tree.path(QStringLiteral("ZVQ_Main")),
                                           {{7, QStringLiteral("Anna Demo")}, {3, QStringLiteral("Bernd Archiv")}, {12, QStringLiteral("Carla Muster")}},
                                           error);
  }

  static QPixmap loadProgramPath(const QString& programPath) { return common::loadPicture(programPath); }

  test::DataTree tree;
};

TEST_F(DemoMediaInstallation, EveryPictureTheWindowsNameLoadsThroughTheirOwnPaths) {
  QString error;
  ASSERT_TRUE(write(&error)) << error.toStdString();

  QStringList iconNames;
  for (const auto& m : shell::TimedPopup::members()) {
    if (m.picture) iconNames << QString::fromLatin1(m.picture);
    if (m.wallpaper) iconNames << QString::fromLatin1(m.wallpaper);
  }
  // The frame's toolbar and wallpaper, the logon wallpaper, the recording dots; "PPoint.ICO" as
  // another window spells it.
  iconNames << QString::fromLatin1(shell::CartoonPicture) << QStringLiteral("Exit2.ico") << QStringLiteral("Lock.ico")
            << QStringLiteral("PPoint.ICO") << QStringLiteral("Zvqgrey.ico") << QStringLiteral("Ruvoi.ico")
            << QStringLiteral("Wizbck02.gif") << QStringLiteral("TELPHON1.BMP") << QStringLiteral("Dot01.ico")
            << QStringLiteral("Dot03.ico") << demo::installationIconNames();
  for (const QString& name : iconNames) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(loadProgramPath(common::iconPath(name)).isNull());
    if (name.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive)) {
      const paths::Resolved r = paths::resolve(common::iconPath(name));
      EXPECT_FALSE(QIcon(r.localPath).availableSizes().isEmpty());  // the toolbar's way of loading
    }
  }

  EXPECT_FALSE(loadProgramPath(GLO.LogonPicture.str()).isNull());
  for (const char* photo : {"7", "3", "12", demo::MasterPhotoName}) {
    SCOPED_TRACE(photo);
    EXPECT_FALSE(loadProgramPath(GLO.PhotoFolder.clipped() + QLatin1String(photo) + GLO.PictureExtension.clipped()).isNull());
  }
  // The word game's gallows: one per wrong letter up to ten, then the lost and the won word.
  QStringList gallows{QStringLiteral("exec"), QStringLiteral("save")};
  for (int n = 1; n <= 10; ++n) gallows << QString::number(n);
  for (const QString& g : gallows)
    EXPECT_FALSE(loadProgramPath(QStringLiteral("C:\\ZVQ_Main\\LexoData\\Hang%1.bmp").arg(g)).isNull()) << g.toStdString();
}

TEST_F(DemoMediaInstallation, PicturesAlreadyThereAreKeptUnderAnyLetterCase) {
  const QString own = tree.path(QStringLiteral("ZVQ_Main/Icons/ppoint.ico"));
  const QString photo = tree.path(QStringLiteral("ZVQ_Main/StuData/7.JPG"));
  QDir().mkpath(QFileInfo(own).path());
  QDir().mkpath(QFileInfo(photo).path());
  for (const QString& path : {own, photo}) {
    QImage mine(8, 8, QImage::Format_RGB32);
    mine.fill(Qt::magenta);
    ASSERT_TRUE(mine.save(path, "PNG"));
  }
  const QByteArray ownBytes = [&] { QFile f(own); f.open(QIODevice::ReadOnly); return f.readAll(); }();

  ASSERT_TRUE(write(nullptr));
  ASSERT_TRUE(write(nullptr));  // a second run as well

  const QStringList icons = QDir(QFileInfo(own).path()).entryList({QStringLiteral("ppoint.ico")}, QDir::Files);
  EXPECT_EQ(icons, QStringList{QStringLiteral("ppoint.ico")});
  QFile f(own);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), ownBytes);
  const QStringList photos = QDir(QFileInfo(photo).path()).entryList({QStringLiteral("7.jpg")}, QDir::Files);
  EXPECT_EQ(photos, QStringList{QStringLiteral("7.JPG")});
  EXPECT_EQ(QImage(photo).size(), QSize(8, 8));
}

TEST(DemoMedia, TheDemoTreeToolWritesTheLogonPictureAndEveryLearnersPhoto) {
  QTemporaryDir dir;
  QProcess tool;
  // The pictures are written with or without speech; speaking every word would only take time.
  tool.start(QStringLiteral(LEXO_BIN_DIR "/lexo-demo-tree"), {QStringLiteral("--no-sounds"), dir.path()});
  ASSERT_TRUE(tool.waitForFinished(120000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  for (const char* file : {"WaloMain.jpg", "StuData/7.jpg", "StuData/3.jpg", "StuData/12.jpg", "StuData/IchBinEs.jpg",
                           "Icons/Dot01.ico", "Icons/Dot03.ico", "Icons/Cartoon.gif"}) {
    EXPECT_FALSE(QPixmap(dir.filePath(QStringLiteral("ZVQ_Main/") + QLatin1String(file))).isNull()) << file;
  }
}

}  // namespace
