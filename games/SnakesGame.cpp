// The rules of Snakes and Ladders (see the header for what must stay true).
#include "SnakesGame.h"
#include "common/ProcedureNames.h"

#include "dictionary/Globals.h"
#include "platform/chance/RandomSource.h"
#include "platform/text/Text.h"
#include "platform/window/Beep.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace lexo::games {

using dictionary::GLO;

namespace {

// The colour of a plain square, and also the mark that penaltyMove leaves in markColour_.
const QColor Yellow(255, 255, 0);
const QColor SnakeGreen(0, 128, 0);
const QColor LadderBlue(0, 0, 255);
// The three mark colours go into markColour_, which endGame uses for the box behind the winner's
// picture.
const QColor SnakeMark(148, 248, 163);
const QColor LadderMark(128, 255, 255);
const QColor PitMark(255, 0, 0);

// The same 20 characters to which wordsWithLetter cuts its words, so a word picked from that list
// compares equal to the one typed.
constexpr int WordCapacity = 20;

QString first20(const QString& s) { return text::truncated(s, WordCapacity); }

bool isKind(const QString& data, const char* kind) { return data == QLatin1String(kind); }

// The marks a square's data can hold instead of a letter: snake, ladder, pit and goblin. A blank
// or a letter is none of them.
bool isItemKind(const QString& data) {
  return isKind(data, "-") || isKind(data, "+") || isKind(data, "*") || isKind(data, "$");
}

// Answers compare exactly, trailing blanks aside.
bool same(const QString& answer, const QString& word) { return text::clipped(answer) == text::clipped(word); }

QString picturePath(const char* fileName) {
  return GLO.D_MasterDrive.clipped() + QStringLiteral(":\\ZVQ_Main\\icons\\") + QLatin1String(fileName);
}

}  // namespace

// ---- The board ---------------------------------------------------------------------------------

int serpentineField(int row, int column) {
  // Rows count from the top but fields from the bottom, and every second row runs right to left.
  // With a side of 10, row 10 column 1 is field 1 and row 10 column 10 is field 10; row 9 column
  // 10 is then 1 * 10 + (11 - 10) = 11, and row 9 column 1 is field 20.
  const int fromBottom = BoardSide - row;  // 0 for the bottom row
  return fromBottom % 2 == 0 ? fromBottom * BoardSide + column : fromBottom * BoardSide + (BoardSide + 1 - column);
}

// Fills squares_ row by row from the top left, which is the drawing order, and notes in index_
// where each field number went. Everything else finds a square by its field, so the two must be
// filled together.
void SnakesBoard::layOut() {
  squares_.clear();
  squares_.reserve(BoardSquares);
  const QString pool = QLatin1String(LetterPool);
  for (int row = 1; row <= BoardSide; ++row)
    for (int column = 1; column <= BoardSide; ++column) {
      SnakesSquare s;
      s.x = BoardOrigin + (column - 1) * SquareWidth;
      s.y = BoardOrigin + (row - 1) * SquareHeight;
      s.line = row;
      // The draw runs from 1 to the pool's size, hence the 1 taken off for the index.
      s.data = pool.at(randomBetween(1, int(pool.size())) - 1);
      s.field = serpentineField(row, column);
      // Must come before the push, while the size of squares_ is still the place this square will
      // get.
      index_[size_t(s.field)] = int(squares_.size());
      squares_.push_back(s);
    }
}

// Goes from field number to drawing place to square. Both steps are range checked, so a field
// beyond the index throws instead of reading stray memory.
SnakesSquare& SnakesBoard::at(int field) { return squares_.at(size_t(index_.at(size_t(field)))); }
const SnakesSquare& SnakesBoard::at(int field) const { return squares_.at(size_t(index_.at(size_t(field)))); }

// Tries random squares first, then takes the first free one in order. The result is empty only
// when the range is empty or all its squares are special.
std::optional<int> SnakesBoard::freeSquareIn(int low, int high) {
  // Callers may pass a range that runs off the board; it is cut to the board here before any
  // square is read.
  low = std::max(low, 1);
  high = std::min(high, BoardSquares);
  if (low > high) return std::nullopt;
  for (int i = 0; i < DrawsPerSquare; ++i) {
    const int f = randomBetween(low, high);
    if (!at(f).special) return f;
  }
  for (int f = low; f <= high; ++f)
    if (!at(f).special) return f;
  return std::nullopt;
}

// Needs the squares from layOut. Puts down three snakes, three ladders and four pits by marking
// squares; drawing is left to start.
void SnakesBoard::placeItems() {
  // A head or foot with its partner square: drawn again when no partner square is free, and at
  // last taken in order, so placing always ends.
  auto placePair = [this](int low, int high, auto partnerRange, const char* kind) {
    // The head gets the mark and the way to its partner. The partner keeps its letter and is only
    // flagged special, which stops another item or a goblin from taking it.
    auto mark = [&](int head, int partner) {
      SnakesSquare& h = at(head);
      h.data = QLatin1String(kind);
      h.special = true;
      h.end = partner;
      at(partner).special = true;
    };
    for (int tries = 0; tries < DrawsPerSquare; ++tries) {
      // No free head at all means the item is left out, as no later try could find one either.
      const std::optional<int> head = freeSquareIn(low, high);
      if (!head) return;
      const auto [from, to] = partnerRange(*head);
      // The partner range hangs on the head, so a failed partner draw leads to a new head and not
      // just to another partner.
      if (const std::optional<int> partner = freeSquareIn(from, to)) return mark(*head, *partner);
    }
    // Reached when the random tries have run out: goes through heads and partners in order and
    // takes the first pair that fits. If there is none, the item is left out.
    for (int head = low; head <= high; ++head) {
      if (at(head).special) continue;
      const auto [from, to] = partnerRange(head);
      for (int partner = from; partner <= to; ++partner)
        if (partner >= 1 && partner <= BoardSquares && !at(partner).special) return mark(head, partner);
    }
  };
  // A snake's tail lies at least 10 fields below its head: a head on 11 can only lead to 1, and a
  // head on 50 to anything from 1 to 40.
  for (int n = 0; n < 3; ++n) placePair(11, 100, [](int head) { return std::pair(1, head - 10); }, "-");
  // A ladder's top lies at least 11 fields above its foot, so the highest foot, 88, can lead to 99
  // or 100.
  for (int n = 0; n < 3; ++n) placePair(1, 88, [](int foot) { return std::pair(foot + 11, 100); }, "+");
  // Pits come last and take single free squares. Their end is their own field, and drawLines
  // passes them over because it looks for snakes and ladders by mark.
  for (int n = 0; n < 4; ++n)
    if (const std::optional<int> pit = freeSquareIn(1, 100)) {
      SnakesSquare& s = at(*pit);
      s.data = QStringLiteral("*");
      s.special = true;
      s.end = *pit;
    }
}

