#include "ComprehensionQuestions.h"

#include "dictionary/LessonTextTables.h"
#include "platform/chance/RandomSource.h"
#include "platform/text/Text.h"

#include <vector>

namespace lexo::books {

int languageCodeIndex(const QString& code) {
  const QString c = code.trimmed();
  if (c.size() != 1 || c[0] < QLatin1Char('1') || c[0] > QLatin1Char('8')) return -1;
  return c[0].unicode() - '1';
}

namespace {
constexpr int Width = 60;

bool blank(const QString& s) { return text::clipped(s).isEmpty(); }
}  // namespace

StoredQuestion storedQuestion(dictionary::StorybookComprehensionRecord& record) {
  StoredQuestion q;
  q.number = int(record.NUMBER.toInt());
  q.active = record.Active.toInt() == 1;
  for (int n = 0; n < 8; ++n) {
    q.question[size_t(n)] = record.field(QStringLiteral("STC:QUESTION%1").arg(QChar('A' + n))).str();
    q.correct[size_t(n)] = record.AnswerCorrect[n + 1].str();
    q.wrong[0][size_t(n)] = record.AnswerDummy1[n + 1].str();
    q.wrong[1][size_t(n)] = record.ANSWERDUMMY2[n + 1].str();
    q.wrong[2][size_t(n)] = record.ANSWERDUMMY3[n + 1].str();
  }
  return q;
}

int questionLanguage(bool learnSwitch, const QString& homeCode, const QString& learnCode) {
  return languageCodeIndex(learnSwitch ? learnCode : homeCode);
}

MultiChoice setupMultiChoice(const StoredQuestion& question, int language, const MultiChoice& previous,
                             RandomSource& chance) {
  MultiChoice m;
  m.question = previous.question;
  m.language = previous.language;
  m.languageLetter = previous.languageLetter;
  if (language >= 0 && language < 8) {
    m.language = language;
    m.languageLetter = QChar('A' + language);
    m.question = question.question[size_t(language)];
  }
  m.letters.fill(QLatin1Char(' '));
  if (m.language < 0) return m;
  const size_t l = size_t(m.language);
  if (blank(question.correct[l])) {
    m.answers[0] = QLatin1String(NoCorrectAnswerText);
    return m;
  }

  struct Answer {
    QString text;
    QChar letter;
  };
  // The filled wrong answers in stored order; a blank one takes no row.
  std::vector<Answer> wrong;
  const QChar wrongLetters[] = {QLatin1Char('T'), QLatin1Char('U'), QLatin1Char('V')};
  for (int w = 0; w < 3; ++w)
    if (!blank(question.wrong[size_t(w)][l])) wrong.push_back({question.wrong[size_t(w)][l], wrongLetters[w]});
  m.count = 1 + int(wrong.size());
  m.correctSlot = chance.between(1, m.count);

  // The rows by the correct row, as the course always placed them: the correct answer in its row,
  // the first wrong answer in row 1 unless the correct one is there (then row 2), and so on.
  static constexpr int order[4][4] = {
      {0, 1, 2, 3},  // correct row 1: correct, wrong 1, wrong 2, wrong 3
      {1, 0, 2, 3},  // correct row 2: wrong 1, correct, wrong 2, wrong 3
      {2, 1, 0, 3},  // correct row 3: wrong 2, wrong 1, correct, wrong 3
      {1, 2, 3, 0},  // correct row 4: wrong 1, wrong 2, wrong 3, correct
  };
  const Answer correct{question.correct[l], QLatin1Char('A')};
  for (int row = 0; row < m.count; ++row) {
    const int which = order[m.correctSlot - 1][row];
    const Answer& a = which == 0 ? correct : wrong[size_t(which - 1)];
    m.answers[size_t(row)] = a.text;
    m.letters[size_t(row)] = a.letter;
  }
  return m;
}

QChar modeLetter(AnswerMode mode) {
  switch (mode) {
    case AnswerMode::Direct: return QLatin1Char('S');
    case AnswerMode::SoundAndText: return QLatin1Char('M');
    case AnswerMode::SoundOnly: return QLatin1Char('D');
  }
  return QLatin1Char('S');
}

AnswerLayout answerLayout(AnswerMode mode, int count) {
  AnswerLayout layout;
  layout.entry = true;
  if (mode == AnswerMode::Direct) {
    layout.question = true;
    return layout;  // no rows; the entry even for a question without answers
  }
  layout.question = mode == AnswerMode::SoundAndText;
  if (count <= 0) {
    layout.entry = false;
    return layout;
  }
  for (int row = 0; row < 4 && row < count; ++row) {
    layout.text[size_t(row)] = mode == AnswerMode::SoundAndText;
    layout.play[size_t(row)] = true;
    layout.choose[size_t(row)] = true;
  }
  return layout;
}

Verdict checkAnswer(const QString& answer, const QString& correct) {
  const QString given = text::clipped(answer.left(Width));
  if (given.isEmpty()) return Verdict::None;
  return given == text::clipped(correct.left(Width)) ? Verdict::Right : Verdict::Wrong;
}

}  // namespace lexo::books
