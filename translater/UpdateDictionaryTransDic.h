// The word form "Form DictionaryUser": one dictionary word with its texts in the two given
// languages read-only, and the entries of the language being added: the word and its grammar
// forms (three Copy buttons carry the word down the first three), the word's other texts, its
// main word type (from the learner's word-type file, read-only), its picture, whether it is
// alive and its kind.  OK stamps the word with today's date.
//
// What must stay true:
// - Only the fields of the language being added, the main word type, the picture name, the alive
//   mark, the kind and the date are written.
// - The kind letters are mapped by button: "A" opens as "Abstract", and each button saves its own
//   letter ("Animal" saves "A" too).
// - A delete asks before the word is removed; "No" removes nothing.
// - A picked picture is stored by name: the file's name without folder and extension, lower-case,
//   at most 20 characters.
#pragma once

#include "ExchangeForm.h"

#include <QString>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace lexo::translater {

inline constexpr const char* DeleteWordTitle = "Delete Word";
inline constexpr const char* DeleteWordText = "Delete the word \"%1\" from this dictionary file?";

// The picture name a picked path gives, from the whole path however long; empty for a blank path.
QString pictureNameOf(const QString& pickedPath);

// The kind buttons in their order, with the letter each stands for.
struct IsTypeButton {
  const char* text;
  char letter;
};
inline constexpr IsTypeButton IsTypeButtons[9] = {
    {"Abstract", 'A'}, {"None", 'X'},  {"Element", 'E'}, {"Business", 'B'},          {"Animal", 'A'},
    {"Plant", 'P'},    {"Job", 'J'},   {"Manufactured Product", 'M'}, {"Natural Product", 'N'}};

// The word-type codes of the learner's word-type file, in file order (empty when it is missing).
QStringList wordTypeCodes(const QString& programFile);

class UpdateDictionaryTransDic : public ExchangeForm {
  Q_OBJECT

 public:
  explicit UpdateDictionaryTransDic(Context& context);

  // What the three Copy buttons do: grammar form A takes the word, B takes A, C takes B.
  void takeCopy(int which);
  // After the file dialog: the path picked (blank when cancelled).
  void takeImagePicked(const QString& path);
  void takeOkPressed();

 protected:
  QWidget* createWindow() override;
  QString captionFor(int request) override;
  bool allowsRequest(int request) const override;
  void displayRecord() override;
  void updateRecord() override;
  void takeViewMode() override;

 private:
  void takeLookupFile();

  QString image_;  // LOC:Image, the whole path last picked
  QLineEdit* given_[40] = {};
  int givenCount_ = 0;
  QLineEdit* entries_[18] = {};
  QLineEdit* imageName_ = nullptr;
  QLabel* picture_ = nullptr;
  QLabel* heading_ = nullptr;
  QLabel* language_ = nullptr;
  QLineEdit* wordType_ = nullptr;
  QComboBox* wordTypes_ = nullptr;
  QCheckBox* isAlive_ = nullptr;
  QButtonGroup* isType_ = nullptr;
  QWidget* lockedInView_[5] = {};
};

void registerUpdateDictionaryTransDic();

}  // namespace lexo::translater