// Changes the board but not the drawing, so a new goblin shows when its square is next redrawn,
// for example as a piece walks over it. Special squares, including the far ends of snakes and
// ladders, are left alone; a blank square can take one.
void SnakesBoard::addGoblin(int field) {
  if (field < 1 || field > BoardSquares || empty()) return;
  SnakesSquare& s = at(field);
  if (s.special) return;
  s.data = QStringLiteral("$");
  s.special = true;
}

// ---- The drawing layer --------------------------------------------------------------------------

// Opaque, in the format a window's backing store has: the board is painted as a plain copy,
// not converted pixel by pixel on every paint.
SnakesCanvas::SnakesCanvas() : drawing_(Width * Scale, Height * Scale, QImage::Format_RGB32) { clear(); }

// The lines live apart from the drawing and are laid over a copy of it. This way drawLines can
// drop a used snake's line without repainting the squares beneath it.
const QImage& SnakesCanvas::image() const {
  if (lines_.empty()) return drawing_;
  // The copy is rebuilt only after a change, so repeated paints reuse it. Each method that alters
  // the drawing or the lines must set shownStale_, or the old picture stays on show.
  if (shownStale_) {
    shown_ = drawing_.copy();
    QPainter p(&shown_);
    for (const Line& l : lines_) {
      p.setPen(QPen(l.colour, l.width * Scale));
      p.drawLine(l.from * Scale, l.to * Scale);
    }
    shownStale_ = false;
  }
  return shown_;
}

void SnakesCanvas::clear() {
  QColor background = Qt::white;
  // The palette is asked only when a GUI application exists; otherwise the background stays white,
  // so a canvas can be made without one.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) background = QGuiApplication::palette().color(QPalette::Window);
  drawing_.fill(background);
  lines_.clear();
  shownStale_ = true;
}

// Takes board units, as the other drawing methods do, and multiplies by Scale for the pixels of
// the image.
void SnakesCanvas::box(int x, int y, int width, int height, QColor colour) {
  QPainter p(&drawing_);
  p.fillRect(x * Scale, y * Scale, width * Scale, height * Scale, colour);
  p.setPen(QPen(Qt::black, 1));
  // A one pixel outline reaches one pixel past the given size, so 1 is taken off to keep it inside
  // the box.
  p.drawRect(x * Scale, y * Scale, width * Scale - 1, height * Scale - 1);
  shownStale_ = true;
}

// Replaces the whole set of lines; an empty list makes image() return the bare drawing.
void SnakesCanvas::setLines(std::vector<Line> lines) {
  lines_ = std::move(lines);
  shownStale_ = true;
}

void SnakesCanvas::picture(const QImage& picture, int x, int y, int width, int height) {
  // A picture that could not be loaded leaves the canvas as it was, so a yellow box drawn before
  // it stays visible.
  if (picture.isNull()) return;
  QPainter p(&drawing_);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRect(x * Scale, y * Scale, width * Scale, height * Scale), picture);
  shownStale_ = true;
}

void SnakesCanvas::text(int x, int y, const QString& text, QColor colour) {
  shownStale_ = true;
  QPainter p(&drawing_);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  font.setPixelSize(11 * Scale);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(QRect(x * Scale, y * Scale, 16 * Scale, 16 * Scale), Qt::AlignLeft | Qt::AlignTop, text);
}

// ---- Texts --------------------------------------------------------------------------------------

QString snakeMask(const QString& learnWord) {
  // Hides the first half of the word, rounded down: "house" becomes "--use". A one-letter word is
  // shown whole.
  const QString word = text::clipped(learnWord);
  const qsizetype n = word.size() / 2;
  return QString(n, QLatin1Char('-')) + word.mid(n);
}

// Hides the middle and always leaves the last letter: "house" has n = 2, so positions 1 to 3
// become dashes, giving "h---e"; "garden" has n = 3 and gives "ga---n". With three letters or two
// the first is hidden too: "cat" gives "--t".
QString ladderMask(const QString& learnWord) {
  const QString word = text::clipped(learnWord);
  const qsizetype n = std::max<qsizetype>(word.size() / 2, 1);
  QString out = word;
  // The loop counts from 1 while the string counts from 0, hence i - 1. For a word of one letter
  // or none it does not run.
  for (qsizetype i = n; i <= word.size() - 1; ++i) out[i - 1] = QLatin1Char('-');
  return out;
}

