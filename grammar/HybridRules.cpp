// The hybrid exercise's rules (see the header for what must stay true).
#include "HybridRules.h"

#include "platform/chance/RandomSource.h"
#include "platform/text/Text.h"

#include <algorithm>

namespace lexo::grammar {

namespace {

// Works on the clipped text, so a field that holds nothing but trailing blanks counts as empty.
// The rules below all test a stored text through this and never compare it with an empty string
// directly.
bool blank(const QString& s) { return text::clipped(s).isEmpty(); }

bool hasWrittenDummy(const HybridQuestion& q) {
  return std::any_of(q.dummies.begin(), q.dummies.end(), [](const QString& d) { return !blank(d); });
}

bool hasSpokenDummy(const HybridQuestion& q) {
  return std::any_of(q.dummySounds.begin(), q.dummySounds.end(), [](bool s) { return s; });
}

// The letter is the key that factsOf looks up. Only the order of the sort numbers matters, not
// their size, so the gaps between them have no effect.
struct ModeFacts {
  char letter;
  const char* name;
  int sort;
};
// The modes as the mode list orders them.
constexpr ModeFacts modeFacts[] = {
    {'P', "Preview", 1},         {'E', "Exercise", 5},
    {'M', "Multi Choice", 10},   {'X', "Exercise Test", 50},
    {'T', "Multi Choice Text Test", 100}, {'S', "Multi Choice Sound Test", 150},
};

const ModeFacts* factsOf(QChar letter) {
  for (const ModeFacts& f : modeFacts)
    if (letter == QLatin1Char(f.letter)) return &f;
  // An unknown letter or a null QChar ends here; both callers test for it and answer an empty row
  // or an empty name.
  return nullptr;
}

}  // namespace

bool isUsable(const HybridQuestion& q) { return !blank(q.correct1) || q.correct1Sound; }

// A spoken first answer alone is not enough: at least one wrong answer must be spoken too. A
// question with just the spoken right answer is usable, but layOutSlots gives it no choices.
bool isSoundOnly(const HybridQuestion& q) { return blank(q.correct1) && q.correct1Sound && hasSpokenDummy(q); }

// A written first answer with no wrong ones gives "PEX". With one written wrong answer it gives
// "PEMXT", and with sounds on both of these as well "PEMXTS". A spoken-only question without any
// written answer gives "PMS".
QString modesOffered(const HybridQuestion& q) {
  if (!isUsable(q)) return {};
  QString letters = QStringLiteral("P");
  const bool written = !blank(q.correct1);
  if (written) letters += QLatin1Char('E');
  // A wrong answer anywhere among the three counts: the choices are compacted.
  if (hasWrittenDummy(q) || isSoundOnly(q)) letters += QLatin1Char('M');
  if (written) letters += QLatin1Char('X');
  if (hasWrittenDummy(q)) letters += QLatin1Char('T');
  // With a written first answer layOutSlots fills the slots from the written wrong answers, so a
  // spoken wrong answer alone would leave no second choice to pick. Hence the sound test then asks
  // for a written one as well.
  if (q.correct1Sound && hasSpokenDummy(q) && (!written || hasWrittenDummy(q))) letters += QLatin1Char('S');
  return letters;
}

QString modeName(QChar letter) {
  const ModeFacts* f = factsOf(letter);
  return f ? QLatin1String(f->name) : QString();
}

ModeRow modeRowFor(QChar letter, const HybridHeader& header, int usable) {
  ModeRow row;
  const ModeFacts* f = factsOf(letter);
  if (!f) return row;
  row.letter = letter;
  row.name = QLatin1String(f->name);
  row.sort = f->sort;
  const int perTest = header.doAll != 0 ? header.totalQuestions : header.onlyDo;
  switch (f->letter) {
    case 'P': row.maximum = usable; break;
    case 'E':
      row.maximum = usable;
      row.time = header.timeToDoExercise;
      break;
    case 'M':
      row.maximum = usable;
      row.time = header.timeToDoMulti;
      row.timePerQuestion = header.timePerQuestionMulti;
      break;
    case 'X':
      row.maximum = perTest;
      row.time = header.timeToDoExercise;
      row.score = header.highScore;
      row.oldScore = header.lastHighScore;
      break;
    case 'T':
      row.maximum = perTest;
      row.time = header.timeToDoMulti;
      row.timePerQuestion = header.timePerQuestionMulti;
      row.score = header.highScoreMulti;
      row.oldScore = header.lastHighScoreMulti;
      break;
    case 'S':
      row.maximum = perTest;
      row.time = header.timeToDoMultiSound;
      row.timePerQuestion = header.timePerQuestionMultiSound;
      row.score = header.highScoreMultiSound;
      row.oldScore = header.lastHighScoreMultiSound;
      break;
  }
  return row;
}

ModeListBuild buildModeList(const std::vector<HybridQuestion>& questions, const HybridHeader& header) {
  ModeListBuild b;
  // Counted in a pass of its own, because modeRowFor puts the final count into the rows that the
  // second pass makes.
  for (const HybridQuestion& q : questions) {
    const bool usable = isUsable(q);
    b.active.push_back(usable);
    if (usable) ++b.usable;
  }
  std::vector<TestEntry> typed;
  for (const HybridQuestion& q : questions) {
    if (!isUsable(q)) continue;
    b.tests.push_back(TestEntry{0, q.questionShow, q.correct1, q.correct2, q.number});
    if (!blank(q.correct1)) typed.push_back(b.tests.back());
    for (const QChar letter : modesOffered(q)) {
      const ModeRow row = modeRowFor(letter, header, b.usable);
      // Each question offering a mode computes its row again from the same header and count, so
      // replacing the row keeps one per letter without changing its values.
      auto same = std::find_if(b.modes.begin(), b.modes.end(), [&](const ModeRow& m) { return m.letter == letter; });
      if (same != b.modes.end()) *same = row;
      else b.modes.push_back(row);
    }
  }
  std::stable_sort(b.modes.begin(), b.modes.end(), [](const ModeRow& a, const ModeRow& c) { return a.sort < c.sort; });
  // Cuts a list at random to the header's count and numbers it; answers its out-of count.
  const auto cut = [&header](std::vector<TestEntry>& list) {
    int outOf = int(list.size());
    // With five entries, doAll 0 and onlyDo 3, two entries picked at random are erased and the
    // other three keep their order. They are then numbered 1 to 3, so the positions have no gaps.
    if (header.doAll != 1) {
      while (int(list.size()) > header.onlyDo) list.erase(list.begin() + (randomBetween(1, int(list.size())) - 1));
      outOf = header.onlyDo;
    }
    for (size_t i = 0; i < list.size(); ++i) list[i].position = int(i) + 1;
    return outOf;
  };
  // Compared before the cut, which shortens b.tests and would make the sizes meaningless.
  const bool allTyped = typed.size() == b.tests.size();
  b.outOf = cut(b.tests);
  // The typed test's list: the same as the choice tests' unless a question is answered by sound
  // only, which no typed answer can match.
  if (allTyped) {
    // A copy and not a second cut: both tests then ask the same random choice of questions.
    b.typedTests = b.tests;
    b.typedOutOf = b.outOf;
  } else {
    b.typedTests = std::move(typed);
    b.typedOutOf = cut(b.typedTests);
  }
  return b;
}

// The first layout only finds out how many rows there are, so that the random slot lies within
// them. With fewer than two choices no random number is drawn.
SlotLayout layOutSlots(const HybridQuestion& q) {
  SlotLayout probe = layOutSlots(q, 1);
  if (probe.choices < 2) return probe;
  return layOutSlots(q, randomBetween(1, probe.choices));
}

SlotLayout layOutSlots(const HybridQuestion& q, int correctSlot) {
  SlotLayout layout;
  const bool soundOnly = isSoundOnly(q);
  if (blank(q.correct1) && !soundOnly) return layout;
  const Slot correct{q.correct1, QLatin1Char('A'), q.correct1Sound};
  std::array<Slot, 3> dummies{};
  int taken = 0;
  static const char letters[] = {'X', 'Y', 'Z'};
  for (size_t k = 0; k < 3; ++k) {
    // The letter comes from the stored place k and not from the compacted one, since it names the
    // sound. With a blank first wrong answer, the second moves up to dummies[0] but keeps its "Y".
    const bool offered = soundOnly ? q.dummySounds[k] : !blank(q.dummies[k]);
    if (offered) dummies[size_t(taken++)] = Slot{q.dummies[k], QLatin1Char(letters[k]), q.dummySounds[k]};
  }
  layout.choices = 1 + taken;
  if (layout.choices < 2) return layout;
  const int g = std::clamp(correctSlot, 1, layout.choices);
  layout.correctSlot = g;
  // Clamping g to the number of choices keeps the empty slots behind the shown rows. With two
  // wrong answers and g = 2 the order is first wrong, correct, second wrong, empty; with g = 3 it
  // is second wrong, first wrong, correct, empty.
  switch (g) {
    case 1: layout.choice = {correct, dummies[0], dummies[1], dummies[2]}; break;
    case 2: layout.choice = {dummies[0], correct, dummies[1], dummies[2]}; break;
    case 3: layout.choice = {dummies[1], dummies[0], correct, dummies[2]}; break;
    default: layout.choice = {dummies[0], dummies[1], dummies[2], correct}; break;
  }
  return layout;
}

bool isRightAnswer(const QString& answer, const QString& correct1, const QString& correct2) {
  const QString given = text::clipped(answer);
  // Without this test a blank answer would equal a blank second correct answer and count as right.
  if (given.isEmpty()) return false;
  return given == text::clipped(correct1) || given == text::clipped(correct2);
}

std::vector<DrawnPicture> questionDrawing(const std::array<QString, 4>& stored, const std::array<bool, 4>& upright) {
  struct Size {
    QSize landscape, upright;
    std::array<int, 4> left;
    int raised;
  };
  static const Size sizes[] = {
      {{247, 174}, {244, 262}, {0, 0, 0, 0}, 0},
      {{223, 155}, {153, 171}, {0, 250, 0, 0}, 10},
      {{216, 146}, {153, 171}, {0, 218, 438, 0}, 15},
      {{139, 108}, {139, 145}, {0, 168, 338, 506}, 20},
  };
  constexpr int Top = 30;  // room for the upright pictures to be raised
  std::vector<DrawnPicture> drawn;
  for (int n = 1; n <= 4; ++n)
    if (!blank(stored[size_t(n - 1)])) drawn.push_back({n, upright[size_t(n - 1)], {}});
  if (drawn.empty()) return drawn;
  // Between one and four pictures are left here, so the index runs from 0 to 3. With two pictures
  // and the second one upright, its box starts at x 250 and y 30 - 10 = 20 and measures 153 by
  // 171.
  const Size& s = sizes[drawn.size() - 1];
  for (size_t i = 0; i < drawn.size(); ++i) {
    const QSize size = drawn[i].upright ? s.upright : s.landscape;
    drawn[i].box = QRect(QPoint(s.left[i], drawn[i].upright ? Top - s.raised : Top), size);
  }
  return drawn;
}

int timeLimitOf(QChar mode, const HybridHeader& header) {
  switch (mode.toLatin1()) {
    case 'E':
    case 'X': return header.timeToDoExercise;
    case 'M':
    case 'T': return header.timeToDoMulti;
    case 'S': return header.timeToDoMultiSound;
    default: return 0;
  }
}

void HybridTimer::reset() {
  elapsed_ = 0;
  warningCount_ = 0;
  blink_ = false;
}

TimerTick HybridTimer::tick(QChar mode, const HybridHeader& header) {
  TimerTick t;
  const char m = mode.toLatin1();
  if (m != 'E' && m != 'M' && m != 'X' && m != 'T' && m != 'S') return t;
  ++elapsed_;
  const int limit = timeLimitOf(mode, header);
  // With a limit of 60 and timeExerciseOver 10 the warning starts at second 50. A practice mode
  // then shows 10 at second 50 and reaches 0 at 60; a test already counts down in the starting
  // tick, shows 9 and reaches 0 at 59.
  const int warningAt = limit - header.timeExerciseOver;
  const auto countDown = [&] {
    if (warningCount_ >= 1) {
      --warningCount_;
      blink_ = !blink_;
      t.blink = true;
    }
  };
  const auto warn = [&] {
    if (limit > 0 && elapsed_ == warningAt) {
      t.warningStarts = true;
      warningCount_ = header.timeExerciseOver;
    }
  };
  if (limit > 0 && elapsed_ == limit) {
    t.timeUp = true;
    t.endTest = m == 'X' || m == 'T' || m == 'S';
  }
  // The practice modes count the warning down before a new one starts; the tests the other way.
  if (m == 'E' || m == 'M') {
    countDown();
    warn();
  } else {
    warn();
    countDown();
  }
  return t;
}

// Only the low eight bits are compared, and the new best is stored cut to them. From best 5 and
// previous 3 a score of 7 gives 7 and 5; from best 5 and previous 8 it gives 7 and leaves the 8.
HighScore updatedHighScore(HighScore stored, int score) {
  const int s = score & 0xFF;
  if ((stored.best & 0xFF) < s) {
    if ((stored.previous & 0xFF) < (stored.best & 0xFF)) stored.previous = stored.best;
    stored.best = s;
  }
  return stored;
}

bool keepsHighScore(QChar mode) {
  return mode == QLatin1Char('X') || mode == QLatin1Char('T') || mode == QLatin1Char('S');
}

}  // namespace lexo::grammar
