// The word browse "Browse the DictionaryUser File": the words of one dictionary (or picture-book)
// exchange file in four orders, the highlighted word's texts and picture beside the list, and the
// play and record presses for the translated word.  "&Change" and "&Delete" call the word form;
// no words are added here.
//
// What must stay true: the file and its drive are the ones named when the window opened; the
// recording name is that drive, the translated word through the tool's one cleaning of recording
// names and the digit of the word's language, and a blank word gives no name.  Pictures are read
// from drive C.
#pragma once

#include "common/ProcedureNames.h"
#include "platform/window/BrowseBase.h"
#include "platform/window/FieldBindings.h"

#include <QChar>
#include <QString>

class QLabel;

namespace lexo::translater {

class RecordIndicator;

// The picture file of a word's picture name: "C" + UserDir + "\LexoImag\" + name + ".jpg".
QString dictionaryPicture(const QString& imageName);
// Shows the picture in the label; a blank name or a missing file leaves it empty.
void showDictionaryPicture(QLabel* label, const QString& imageName);

class TranslaterDic : public BrowseBase {
  Q_OBJECT

 public:
  explicit TranslaterDic(Context& context);

  QChar drive() const { return drive_; }
  const QString& fileName() const { return fileName_; }
  void takePlay();
  void takeRecord();
  const QString& soundFile() const { return soundFile_; }
  RecordIndicator* indicator() const { return indicator_; }

 protected:
  std::vector<BrowseColumn> columns() const override;
  std::vector<BrowseOrder> orders() const override;
  QString columnText(int column) override;
  QString updateProcedure() const override { return QLatin1String(common::procedure::UpdateDictionaryTransDic); }
  bool offersInsert() const override { return false; }
  QString caption() const override { return QStringLiteral("Browse the DictionaryUser File"); }
  QWidget* createWindow() override;
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeNewSelection() override;

 private:
  QString wordSound();

  QChar drive_;
  QString fileName_;
  QString soundFile_;
  QLabel* image_ = nullptr;
  FieldBindings shown_;  // the highlighted word's texts, heads and marks beside the list
  RecordIndicator* indicator_ = nullptr;
};

void registerTranslaterDic();

}  // namespace lexo::translater