// Compares the mover's total plus 10 with the other's plain total, so coming in first does not by
// itself win. With 25 against 33 the mover wins 35 to 33, against 35 it is a draw, and against 40
// the mover loses.
SnakesOutcome snakesOutcome(SnakesMover first, int moverTotal, int otherTotal) {
  SnakesOutcome o;
  o.first = first;
  o.finalScore = moverTotal + 10;
  o.kind = o.finalScore > otherTotal ? SnakesOutcome::Won : o.finalScore == otherTotal ? SnakesOutcome::Draw : SnakesOutcome::Lost;
  const QString total = QString::number(moverTotal), final = QString::number(o.finalScore), other = QString::number(otherTotal);
  const char* mover = first == SnakesMover::Player1 ? snakes_pictures::Cat
                      : first == SnakesMover::Computer ? snakes_pictures::Computer
                                                       : snakes_pictures::Rabbit;
  const char* opponent = first == SnakesMover::Player1 ? snakes_pictures::Computer : snakes_pictures::Cat;
  switch (o.kind) {
    // The picture shows the one who came out ahead: the mover on a win, the opponent on a loss.
    case SnakesOutcome::Won: o.picture = QLatin1String(mover); break;
    case SnakesOutcome::Draw: o.picture = QLatin1String(snakes_pictures::Draw); break;
    case SnakesOutcome::Lost: o.picture = QLatin1String(opponent); break;
  }
  struct Lines {
    const char *m1, *m2, *m3;
  };
  // One row per mover and outcome; %1 the mover's total, %2 the final score, %3 the other's total.
  static const Lines player1[] = {{"That was Great!", "Player 1 Won!   %1+10 for winning", "Player 2 has %3"},
                                  {"Draw!", "A close game!", "Score is %2"},
                                  {"Player 1 came in first but lost!", "Try harder to get more points!", "YOU: %2 / Computer: %3"}};
  static const Lines second[] = {{"A great game!", "Player 2 Won!   %1+10 for winning", "Player1 has %3"},
                                 {"Draw!", "Two good players!", "Score is %2"},
                                 {"Player 2 came first but lost!", "Try harder to get more points!", "Player 2: %2 / Player1: %3"}};
  static const Lines computer[] = {{"Computer has Won!  %1+ 10 for winning", "No chance against compubrains!", "Player1 has %3"},
                                   {"Draw!", "Tough game!", "Score is %2"},
                                   {"Computer came first but lost!", "Can't beat human genious!", "COMPUTER: %2 / Player1: %3"}};
  // The kind serves as the row number, so the rows of the three tables must stay in the order of
  // the enum's values.
  const Lines& l = (first == SnakesMover::Player1 ? player1 : first == SnakesMover::Computer ? computer : second)[o.kind];
  // Not every text holds every placeholder; a replacement that finds nothing leaves the text
  // alone. The numbers put in hold no percent sign, so no step disturbs an earlier one.
  auto fill = [&](const char* t) {
    return QString::fromLatin1(t).replace(QLatin1String("%1"), total).replace(QLatin1String("%2"), final).replace(QLatin1String("%3"), other);
  };
  o.message1 = fill(l.m1);
  o.message2 = fill(l.m2);
  o.message3 = fill(l.m3);
  return o;
}

// ---- The game -----------------------------------------------------------------------------------

SnakesGame::SnakesGame(SnakesIo& io, SnakesDictionary& dictionary, LoadWords loadWords, Translate translate,
                       LoadPicture picture)
    : io_(io),
      dictionary_(dictionary),
      loadWords_(std::move(loadWords)),
      translate_(std::move(translate)),
      picture_(std::move(picture)) {}

int SnakesGame::throwDice() { return randomBetween(1, 6); }
int SnakesGame::drawGoblinSquare() { return randomBetween(1, BoardSquares); }

// Player 1's opponent depends on the game's setting; both kinds of second player have Player 1 as
// theirs.
SnakesMover SnakesGame::otherOf(SnakesMover m) const {
  if (!isPlayer1(m)) return SnakesMover::Player1;
  return player2Computer_ ? SnakesMover::Computer : SnakesMover::SecondLearner;
}

QString SnakesGame::pieceOf(SnakesMover m) const {
  switch (m) {
    case SnakesMover::Player1: return QLatin1String(snakes_pictures::Cat);
    case SnakesMover::Computer: return QLatin1String(snakes_pictures::Computer);
    case SnakesMover::SecondLearner: return QLatin1String(snakes_pictures::Rabbit);
  }
  return {};
}

// Without a translate function the key itself is the text, so the keys are also the English
// wording.
QString SnakesGame::tr(const QString& key) const { return text::clipped(translate_ ? translate_(key) : key); }
QString SnakesGame::trWith(const QString& key, const QString& value) const { return tr(key) + QLatin1Char(' ') + value; }

// The popup gets just its procedure name, so the texts must stand in the globals before it is
// called.
void SnakesGame::say(const QString& m1, const QString& m2, const char* popup) {
  GLO.Message1 = m1;
  GLO.Message2 = m2;
  io_.changed();
  io_.popup(QLatin1String(popup));
}

// Leaves GLO.GameMessage alone, which beginTurn clears for itself.
void SnakesGame::clearMessages() {
  GLO.Message1 = QString();
  GLO.Message2 = QString();
  GLO.Message3 = QString();
}

// Position 0 means the piece is not on the board yet; drawing and moving code tests for 1 or more
// before using a position as a field.
void SnakesGame::reset() {
  board_.clear();
  humanWords_.clear();
  computerWords_.clear();
  shown_.clear();
  humanIs_ = computerIs_ = 0;
  humanHit_ = computerHit_ = 0;
}

void SnakesGame::setWhoStarts(bool player1) {
  player1Next_ = player1;
  toPlaySay_ = playSay(player1 ? SnakesMover::Player1 : SnakesMover::Computer);
}

// Fills the pack from which pickRandomWord draws, in order of the learn word. It replaces whatever
// was left of the old pack.
void SnakesGame::loadWords() {
  shown_ = loadWords_ ? loadWords_() : std::vector<SnakesWord>{};
  std::stable_sort(shown_.begin(), shown_.end(), [](const SnakesWord& a, const SnakesWord& b) { return a.learn < b.learn; });
}

// Draws without putting back, so an entry does not return until the pack is refilled. A refill
// comes when one entry is left: a pack of three gives two draws, and the third entry goes back in
// with the rest. If loading gives nothing, an empty word is returned.
SnakesWord SnakesGame::pickRandomWord() {
  if (shown_.size() <= 1) loadWords();
  if (shown_.empty()) return {};
  const size_t k = size_t(randomBetween(1, int(shown_.size())) - 1);
  SnakesWord w = shown_[k];
  shown_.erase(shown_.begin() + std::ptrdiff_t(k));
  return w;
}

// Returns false when there are no words to ask. The old game has been cleared by then, so the
// board is empty and must not be played on.
bool SnakesGame::start() {
  toPlaySay_ = playSay(player1Next_ ? SnakesMover::Player1 : SnakesMover::Computer);
  reset();
  loadWords();
  if (shown_.empty()) return false;
  ended_ = false;
  outcome_.reset();
  board_.layOut();
  // Drawn before the items are placed, while every square still holds a letter. The item pictures
  // then go over the letters; the other way round, the marks would be written out as text.
  drawSquares();
  board_.placeItems();
  // Snakes, ladders and pits, and the lines over them all (a pit never hides a ladder's line).
  for (const char* kind : {"-", "+", "*"})
    for (const SnakesSquare& s : board_.inDrawingOrder())
      if (isKind(s.data, kind)) drawItem(s);
  drawLines();
  markColour_ = PitMark;
  // No square recorded yet, so endGame falls back to the top left corner.
  lastRecorded_ = 0;
  io_.changed();
  return true;
}

