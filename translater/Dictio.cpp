#include "Dictio.h"
#include "common/ProcedureNames.h"

#include "Build.h"
#include "Globals.h"
#include "platform/paths/DataPaths.h"
#include "platform/tables/DayNumber.h"
#include "platform/text/Text.h"
#include "platform/window/WindowKeys.h"
#include "platform/window/Procedures.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace lexo::translater {

namespace {

const QString ExchangeFolder = QStringLiteral(":\\LexoTrans\\");

// The character at a place (counted from 1) of the name; a blank past its end.
QChar placeOf(const QString& name, int place) { return place <= name.size() ? name.at(place - 1) : QLatin1Char(' '); }

QString wordsText(QChar c) {
  switch (c.toLatin1()) {
    case 'A': return QStringLiteral(" All words");
    case 'F': return QStringLiteral(" Filled words");
    case 'B': return QStringLiteral(" Blank words");
    default: return {};
  }
}

QString typesText(QChar c) {
  switch (c.toLatin1()) {
    case 'A': return QStringLiteral(" All");
    case 'F': return QStringLiteral(" Filled");
    case 'B': return QStringLiteral(" Blank");
    default: return {};
  }
}

// Appends to the line with its trailing blanks removed, as each addition is made.
void append(QString& line, const QString& addition) { line = text::clipped(line) + addition; }

// "W*<letter>.tps" or "B*<letter>.tps", case ignored.  Matched here rather than by the folder's
// name filters: those make a regular expression of each pattern at every listing, and outside a
// debugger compile it to machine code, which took longer than the listing itself.
bool isExchangeName(const QString& name, const QString& ending) {
  if (name.size() <= ending.size()) return false;  // the kind's letter and the ending never overlap
  const QChar kind = name.at(0).toUpper();
  return (kind == QLatin1Char('W') || kind == QLatin1Char('B')) && name.endsWith(ending, Qt::CaseInsensitive);
}

void addMatching(std::vector<ExchangeFile>& out, const QString& folder, const QString& letter) {
  const QString ending = letter + QStringLiteral(".tps");
  // No QDir::Hidden and no QDir::System: hidden and special files stay out, as do folders.
  QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot);
  std::vector<QFileInfo> found;
  while (it.hasNext()) {
    it.next();
    if (isExchangeName(it.fileName(), ending)) found.push_back(it.fileInfo());
  }
  // Name order, case ignored, as the folder's own sorting gives it.
  std::sort(found.begin(), found.end(),
            [](const QFileInfo& a, const QFileInfo& b) { return a.fileName().toLower() < b.fileName().toLower(); });
  for (const QFileInfo& info : found) {
    if (!info.isFile() || info.isSymLink() || info.isHidden()) continue;
    ExchangeFile f;
    f.name = info.fileName();
    f.modified = info.lastModified();
    f.size = info.size();
    f.attrib = 0x20 | (info.isWritable() ? 0 : 0x01);
    out.push_back(f);
  }
}

}  // namespace

std::vector<ExchangeFile> listExchangeFiles(QChar drive, const QString& letter) {
  std::vector<ExchangeFile> out;
  const QString l = text::clipped(letter);
  if (l.isEmpty()) return out;
  const paths::Resolved folder = paths::resolve(QString(drive) + ExchangeFolder);
  if (!folder.ok() || !QFileInfo(folder.localPath).isDir()) return out;
  // The folder is read once for both kinds; the word lists come first, then the picture books,
  // each in name order.
  addMatching(out, folder.localPath, l);
  std::stable_partition(out.begin(), out.end(), [](const ExchangeFile& f) { return f.name.startsWith(QLatin1Char('W'), Qt::CaseInsensitive); });
  return out;
}

OptionLines optionLines(const QString& fileName) {
  OptionLines o;
  const QString name = text::clipped(fileName);
  const QChar kind = placeOf(name, 1);
  if (kind == QLatin1Char('B')) {
    o.lines = {QStringLiteral("Picturebook"), QString(), QString()};
  } else if (kind == QLatin1Char('W')) {
    QString one = QStringLiteral("Dictionary:");
    append(one, wordsText(placeOf(name, 9)));
    QString two = QStringLiteral("Word Type:");
    append(two, typesText(placeOf(name, 10)));
    append(two, QStringLiteral(" / ToDoWT:"));
    append(two, typesText(placeOf(name, 11)));
    QString three = QStringLiteral("WT Limit:");
    const QString limit = QString(placeOf(name, 12)) + placeOf(name, 13) + placeOf(name, 14);
    append(three, limit == QLatin1String("XXX") ? QStringLiteral(" NONE") : QStringLiteral(" ") + limit);
    const QChar alpha = placeOf(name, 16);
    append(three, alpha == QLatin1Char('1') ? QStringLiteral(" / ALL Alpha") : QStringLiteral(" / Only Alpha: ") + alpha);
    o.lines = {one, two, three};
  } else {
    o.keep = true;
    return o;
  }
  for (QString& line : o.lines) line = line.left(35);
  return o;
}

