// The texts of the demo course: three lessons of everyday topics (home, food and shopping, the
// weather) in German ("1"), English ("2"), French ("3") and, in part, Spanish ("4"), with their
// dialogues, stories, questions, notes, word lists and exercises, and the word lists the course
// dictionary is made from.
//
// What must stay true: every text fits the field it is written to (the writer refuses a text
// that would be cut), nouns in the lesson word lists carry their article, and a lesson's words
// appear in its own dialogue or story where the examples are taken from.  Texts a file name is
// made of (words, phrases) hold no character a file name cannot hold.
#pragma once

#include <QString>
#include <vector>

namespace lexo::demo::content {

// The languages the course is written in, by their codes "1" .. "4".
inline constexpr int LanguageCount = 4;

// One text in the course languages; an empty text is not written in that language.
struct Text {
  const char* de = "";
  const char* en = "";
  const char* fr = "";
  const char* es = "";
  // The text in language 1 .. 4 (empty for any other).
  QString in(int language) const;
};

// A word or phrase of a lesson's word list.
struct Word {
  const char* type;    // word-type code: NOU, VER, ADJ, ADV, AAA ...
  const char* source;  // "D" dialogue, "S" story, "T" lesson theme and notes
  Text text;           // nouns with their article, verbs as the infinitive
};

struct Exchange {
  Text first;   // what the first speaker says
  Text second;  // what the second speaker answers
};

struct Question {
  Text question;
  Text correct;
  Text wrong1;
  Text wrong2;
};

struct Note {
  const char* type;  // "G" general, "T" to do
  Text header;
  Text text;
};

struct Lesson {
  int number;
  Text title, subtitle;
  Text dialogueTitle, dialogueSubtitle, storyTitle, storySubtitle, homeworkTitle;
  Text about, homework, dialogueComment, storyComment;
  const char* person1;
  const char* person2;
  std::vector<Exchange> dialogue;
  std::vector<Text> story;  // one text a page
  std::vector<Question> dialogueQuestions, storyQuestions;
  Text dialogueTopic, dialogueTask, storyTopic, storyTask;
  std::vector<Note> notes;
  std::vector<Word> words;
};

const std::vector<Lesson>& lessons();

// A multiple-choice question of one learn language: any of the four answers may be right.
struct ChoiceQuestion {
  int lesson;
  Text line;  // the short question line in every language
  const char* topic;
  const char* question;
  const char* answers[4];
  int correct[4];
  const char* teacher;
  const char* picture;  // picture name of a lesson word; nullptr: no picture
  const char* morePictures[4] = {};  // the second to fifth picture names, nullptr where none
  int plus = 0;                      // 1: a "+" between the two pictures of a two-picture question
};
// The questions of learn language 1 .. 3.
const std::vector<ChoiceQuestion>& choiceQuestions(int language);

// A practice sound of one learn language with its practice sentences.
struct PracticeSound {
  const char* sound;      // as shown, at most 10 characters
  const char* info;       // at most 20 characters
  const char* recording;  // what the teacher's recording of the sound says
  Text example;           // the example sentence; its learn-language text is the example itself
  Text teacher;
  const char* comment;
  std::vector<Text> sentences;
};
const std::vector<PracticeSound>& practiceSounds(int language);

// The parts of a structure drill in one learn language: the subjects, the time words, four
// verbs that fit any thing of the lessons, and where the words go.
struct DrillFrame {
  const char* subjects[8];
  const char* times[8];
  const char* verbs[4];
  const char* wordOrder;    // slots: 1 subject, 0 the verb, 2 the thing, 3 the time word
  const char* instruction;  // "%1" is the verb
  const char* reference;    // "%1" is the lesson number
};
const DrillFrame& drillFrame(int language);

// An entry of the course dictionary.
struct DictionaryWord {
  const char* type;
  int topic;  // index into dictionaryTopics()
  Text text;  // without article
};
const std::vector<Text>& dictionaryTopics();
// The written word lists (the lesson words come from lessons(), the numbers are generated).
const std::vector<DictionaryWord>& dictionaryWords();
// The number n (0 .. 100) written out in language 1 .. 4.
QString numberWord(int n, int language);

// The name of a word type in language 1 .. 4; the code itself for an unknown one.
QString wordTypeName(const QString& code, int language);
// The codes the word-type table lists, in order.
const std::vector<const char*>& wordTypeCodes();
// The description of a word type as the word-type table stores it.
QString wordTypeDetail(const QString& code);

// A comment the games show after an answer.
struct GameComment {
  Text text;
  int positive, negative, strong, neutral;
};
const std::vector<GameComment>& gameComments();

// A special letter typed by a key combination.
struct SpecialLetter {
  const char* letter;
  const char* combination;
  int keyCode;
};
const std::vector<SpecialLetter>& specialLetters();

// The rules of a game or exercise in every language.
struct GameRules {
  int number;
  const char* name;
  const char* icon;  // file name in the icon folder
  int active;
  const char* fireOption;
  int wordsInSession;
  int speed;
  const char* about;
  Text howToPlay;
};
const std::vector<GameRules>& gameRules();

}  // namespace lexo::demo::content