// Wipes the canvas and draws the letter squares, with column numbers above the top row and row
// letters down the left side.
void SnakesGame::drawSquares() {
  canvas_.clear();
  const QString pool = QLatin1String(LetterPool);
  for (const SnakesSquare& s : board_.inDrawingOrder()) {
    canvas_.box(s.x, s.y, SquareWidth, SquareHeight, Yellow);
    canvas_.text(s.x + SquareWidth / 4, s.y + SquareHeight / 4, s.data);
    // Turns the x position back into a column: the third square starts at BoardOrigin plus two
    // widths, which gives 2 + 1 = 3.
    if (s.line == 1) canvas_.text(s.x + 6, 2, QString::number((s.x - BoardOrigin) / SquareWidth + 1));
  }
  // The row labels are the first letters of the pool, so the pool needs at least BoardSide of
  // them.
  for (int row = 1; row <= BoardSide; ++row)
    canvas_.text(2, BoardOrigin + (row - 1) * SquareHeight + 6, pool.at(row - 1));
}

// The box covers the old letter or piece first, since a picture with clear parts would let it show
// through.
void SnakesGame::drawPictureOn(int field, const QString& picture) {
  const SnakesSquare& s = board_.at(field);
  canvas_.box(s.x, s.y, SquareWidth, SquareHeight, Yellow);
  if (picture_) canvas_.picture(picture_(picture), s.x, s.y, SquareWidth, SquareHeight);
}

// A square without an item mark matches none of the four tests and is left undrawn.
void SnakesGame::drawItem(const SnakesSquare& s) {
  if (isKind(s.data, "-")) drawPictureOn(s.field, QLatin1String(snakes_pictures::Snake));
  if (isKind(s.data, "+")) drawPictureOn(s.field, QLatin1String(snakes_pictures::Ladder));
  if (isKind(s.data, "*")) drawPictureOn(s.field, QLatin1String(snakes_pictures::Pit));
  if (isKind(s.data, "$")) drawPictureOn(s.field, QLatin1String(snakes_pictures::Goblin));
}

// Drawn two units inside the square, so the square's border stays visible. What lay beneath is
// painted over; redrawSquare brings it back when the piece moves on.
void SnakesGame::drawPiece(int field, const QString& picture) {
  const SnakesSquare& s = board_.at(field);
  if (picture_) canvas_.picture(picture_(picture), s.x + 2, s.y + 2, SquareWidth - 4, SquareHeight - 4);
}

void SnakesGame::plainBox(int field) {
  const SnakesSquare& s = board_.at(field);
  canvas_.box(s.x, s.y, SquareWidth, SquareHeight, Yellow);
}

// Builds the full set of lines anew from the board, so it has to be called after any change to a
// snake or ladder.
void SnakesGame::drawLines() {
  std::vector<SnakesCanvas::Line> lines;
  // Snakes first, so a ladder crossing a snake shows over it.
  for (const char* kind : {"-", "+"})
    for (const SnakesSquare& s : board_.inDrawingOrder()) {
      // Blanking a square's data is enough to drop its line, even if the square stays special. The
      // far end has no item mark of its own, so each pair gives one line.
      if (!s.special || !isKind(s.data, kind) || s.end < 1) continue;
      const SnakesSquare& e = board_.at(s.end);
      lines.push_back({QPoint(s.x, s.y), QPoint(e.x, e.y), isKind(s.data, "-") ? SnakeGreen : LadderBlue, 2});
    }
  canvas_.setLines(std::move(lines));
}

// Restores a square from the board's data after a piece has left it, then draws the other player's
// piece again in case it stood there.
void SnakesGame::redrawSquare(int field, SnakesMover mover) {
  const SnakesSquare& s = board_.at(field);
  if (text::clipped(s.data).isEmpty()) {
    plainBox(field);
  } else if (isItemKind(s.data)) {
    drawItem(s);
    // The last snake, ladder or pit walked over sets the mark colour; a goblin leaves it as it
    // was.
    if (isKind(s.data, "-")) markColour_ = SnakeMark;
    if (isKind(s.data, "+")) markColour_ = LadderMark;
    if (isKind(s.data, "*")) markColour_ = PitMark;
  } else {
    plainBox(field);
    canvas_.text(s.x + SquareWidth / 4, s.y + SquareHeight / 4, s.data);
  }
  const SnakesMover other = otherOf(mover);
  // A piece that has not entered the board has no square to be drawn on.
  if (position(other) >= 1) drawPiece(position(other), pieceOf(other));
}

// ---- A throw ------------------------------------------------------------------------------------

SnakesGame::Move SnakesGame::beginTurn() {
  Move move;
  // One goblin is tried per throw; if the drawn square is special, this throw adds none.
  board_.addGoblin(drawGoblinSquare());
  dice_ = throwDice();
  beep();
  // Kept for the letter squares, where the throw is also the number of fields to go back or the
  // bonus to gain.
  penaltyThrow_ = dice_;
  // Scores are rebuilt from words and bonus at each throw, so what bonusRule adds on top lasts
  // until the next one. This has to come before endGame, which reads the scores: 4 words and a
  // bonus of 3 go in as 7.
  humanScore_ = humanHasWords_ + humanHasBonus_;
  computerScore_ = computerHasWords_ + computerHasBonus_;
  clearMessages();
  GLO.GameMessage = QString();
  drawLines();
  // The flag flips on every throw, also on one that ends the game, and so the two sides take
  // turns.
  if (player1Next_) {
    toPlaySay_ = playSay(SnakesMover::Player1);
    player1Next_ = false;
    move.mover = SnakesMover::Player1;
  } else {
    player1Next_ = true;
    toPlaySay_ = playSay(SnakesMover::Computer);
    move.mover = player2Computer_ ? SnakesMover::Computer : SnakesMover::SecondLearner;
  }
  // A reference to the mover's stored position, so the assignment further down moves the piece.
  int& position = positionRef(move.mover);
  const int target = position + dice_;
  // The game ends by throwing past the last square, not by reaching it. With 100 squares, a piece
  // on 97 that throws 3 lands on 100 and plays that square; a throw of 4 ends the game, with the
  // position unchanged and the path empty.
  if (target > BoardSquares) {
    move.ended = true;
    endGame(move.mover);
    return move;
  }
  // The path begins with the square the piece stands on, so that walkStep can clear it. From 5 a
  // throw of 3 gives 5, 6, 7, 8; from off the board it gives 1, 2, 3.
  for (int f = std::max(position, 1); f <= target; ++f) move.path.push_back(f);
  // The position jumps to the target before the walk is drawn, so during the steps the piece's
  // place on screen comes from the path.
  position = target;
  io_.changed();
  return move;
}

