// The options tab the flash cards and the vocabulary test share: the word source, the view, the
// own-word filter, the play style, the timer settings, "Build && View" with the word list and its
// notes, picture and sound, and "Play".  Each exercise derives from it and adds its play tabs.
//
// What must stay true: the game's settings record stays current in the window's buffer for its
// whole life (the "Timer" form changes that very record); changing the source or the style
// disables "Play" until the next build; the special letters' table is open as long as the window,
// so an alert key types its letter on any answer entry of it or of its cards.
#pragma once

#include "FlashPractice.h"
#include "common/SetFlashSpeed.h"
#include "common/SpecialLetters.h"
#include "common/TextTranslation.h"
#include "platform/window/MadeWhenShown.h"
#include "platform/window/WindowManager.h"

#include <QString>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QWidget;

namespace lexo::vocabulary {

class PracticeWindow : public WindowManager {
  Q_OBJECT

 public:
  struct StyleRadio {
    int value;
    const char* caption;
    const char* tip;
  };
  // The key text of the source caption for a word source (GLO:LexolistSelect).
  struct SourceCaption {
    const char* source;
    const char* key;
  };

  // copy: the window's own copy of LookUpMessageText (translate).
  PracticeWindow(Context& context, const QString& procedure, const common::LookUpCopy& copy, Exercise exercise,
                 int gameNumber);

  const PracticeBuild& built() const { return build_; }
  const common::FlashSpeed& speed() const { return speed_; }
  int playOption() const { return playOption_; }
  BuildSettings buildSettings() const;

 protected:
  void openTables() override;
  QWidget* createWindow() override;

  // What the exercise adds.
  virtual std::vector<StyleRadio> styleRadios() const = 0;
  virtual QString styleTitle() const = 0;
  virtual QString windowCaption() const = 0;
  virtual std::vector<SourceCaption> sourceCaptions() const = 0;
  virtual void addPlayTabs(QTabWidget* tabs) = 0;
  virtual void styleChanged() {}
  virtual void showStyleLine() = 0;
  // After a build ("Build && View" or a rebuild on the play tab).
  virtual void afterBuild() {}
  virtual void resetGame() {}
  // "Play": the first play tab.
  virtual void playPressed();
  // The entry the window's alert keys type their letters into, while it is shown.
  virtual QLineEdit* answerEntry() const { return nullptr; }
  // The test opens maximised, the flash cards at their own size.
  virtual bool opensMaximised() const { return false; }

  QString translate(const QString& key);
  // SetFlashSpeed on the window's record, shown on both tabs.
  void applyFlashSpeed();
  // The fire option's text ("Single", "Quickfire", "Rapidfire"), blank for another letter.
  QString fireOptionText();
  void build();
  // The play tabs are made when first needed (a build or "Play"); code that needs them calls
  // playTabsMade_.ensure().
  void makePlayTabs();
  // Empties the practice list and the word list ("Exit" to the options tab).
  void clearWordList();
  void setPlayEnabled(bool enabled);
  void showOptionsTab();
  void showTab(QWidget* tab);
  QLabel* label(QWidget* parent, const QString& name, const QString& text = {});
  QLabel* wrappingLabel(QWidget* parent, const QString& name);
  QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& tip = {});
  // A read-only list of words under those headings, its last column stretched.
  QTableWidget* wordTable(QWidget* parent, const QString& name, const QStringList& headings);

  const common::LookUpCopy& lookUpCopy_;
  Exercise exercise_;
  int gameNumber_;
  QString book_;           // LOC:BOOK
  QString selecter_;       // LOC:SELECTER
  PracticeBuild build_;
  common::FlashSpeed speed_;
  int playOption_ = 1;
  QString selectOwn_ = QStringLiteral("A");
  QTabWidget* tabs_ = nullptr;
  QWidget* optionsTab_ = nullptr;
  QLabel* bookLine_ = nullptr;          // LOC:BOOK on every tab
  QLabel* selecterLine_ = nullptr;      // LOC:SELECTER:2
  QLabel* speedCaption_[2] = {};        // FLASHSHOWSPEED, FLASHSHOWSPEED:2
  QLabel* flashTime_[2] = {};           // FLASHTIMESPIN
  QLabel* answerTime_[2] = {};          // TODOTIMESPIN
  QLabel* fireOption_[2] = {};          // FIREOPTION
  QTableWidget* specialKeys_ = nullptr; // LIST3 (on the play tab)
  // The active rows of the special-letter table, loaded when the window opens: the list shows
  // them and the alert keys look their letters up there.
  std::vector<common::SpecialLetter> specialLetters_;

 private:
  // The opening's captions, settings and lines, set before the window is first shown.
  void fillOpening(QWidget* w);
  void translateCaptionsIn(QWidget* root);
  void showSourceCaption();
  void fillWordList();
  // Shows the row's notes, examples, picture and sound; clears them for no row (-1).
  void selectWordRow(int row);
  QTableWidget* makeSpecialKeyList(QWidget* parent);
  // The word's examples, made by the first build that finds words (hidden until then).
  void makeExamples();
  // The word list, made when first shown or filled (hidden until then).
  void makeWordList();
  // The own-word filter under the view, shown for the own words only.
  void makeOwnFilters(QWidget* sourceBox, QBoxLayout* sourceLayout);

  QButtonGroup* sources_ = nullptr;
  QButtonGroup* views_ = nullptr;
  QButtonGroup* ownFilters_ = nullptr;
  QButtonGroup* styles_ = nullptr;
  QWidget* ownFilterBox_ = nullptr;
  QLabel* sourceCaption_ = nullptr;
  QLabel* allWords_ = nullptr;
  QLabel* rules_ = nullptr;
  QTableWidget* wordList_ = nullptr;
  QLabel* wordPicture_ = nullptr;
  QLabel* learnNote_ = nullptr;
  QLabel* homeNote_ = nullptr;
  QTextEdit* learnMore_ = nullptr;
  QTextEdit* homeMore_ = nullptr;
  QGridLayout* listGrid_ = nullptr;  // the word's notes and, once made, the word list and the examples
  QPushButton* playListSound_ = nullptr;
  QPushButton* make_ = nullptr;
  QPushButton* play_ = nullptr;
  QPushButton* exit_ = nullptr;
  QString currentListSound_;
  window::MadeWhenShown wordListMade_{[this] { makeWordList(); }};
  window::MadeWhenShown examplesMade_{[this] { makeExamples(); }};
  window::MadeWhenShown playTabsMade_{[this] { makePlayTabs(); }};

 protected:
  friend class PracticeWindowAccess;
  QTableWidget* specialKeyListFor(QWidget* parent) { return makeSpecialKeyList(parent); }
  // Whether the play tabs are made (addPlayTabs has run or runs now).
  bool playTabsMade() const { return playTabsMade_.made(); }
};

}  // namespace lexo::vocabulary
