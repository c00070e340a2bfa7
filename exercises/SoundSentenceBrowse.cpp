// The shared sentence list of the sound exercises (see the header for what must stay true).
#include "SoundSentenceBrowse.h"

#include "WindowSize.h"
#include "platform/window/ScreenFit.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "dictionary/SoundTables.h"
#include "platform/text/FixedText.h"
#include "platform/window/WrappingLabel.h"
#include "common/Pictures.h"
#include "common/PlaySound.h"
#include "common/RecordSound.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace lexo::exercises {

using dictionary::GLO;

// With sound 5 chosen and the filter on, a sentence of sound 5 is listed and one of sound 7 is
// not; with the filter off both are. The "ALL" tab looks at neither value.
bool sentenceListed(SentenceTab tab, int refNo, int soundNumber, bool filterOn) {
  if (tab == SentenceTab::All) return true;
  return refNo == soundNumber || !filterOn;
}

// Case and leading blanks count: "Haus  " matches "Haus", but "haus" and " Haus" do not.
bool typedAnswerRight(const QString& typed, const QString& stored) { return text::clipped(typed) == text::clipped(stored); }

bool pickRight(int pick, int stored) {
  // Without this test an unset answer would match an unset pick: 0 against 0 must be wrong, as
  // must 6 against 6.
  const bool isPick = (stored >= 1 && stored <= 5) || stored == PickNone || stored == PickAll;
  return isPick && pick == stored;
}

SoundSentenceBrowse::SoundSentenceBrowse(Context& context, const QString& procedureName)
    : BrowseBase(context, procedureName, dictionary::dict(context).Relate.LexoSoundLearn) {
  // The sound names are built from the window's own root and language; the sound and the filter
  // are the menu's, read at each fill.
  root_ = dictionary::dataRoot();
  learn_ = GLO.LanguageLearn.str().trimmed();
}

std::vector<BrowseColumn> SoundSentenceBrowse::columns() const { return {{QStringLiteral("VOCL:NO"), QStringLiteral("No"), 40}}; }

std::vector<BrowseOrder> SoundSentenceBrowse::orders() const {
  // acceptRecord() casts the position in this list to SentenceTab, so the three entries must stay
  // in that enum's order: 0 Numeric, 1 All, 2 Alpha.
  return {{QStringLiteral("Numeric"), QStringLiteral("VOCL:NoKey")},
          {QStringLiteral("ALL"), QStringLiteral("VOCL:RefKey")},
          {QStringLiteral("Alpha"), QStringLiteral("VOCL:AlphaKey")}};
}

bool SoundSentenceBrowse::acceptRecord() {
  return sentenceListed(SentenceTab(sortOrder()), int(dictionary::dict(context()).VOCL.RefNO.toInt()), GLO.SoundNumber,
                        GLO.FilterOn != 0);
}

void SoundSentenceBrowse::addControls(QWidget* window, QBoxLayout* layout) {
  // The position is taken before the list leaves the layout, so that the new row of list and
  // exercise goes in at the same place. The exercise gets the stretch, while the list stays at
  // most 110 wide.
  const int listAt = layout->indexOf(listView());
  layout->removeWidget(listView());
  listView()->setMaximumWidth(110);
  auto* middle = new QHBoxLayout;
  middle->addWidget(listView());
  middle->addWidget(buildExercise(window), 1);
  layout->insertLayout(listAt, middle, 1);
  setOpeningSize(window, QSize(620, 440));
  // Several exercises (or two of one kind) open at once: none opens exactly over another.
  screenfit::declarePlacement(window, screenfit::Placement::KeptApart);
}

// Only the pointer is kept, so the button must live as long as selections are handled. Its state
// is first set at the next selection, not here.
void SoundSentenceBrowse::needsSentence(QAbstractButton* button) { sentenceButtons_.push_back(button); }

QLabel* SoundSentenceBrowse::exerciseLabel(QWidget* box, const QString& name, const QString& text) {
  auto* l = new window::WrappingLabel(text, box);
  l->setObjectName(name);
  return l;
}

QPushButton* SoundSentenceBrowse::sentenceButton(QWidget* box, const QString& name, const QString& text,
                                                 const QString& tip) {
  auto* b = new QPushButton(text, box);
  b->setObjectName(name);
  b->setToolTip(tip);
  needsSentence(b);
  return b;
}

QLineEdit* SoundSentenceBrowse::answerEntry(QWidget* box, const QString& name, int width) {
  auto* e = new QLineEdit(box);
  e->setObjectName(name);
  e->setMaxLength(width);
  QFont f = e->font();
  f.setPointSize(12);
  e->setFont(f);
  return e;
}

// The exercise must have created all of these labels before the first selection arrives, because
// none is tested for null here.
void SoundSentenceBrowse::showSentenceTexts() {
  auto& d = dictionary::dict(context());
  const bool current = hasSentence();
  refNo_->setText(current ? d.VOCL.RefNO.str() : QString());
  soundShow_->setText(current ? d.VOCL.SOUNDSHOW.str() : QString());
  example_->setText(current ? d.VOCL.LEARNEXAMPLE.str() : QString());
  // The array counts from 0 and the fields from 1: translations_[0] shows VOCL:TRANSLATEEXAMPLE1,
  // translations_[7] shows VOCL:TRANSLATEEXAMPLE8.
  for (size_t n = 0; n < translations_.size(); ++n)
    translations_[n]->setText(current ? d.VOCL.field(QStringLiteral("VOCL:TRANSLATEEXAMPLE%1").arg(n + 1)).str() : QString());
}

void SoundSentenceBrowse::enableSentenceButtons() {
  for (QAbstractButton* b : sentenceButtons_) b->setEnabled(hasSentence());
}

// The buttons are set first, so an exercise's showSentence() has the last word on their state.
void SoundSentenceBrowse::takeNewSelection() {
  enableSentenceButtons();
  showSentence();
}

// 0 stands for no current sentence; the record buffer is read only while a row is selected.
int SoundSentenceBrowse::sentenceNumber() { return hasSentence() ? int(dictionary::dict(context()).VOCL.NO.toInt()) : 0; }

int SoundSentenceBrowse::sentenceSound() { return hasSentence() ? int(dictionary::dict(context()).VOCL.RefNO.toInt()) : 0; }

QString SoundSentenceBrowse::icon(const char* name) {
  return common::iconPath(QLatin1String(name));
}

void SoundSentenceBrowse::play(const QString& name, bool endsRecording) {
  // This must come before keep(name) on the next line: soundFile_ still holds the name kept
  // earlier, and RecordSound gets that one rather than the name about to be played.
  if (endsRecording && GLO.OnOffSwitch != 0) common::RecordSound(*this, nullptr, soundFile_);
  common::PlaySound(keep(name), window());
}

// Uses the number of the sentence's sound, not of the sentence: sentence 12 of sound 5 plays the
// file ending in "A5.wav", while playSentence() would look for number 12.
void SoundSentenceBrowse::playTeacherSound() {
  play(practiceSoundName(root_, learn_, PracticeSound::TeacherSound, sentenceSound()), true);
}

void SoundSentenceBrowse::playSentence(SentenceSound which, bool endsRecording) {
  play(sentenceSoundName(root_, learn_, which, sentenceNumber()), endsRecording);
}

}  // namespace lexo::exercises