// Draws one step: the square behind is restored, then the piece appears on the next. Steps must
// run in order from 0, since each clears only the one before; a step past the end does nothing.
void SnakesGame::walkStep(const Move& move, size_t step) {
  if (step >= move.path.size()) return;
  if (step > 0) redrawSquare(move.path[step - 1], move.mover);
  drawPiece(move.path[step], pieceOf(move.mover));
  beep();
  io_.changed();
}

// Settles the landing once the walk is done. Landing on the other piece costs that player 2 bonus
// points and replaces the square's question; otherwise resolveSquare asks it.
void SnakesGame::finishTurn(const Move& move) {
  if (move.ended) return;
  const SnakesMover other = otherOf(move.mover);
  // After a move that did not end the game the mover stands on 1 or higher, so a piece still at 0
  // is never hit.
  if (position(move.mover) == position(other)) {
    if (isPlayer1(move.mover)) {
      GLO.Message1 = tr(QStringLiteral("Player 1 Hit Me?!"));
      GLO.Message2 = tr(QStringLiteral("Ouch! Lose 2 Bonus.."));
      io_.changed();
      io_.popup(QLatin1String(common::procedure::ComputerOuch));
      ++computerHit_;
      // There is no floor here, so a bonus of 1 becomes -1.
      computerHasBonus_ -= 2;
    } else {
      GLO.Message1 = tr(QStringLiteral("Player 2 Hit Me?!"));
      GLO.Message2 = tr(QStringLiteral("Player 1 Lose 2 Bonus.."));
      io_.changed();
      io_.popup(QLatin1String(common::procedure::Ouch));
      humanHasBonus_ -= 2;
      ++humanHit_;
    }
    clearMessages();
  } else {
    resolveSquare(move.mover);
  }
  io_.changed();
}

// Plays a whole throw in one go. A caller that shows the steps one by one must keep the same
// order, with finishTurn last, because the questions draw on the board as the walk left it.
SnakesGame::Move SnakesGame::playTurn() {
  Move move = beginTurn();
  for (size_t step = 0; step < move.path.size(); ++step) walkStep(move, step);
  finishTurn(move);
  return move;
}

// Works out the result, puts its texts and picture into the globals for the Champion popup, and
// clears the texts when that returns.
void SnakesGame::endGame(SnakesMover first) {
  const SnakesMover other = otherOf(first);
  const SnakesOutcome o = snakesOutcome(first, scoreRef(first), scoreRef(other));
  if (first == SnakesMover::Player1 || first == SnakesMover::Computer) {
    // Boxes the square last reached by a slide, climb, fall or penalty, or the top left corner if
    // there was none.
    if (lastRecorded_ >= 1) {
      const SnakesSquare& s = board_.at(lastRecorded_);
      canvas_.box(s.x, s.y, SquareWidth, SquareHeight, markColour_);
    } else {
      canvas_.box(0, 0, SquareWidth, SquareHeight, markColour_);
    }
    if (picture_) canvas_.picture(picture_(pieceOf(first)), 1, 1, SquareWidth - 4, SquareHeight - 4);
  }
  GLO.Message1 = o.message1;
  GLO.Message2 = o.message2;
  GLO.Message3 = o.message3;
  GLO.ImagePath = picturePath(o.picture.toLatin1().constData());
  // Set before changed() is called, so whoever reacts to it already finds the game ended and the
  // outcome in place.
  ended_ = true;
  outcome_ = o;
  io_.changed();
  io_.popup(QLatin1String(common::procedure::Champion));
  clearMessages();
}

// ---- The square a piece lands on ----------------------------------------------------------------

void SnakesGame::resolveSquare(SnakesMover mover) {
  toPlaySay_ = playSay(mover);
  const bool computers = mover == SnakesMover::Computer;
  const int field = position(mover);
  // A copy, not a reference: the letter handlers blank the square's data while they still use the
  // letter.
  const QString data = board_.at(field).data;
  // A blank square, one whose letter or item is used up, asks for a translation; data that is
  // neither blank nor an item mark is a letter.
  if (text::clipped(data).isEmpty()) {
    translationQuestion(mover, computers);
  } else if (isKind(data, "-")) {
    snakeQuestion(mover, computers);
  } else if (isKind(data, "+")) {
    ladderQuestion(mover, computers);
  } else if (isKind(data, "*")) {
    snakepitQuestion(mover, computers);
  } else if (isKind(data, "$")) {
    tokkelossieQuestion(mover, computers);
  } else if (computers) {
    computerLetterSquare(data);
  } else {
    letterSquare(mover, data);
  }
  clearMessages();
  if (computers) beep();
  toPlaySay_ = playSay(otherOf(mover));
  io_.changed();
}

// A learner gains on a right answer, the computer on a learner's wrong one. The bonus grows by 1
// and the whole new bonus is added to the score: bonus 2 and score 5 become bonus 3 and score 8.
void SnakesGame::bonusRule(SnakesMover m, bool computers) {
  if (!computers && right_) {
    ++bonusRef(m);
    scoreRef(m) += bonusRef(m);
  } else if (computers && !right_) {
    ++computerHasBonus_;
    computerScore_ += computerHasBonus_;
  }
  // Reset after use, so the next question must set right_ itself before calling this.
  right_ = false;
}