QChar exchangeLetter(const QString& fileName) {
  const QString name = text::clipped(fileName);
  return name.size() >= 5 ? name.at(name.size() - 5) : QLatin1Char(' ');
}

Dictio::Dictio(Context& context) : WindowManager(context, QLatin1String(common::procedure::Dictio)) {
  const QString drive = GLO.D_DataPath.clipped();
  drive_ = drive.isEmpty() ? QLatin1Char(' ') : drive.at(0);
  letter_ = GLO.Translater.clipped();
}

QWidget* Dictio::createWindow() {
  files_ = listExchangeFiles(drive_, letter_);
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("Dictio"));
  w->setWindowTitle(QStringLiteral("Dictionary Vocabulary"));
  auto* layout = new QVBoxLayout(w);
  list_ = new QTableWidget(int(files_.size()), 5, w);
  list_->setObjectName(QStringLiteral("List1"));
  list_->setHorizontalHeaderLabels({QStringLiteral("name"), QStringLiteral("date"), QStringLiteral("time"),
                                    QStringLiteral("size"), QStringLiteral("attrib")});
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->verticalHeader()->hide();
  for (int r = 0; r < int(files_.size()); ++r) {
    const ExchangeFile& f = files_[size_t(r)];
    const QTime t = f.modified.time();
    const QString cells[5] = {f.name.left(100), QString::number(tables::dayNumber(f.modified.date())),
                              QString::number(t.msecsSinceStartOfDay() / 10 + 1), QString::number(f.size),
                              QString::number(f.attrib)};
    for (int c = 0; c < 5; ++c) list_->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  // No row is current until the translator picks one: a list taking the focus would otherwise
  // make its first row current, and so chosen.
  list_->setCurrentIndex(QModelIndex());
  list_->resizeColumnsToContents();
  list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  layout->addWidget(list_, 1);
  for (int i = 0; i < 3; ++i) {
    shown_[i] = new QLabel(w);
    shown_[i]->setObjectName(QStringLiteral("LOC:SelectionShow%1").arg(i + 1));
    if (i == 0) {
      QFont f = shown_[i]->font();
      f.setBold(true);
      shown_[i]->setFont(f);
    }
    layout->addWidget(shown_[i]);
  }
  auto* buttons = new QHBoxLayout;
  dictionary_ = new QPushButton(QStringLiteral("Dictionary"), w);
  dictionary_->setObjectName(QStringLiteral("ButtonDic"));
  dictionary_->setAutoDefault(false);
  dictionary_->setEnabled(false);
  auto* ok = new QPushButton(QStringLiteral("&Close"), w);
  ok->setObjectName(QStringLiteral("OkButton"));
  window::setButtonRole(ok, window::ButtonRole::Close);
  ok->setDefault(true);
  buttons->addWidget(dictionary_);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  // Every change of the highlight, whatever key or click made it, reads its row.
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { takeRow(current.isValid() ? current.row() : -1); });
  list_->installEventFilter(this);
  window::declareKeyGroup(w, QStringLiteral("Home, End in the file list"), QStringLiteral("the first and the last file"));
  connect(dictionary_, &QPushButton::clicked, this, &Dictio::takeDictionary);
  connect(ok, &QPushButton::clicked, this, &WindowManager::post);
  w->resize(dialogUnits(w, 260, 200));
  return w;
}

bool Dictio::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress && list_->rowCount() > 0) {
    // A list of files: Home and End go to the first and last file, not along the row.
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) && key->modifiers() == Qt::NoModifier) {
      const int row = key->key() == Qt::Key_Home ? 0 : list_->rowCount() - 1;
      list_->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      return true;
    }
  }
  return WindowManager::eventFilter(watched, event);
}

void Dictio::takeRow(int row) {
  if (row < 0 || row >= int(files_.size())) return;
  fileName_ = files_[size_t(row)].name;
  if (dictionary_) dictionary_->setEnabled(true);
  const OptionLines o = optionLines(fileName_);
  if (!o.keep) lines_ = o.lines;
  for (int i = 0; i < 3; ++i)
    if (shown_[i]) shown_[i]->setText(lines_[size_t(i)]);
}

void Dictio::takeDictionary() {
  if (fileName_.isEmpty()) return;
  GLO.Translater = QString(exchangeLetter(fileName_));
  GLO.F_DictionaryX = QString(drive_) + ExchangeFolder + fileName_;
  procedures::call(context(), QLatin1String(common::procedure::TranslaterDic));
  if (list_) list_->setFocus();
}

void registerDictio() {
  procedures::define(QLatin1String(common::procedure::Dictio), [](Context& c) { return std::make_unique<Dictio>(c); });
}

}  // namespace lexo::translater
