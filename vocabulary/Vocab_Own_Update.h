// The form for one own word: the home and learn word, the word type, a picture chosen from a
// file and the learner's recordings of both words.  Called by "Student Vocab Maker"'s browse
// with the request in GlobalRequest.
//
// What must stay true: a stored picture path never keeps a drive letter (it is shown from the
// data drive); a word that has a picture name keeps it, a word without one takes its name from the
// picture last chosen in the form (a second choice renames what the first one named), and a
// name too short to have an extension gives a blank name; cancelling the picture dialog leaves
// the picture as it was.  A
// word saved without a source is the learner's own ("own", filter "O").  A pair with both words
// blank is never stored; the form opens with the cursor in the home word.
#pragma once

#include "common/ProcedureNames.h"
#include "common/OwnWordMedia.h"
#include "common/RecordSound.h"
#include "platform/window/FormBase.h"

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lexo::vocabulary {

// The ten word types the form offers, in order: code and radio text.
struct WordTypeChoice {
  const char* code;
  const char* text;
};
const std::vector<WordTypeChoice>& ownWordTypes();

class Vocab_Own_Update : public FormBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Vocab_Own_Update;
  // The message that refuses a word pair with both words blank.
  static constexpr int BlankPairMessage = 202;
  explicit Vocab_Own_Update(Context& context);

  // The picture dialog: answers the chosen file's program path, empty when cancelled.  Tests
  // put a stand-in here.
  using PictureDialog = std::function<QString(QWidget* parent)>;
  static PictureDialog& pictureDialog();

 protected:
  QWidget* createWindow() override;
  QString captionFor(int request) override;
  int Init() override;
  void displayRecord() override;
  void updateRecord() override;
  void takeOpened() override;
  // False, after the message, when both words are blank (an insert or a change would store an
  // empty pair, which the optional pair key never finds a duplicate of).
  bool acceptsRecord() override;

 private:
  void stripDrive();
  void lookupFile();
  void recordSide(const QString& selector);
  void playSide(common::OwnSide side);

  QString soundFile_;
  // The word had a picture name when the form opened: a newly chosen picture leaves it alone.
  bool keepsPictureName_ = false;
  QLineEdit* exerciseNo_ = nullptr;
  QLineEdit* headerNo_ = nullptr;
  QLineEdit* sentence1_ = nullptr;
  QLineEdit* sentence2_ = nullptr;
  QLabel* lana_ = nullptr;
  QLabel* lanb_ = nullptr;
  QLineEdit* wordType_ = nullptr;
  QButtonGroup* wordTypes_ = nullptr;
  QLineEdit* image_ = nullptr;
  QLabel* image1_ = nullptr;
  QLabel* from_ = nullptr;
  QPushButton* recordHome_ = nullptr;
  QPushButton* recordLearn_ = nullptr;
  QPushButton* play1_ = nullptr;
  QPushButton* play2_ = nullptr;
  common::RecordIndicator* indicator_ = nullptr;
  QLabel* soundFileLabel_ = nullptr;
};

void registerVocab_Own_Update();

}  // namespace lexo::vocabulary