// Works on the square where the mover stands now. After moveAlong that is the far end, so a snake
// that bit or a ladder that was climbed stays in play, while one that was not followed is removed.
void SnakesGame::clearSquare(SnakesMover m) {
  SnakesSquare& s = board_.at(position(m));
  // Has to be worked out before the mark is wiped below.
  const bool itsLine = s.special && (isKind(s.data, "-") || isKind(s.data, "+"));
  s.data = QString();
  s.end = 0;
  s.special = false;
  if (itsLine) drawLines();  // a snake or ladder used up no longer shows
}

// Takes the piece to the other end. The item's picture is drawn over the square it leaves, and the
// new square is recorded for endGame. The square reached asks no question of its own in this turn.
void SnakesGame::moveAlong(SnakesMover m, int from, int to, const QString& picture, QColor mark) {
  drawPictureOn(from, picture);
  markColour_ = mark;
  positionRef(m) = to;
  lastRecorded_ = to;
  drawPiece(to, pieceOf(m));
  io_.changed();
}

// The learner answers on the computer's turn too; a right answer then keeps the computer from its
// bonus.
void SnakesGame::translationQuestion(SnakesMover m, bool computers) {
  question_ = pickRandomWord();
  GLO.GameMessage = QStringLiteral("Blank Field");
  if (!computers) GLO.ImagePath = picturePath(snakes_pictures::Question);
  GLO.Message1 = trWith(computers ? QStringLiteral("Translate! :") : QStringLiteral("Translate Word! :"), question_.home);
  // The window opens with what this global holds, so it is emptied to keep an earlier answer from
  // showing.
  GLO.StudentAnswer = QString();
  io_.answerWindow(settings_.speed[2]);
  // The window hands its entry back through the global, also when time ran out, so an unanswered
  // question is judged as a wrong one.
  right_ = same(GLO.StudentAnswer, question_.learn);
  const QString answerWas = trWith(QStringLiteral("Answer was"), question_.learn);
  if (!computers)
    right_ ? say(tr(QStringLiteral("Correct Answer!")), tr(QStringLiteral("1 Bonus!")), common::procedure::Yes)
           : say(tr(QStringLiteral("Wrong Answer!")), answerWas, common::procedure::NO);
  else
    right_ ? say(tr(QStringLiteral("Human Correct!")), tr(QStringLiteral("Computer NO Bonus")), common::procedure::Yes)
           : say(tr(QStringLiteral("That seems to be wrong!")), answerWas, common::procedure::NO);
  bonusRule(m, computers);
}

// The half-hidden word is the starting text of the entry, and the learner must complete it there.
// Left as it stands, the dashes make the answer wrong.
void SnakesGame::snakeQuestion(SnakesMover m, bool computers) {
  question_ = pickRandomWord();
  // Kept because moveAlong changes the position, while the snake's picture belongs on the old
  // square.
  const int head = position(m);
  GLO.GameMessage = computers ? QStringLiteral("Compu-Snake") : QStringLiteral("Snake");
  GLO.ImagePath = picturePath(snakes_pictures::Snake);
  GLO.StudentAnswer = snakeMask(question_.learn);
  GLO.Message1 = tr(QStringLiteral("Add missing part of word!!!"));
  io_.answerWindow(settings_.speed[3]);
  right_ = same(text::leftTrimmed(GLO.StudentAnswer), question_.learn);
  const QString answerWas = trWith(QStringLiteral("Answer was"), question_.learn);
  // The learner's right answer saves a learner but sends the computer down.
  const bool slides = computers ? right_ : !right_;
  if (!computers)
    right_ ? say(tr(QStringLiteral("Got word!")), tr(QStringLiteral("Killed Snake!")), common::procedure::Yes)
           : say(tr(QStringLiteral("Slide down ....")), answerWas, common::procedure::NO);
  else
    right_ ? say(tr(QStringLiteral("Slide Computer!")), tr(QStringLiteral("Human Answer Correct!")), common::procedure::Yes)
           : say(tr(QStringLiteral("Stay Computer!")), answerWas, common::procedure::NO);
  if (slides) moveAlong(m, head, board_.at(head).end, QLatin1String(snakes_pictures::Snake), SnakeMark);
  bonusRule(m, computers);
  // On the computer's turn the item stays on the board and can be landed on again.
  if (!computers) clearSquare(m);
}

// Offers the word twice: partly hidden in the entry, and as mixed letters in the message. Apart
// from leading blanks and blanks at the end, the entry must match the word exactly, letter case
// included.
void SnakesGame::ladderQuestion(SnakesMover m, bool computers) {
  question_ = pickRandomWord();
  const int foot = position(m);
  GLO.GameMessage = computers ? QStringLiteral("Compu-Ladder") : QStringLiteral("Ladder");
  GLO.ImagePath = picturePath(snakes_pictures::Ladder);
  GLO.StudentAnswer = ladderMask(question_.learn);
  GLO.Message1 = tr(QStringLiteral("USE these letters:-")) + QLatin1Char(' ') + shuffleLetters(question_.learn);
  io_.answerWindow(settings_.speed[3]);
  right_ = same(text::leftTrimmed(GLO.StudentAnswer), question_.learn);
  const QString answerWas = trWith(QStringLiteral("Answer was"), question_.learn);
  // The reverse of the snake: here the computer moves when the learner is wrong.
  const bool climbs = computers ? !right_ : right_;
  if (!computers)
    right_ ? say(tr(QStringLiteral("Word is Correct!!")), tr(QStringLiteral("Climb Up!")), common::procedure::Yes)
           : say(tr(QStringLiteral("Stay put...")), answerWas, common::procedure::NO);
  else
    right_ ? say(tr(QStringLiteral("Stay Computer!")), answerWas, common::procedure::Yes)
           : say(tr(QStringLiteral("Climb Up!")), answerWas, common::procedure::NO);
  if (climbs) moveAlong(m, foot, board_.at(foot).end, QLatin1String(snakes_pictures::Ladder), LadderMark);
  bonusRule(m, computers);
  if (!computers) clearSquare(m);
}

// Asks for two things in one window: the learn word, completed from its mask, in GLO.GuessWord,
// and its translation in GLO.StudentAnswer. Both must be right to count.
void SnakesGame::snakepitQuestion(SnakesMover m, bool computers) {
  question_ = pickRandomWord();
  const int pit = position(m);
  GLO.GameMessage = computers ? QStringLiteral("Compu-Snakepit") : QStringLiteral("Snakepit");
  GLO.ImagePath = picturePath(snakes_pictures::Pit);
  GLO.GuessWord = ladderMask(question_.learn);
  GLO.Message1 = tr(QStringLiteral("Mixed-up letters:-")) + QLatin1Char(' ') + shuffleLetters(question_.learn);
  GLO.Message2 = tr(QStringLiteral("Translate into home language!"));
  GLO.StudentAnswer = QString();
  io_.wordAndTranslationWindow(settings_.speed[4]);
  right_ = same(text::leftTrimmed(GLO.GuessWord), question_.learn) && same(text::leftTrimmed(GLO.StudentAnswer), question_.home);
  const QString answer = trWith(QStringLiteral("Answer:"), text::clipped(question_.learn) + QLatin1Char('/') + text::clipped(question_.home));
  const bool falls = computers ? right_ : !right_;
  if (!computers)
    right_ ? say(tr(QStringLiteral("Correct Answer!")), tr(QStringLiteral("Saved from the Snakepit!")), common::procedure::Yes)
           : say(tr(QStringLiteral("Snakebite! Go to Hospital!")), answer, common::procedure::NO);
  else
    right_ ? say(tr(QStringLiteral("Correct Answer!")), tr(QStringLiteral("Pushed into Snakepit!")), common::procedure::Yes)
           : say(tr(QStringLiteral("Snakes bit Human!")), answer, common::procedure::NO);
  // A pit has no far end of its own; whoever falls goes back to field 1.
  if (falls) moveAlong(m, pit, 1, QLatin1String(snakes_pictures::Pit), PitMark);
  bonusRule(m, computers);
  if (!computers) clearSquare(m);
}

// Flashes a word, then asks for it from memory. It settles the bonus itself instead of using
// bonusRule: a learner with 3 goes to 8 when right and to 0 when wrong. For the computer it is the
// other way about, with a right answer wiping out its bonus.
void SnakesGame::tokkelossieQuestion(SnakesMover m, bool computers) {
  question_ = pickRandomWord();
  GLO.GameMessage = computers ? QStringLiteral("Compu-Tokkelossie") : QStringLiteral("Tokkelossie");
  GLO.ImagePath = picturePath(snakes_pictures::Goblin);
  GLO.Message1 = tr(QStringLiteral("Look at the word below!"));
  GLO.Message2 = question_.learn;
  io_.flashWord(settings_.speed[5]);
  // The word must leave the message before the answer window opens, or the learner could copy it.
  GLO.Message2 = QString();
  GLO.Message1 = tr(QStringLiteral("Type the word you have seen!"));
  GLO.StudentAnswer = QString();
  io_.answerWindow(settings_.speed[6]);
  const bool right = same(GLO.StudentAnswer, question_.learn);
  const QString answerWas = trWith(QStringLiteral("Answer was"), question_.learn);
  if (!computers) {
    // Kept for the message, since the bonus is set to 0 before the text is put together.
    const int before = bonusRef(m);
    if (right) {
      bonusRef(m) += 5;
      say(tr(QStringLiteral("Tokkelossie Beaten!!")), tr(QStringLiteral("5 Bonus Points!")), common::procedure::Yes);
    } else {
      bonusRef(m) = 0;
      say(trWith(QStringLiteral("Bewitched - Lost"), QString::number(before)) + QStringLiteral(" Bonus!"), answerWas, common::procedure::NO);
    }
    scoreRef(m) += bonusRef(m);
  } else {
    const int before = computerHasBonus_;
    if (right) {
      computerHasBonus_ = 0;
      say(tr(QStringLiteral("Tokkelossie zapped!!!")), trWith(QStringLiteral("Computer LOST"), QString::number(before)), common::procedure::Yes);
    } else {
      computerHasBonus_ += 5;
      say(tr(QStringLiteral("Tokkelossie Beat Human!!")), answerWas, common::procedure::NO);
    }
    // The full new bonus goes on the score, not just the 5; a lost bonus adds 0.
    computerScore_ += computerHasBonus_;
  }
  GLO.StudentAnswer = QString();
  if (!computers) clearSquare(m);
}

void SnakesGame::appendLetter(const QString& letter) {
  letterString_ = text::truncated(letterString_ + letter, LetterStringCapacity);
}

// The learner types a word, or an equals sign to see the list. A typed word is looked up straight
// away; after the list, the word and its translation are both asked for, and a miss costs double.
void SnakesGame::letterSquare(SnakesMover m, const QString& letter) {
  const QString n = QString::number(penaltyThrow_);
  GLO.Message1 = trWith(isPlayer1(m) ? QStringLiteral("Player 1: Make word with:") : QStringLiteral("Player 2: Make word with:"), letter);
  GLO.Message2 = tr(QStringLiteral("enter = (equal sign) for list"));
  appendLetter(letter);
  io_.changed();
  io_.pickword();
  clearMessages();
  // The pickword window leaves its entry in GLO.GuessWord, which acceptWord reads again later, so
  // it must not be cleared before then.
  const QString typed = text::clipped(GLO.GuessWord);
  if (typed != QLatin1String("=")) {
    const QString word = first20(GLO.GuessWord);
    QString counterpart;
    if (dictionary_.findLearn(word, &counterpart)) {
      acceptWord(m);
    } else {
      say(tr(QStringLiteral("Word not in dictionary!")), trWith(QStringLiteral("Back"), n), common::procedure::NO);
      penaltyMove(m, penaltyThrow_);
    }
  } else {
    GLO.StudentAnswer = QString();
    GLO.GuessWord = QString();
    // An empty list is the good case for the learner: there was no word to find, and the throw is
    // added to the bonus.
    const QStringList available = dictionary_.wordsWithLetter(letter);
    io_.showAvailable(available);
    if (available.isEmpty()) {
      say(tr(QStringLiteral("Bonus! No such word!")), trWith(QStringLiteral("Points ="), n), common::procedure::Yes);
      bonusRef(m) += penaltyThrow_;
    } else {
      const bool second = m == SnakesMover::SecondLearner;
      GLO.Message1 = second ? trWith(QStringLiteral("Enter a word from the list!"), n) : tr(QStringLiteral("Enter a word from the list!"));
      GLO.Message2 = second ? trWith(QStringLiteral("Translate into home language!"), n) : tr(QStringLiteral("Translate into home language!"));
      io_.wordAndTranslationWindow(settings_.speed[4]);
      const QString typedWord = first20(text::clipped(GLO.GuessWord));
      QString learnCounterpart;
      // The typed word must begin with the square's letter, and the translation must lead back to
      // that very word in the dictionary. findHome has to run before the comparison, as it fills
      // in learnCounterpart.
      const bool accepted = !typedWord.isEmpty() && typedWord.left(1).toUpper() == letter.left(1).toUpper() &&
                            dictionary_.findHome(first20(GLO.StudentAnswer), &learnCounterpart) &&
                            same(learnCounterpart, typedWord);
      if (accepted) {
        acceptWord(m);
      } else {
        say(tr(QStringLiteral("Double Penalty!")), trWith(QStringLiteral("Word not found! Back"), QString::number(2 * penaltyThrow_)), common::procedure::NO);
        // After a throw of 4 the piece goes back 8 fields, or to field 1 if there are not that
        // many.
        penaltyMove(m, 2 * penaltyThrow_);
      }
    }
    // Reached by every outcome of the list branch, so the list does not stay open into the next
    // turn.
    io_.hideAvailable();
  }
  // The square the mover now stands on loses its letter; an item it holds keeps its mark, but no
  // longer acts (nor shows its line).
  SnakesSquare& reached = board_.at(position(m));
  // After a penalty this can be a different square from the one the question came from, and so may
  // hold a snake or ladder.
  const bool itsLine = isKind(reached.data, "-") || isKind(reached.data, "+");
  reached.data = QString();
  if (itsLine) drawLines();
  GLO.GuessWord = QString();
  GLO.StudentAnswer = QString();
}

// Adds the word in GLO.GuessWord to the mover's list. A word that side already has costs 2 fields
// and is not counted again. The computer's list also serves a second learner.
void SnakesGame::acceptWord(SnakesMover m) {
  const QString word = first20(text::clipped(GLO.GuessWord));
  QStringList& list = isPlayer1(m) ? humanWords_ : computerWords_;
  QString& last = isPlayer1(m) ? hLast_ : cLast_;
  if (!list.contains(word)) {
    list.append(word);
    say(isPlayer1(m) ? tr(QStringLiteral("Player 1 found")) : QStringLiteral("Player 2 found"), word, common::procedure::Yes);
    last = word;
  } else {
    say(tr(QStringLiteral("Selected Before!")), tr(QStringLiteral("Move back 2")), common::procedure::NO);
    penaltyMove(m, 2);
    last = QString();
  }
  (isPlayer1(m) ? humanHasWords_ : computerHasWords_) = int(list.size());
}

// The computer picks for itself, with no window. It blanks its square first and then looks for a
// word it has not used yet.
void SnakesGame::computerLetterSquare(const QString& letter) {
  appendLetter(letter);
  board_.at(computerIs_).data = QString();
  QStringList available = dictionary_.wordsWithLetter(letter);
  QString chosen;
  // Each pass either removes a used word or ends with a new one, so the loop stops after at most
  // as many passes as there are words.
  while (!available.isEmpty()) {
    const qsizetype k = randomBetween(1, int(available.size())) - 1;
    if (computerWords_.contains(available.at(k))) {
      available.removeAt(k);
      continue;
    }
    chosen = available.at(k);
    break;
  }
  if (!chosen.isEmpty()) {
    computerWords_.append(chosen);
    cLast_ = chosen;
    say(tr(QStringLiteral("Computer found")), chosen, common::procedure::Yes);
  } else {
    say(tr(QStringLiteral("Not in dictionary!")), trWith(QStringLiteral("BONUS Points ="), QString::number(penaltyThrow_)), common::procedure::Yes);
    // Reached when there are no words for the letter, and also when the computer has used them
    // all.
    computerHasBonus_ += penaltyThrow_;
    cLast_ = QString();
  }
  computerHasWords_ = int(computerWords_.size());
}

// Moves the piece back, never below field 1: from 5, a penalty of 8 ends on 1. As with moveAlong,
// the square reached asks nothing, but the other piece may be hit there.
void SnakesGame::penaltyMove(SnakesMover m, int back) {
  int& position = positionRef(m);
  const int previous = position;
  position = std::max(position - back, 1);
  // Clears the square before the piece is drawn at its new place; the other order would wipe the
  // piece whenever it stays on field 1.
  if (previous >= 1) plainBox(previous);
  drawPiece(position, pieceOf(m));
  markColour_ = Yellow;
  lastRecorded_ = position;
  const SnakesMover other = otherOf(m);
  // A hit while moving back is counted and announced but costs no bonus, unlike one in finishTurn.
  // The local variable hides the method of the same name, hence this.
  if (position == this->position(other)) {
    // The player the piece landed on is the one hit, whoever moved back.
    if (isPlayer1(m)) {
      ++computerHit_;
      GLO.Message1 = tr(QStringLiteral("Human Hit Me?!"));
      GLO.Message2 = tr(QStringLiteral("Ouch!"));
      io_.changed();
      io_.popup(QLatin1String(common::procedure::ComputerOuch));
    } else {
      ++humanHit_;
      GLO.Message1 = tr(QStringLiteral("Player 2 Hit Me?!"));
      GLO.Message2 = tr(QStringLiteral("Ouch!"));
      io_.changed();
      io_.popup(QLatin1String(common::procedure::Ouch));
    }
    clearMessages();
  }
  io_.changed();
}

// Draws the letters one by one without putting them back, so the result holds the same letters,
// repeated ones included. By chance it can come out as the word itself.
QString SnakesGame::shuffleLetters(const QString& word) {
  QString letters = text::clipped(word);
  QString shuffled;
  while (!letters.isEmpty()) {
    const qsizetype k = randomBetween(1, int(letters.size())) - 1;
    shuffled += letters.at(k);
    letters.remove(k, 1);
  }
  return shuffled;
}

}  // namespace lexo::games
